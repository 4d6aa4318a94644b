// The modeless settings dialog: pen width, step width, angle step and
// frequency of the diagram. Applying removes the figure, takes the settings
// and draws the figure again.
#pragma once

#include "diagramstate.h"
#include "settingstexts.h"
#include "tmainform.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QGroupBox;
class SpinEdit;

// The radio index and the factor of the period length, both ways.
double frequencyForIndex(int index);
int indexForFrequency(double frequenz);

class TOptionen : public QDialog, public SettingsWindow
{
    Q_OBJECT
public:
    TOptionen(DiagramState& state, TMainForm* mainForm, const DesignScale& scale);

    void fillControls() override;
    void showModeless() override;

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

public slots:
    // The close box and the window menu hide the dialog and keep the edits.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DiagramState& m_state;
    TMainForm* m_mainForm;
    QSize m_designSize;
    bool m_placed = false;
};
