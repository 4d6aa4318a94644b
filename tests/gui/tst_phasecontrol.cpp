// Phase control: the typed phase and its error, the drag mode of the ball,
// the phase from the mouse, the line modes and the header field's rules.
#include "support/fixture.h"

#include "platform/colorvalue.h"
#include "platform/controls.h"
#include "platform/errorbox.h"
#include "platform/menuitem.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QTouchEvent>
#include <QtTest>

namespace {

// Drives the main form through its phase field, ball, line modes and mouse, and checks after each
// step that state, widgets and drawing agree. The _data slots fill a table, and the slot of the
// same name runs once per row with a fresh FormFixture. Input goes in through typePhase, direct
// handler calls with act, clicks or hand-made events. The results are read from fx.state.Phase,
// from AltePhase and from the widgets, while VERIFY_ORACLE compares the canvas. Most handlers
// depend on earlier ones: a drag needs the drag mode switched on first, and text for the phase
// field needs a header move before it.
void moveMouse(QWidget* widget, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and its effects are there when the helper returns.
    QApplication::sendEvent(widget, &move);
}
} // namespace

// The tests share no members; whatever one leaves behind goes away with its own fixture.
class TestPhaseControl : public QObject
{
    Q_OBJECT
private slots:
    void typedPhaseIsTakenUnreduced_data();
    void typedPhaseIsTakenUnreduced();
    void textThatIsNoWholeNumberChangesNothing_data();
    void textThatIsNoWholeNumberChangesNothing();
    void errorBoxShowsMessageStopIconAndTitle();
    void redrawWithoutTypingChangesNothingVisible();
    void ballPressTogglesDragModeAndColour();
    void dragSetsThePhaseFromTheMouse_data();
    void dragSetsThePhaseFromTheMouse();
    void movesOverTheBallAreTheBalls();
    void lineModes_data();
    void lineModes();
    void modeChangeDiscardsTypedText();
    void mixedSequenceKeepsTheDrawingExact();
    void enterInThePhaseFieldApplies_data();
    void enterInThePhaseFieldApplies();
    void pressDragReleaseMovesTheBall();
    void ballIsEasierToHit_data();
    void ballIsEasierToHit();
};

void TestPhaseControl::typedPhaseIsTakenUnreduced_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("phase");
    QTest::addColumn<QPoint>("kugel");
    QTest::newRow("45") << "45" << 45 << QPoint(261, 218);
    // The phase is stored as typed, but the ball stands at the reduced angle: 400 - 360 = 40, and
    // in the next row -90 + 360 = 270.
    QTest::newRow("400 draws 40") << "400" << 400 << QPoint(269, 227);
    QTest::newRow("-90 draws 270") << "-90" << -90 << QPoint(159, 464);
    // A leading $ marks hexadecimal: 2 * 16 + 13 = 45, so the ball lands where it does for a plain
    // 45.
    QTest::newRow("$2D") << "$2D" << 45 << QPoint(261, 218);
    QTest::newRow("the field's own form") << "  45" << 45 << QPoint(261, 218);
}

void TestPhaseControl::typedPhaseIsTakenUnreduced()
{
    QFETCH(QString, text);
    FormFixture fx;
    TMainForm& f = fx.f();
    typePhase(f, text);
    // QTEST takes the expected value from the named column of the current row, which is why just
    // the text is fetched above.
    QTEST(fx.state.Phase, "phase");
    QTEST(f.AltePhase, "phase");
    QTEST(f.Kugel->pos(), "kugel");
    QCOMPARE(f.EPhase->text(), text); // kept as typed
    // An accepted phase disables the field again; a rejected one leaves it enabled for correction.
    QVERIFY(!f.EPhase->isEnabled());
    VERIFY_ORACLE(f);
}

void TestPhaseControl::textThatIsNoWholeNumberChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    // Each text breaks a different rule: nothing at all, a trailing blank (leading ones are
    // accepted), letters, one more than the largest 32-bit value 2147483647, and a decimal comma.
    for (const char* text : {"", "45 ", "abc", "2147483648", " 4,5"})
        QTest::newRow(text[0] ? text : "empty") << QString::fromUtf8(text);
}

void TestPhaseControl::textThatIsNoWholeNumberChangesNothing()
{
    QFETCH(QString, text);
    FormFixture fx;
    TMainForm& f = fx.f();
    // Start from 30 and not from the initial 0, so that a phase reset by mistake would show.
    typePhase(f, QStringLiteral("30"));
    const QImage before = canvasImage(fx.canvas());
    // The capture collects the messages in place of the modal box, which would otherwise stop the
    // test until someone closed it.
    ErrorCapture errors;
    typePhase(f, text);
    QCOMPARE(errors.messages,
             QStringList{QString::fromUtf8("'%1' ist kein gültiger Integerwert").arg(text)});
    QCOMPARE(fx.state.Phase, 30);
    QCOMPARE(f.AltePhase, 30);
    QVERIFY(f.EPhase->isEnabled());
    // The rejected text stays in the field exactly as typed, blanks included.
    QCOMPARE(f.EPhase->text(), text);
    QCOMPARE(canvasImage(fx.canvas()), before);
    VERIFY_ORACLE(f);
}

void TestPhaseControl::errorBoxShowsMessageStopIconAndTitle()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.show();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    // The box runs its own event loop inside typePhase, so the check has to be queued before the
    // call. The timer fires in that inner loop, and accept() lets typePhase return. The captured
    // locals are still alive then, because the test is waiting in that call.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons();
        // value(0) gives a null pointer for an empty list, where an index would be out of range;
        // the comparison then simply fails.
        QCOMPARE(box->standardButton(buttons.value(0)), QMessageBox::Ok);
        box->accept();
    });
    typePhase(f, QStringLiteral("  abc"));
    QCOMPARE(title, QStringLiteral("Pendelbild"));
    // The box ends the sentence with a full stop, which the captured messages in the other tests
    // do not have.
    QCOMPARE(text, QString::fromUtf8("'  abc' ist kein gültiger Integerwert."));
    QCOMPARE(icon, QMessageBox::Critical);
    // The buttons belong to the box, which is closed by now, so just their number is used and no
    // pointer is followed.
    QCOMPARE(buttons.size(), 1);
}

void TestPhaseControl::redrawWithoutTypingChangesNothingVisible()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    const QImage before = canvasImage(fx.canvas());
    f.act(&MainLogic::PKopfMouseMove);
    f.act(&MainLogic::EPhaseClick);
    // click() on a disabled button does nothing, and the image comparison below would then pass
    // without any redraw having happened.
    QVERIFY(f.BPhase->isEnabled());
    f.BPhase->click();
    QCOMPARE(canvasImage(fx.canvas()), before);
    QVERIFY(!f.EPhase->isEnabled());
}

void TestPhaseControl::ballPressTogglesDragModeAndColour()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    // Taken before the press, as the reference for both the outline and the inside of the ball.
    const QImage red = f.Kugel->grab().toImage();
    QTest::mousePress(f.Kugel, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.Ziehen);
    QCOMPARE(f.Kugel->brushValue(), 0xFFFFFF00u);
    QCOMPARE(f.Kugel->fillColor(), colorFromValue(0xFFFFFF00u));
    QVERIFY(f.Kugel->fillColor() != QColor(Qt::red));
    // The grey the core hands to the page and the pictures is the one shown here.
    QCOMPARE(f.Kugel->fillColor().rgb(), QRgb(f.logic().ballFill()));
    const QImage grey = f.Kugel->grab().toImage();
    QCOMPARE(grey.pixel(5, 0), qRgb(255, 0, 0)); // the outline stays red
    QCOMPARE(red.pixel(5, 0), qRgb(255, 0, 0));
    // Point (5, 5) lies inside the ball and must change colour, whereas (5, 0) above lies on its
    // outline.
    QVERIFY(grey.pixel(5, 5) != red.pixel(5, 5));
    // No release was sent in between: the press alone toggles the mode, so a second one switches
    // it off and brings the red back.
    QTest::mousePress(f.Kugel, Qt::RightButton, {}, QPoint(5, 5)); // any button
    QVERIFY(!f.Ziehen);
    QCOMPARE(f.Kugel->brushValue(), colorValueRed);
    QCOMPARE(f.Kugel->fillColor(), QColor(Qt::red));
}

void TestPhaseControl::dragSetsThePhaseFromTheMouse_data()
{
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<int>("phase"); // -1: nothing happens
    // The rows assume a circle of radius 100 around (120, 200). The horizontal distance gives the
    // angle and the side of the axis picks the half: (170 - 120) / 100 = 0.5 is the cosine of 60
    // degrees. The true direction to (170, 150) would be 45, so the height does not enter the
    // angle.
    QTest::newRow("upper right") << QPoint(170, 150) << 60;
    QTest::newRow("on the axis, right") << QPoint(170, 200) << 60;
    QTest::newRow("upper left") << QPoint(70, 150) << 120;
    // Exactly on the axis the half depends on the side: right of the centre counts as upper (60),
    // left of it as lower. The cosine is -0.5, which gives 120 above and 360 - 120 = 240 below.
    QTest::newRow("on the axis, left") << QPoint(70, 200) << 240;
    QTest::newRow("lower right") << QPoint(170, 250) << 300;
    // The centre's own column belongs to the lower half on the axis, hence 270; one pixel higher
    // it is 90.
    QTest::newRow("centre") << QPoint(120, 200) << 270;
    QTest::newRow("column above centre") << QPoint(120, 199) << 90;
    QTest::newRow("right end") << QPoint(220, 200) << 0;
    // x = 224 is 4 px beyond the right end at 220, where no cosine exists. Within 4 px of the axis
    // it still snaps to the end; at 5 px, two rows below, the move is ignored.
    QTest::newRow("snap right") << QPoint(224, 204) << 0;
    QTest::newRow("snap left") << QPoint(16, 200) << 180;
    QTest::newRow("beside the snap zone") << QPoint(224, 205) << -1;
    QTest::newRow("far outside") << QPoint(400, 40) << -1;
}

void TestPhaseControl::dragSetsThePhaseFromTheMouse()
{
    QFETCH(QPoint, mouse);
    QFETCH(int, phase);
    // The mouse positions in the table fit this drawing size and no other; the radius check below
    // fails early if the geometry changes.
    FormFixture fx(QSize(600, 400));
    TMainForm& f = fx.f();
    QCOMPARE(fx.state.Radius, 100);
    // 33 is the result of no row, so an ignored move can be told from one that was taken.
    typePhase(f, QStringLiteral("33"));
    moveMouse(f.IGraph, mouse); // drag mode off: nothing
    QCOMPARE(fx.state.Phase, 33);

    f.act(&MainLogic::KugelMouseDown);
    std::vector<CanvasOp> ops;
    // Recording starts after the drag mode is on, so the list holds the operations of this one
    // move.
    fx.canvas().setRecorder(&ops);
    moveMouse(f.IGraph, mouse);
    // ops is destroyed before the fixture, so the canvas must not keep a pointer to it.
    fx.canvas().setRecorder(nullptr);
    QCOMPARE(fx.state.Phase, phase < 0 ? 33 : phase);
    // Both passes on every qualifying move, none otherwise.
    const auto projections = std::count_if(ops.begin(), ops.end(), [](const CanvasOp& op) {
        return op.kind == CanvasOp::MoveTo && op.b == 0;
    });
    QCOMPARE(int(projections), phase < 0 ? 0 : 2);
    VERIFY_ORACLE(f);
}

void TestPhaseControl::movesOverTheBallAreTheBalls()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.act(&MainLogic::KugelMouseDown);
    // Without a held button a move on the ball is not passed on to the drawing, so the phase stays
    // at 0 even in drag mode. With the left button held the ball follows, as
    // pressDragReleaseMovesTheBall shows.
    moveMouse(f.Kugel, QPoint(2, 2));
    QCOMPARE(fx.state.Phase, 0);
    QCOMPARE(f.AltePhase, 0);
}

void TestPhaseControl::lineModes_data()
{
    QTest::addColumn<bool>("continuousBefore");
    QTest::addColumn<bool>("toContinuous");
    QTest::addColumn<bool>("viaButton");
    // Eight rows, from each mode to each mode by each way. Choosing the mode that is already on is
    // included and must leave it on.
    for (bool before : {true, false})
        for (bool to : {true, false})
            for (bool button : {false, true})
                QTest::addRow("%s to %s via %s", before ? "continuous" : "from pointer",
                              to ? "continuous" : "from pointer", button ? "button" : "menu")
                    << before << to << button;
}

void TestPhaseControl::lineModes()
{
    QFETCH(bool, continuousBefore);
    QFETCH(bool, toContinuous);
    QFETCH(bool, viaButton);
    FormFixture fx;
    TMainForm& f = fx.f();
    f.v->click();
    typePhase(f, QStringLiteral("-135"));
    // Continuous is the mode a new form starts in, so just the other one needs a click; the next
    // check confirms both cases.
    if (!continuousBefore)
        f.LinieabZeiger1->click();
    QCOMPARE(f.Liniedurchgehend1->checked(), continuousBefore);
    VERIFY_ORACLE(f);

    if (viaButton)
        (toContinuous ? f.BLinie : f.BLinieAus)->click();
    else
        (toContinuous ? f.Liniedurchgehend1 : f.LinieabZeiger1)->click();
    QCOMPARE(f.Liniedurchgehend1->checked(), toContinuous);
    QCOMPARE(f.LinieabZeiger1->checked(), !toContinuous);
    // The mark is held by the menu item and by its QAction, and the two must not drift apart.
    QCOMPARE(f.Liniedurchgehend1->action()->isChecked(), toContinuous);
    QCOMPARE(f.LinieabZeiger1->action()->isChecked(), !toContinuous);
    // The flag may be set only during the change; left on, it would affect the next redraw.
    QVERIFY(!f.ModusWechsel);
    QCOMPARE(fx.state.Phase, -135);
    // A mode change writes the phase back with two leading blanks, although the text typed was
    // -135 without any. The value itself stays unreduced.
    QCOMPARE(f.EPhase->text(), QStringLiteral("  -135"));
    QVERIFY(!f.EPhase->isEnabled());
    VERIFY_ORACLE(f);
}

void TestPhaseControl::modeChangeDiscardsTypedText()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    typePhase(f, QStringLiteral("60"));
    f.act(&MainLogic::PKopfMouseMove);
    // The text would raise an error if it were parsed. The mode change redraws from the stored
    // phase instead, so no message appears and 60 returns to the field.
    f.EPhase->setText(QStringLiteral("abc"));
    ErrorCapture errors;
    f.LinieabZeiger1->click();
    QVERIFY(errors.messages.isEmpty());
    QCOMPARE(fx.state.Phase, 60);
    QCOMPARE(f.EPhase->text(), QStringLiteral("  60"));
    QVERIFY(!f.EPhase->isEnabled());
    VERIFY_ORACLE(f);
}

void TestPhaseControl::mixedSequenceKeepsTheDrawingExact()
{
    // Odd width and height, so that halving them leaves a remainder.
    FormFixture fx(QSize(801, 519));
    TMainForm& f = fx.f();
    ErrorCapture errors;
    const DiagramState& s = fx.state;
    f.act(&MainLogic::KugelMouseDown);
    for (int i = 0; i < 40; ++i) {
        // The factors 37 and 53 scatter the points over the square around the circle, with offsets
        // from -Radius to Radius - 1. Some fall outside the circle, and the run is the same each
        // time.
        moveMouse(f.IGraph, QPoint(s.MitteX + (i * 37) % (2 * s.Radius) - s.Radius,
                                   s.MitteY + (i * 53) % (2 * s.Radius) - s.Radius));
        VERIFY_ORACLE(f);
        if (i % 7 == 0) {
            // Gives -1000 for i = 0, -321 for i = 7 and up to 2395 for i = 35, far outside one
            // turn on both sides.
            typePhase(f, QString::number(i * 97 - 1000));
            VERIFY_ORACLE(f);
        }
        if (i % 5 == 0) {
            (i % 10 ? f.LinieabZeiger1 : f.Liniedurchgehend1)->click();
            VERIFY_ORACLE(f);
        }
        if (i % 11 == 0) {
            typePhase(f, QStringLiteral("x%1").arg(i));
            VERIFY_ORACLE(f);
        }
        if (i % 13 == 0) {
            f.a->click();
            VERIFY_ORACLE(f);
        }
    }
    // The x texts are typed for i = 0, 11, 22 and 33, which makes four errors; the numbers typed
    // in between must add none.
    QCOMPARE(errors.messages.size(), 4);
}

void TestPhaseControl::enterInThePhaseFieldApplies_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("phase");
    QTest::newRow("45") << "45" << true << 45;
    QTest::newRow("-400") << "-400" << true << -400;
    QTest::newRow("abc") << "abc" << false << 0;
}

// Enter in the enabled phase field does what the redraw button does, the
// error box for a text that is no whole number included.
void TestPhaseControl::enterInThePhaseFieldApplies()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(int, phase);
    FormFixture fx;
    TMainForm& f = fx.f();
    f.show();
    ErrorCapture errors;
    const QImage before = canvasImage(fx.canvas());
    // The header move enables the field, which must come before the focus and the key, since a
    // disabled widget takes neither.
    f.act(&MainLogic::PKopfMouseMove);
    f.EPhase->setFocus();
    f.EPhase->setText(text);
    QTest::keyClick(f.EPhase, Qt::Key_Return);
    if (!taken) {
        // The message can be spelled out because abc is the one row that is not taken.
        QCOMPARE(errors.messages,
                 QStringList{QString::fromUtf8("'abc' ist kein gültiger Integerwert")});
        QCOMPARE(fx.state.Phase, 0);
        QCOMPARE(canvasImage(fx.canvas()), before);
    } else {
        QVERIFY(errors.messages.isEmpty());
        QCOMPARE(fx.state.Phase, phase);
        QVERIFY(!f.EPhase->isEnabled());
    }
    VERIFY_ORACLE(f);
}

// Press on the ball, move with the button held, release: the ball follows
// and the drag mode ends. A press and release without moving turns the drag
// mode on (and the next one off), as a click on the ball always did.
void TestPhaseControl::pressDragReleaseMovesTheBall()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.show();
    const DiagramState& s = fx.state;
    // To the top of the circle (phase 90) with the button held.
    const QPoint top = QPoint(s.MitteX, s.MitteY - s.Radius) + f.IGraph->pos();
    QTest::mousePress(f.Kugel, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.Ziehen);
    // The ball's centre is read again in each round, so the fractions apply to the distance that
    // is left: a quarter of it, then half, then three quarters, then all of it. The last move
    // therefore ends exactly on top.
    for (int i = 1; i <= 4; ++i) {
        const QPoint at = f.Kugel->mapFromParent(f.Kugel->geometry().center() +
                                                 (top - f.Kugel->geometry().center()) * i / 4);
        // A move is caused by no button, so the held left button appears only in the second,
        // buttons argument.
        QMouseEvent move(QEvent::MouseMove, at, f.Kugel->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.Kugel, &move);
    }
    QCOMPARE(fx.state.Phase, 90);
    QTest::mouseRelease(f.Kugel, Qt::LeftButton, {}, f.Kugel->mapFromParent(top));
    // The release ends the drag mode because the ball was moved since the press.
    QVERIFY(!f.Ziehen);
    QCOMPARE(f.Kugel->brushValue(), colorValueRed);
    QCOMPARE(fx.state.Phase, 90);
    VERIFY_ORACLE(f);

    // Click, move, click as before.
    QTest::mouseClick(f.Kugel, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.Ziehen);
    // The handler takes drawing coordinates, and this is the left end of the horizontal diameter,
    // so 180.
    f.act(&MainLogic::IGraphMouseMove, s.MitteX - s.Radius, s.MitteY);
    QCOMPARE(fx.state.Phase, 180);
    QTest::mouseClick(f.Kugel, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!f.Ziehen);
    VERIFY_ORACLE(f);
}

void TestPhaseControl::ballIsEasierToHit_data()
{
    QTest::addColumn<QPoint>("offset"); // from the ball's centre
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("hit");
    QTest::newRow("mouse, 10 px right") << QPoint(10, 0) << false << true;
    // The diagonal distance is the root of 64 + 64, about 11.3 px, just inside the mouse limit of
    // 12.
    QTest::newRow("mouse, 8 px up and left") << QPoint(-8, -8) << false << true;
    QTest::newRow("mouse, 14 px below") << QPoint(0, 14) << false << false;
    QTest::newRow("finger, 20 px right") << QPoint(20, 0) << true << true;
    QTest::newRow("finger, 24 px right") << QPoint(24, 0) << true << false;
}

// The ball's picture is 10 px across; a press on the drawing within 12 px of
// its centre (22 px for a finger: at least 24 and 44 px across) is one on the ball.
void TestPhaseControl::ballIsEasierToHit()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, touch);
    QFETCH(bool, hit);
    FormFixture fx;
    TMainForm& f = fx.f();
    f.show();
    const QPoint at = toQPoint(f.logic().ballCentre()) + offset;
    // The global touch position below depends on where the window is, so it has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    if (touch) {
        // Static, so that the touch rows share one registered device.
        static QPointingDevice* screen = QTest::createTouchDevice();
        const QPointF global = f.IGraph->mapToGlobal(QPointF(at));
        QTouchEvent begin(QEvent::TouchBegin, screen, Qt::NoModifier,
                          {QEventPoint(0, QEventPoint::Pressed, global, global)});
        QApplication::sendEvent(f.IGraph, &begin);
        QTouchEvent end(QEvent::TouchEnd, screen, Qt::NoModifier,
                        {QEventPoint(0, QEventPoint::Released, global, global)});
        QApplication::sendEvent(f.IGraph, &end);
    } else {
        QTest::mouseClick(f.IGraph, Qt::LeftButton, {}, at);
    }
    // Press and release come at the same point, so a hit leaves the drag mode on, and a miss never
    // turns it on.
    QCOMPARE(f.Ziehen, hit);
    VERIFY_ORACLE(f);
}

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included below.
QTEST_MAIN(TestPhaseControl)
#include "tst_phasecontrol.moc"
