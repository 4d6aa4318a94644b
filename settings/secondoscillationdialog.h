// The modeless dialog "Zweite Schwingung": the phase difference and the
// amplitude of the second oscillation. Applying removes the figure, takes the
// values and draws the figure again, as the settings dialog does.
#pragma once

#include "diagram/diagramstate.h"
#include "platform/designscale.h"

#include "platform/programdialog.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QObject;
class QPushButton;
class SpinEdit;

// "0,1" to "1,0" (a point for the comma too, and "1") as tenths 1 to 10.
std::optional<int> parseAmplitudeTenths(const QString& text);

class SecondOscillationDialog : public ProgramDialog
{
    Q_OBJECT
public:
    // zeichnen draws the figure for an angle (the main window's Zeichnen).
    SecondOscillationDialog(DiagramState& state, QWidget* mainWindow, const DesignScale& scale,
                            std::function<void(QObject*, int)> zeichnen);

    // Fills the controls from the values in force and shows the dialog on top.
    void fillAndShow();
    void BOKClick(QObject* Sender);
    void BCancelClick(QObject* Sender);

    QLabel* LDelta;
    QLabel* LAmplitude;
    SpinEdit* EDelta;
    QComboBox* CBAmplitude;
    QPushButton* BOK;
    QPushButton* BCancel;

private:
    void fillControls();

    DiagramState& m_state;
    std::function<void(QObject*, int)> m_zeichnen;
};
