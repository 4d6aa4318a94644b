// The settings dialog: layout, applying, refused texts and values, cancel and
// close box, and the spin edit of the angle step.
#include "support/fixture.h"

#include "platform/frametimer.h"
#include "platform/menuitem.h"
#include "platform/spinedit.h"
#include "support/typedvalues.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The four values the dialog hands over, bundled so that one comparison covers them all and a
// failed apply can be checked as a whole. The braces used below fill them by position: pen width,
// step width, angle step, frequency. The frequencies used, 0.5, 1 and 2, are exact in binary, so
// comparing doubles with == is sound.
struct Settings
{
    int pen, step, angle;
    double frequency;
    bool operator==(const Settings&) const = default;
};
// Returns a copy, so a snapshot taken before a click does not follow the state afterwards. The
// order of the values must match the order of the fields in Settings.
Settings settingsOf(const DiagramState& s)
{
    return {s.Strichstaerke, s.Schrittweite, s.Winkelschritt, s.Frequenz};
}

// Opens the dialog the way the user does, through the main window's button, which also refills the
// fields from the state. A failed QVERIFY in here returns only from this helper: the calling test
// records the failure but runs on.
void openDialog(FormFixture& fx)
{
    fx.f().S->click();
    QVERIFY(fx.optionen->isVisible());
}
} // namespace

// Each test builds its own fixture, or a bare SpinEdit where no dialog is needed, so nothing
// carries over and the order of the slots does not matter. A slot ending in _data supplies the
// rows for the slot of the same name without that ending.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void frequencyMapping_data();
    void frequencyMapping();
    void applyTakesEverySetting();
    void applyWithoutChangesLeavesEveryPixel();
    void comboTexts_data();
    void comboTexts();
    void penWidthTakenWhenStepWidthFails();
    void refusedValues_data();
    void refusedValues();
    void cancelAndCloseBox();
    void settingsButtonRefillsAnOpenDialog();
    void applyWhileTheAnimationRuns();
    void spinEditRefusesOtherCharacters();
    void spinEditStepsWithinItsRange();
    void spinEditClampsOnlyWhenLeft();
    void enterInTheSpinEditAppliesTheTypedValue_data();
    void enterInTheSpinEditAppliesTheTypedValue();
    void enterOnTheFocusedCancelButtonCancels();
    void listsOpenOnTheValueShown();
    void typedValuesAsTheCoreJudgesThem_data();
    void typedValuesAsTheCoreJudgesThem();
    void numberFieldsShowTheirLargestValues_data();
    void numberFieldsShowTheirLargestValues();
};

// Looks at the dialog before anything has opened it, so the values checked here are the ones it is
// built with, not ones refilled by the settings button.
void TestSettings::layout()
{
    FormFixture fx;
    TOptionen& o = *fx.optionen;
    QCOMPARE(o.windowTitle(), QStringLiteral("Einstellungen"));
    QVERIFY(!o.isVisible());
    QVERIFY(!o.isModal());
    QCOMPARE(o.palette().color(QPalette::Window), QColor(0, 128, 128));
    QCOMPARE(o.LStrich->text(), QString::fromUtf8("Strichstärke:"));
    QCOMPARE(o.LStrich->geometry(), QRect(16, 25, 111, 23));
    QCOMPARE(o.LSchritt->text(), QStringLiteral("Schrittweite:"));
    QCOMPARE(o.LWinkel->text(), QStringLiteral("Winkelschritt:"));
    QCOMPARE(o.CBStrich->geometry(), QRect(142, 23, 50, 27));
    QCOMPARE(o.CBSchritt->geometry(), QRect(142, 65, 50, 27));
    QCOMPARE(o.EWinkel->geometry(), QRect(142, 111, 54, 29));
    QCOMPARE(o.RGFrequenz->geometry(), QRect(217, 19, 159, 123));
    QCOMPARE(o.BOK->geometry(), QRect(20, 207, 150, 43));
    QCOMPARE(o.BCancel->geometry(), QRect(222, 207, 150, 43));
    QVERIFY(o.CBStrich->isEditable() && o.CBSchritt->isEditable());
    QCOMPARE(o.CBStrich->count(), 5);
    QStringList steps;
    for (int i = 0; i < o.CBSchritt->count(); ++i)
        steps << o.CBSchritt->itemText(i);
    // Compared as a whole list, so the order of the entries counts as well as their texts. The
    // fields are editable, so the list only offers values and does not limit them.
    QCOMPARE(steps, QStringList({"1", "2", "4", "6", "8", "10", "15", "20"}));
    QCOMPARE(o.CBStrich->currentText(), QStringLiteral("1"));
    QCOMPARE(o.CBSchritt->currentText(), QStringLiteral("10"));
    QCOMPARE(o.EWinkel->value(), 5);
    QCOMPARE(o.RGFrequenz->title(), QStringLiteral("Frequenz"));
    QCOMPARE(o.RGFrequenzButtons[0]->text(), QString::fromUtf8("groß"));
    QCOMPARE(o.RGFrequenzButtons[1]->text(), QStringLiteral("mittel"));
    QCOMPARE(o.RGFrequenzButtons[2]->text(), QStringLiteral("klein"));
    // Index 1 is "mittel", which stands for the frequency 1.0 in frequencyMapping_data.
    QCOMPARE(o.frequencyIndex(), 1);
    QCOMPARE(o.BOK->text(), QString::fromUtf8("Übernehmen"));
    QVERIFY(o.BOK->isDefault());
    QVERIFY(!o.BOK->icon().isNull());
    QCOMPARE(o.BCancel->text(), QStringLiteral("Abbrechen"));
    QVERIFY(!o.BCancel->icon().isNull());
}

// The position of a radio button decides the frequency stored, so the index must stay in step with
// the order of the buttons: a higher index gives a higher frequency.
void TestSettings::frequencyMapping_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("frequenz");
    QTest::newRow("groß") << 0 << 0.5;
    QTest::newRow("mittel") << 1 << 1.0;
    QTest::newRow("klein") << 2 << 2.0;
}

void TestSettings::frequencyMapping()
{
    QFETCH(int, index);
    QFETCH(double, frequenz);
    FormFixture fx;
    openDialog(fx);
    fx.optionen->RGFrequenzButtons[index]->click();
    fx.optionen->BOK->click();
    QCOMPARE(fx.state.Frequenz, frequenz);
    QVERIFY(!fx.optionen->isVisible());
    // Chooses another button in the closed dialog, for index 2 the button (2 + 1) % 3 = 0. Without
    // this the button would still be down from before, and the check after reopening would pass
    // even if opening refilled nothing.
    fx.optionen->RGFrequenzButtons[(index + 1) % 3]->click();
    openDialog(fx);
    QCOMPARE(fx.optionen->frequencyIndex(), index);
    VERIFY_ORACLE(fx.f());
}

void TestSettings::applyTakesEverySetting()
{
    FormFixture fx;
    TOptionen& o = *fx.optionen;
    openDialog(fx);
    o.CBStrich->setEditText(QStringLiteral("3"));
    o.CBSchritt->setEditText(QStringLiteral("3")); // not in the list
    o.EWinkel->setValue(12);
    o.RGFrequenzButtons[2]->click();
    o.BOK->click();
    // All four values differ from those at the start (1, 10, 5 and 1.0), so a setting that was not
    // taken shows up.
    QCOMPARE(settingsOf(fx.state), (Settings{3, 3, 12, 2.0}));
    QVERIFY(!o.isVisible());
    VERIFY_ORACLE(fx.f());
}

void TestSettings::applyWithoutChangesLeavesEveryPixel()
{
    FormFixture fx;
    // Leaves a stray text in the phase field as a marker. Applying writes the phase back there, so
    // the marker's disappearance shows that the apply really ran and that the equal picture is not
    // just the result of nothing happening.
    fx.f().EPhase->setText(QStringLiteral("typed"));
    const QImage before = canvasImage(fx.canvas());
    openDialog(fx);
    fx.optionen->BOK->click();
    QCOMPARE(canvasImage(fx.canvas()), before);
    QCOMPARE(fx.f().EPhase->text(), QStringLiteral("  0"));
    QVERIFY(!fx.optionen->isVisible());
}

// What counts as a whole number in a combo box: a blank in front is accepted, one behind is not,
// and a dollar sign introduces a hexadecimal number. -1 is free to mark a refusal because accepted
// pen widths start at 1.
void TestSettings::comboTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: not a whole number
    QTest::newRow("blank, 2") << " 2" << 2;
    QTest::newRow("$3") << "$3" << 3;
    QTest::newRow("2, blank") << "2 " << -1;
    QTest::newRow("2,5") << "2,5" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("abc") << "abc" << -1;
}

void TestSettings::comboTexts()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    FormFixture fx;
    TOptionen& o = *fx.optionen;
    openDialog(fx);
    const Settings before = settingsOf(fx.state);
    const QImage picture = canvasImage(fx.canvas());
    o.CBStrich->setEditText(text);
    // A valid step width beside the text under test. When the pen width cannot be read, the step
    // width must stay at its old value too, which the comparison of all settings below shows.
    o.CBSchritt->setEditText(QStringLiteral("15"));
    ErrorCapture errors;
    o.BOK->click();
    if (value >= 0) {
        QVERIFY(errors.messages.isEmpty());
        QCOMPARE(fx.state.Strichstaerke, value);
        QCOMPARE(fx.state.Schrittweite, 15);
        QVERIFY(!o.isVisible());
    } else {
        QCOMPARE(errors.messages,
                 QStringList{QString::fromUtf8("'%1' ist kein gültiger Integerwert").arg(text)});
        QCOMPARE(settingsOf(fx.state), before);
        QCOMPARE(canvasImage(fx.canvas()), picture);
        QVERIFY(o.isVisible());
        // After a refusal the fields keep what was typed, so the user can correct the text instead
        // of starting again from the stored values.
        QCOMPARE(o.CBStrich->currentText(), text);
        QCOMPARE(o.CBSchritt->currentText(), QStringLiteral("15"));
    }
    VERIFY_ORACLE(fx.f());
}

// A text that is no number stops the apply at its own field: the pen width, read before it, has
// already been taken, while the angle step after it has not. This partial result is expected
// behaviour, so changing the order in which the fields are read breaks this test.
void TestSettings::penWidthTakenWhenStepWidthFails()
{
    FormFixture fx;
    TOptionen& o = *fx.optionen;
    openDialog(fx);
    o.CBStrich->setEditText(QStringLiteral("4"));
    o.CBSchritt->setEditText(QStringLiteral("x"));
    o.EWinkel->setValue(30);
    ErrorCapture errors;
    o.BOK->click();
    QCOMPARE(errors.messages, QStringList{QString::fromUtf8("'x' ist kein gültiger Integerwert")});
    // Pen width 4 is new; step width 10, angle step 5 and frequency 1.0 are still the starting
    // values, although the angle field already shows 30.
    QCOMPARE(settingsOf(fx.state), (Settings{4, 10, 5, 1.0}));
    QVERIFY(o.isVisible());
    QCOMPARE(fx.canvas().penWidth(), 3); // drawn again: the pointer is the last thing drawn
    VERIFY_ORACLE(fx.f());               // the figure now has pen width 4
    o.CBSchritt->setEditText(QStringLiteral("6"));
    o.BOK->click();
    // The dialog stayed open with its edits, so the 30 entered before the failure is applied now
    // without being entered again.
    QCOMPARE(settingsOf(fx.state), (Settings{4, 6, 30, 1.0}));
    VERIFY_ORACLE(fx.f());
}

// Whole numbers outside the limits, on both sides: 0 and 101 for the step width, 0 and 21 for the
// pen width. $7FFFFFFF is 2147483647 in hexadecimal, the largest 32-bit signed integer. An empty
// message means that only the number of messages is checked, not the wording.
void TestSettings::refusedValues_data()
{
    QTest::addColumn<QString>("pen");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("message");
    QTest::newRow("step 0") << "2"
                            << "0"
                            << QString::fromUtf8("'0' ist als Schrittweite nicht möglich: erlaubt "
                                                 "sind ganze Zahlen von 1 bis 100");
    QTest::newRow("negative step") << "2"
                                   << "-10" << QString();
    QTest::newRow("step 101") << "2"
                              << "101" << QString();
    QTest::newRow("huge step") << "2"
                               << "2147483647" << QString();
    QTest::newRow("pen 0") << "0"
                           << "10"
                           << QString::fromUtf8("'0' ist als Strichstärke nicht möglich: erlaubt "
                                                "sind ganze Zahlen von 1 bis 20");
    QTest::newRow("pen 21") << "21"
                            << "10" << QString();
    QTest::newRow("huge pen") << "$7FFFFFFF"
                              << "10" << QString();
    // Both fields are out of range here, yet a single message is expected: the first refusal ends
    // the apply.
    QTest::newRow("negative pen, bad step") << "-3"
                                            << "0" << QString();
}

void TestSettings::refusedValues()
{
    QFETCH(QString, pen);
    QFETCH(QString, step);
    QFETCH(QString, message);
    FormFixture fx;
    TOptionen& o = *fx.optionen;
    fx.f().v->click();
    openDialog(fx);
    const Settings before = settingsOf(fx.state);
    const QImage picture = canvasImage(fx.canvas());
    std::vector<CanvasOp> ops;
    // Records what the canvas is asked to draw. Comparing pictures alone would miss a redraw that
    // ends in the same pixels.
    fx.canvas().setRecorder(&ops);
    o.CBStrich->setEditText(pen);
    o.CBSchritt->setEditText(step);
    ErrorCapture errors;
    o.BOK->click();
    // Detached before the checks, so the list holds nothing but the apply. The vector is also
    // destroyed before the fixture, being declared after it, and the canvas must not be left
    // pointing at it.
    fx.canvas().setRecorder(nullptr);
    QCOMPARE(errors.messages.size(), 1);
    if (!message.isEmpty())
        QCOMPARE(errors.messages.front(), message);
    QVERIFY(ops.empty()); // refused before anything is drawn
    // Unlike a text that is no number, a value out of range refuses everything: in the rows with
    // pen width 2 and a bad step width, the pen width stays 1.
    QCOMPARE(settingsOf(fx.state), before);
    QCOMPARE(canvasImage(fx.canvas()), picture);
    QVERIFY(o.isVisible());
    QCOMPARE(o.CBStrich->currentText(), pen);
    QCOMPARE(o.CBSchritt->currentText(), step);
}

// The two ways out differ. Cancelling puts the stored values back into the fields at once, while
// closing the window leaves the edits standing until the settings button fills the fields again.
// Neither changes the state or the picture.
void TestSettings::cancelAndCloseBox()
{
    FormFixture fx;
    TOptionen& o = *fx.optionen;
    openDialog(fx);
    const QImage picture = canvasImage(fx.canvas());
    o.CBStrich->setEditText(QStringLiteral("5"));
    o.RGFrequenzButtons[0]->click();
    o.BCancel->click();
    QVERIFY(!o.isVisible());
    // Read while the dialog is hidden, so it is the cancelling that restored the field and not a
    // later opening.
    QCOMPARE(o.CBStrich->currentText(), QStringLiteral("1"));
    QCOMPARE(o.frequencyIndex(), 1);
    QCOMPARE(canvasImage(fx.canvas()), picture);

    openDialog(fx);
    o.CBSchritt->setEditText(QStringLiteral("4"));
    QTest::keyClick(&o, Qt::Key_Escape); // Escape is the cancel button
    QVERIFY(!o.isVisible());
    QCOMPARE(o.CBSchritt->currentText(), QStringLiteral("10"));

    openDialog(fx);
    o.CBSchritt->setEditText(QStringLiteral("4"));
    o.close(); // the close box keeps the edits until the next opening
    QVERIFY(!o.isVisible());
    QCOMPARE(o.CBSchritt->currentText(), QStringLiteral("4"));
    QCOMPARE(fx.state.Schrittweite, 10);
    openDialog(fx);
    QCOMPARE(o.CBSchritt->currentText(), QStringLiteral("10"));
    QCOMPARE(canvasImage(fx.canvas()), picture);
}

// The dialog is not modal, so the main window's button can be clicked while it is open. That click
// discards the edits and shows the stored values again, just as a first opening does.
void TestSettings::settingsButtonRefillsAnOpenDialog()
{
    FormFixture fx;
    TOptionen& o = *fx.optionen;
    openDialog(fx);
    o.CBStrich->setEditText(QStringLiteral("5"));
    o.EWinkel->setValue(44);
    o.RGFrequenzButtons[2]->click();
    fx.f().S->click();
    QVERIFY(o.isVisible());
    QCOMPARE(o.CBStrich->currentText(), QStringLiteral("1"));
    QCOMPARE(o.EWinkel->value(), 5);
    QCOMPARE(o.frequencyIndex(), 1);
}

void TestSettings::applyWhileTheAnimationRuns()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    TOptionen& o = *fx.optionen;
    f.BAnimation->click();
    // The ticks are called directly instead of waiting for the timer, so the phase can be counted:
    // three steps of 5 give 15, and the tick after opening the dialog gives 20.
    for (int i = 0; i < 3; ++i)
        f.act(&MainLogic::Timer1Timer);
    openDialog(fx);
    f.act(&MainLogic::Timer1Timer); // the main window goes on while the dialog is open
    QCOMPARE(fx.state.Phase, 20);
    o.CBStrich->setEditText(QStringLiteral("5"));
    o.CBSchritt->setEditText(QStringLiteral("1"));
    o.EWinkel->setValue(90);
    f.v->click();
    o.BOK->click();
    VERIFY_ORACLE(f);
    f.act(&MainLogic::Timer1Timer);
    // The new angle step counts from the next tick on: 20 + 90 = 110. Applying itself neither
    // moves the phase nor stops the timer.
    QCOMPARE(fx.state.Phase, 110);
    VERIFY_ORACLE(f);
    QVERIFY(f.Timer1->isEnabled());
}

void TestSettings::spinEditRefusesOtherCharacters()
{
    SpinEdit edit(1, 90);
    // Empties the field first, so that the text compared afterwards consists of the typed
    // characters alone.
    edit.setText(QString());
    QTest::keyClicks(&edit, QStringLiteral("1a2 b+x-"));
    QCOMPARE(edit.text(), QStringLiteral("12+-"));
    QCOMPARE(edit.value(), 1); // not a whole number: the minimum, without a message
    // Setting the text from the program bypasses the filter on typed keys, so letters can get in
    // this way. Reading the value must cope with them and gives the minimum.
    edit.setText(QStringLiteral("abc"));
    QCOMPARE(edit.value(), 1);
}

void TestSettings::spinEditStepsWithinItsRange()
{
    SpinEdit edit(1, 90);
    edit.setValue(89);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.value(), 90);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.value(), 90);
    // The first step down goes from 2 to 1, the second stays at 1: a step stops at the limit and
    // does not wrap round to 90.
    edit.setValue(2);
    edit.stepDown();
    edit.stepDown();
    QCOMPARE(edit.value(), 1);
    QTest::keyClick(&edit, Qt::Key_Down);
    QCOMPARE(edit.value(), 1);
    edit.setValue(500); // shown limited to the range
    QCOMPARE(edit.text(), QStringLiteral("90"));
    // setText keeps a number beyond the range, where setValue limits it. A step up from 120 must
    // therefore land on 90 and not on 121.
    edit.setText(QStringLiteral("120"));
    edit.stepUp();
    QCOMPARE(edit.value(), 90);
}

void TestSettings::spinEditClampsOnlyWhenLeft()
{
    FormFixture fx;
    TOptionen& o = *fx.optionen;
    openDialog(fx);
    // Widgets gain and lose the keyboard focus only in the active window. Without this the spin
    // edit would not notice being left, and nothing would be clamped.
    QApplication::setActiveWindow(&o);
    QVERIFY(QTest::qWaitForWindowActive(&o));
    // Above the range, below it, negative, and one value inside that must come through unchanged.
    for (const auto& [typed, left] :
         {std::pair{"120", 90}, std::pair{"0", 1}, std::pair{"-7", 1}, std::pair{"45", 45}}) {
        o.EWinkel->setFocus();
        o.EWinkel->setText(QString::fromLatin1(typed));
        QCOMPARE(o.EWinkel->text(), QString::fromLatin1(typed)); // kept while typing
        o.CBStrich->setFocus();
        QTRY_COMPARE(o.EWinkel->value(), left);
    }
    // "Übernehmen" clicked with the mouse takes the focus first: 120 becomes 90.
    o.EWinkel->setFocus();
    o.EWinkel->setText(QStringLiteral("120"));
    // A simulated mouse click rather than click(), because click() moves no focus: the 120 would
    // then be applied unclamped.
    QTest::mouseClick(o.BOK, Qt::LeftButton);
    QCOMPARE(fx.state.Winkelschritt, 90);
}

// Enter applies without the focus leaving the field, so the clamping on leaving does not happen:
// 120 and 0 are taken although the range ends at 90 and 1. A text that is no number still counts
// as the minimum.
void TestSettings::enterInTheSpinEditAppliesTheTypedValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("applied");
    QTest::newRow("120") << "120" << 120;
    QTest::newRow("0 stands still") << "0" << 0;
    QTest::newRow("letters read as 1") << "+-" << 1;
}

void TestSettings::enterInTheSpinEditAppliesTheTypedValue()
{
    QFETCH(QString, typed);
    QFETCH(int, applied);
    FormFixture fx;
    TOptionen& o = *fx.optionen;
    openDialog(fx);
    QApplication::setActiveWindow(&o);
    QVERIFY(QTest::qWaitForWindowActive(&o));
    o.EWinkel->setFocus();
    o.EWinkel->setText(typed);
    QTest::keyClick(o.EWinkel, Qt::Key_Return);
    QCOMPARE(fx.state.Winkelschritt, applied);
    QVERIFY(!o.isVisible());
    fx.f().BAnimation->click();
    // Read after the animation has been switched on, so the comparison below measures exactly one
    // tick. From phase 0, an angle step of 120 leads to 120 and an angle step of 0 leaves the
    // phase where it is.
    const int phase = fx.state.Phase;
    fx.f().act(&MainLogic::Timer1Timer);
    QCOMPARE(fx.state.Phase, (phase + applied) % 360);
    VERIFY_ORACLE(fx.f());
}

// With the focus on the cancel button, Enter cancels; the focused button
// shows a frame.
void TestSettings::enterOnTheFocusedCancelButtonCancels()
{
    FormFixture fx;
    TOptionen& o = *fx.optionen;
    openDialog(fx);
    QVERIFY(QTest::qWaitForWindowActive(&o));
    const QImage picture = canvasImage(fx.canvas());
    const Settings before = settingsOf(fx.state);
    // Taken before the button has the focus, as the picture the focused one must differ from.
    const QImage unfocused = o.BCancel->grab().toImage();
    // An edit that would show in the state if Enter reached the default button "Übernehmen"
    // instead of the focused one.
    o.CBStrich->setEditText(QStringLiteral("4"));
    // Given as reached by Tab, because a style may draw the focus frame only when the focus came
    // from the keyboard.
    o.BCancel->setFocus(Qt::TabFocusReason);
    QVERIFY(o.BCancel->hasFocus());
    QVERIFY(o.BCancel->grab().toImage() != unfocused);
    QTest::keyClick(o.BCancel, Qt::Key_Return);
    QVERIFY(!o.isVisible());
    QCOMPARE(settingsOf(fx.state), before);
    QCOMPARE(canvasImage(fx.canvas()), picture);
    QCOMPARE(o.CBStrich->currentText(), QStringLiteral("1"));
}

// A number field's list opens on the value the field shows, where it
// offers it: 1 and 10 at start, 3 and 10 once pen width 3 is applied, the
// amplitude's 1,0.
void TestSettings::listsOpenOnTheValueShown()
{
    FormFixture fx;
    TOptionen& o = *fx.optionen;
    openDialog(fx);
    QCOMPARE(o.CBStrich->currentText(), QStringLiteral("1"));
    // The text of an editable combo box and its current entry are separate things, and the list
    // opens on the entry. Hence the entry at the current index is read, not just the text shown.
    QCOMPARE(o.CBSchritt->itemText(o.CBSchritt->currentIndex()), QStringLiteral("10"));
    QCOMPARE(o.CBStrich->itemText(o.CBStrich->currentIndex()), QStringLiteral("1"));
    // setEditText changes the text but not the current entry. The entry has to follow when the
    // value is applied and the dialog is filled again.
    o.CBStrich->setEditText(QStringLiteral("3"));
    o.BOK->click();
    openDialog(fx);
    QCOMPARE(o.CBStrich->itemText(o.CBStrich->currentIndex()), QStringLiteral("3"));
    QCOMPARE(o.CBSchritt->itemText(o.CBSchritt->currentIndex()), QStringLiteral("10"));
    fx.f().BZweite->click();
    QComboBox* amplitude = fx.zweite->CBAmplitude;
    QCOMPARE(amplitude->itemText(amplitude->currentIndex()), QStringLiteral("1,0"));
    VERIFY_ORACLE(fx.f());
}

// Only the row's number is passed on. The test reads the table again and picks the row by that
// number, so both readings must give the same order.
void TestSettings::typedValuesAsTheCoreJudgesThem_data()
{
    QTest::addColumn<int>("row");
    int n = 0;
    for (const TypedRow& r : typedRows(PENDELBILD_SOURCE_DIR "/tests/support/typed_values.tsv"))
        QTest::newRow(r.name.c_str()) << n++;
}

// The shared table of typed values through the desktop's own fields: typed
// key by key (the spin fields refuse what they do not take) or pasted whole,
// then applied with the focus still in the field, as Enter does.
void TestSettings::typedValuesAsTheCoreJudgesThem()
{
    QFETCH(int, row);
    const TypedRow r = typedRows(PENDELBILD_SOURCE_DIR "/tests/support/typed_values.tsv")[row];
    FormFixture fx;
    TMainForm& f = fx.f();
    ErrorCapture errors;
    const QString text = QString::fromStdString(r.text);
    QString held; // what the field holds: Qt's line edit takes at most 32,767 characters
    // Keys go to the outer widget, as they would from the user, while clearing, pasting and
    // reading back use the line edit inside it. For the phase field the two are the same widget.
    auto enter = [&](QWidget* field, QLineEdit* edit) {
        edit->clear();
        if (r.keys) // each character as a key of its own, in any script
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        else
            edit->setText(text);
        held = edit->text();
    };
    if (r.field == "phase") {
        f.act(&MainLogic::PKopfMouseMove);
        enter(f.EPhase, f.EPhase);
        f.BPhase->click();
    } else if (r.field == "dphi" || r.field == "amp") {
        f.BZweite->click();
        SecondOscillationDialog& d = *fx.zweite;
        if (r.field == "dphi")
            enter(d.EDelta, d.EDelta->findChild<QLineEdit*>());
        else
            enter(d.CBAmplitude, d.CBAmplitude->lineEdit());
        d.BOK->click();
    } else {
        // Any field name not handled above leads here, and any but "winkel" and "strich" ends in
        // the step width. A new kind of field in the table needs its own branch here and in the
        // choice of the value below, where the last case is the amplitude.
        openDialog(fx);
        TOptionen& o = *fx.optionen;
        if (r.field == "winkel")
            enter(o.EWinkel, o.EWinkel->findChild<QLineEdit*>());
        else if (r.field == "strich")
            enter(o.CBStrich, o.CBStrich->lineEdit());
        else
            enter(o.CBSchritt, o.CBSchritt->lineEdit());
        // click() leaves the focus in the field, so a spin edit's value is judged as typed and is
        // not clamped first.
        o.BOK->click();
    }
    if (r.value) {
        QCOMPARE(errors.messages, QStringList());
        const DiagramState& s = fx.state;
        // The phase is read from the logic, the other values from the diagram state. The amplitude
        // is kept in tenths, so 1,0 is expected as 10.
        const int got = r.field == "phase"     ? f.logic().AltePhase
                        : r.field == "strich"  ? s.Strichstaerke
                        : r.field == "schritt" ? s.Schrittweite
                        : r.field == "winkel"  ? s.Winkelschritt
                        : r.field == "dphi"    ? s.second.phaseDifference
                                               : s.second.amplitudeTenths;
        QCOMPARE(got, *r.value);
    } else {
        QString message = QString::fromStdString(r.message);
        // Applies to pasted rows only, when the field has cut the text short. For rows typed by
        // key the table's message is compared as it stands.
        if (!r.keys && held != text) // the message names the text the field holds
            message.replace(text, held);
        QCOMPARE(errors.messages, QStringList{message});
    }
    VERIFY_ORACLE(f);
}

// The design measures belong to 120 dpi, scale 1.0, so 96 dpi gives 96 / 120 = 0.8.
void TestSettings::numberFieldsShowTheirLargestValues_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("96 dpi") << 0.8;
    QTest::newRow("120 dpi") << 1.0;
}

// The largest values the dialog takes are readable whole in their fields,
// and the fields stay about their designed width.
void TestSettings::numberFieldsShowTheirLargestValues()
{
    QFETCH(double, scale);
    FormFixture fx(QSize(738, 578), scale);
    TOptionen& o = *fx.optionen;
    openDialog(fx);
    const DesignScale ds(scale);
    const std::tuple<QWidget*, QLineEdit*, QString, int> fields[] = {
        {o.CBStrich, o.CBStrich->lineEdit(), QStringLiteral("20"), 50},
        {o.CBSchritt, o.CBSchritt->lineEdit(), QStringLiteral("100"), 50},
        {o.EWinkel, o.EWinkel->findChild<QLineEdit*>(), QStringLiteral("90"), 54}};
    for (const auto& [field, edit, text, designWidth] : fields) {
        QVERIFY(edit);
        edit->setText(text);
        const int room = edit->width() - 4; // a line edit keeps 2 pixels each side
        // Measured with the field's own font at this scale; a failure reports the pixels needed
        // and the pixels available.
        QVERIFY2(room >= edit->fontMetrics().horizontalAdvance(text),
                 qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                .arg(text)
                                .arg(edit->fontMetrics().horizontalAdvance(text))
                                .arg(room)));
        // Leaves at most 8 pixels beyond the design width. A width of 50 becomes 40 at scale 0.8,
        // so 40 to 48 pixels pass.
        QVERIFY(field->width() >= ds(designWidth) && field->width() <= ds(designWidth) + 8);
    }
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
