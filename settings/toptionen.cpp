/*
 * Lets the user edit pen width, step width, angle step and frequency, and is also the source of
 * their start-up values. During construction FormCreate() copies the controls' defaults into the
 * shared DiagramState; after that fillControls() copies the other way, from the state to the
 * controls. Applying does not write to the state here but passes the entries to m_apply. The
 * frequency travels between radio buttons and state as an index from 0 to 2, converted by
 * frequencyForIndex() and indexForFrequency().
 */
#include "settings/toptionen.h"

#include "platform/compactfields.h"
#include "platform/conversion.h"
#include "platform/errorbox.h"
#include "platform/spinedit.h"
#include "platform/text.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Takes the palette by value, so the widget's own stays untouched until the changed copy is set on
// it.
QPalette blackText(QPalette palette)
{
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

} // namespace

// The state is kept by reference and written to before the constructor ends, so it must already
// exist and must outlive the dialog.
TOptionen::TOptionen(DiagramState& state, QWidget* mainWindow, const DesignScale& scale,
                     Apply apply)
    : ProgramDialog(mainWindow, N_("Einstellungen"), scale, QSize(scale(400), scale(300)),
                    Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                        Qt::WindowCloseButtonHint),
      m_state(state), m_apply(std::move(apply))
{

    const QFont label = scale.font(QStringLiteral("Arial"), 20);
    const QFont field = scale.font(QStringLiteral("Arial"), 17);
    auto makeLabel = [&](const QString& text, QRect geometry) {
        auto* l = new QLabel(text, this);
        l->setFont(label);
        l->setPalette(blackText(l->palette()));
        l->setGeometry(geometry);
        return l;
    };
    // Created without text; retranslate() fills the labels in, at the end of the constructor and
    // again on later calls.
    LStrich = makeLabel(QString(), scale.rect(16, 25, 111, 23));
    LSchritt = makeLabel(QString(), scale.rect(18, 69, 109, 23));
    LWinkel = makeLabel(QString(), scale.rect(20, 115, 117, 23));

    auto makeCombo = [&](const QStringList& items, const QString& text, QRect geometry) {
        auto* c = new QComboBox(this);
        // The list only offers common values. Others can be typed, and NoInsert keeps them from
        // being added to the list on Enter.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(items);
        showInCombo(c, text);
        c->setFont(field);
        c->setGeometry(geometry);
        return c;
    };
    CBStrich =
        makeCombo({"1", "2", "3", "4", "5"}, QStringLiteral("1"), scale.rect(142, 23, 50, 27));
    CBSchritt = makeCombo({"1", "2", "4", "6", "8", "10", "15", "20"}, QStringLiteral("10"),
                          scale.rect(142, 65, 50, 27));

    BOK = makeApplyButton(scale, QRect(20, 207, 150, 43),
                          [this](QObject* sender) { BOKClick(sender); });
    BCancel = makeCancelButton(scale, QRect(222, 207, 150, 43),
                               [this](QObject* sender) { BCancelClick(sender); });

    // The bounds repeat minWinkelschritt and maxWinkelschritt, and the sample texts below repeat
    // the largest pen width, step width and angle step. A changed limit has to be changed here as
    // well.
    EWinkel = new SpinEdit(1, 90, this);
    EWinkel->setValue(5);
    EWinkel->setFont(field);
    EWinkel->setGeometry(scale.rect(142, 111, 54, 29));
    // The largest values the fields take must show whole.
    makeCompact(CBStrich, QStringLiteral("20"));
    makeCompact(CBSchritt, QStringLiteral("100"));
    makeCompact(EWinkel, QStringLiteral("90"));
    for (auto [l, f] : {std::pair<QLabel*, QWidget*>{LStrich, CBStrich},
                        {LSchritt, CBSchritt},
                        {LWinkel, EWinkel}})
        l->setBuddy(f);

    RGFrequenz = new QGroupBox(this);
    RGFrequenz->setFont(label);
    RGFrequenz->setPalette(blackText(RGFrequenz->palette()));
    RGFrequenz->setGeometry(scale.rect(217, 19, 159, 123));
    // One column of buttons sharing the height below the caption evenly.
    for (int i = 0; i < 3; ++i) {
        RGFrequenzButtons[i] = new QRadioButton(RGFrequenz);
        RGFrequenzButtons[i]->setPalette(blackText(RGFrequenzButtons[i]->palette()));
        // The tops are 24, 55 and 86, so the last button ends at 117, inside the box's height of
        // 123.
        RGFrequenzButtons[i]->setGeometry(scale.rect(10, 24 + 31 * i, 140, 31));
    }
    // Needed before FormCreate(), which reads the checked button as the frequency at start-up.
    RGFrequenzButtons[1]->setChecked(true);

    setFirstField(CBStrich);
    setTabOrder(CBStrich, CBSchritt);
    setTabOrder(CBSchritt, BOK);
    setTabOrder(BOK, BCancel);
    setTabOrder(BCancel, EWinkel);
    setTabOrder(EWinkel, RGFrequenzButtons[1]);

    retranslate();
    // Has to come last, once the controls hold their defaults. It overwrites what the state held
    // before with pen width 1, step width 10, angle step 5 and the frequency of index 1.
    FormCreate(this);
}

void TOptionen::retranslate()
{
    // Translations must end in a colon too, because chopped(1) below cuts off the last character
    // unseen.
    LStrich->setText(qtr("Strichstärke:"));
    LSchritt->setText(qtr("Schrittweite:"));
    LWinkel->setText(qtr("Winkelschritt:"));
    // Each field named by its label, for screen readers.
    for (auto [l, f] : {std::pair<QLabel*, QWidget*>{LStrich, CBStrich},
                        {LSchritt, CBSchritt},
                        {LWinkel, EWinkel}})
        f->setAccessibleName(l->text().chopped(1)); // without the colon
    RGFrequenz->setTitle(qtr("Frequenz"));
    // The position in this list is the radio index that frequencyForIndex() takes, so reordering
    // the captions would change what each button means.
    const char* captions[] = {N_("groß"), N_("mittel"), N_("klein")};
    for (int i = 0; i < 3; ++i)
        RGFrequenzButtons[i]->setText(qtr(captions[i]));
    retranslateAndFit({LStrich, LSchritt, LWinkel, RGFrequenz});
}

// Falls back to 1, the middle button, when none is checked.
int TOptionen::frequencyIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (RGFrequenzButtons[i]->isChecked())
            return i;
    return 1;
}

// An index outside 0 to 2 leaves the selection as it is. Checking one button unchecks the others,
// since radio buttons with the same parent exclude each other.
void TOptionen::setFrequencyIndex(int index)
{
    if (index >= 0 && index < 3)
        RGFrequenzButtons[index]->setChecked(true);
}

void TOptionen::FormCreate(QObject*)
{
    // The texts are the constructor's defaults at this point. Called later, this would take typed
    // values into the state without m_apply.
    m_state.Strichstaerke = toWholeNumber(CBStrich->currentText());
    m_state.Schrittweite = toWholeNumber(CBSchritt->currentText());
    m_state.Winkelschritt = EWinkel->value();
    m_state.Frequenz = frequencyForIndex(frequencyIndex());
}

// The reverse of FormCreate(): unsaved entries are replaced by the values in force.
void TOptionen::fillControls()
{
    showInCombo(CBStrich, QString::number(m_state.Strichstaerke));
    showInCombo(CBSchritt, QString::number(m_state.Schrittweite));
    EWinkel->setValue(m_state.Winkelschritt);
    setFrequencyIndex(indexForFrequency(m_state.Frequenz));
}

void TOptionen::BOKClick(QObject*)
{
    // Pen and step width go out as typed, so that a text that is no number can still be judged and
    // quoted; the angle step is already a number. If m_apply throws, the dialog is not hidden.
    m_apply(TypedSettings{CBStrich->currentText().toStdString(),
                          CBSchritt->currentText().toStdString(), EWinkel->value(),
                          frequencyIndex()});
    hide();
}

void TOptionen::BCancelClick(QObject*)
{
    // Refilled before closing, so that the discarded entries are gone when the dialog is next
    // shown.
    fillControls();
    close();
}
