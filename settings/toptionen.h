// The modeless settings dialog: pen width, step width, angle step and
// frequency of the diagram. Applying removes the figure, takes the settings
// and draws the figure again.
#pragma once

#include "diagram/diagramstate.h"
#include "platform/designscale.h"

#include "platform/programdialog.h"
#include "program/settingsrules.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QGroupBox;
class SpinEdit;

class TOptionen : public ProgramDialog
{
    Q_OBJECT
public:
    // apply takes the typed settings (the main window's logic decides); the
    // main window is the dialog's parent, so that it stays above it.
    using Apply = std::function<void(const TypedSettings&)>;
    TOptionen(DiagramState& state, QWidget* mainWindow, const DesignScale& scale, Apply apply);

    void fillControls();
    void retranslate() override;

    void FormCreate(QObject* Sender);
    void BOKClick(QObject* Sender);
    void BCancelClick(QObject* Sender);

    QLabel* LStrich;
    QLabel* LSchritt;
    QLabel* LWinkel;
    QComboBox* CBStrich;
    QComboBox* CBSchritt;
    QPushButton* BOK;
    QPushButton* BCancel;
    SpinEdit* EWinkel;
    QGroupBox* RGFrequenz;
    QRadioButton* RGFrequenzButtons[3];

    int frequencyIndex() const;
    void setFrequencyIndex(int index);

private:
    DiagramState& m_state;
    Apply m_apply;
};
