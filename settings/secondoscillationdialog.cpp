/*
 * Lets the user enter the phase difference, amplitude and frequency ratio of the second
 * oscillation. The fields are filled from the shared state, which this code only reads; on
 * applying, their texts go unjudged to the callback given at construction. The dialog is hidden,
 * not destroyed, so its fields outlive a closing and are filled again at each showing. A change of
 * language rewrites the labels and the amplitude list but keeps what was typed.
 */
#include "settings/secondoscillationdialog.h"

#include "platform/compactfields.h"
#include "platform/conversion.h"
#include "platform/errorbox.h"
#include "platform/spinedit.h"
#include "platform/text.h"
#include "program/settingsrules.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

SecondOscillationDialog::SecondOscillationDialog(DiagramState& state, QWidget* mainWindow,
                                                 const DesignScale& scale, Apply apply)
    : ProgramDialog(mainWindow, N_("Zweite Schwingung"), scale, QSize(scale(400), scale(246)),
                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_state(state), m_apply(std::move(apply))
{
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    setPalette(black);
    const QFont label = scale.font(QStringLiteral("Arial"), 20);
    const QFont field = scale.font(QStringLiteral("Arial"), 17);

    LDelta = new QLabel(this);
    LDelta->setFont(label);
    LDelta->setGeometry(scale.rect(16, 25, 260, 23));
    // The same bounds as minPhaseDifference and maxPhaseDifference, by which the typed text is
    // judged; they must change together.
    EDelta = new SpinEdit(-180, 180, this);
    EDelta->setFont(field);
    EDelta->setGeometry(scale.rect(290, 21, 70, 29));
    makeCompact(EDelta, QStringLiteral("-180"));

    LAmplitude = new QLabel(this);
    LAmplitude->setFont(label);
    LAmplitude->setGeometry(scale.rect(16, 71, 270, 23));
    CBAmplitude = new QComboBox(this);
    CBAmplitude->setEditable(true);
    // Without this, Enter would add a typed amplitude to the list of offered ones.
    CBAmplitude->setInsertPolicy(QComboBox::NoInsert);
    CBAmplitude->setFont(field);
    CBAmplitude->setGeometry(scale.rect(290, 67, 70, 27));
    makeCompact(CBAmplitude, QStringLiteral("1,0"));
    // The frequency ratio: one of those offered, chosen, not typed.
    LRatio = new QLabel(this);
    LRatio->setFont(label);
    LRatio->setGeometry(scale.rect(16, 117, 270, 23));
    CBRatio = new QComboBox(this);
    CBRatio->setFont(field);
    CBRatio->setGeometry(scale.rect(290, 113, 70, 27));
    // Filled from the same table that frequencyRatioFromText names in its refusal, so the choice
    // and the message agree.
    for (const FrequencyRatio& r : frequencyRatios)
        CBRatio->addItem(QString::fromStdString(frequencyRatioText(r)));
    makeCompact(CBRatio, QStringLiteral("6 : 5"));
    for (auto [l, f] : {std::pair<QLabel*, QWidget*>{LDelta, EDelta},
                        {LAmplitude, CBAmplitude},
                        {LRatio, CBRatio}})
        l->setBuddy(f);

    BOK = makeApplyButton(scale, QRect(20, 168, 150, 43),
                          [this](QObject* sender) { BOKClick(sender); });
    BCancel = makeCancelButton(scale, QRect(222, 168, 150, 43),
                               [this](QObject* sender) { BCancelClick(sender); });
    // Each call places one field after another, so the chain must run without a gap, in the order
    // seen on screen.
    setFirstField(EDelta);
    setTabOrder(EDelta, CBAmplitude);
    setTabOrder(CBAmplitude, CBRatio);
    setTabOrder(CBRatio, BOK);
    setTabOrder(BOK, BCancel);

    // The order matters: retranslate fills the amplitude list and puts back the text it found,
    // still empty here; fillControls then shows the amplitude in force.
    retranslate();
    fillControls();
}

void SecondOscillationDialog::retranslate()
{
    // A translation of these labels must end with its colon, as the last character is cut off for
    // the accessible name.
    LDelta->setText(qtr("Phasendifferenz Δφ in Grad:"));
    LAmplitude->setText(qtr("Amplitude (Anteil der ersten):"));
    LRatio->setText(qtr("Frequenzverhältnis f₂ : f₁:"));
    // Each field named by its label, for screen readers.
    for (auto [l, f] : {std::pair<QLabel*, QWidget*>{LDelta, EDelta},
                        {LAmplitude, CBAmplitude},
                        {LRatio, CBRatio}})
        f->setAccessibleName(l->text().chopped(1)); // without the colon
    // The amplitudes with the language's decimal sign.
    // What is typed keeps its number, in the new language's decimal sign.
    QString typed = CBAmplitude->currentText();
    if (language::decimalSign() != ',')
        typed.replace(QLatin1Char(','), QLatin1Char(language::decimalSign()));
    // Clearing also empties the edit line, so the typed text had to be read before this and is
    // shown again once the list is filled.
    CBAmplitude->clear();
    for (int tenths = 1; tenths <= 10; ++tenths)
        CBAmplitude->addItem(
            QString::fromStdString(amplitudeText(tenths, language::decimalSign())));
    showInCombo(CBAmplitude, typed);
    retranslateAndFit({LDelta, LAmplitude, LRatio});
}

// Drops whatever was typed in favour of the state. The amplitude is kept in tenths and written
// with the language's sign: 5 shows as "0,5" or "0.5".
void SecondOscillationDialog::fillControls()
{
    EDelta->setValue(m_state.second.phaseDifference);
    showInCombo(CBAmplitude, QString::fromStdString(amplitudeText(m_state.second.amplitudeTenths,
                                                                  language::decimalSign())));
    // This box is not editable, so the text selects the matching entry; a ratio missing from the
    // list would leave the selection as it was.
    CBRatio->setCurrentText(QString::fromStdString(frequencyRatioText(m_state.second.frequency)));
}

void SecondOscillationDialog::fillAndShow()
{
    fillControls();
    showOnTop();
}

// The texts are handed over as typed, since judging them is the callback's part. hide() comes
// last: an exception from the callback skips it, and the dialog stays open with the entries to be
// corrected.
void SecondOscillationDialog::BOKClick(QObject*)
{
    m_apply(EDelta->text().toStdString(), CBAmplitude->currentText().toStdString(),
            CBRatio->currentText().toStdString());
    hide();
}

// Puts the fields back to the state, so no abandoned entry stays behind in the hidden dialog.
void SecondOscillationDialog::BCancelClick(QObject*)
{
    fillControls();
    hide();
}
