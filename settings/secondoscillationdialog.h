// The modeless dialog "Zweite Schwingung": the phase difference, the
// amplitude and the frequency ratio of the second oscillation, taken by the
// main window's logic.
#pragma once

#include "diagram/diagramstate.h"
#include "platform/designscale.h"

#include "platform/programdialog.h"

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QObject;
class QPushButton;
class SpinEdit;

class SecondOscillationDialog : public ProgramDialog
{
    Q_OBJECT
public:
    // apply takes the phase difference and the amplitude as typed and the
    // ratio as chosen ("5 : 4"; the main window's logic decides).
    using Apply = std::function<void(const std::string&, const std::string&, const std::string&)>;
    SecondOscillationDialog(DiagramState& state, QWidget* mainWindow, const DesignScale& scale,
                            Apply apply);

    // Fills the controls from the values in force and shows the dialog on top.
    void fillAndShow();
    void BOKClick(QObject* Sender);
    void BCancelClick(QObject* Sender);

    QLabel* LDelta;
    QLabel* LAmplitude;
    SpinEdit* EDelta;
    QComboBox* CBAmplitude;
    QLabel* LRatio;
    QComboBox* CBRatio;
    QPushButton* BOK;
    QPushButton* BCancel;

    void retranslate() override;

private:
    void fillControls();

    DiagramState& m_state;
    Apply m_apply;
};
