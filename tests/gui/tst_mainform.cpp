// The main window: layout and start-up, the splash, the end button, and the
// drawing of the figure (worked examples recorded as canvas operations,
// exact removal, the line-mode test and the header rule).
#include "support/fixture.h"

#include "diagram/figure.h"
#include "diagram/geometry.h"
#include "platform/controls.h"
#include "platform/frametimer.h"
#include "platform/menuitem.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <map>
#include <set>

namespace {
// The operations of one call of Zeichnen.
std::vector<Polyline> recordZeichnen(TMainForm& f, Sender sender, int winkel)
{
    // The recorder writes into this local vector, so it is taken off again before the function
    // returns. Only the operations of this single call are recorded, not those of the set-up
    // before it.
    std::vector<CanvasOp> ops;
    f.IGraph->canvas().setRecorder(&ops);
    f.act(&MainLogic::Zeichnen, sender, winkel);
    f.IGraph->canvas().setRecorder(nullptr);
    return polylines(ops);
}

// Sets a mark and draws what it adds, so that the drawing stays consistent.
void checkCurve(MenuItem* item)
{
    // A click toggles, so clicking an item that is already on would take its curve away.
    if (!item->checked())
        item->click();
}
} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT
private slots:
    void windowAndControls();
    void startupState();
    void startupDrawingMatchesOracle_data();
    void startupDrawingMatchesOracle();
    void splashSlidesAwayOnce_data();
    void splashSlidesAwayOnce();
    void splashLabelsInTheirColours_data();
    void splashLabelsInTheirColours();
    void endButtonClosesTheWindow();
    void workedExample_data();
    void workedExample();
    void lineModeTest_data();
    void lineModeTest();
    void twoCallsWithTheSameAngle();
    void startupFigureRemovedWithWidthOne();
    void headerRuleForTheRedrawButton();
    void phaseFieldTakesMouseMovesWhileDisabled();
    void headerShadesAndDisabledPhaseField();
    void exactAtDevicePixelRatios_data();
    void exactAtDevicePixelRatios();
};

void TestMainForm::windowAndControls()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    QCOMPARE(f.windowTitle(), QStringLiteral("Pendelbild einer harmonischen Schwingung "));
    // The width is that of the drawing; the height is the header bar plus the drawing, 36 + 578 =
    // 614.
    QCOMPARE(f.size(), QSize(738, 614));
    QCOMPARE(f.minimumSize(), f.maximumSize()); // fixed border
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(f.PKopf->geometry(), QRect(0, 0, 738, 36));
    QCOMPARE(f.IGraph->geometry(), QRect(0, 36, 738, 578));
    QCOMPARE(f.Kugel->size(), QSize(10, 10));
    QCOMPARE(f.Kugel->cursor().shape(), Qt::SizeFDiagCursor);
    QCOMPARE(f.LPhase->text(), QStringLiteral("Phasenlage in Grad:"));
    QCOMPARE(f.EPhase->geometry(), QRect(258, 3, 65, 28));
    QVERIFY(!f.EPhase->isEnabled());

    // Speed buttons: place, no focus, and which of them show a tooltip.
    const std::pair<QToolButton*, int> buttons[] = {
        {f.BPhase, 328},    {f.Bv, 368},         {f.Ba, 401},    {f.BLinie, 441},
        {f.BLinieAus, 474}, {f.BAnimation, 514}, {f.BEnde, 554}, {f.S, 594}};
    // Only the switches keep a pressed look, and only while they are on.
    const std::set<QToolButton*> switches = {f.Bv, f.Ba, f.BLinie, f.BLinieAus, f.BAnimation};
    for (auto [button, left] : buttons) {
        QCOMPARE(button->geometry(), QRect(left, 2, 32, 32));
        // A button without focus leaves the keyboard where it is, for example in the phase field,
        // when it is clicked.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(!button->icon().isNull());
        // The set holds each switch once, so a count of 1 means that the button must be checkable
        // and 0 that it must not.
        QCOMPARE(button->isCheckable(), switches.count(button) == 1);
        QCOMPARE(button->isChecked(), button == f.BLinie); // "Linie durchgehend" at start
    }
    QCOMPARE(f.BPhase->toolTip(), QStringLiteral("neu zeichnen"));
    QCOMPARE(f.Bv->toolTip(), QStringLiteral("ein/aus"));
    QCOMPARE(f.Ba->toolTip(), QStringLiteral("ein/aus"));
    QCOMPARE(f.BAnimation->toolTip(), QStringLiteral("Animation"));
    QCOMPARE(f.BEnde->toolTip(), QStringLiteral("Ende"));
    QVERIFY(f.BLinie->toolTip().isEmpty());
    QVERIFY(f.BLinieAus->toolTip().isEmpty());
    QVERIFY(f.S->toolTip().isEmpty());

    // Popup menu: eight entries in their start states, then the additions
    // (live values, copy and save the picture, the second oscillation, the
    // labels, the languages), none with a shortcut shown.
    const QList<QAction*> actions = f.PopupIGraph->actions();
    // Separators count as actions too: entries 0 to 7 are the first group described above, 8 to 17
    // the additions. A new entry shifts the indices used below.
    QCOMPARE(actions.size(), 18);
    QVERIFY(actions[16]->isSeparator());
    QCOMPARE(actions[17]->text(), QStringLiteral("Sprache / Language"));
    QVERIFY(actions[17]->menu());
    QCOMPARE(actions[15]->text(), QStringLiteral("Beschriftung"));
    QVERIFY(actions[15]->isCheckable() && !actions[15]->isChecked());
    QVERIFY(actions[13]->isSeparator());
    QCOMPARE(actions[14]->text(), QStringLiteral("Zweite Schwingung"));
    QVERIFY(actions[14]->isCheckable() && !actions[14]->isChecked());
    QVERIFY(actions[8]->isSeparator());
    QCOMPARE(actions[9]->text(), QStringLiteral("Messwerte"));
    QVERIFY(actions[9]->isCheckable() && !actions[9]->isChecked());
    QVERIFY(actions[10]->isSeparator());
    QCOMPARE(actions[11]->text(), QStringLiteral("Bild kopieren"));
    QCOMPARE(actions[12]->text(), QString::fromUtf8("Bild speichern …"));
    for (QAction* action : actions)
        QVERIFY(action->shortcut().isEmpty());
    QCOMPARE(actions[0]->text(), QStringLiteral("Animation ein"));
    QCOMPARE(f.PopupIGraph->defaultAction(), actions[0]);
    QCOMPARE(actions[1]->text(), QStringLiteral("Neustart"));
    QVERIFY(actions[2]->isSeparator());
    QCOMPARE(actions[3]->text(), QStringLiteral("Linie durchgehend"));
    // In an exclusive group, checking one of the two line modes clears the other, so there is
    // always exactly one in force.
    QVERIFY(actions[3]->isChecked() && actions[3]->actionGroup()->isExclusive());
    QCOMPARE(actions[4]->text(), QStringLiteral("Linie ab Zeiger"));
    QVERIFY(!actions[4]->isChecked());
    QVERIFY(actions[5]->isSeparator());
    QCOMPARE(actions[6]->text(), QStringLiteral("Geschwindigkeit"));
    QCOMPARE(actions[7]->text(), QStringLiteral("Beschleunigung"));
    QVERIFY(!f.v->checked() && !f.a->checked() && !f.Animation1->checked());
    QVERIFY(f.Neustart1->enabled());

    QCOMPARE(f.Timer1->interval(), 1);
    QVERIFY(!f.Timer1->isEnabled());
    QCOMPARE(f.Timer2->interval(), 3000);
    // The splash timer is already running, while the animation timer waits to be switched on.
    QVERIFY(f.Timer2->isActive());
}

void TestMainForm::startupState()
{
    // The last argument leaves the options dialog out, so the state shows the values the form
    // starts with on its own.
    FormFixture fx(QSize(738, 578), 1.0, false);
    const DiagramState& s = fx.state;
    QCOMPARE(s.Bildbreite, 738);
    QCOMPARE(s.Bildhoehe, 578);
    // A quarter of the height with the fraction dropped: 578 / 4 = 144.5 gives 144. The drawing of
    // 371 pixels further down fits the same sum with 92.
    QCOMPARE(s.Radius, 144);
    QCOMPARE(s.MitteX, 164);
    QCOMPARE(s.MitteY, 289);
    QCOMPARE(s.Schrittweite, 10);
    QCOMPARE(s.Frequenz, 1.0);
    QCOMPARE(s.Strichstaerke, 0); // the dialog does not exist yet
    QCOMPARE(s.Winkelschritt, 0);
    QCOMPARE(s.Phase, 0);
    QCOMPARE(fx.f().AltePhase, 0);
    QVERIFY(fx.f().Initialisiert);
    QVERIFY(!fx.f().ModusWechsel && !fx.f().Ziehen);
    // The ball is a control of 10 x 10 pixels placed in the window. Its centre is (308, 325),
    // which is (308, 289) in the drawing once the 36 pixels of the header are taken off.
    QCOMPARE(fx.f().Kugel->pos(), QPoint(303, 320));
    QCOMPARE(fx.f().EPhase->text(), QStringLiteral("  0"));
    // With this pen, drawing the same line a second time restores the pixels under it. The exact
    // removals tested here all rest on that.
    QCOMPARE(fx.f().IGraph->canvas().penMode(), PenMode::NotXor);
    QCOMPARE(fx.f().IGraph->canvas().penColor(), colorRed);

    // With the dialog present, its entries have replaced the line width of 0 and the angle step of
    // 0; frequency and step width are as before.
    FormFixture withDialog;
    QCOMPARE(withDialog.state.Strichstaerke, 1);
    QCOMPARE(withDialog.state.Schrittweite, 10);
    QCOMPARE(withDialog.state.Winkelschritt, 5);
    QCOMPARE(withDialog.state.Frequenz, 1.0);
}

void TestMainForm::startupDrawingMatchesOracle_data()
{
    QTest::addColumn<QSize>("drawing");
    QTest::addColumn<double>("scale");
    QTest::newRow("738 x 578") << QSize(738, 578) << 1.0;
    QTest::newRow("odd height 579") << QSize(738, 579) << 1.0;
    QTest::newRow("1272 x 922 at 96 dpi") << QSize(1272, 922) << 0.8;
}

void TestMainForm::startupDrawingMatchesOracle()
{
    QFETCH(QSize, drawing);
    QFETCH(double, scale);
    FormFixture fx(drawing, scale);
    QString why;
    QVERIFY2(matchesOracle(fx.f(), &why), qPrintable(why));
    // The static scene: silver inside the circle, the axis black, white elsewhere.
    const QImage& img = canvasImage(fx.canvas());
    const DiagramState& s = fx.state;
    // Half a radius straight above the centre lies inside the circle but away from the pointer,
    // which runs along the axis at phase 0.
    QCOMPARE(img.pixel(s.MitteX, s.MitteY - s.Radius / 2), qRgb(192, 192, 192));
    // The last column at the height of the centre, where the axis has to reach the very edge.
    QCOMPARE(img.pixel(s.Bildbreite - 1, s.MitteY), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(s.Bildbreite - 1, 2), qRgb(255, 255, 255));
}

void TestMainForm::splashSlidesAwayOnce_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("endTop");
    // The places fit a centred splash of 431 x 246: (738 - 431) / 2 = 153.5 gives 154, (578 - 246)
    // / 2 = 166. At a height of 579 the sum is 166.5 and still gives 166, so halves go to the even
    // number.
    QTest::newRow("578") << 578 << QPoint(154, 166) << 498;
    QTest::newRow("579") << 579 << QPoint(154, 166) << 498;
}

void TestMainForm::splashSlidesAwayOnce()
{
    QFETCH(int, height);
    FormFixture fx(QSize(738, height));
    TMainForm& f = fx.f();
    QCOMPARE(f.Info->size(), QSize(431, 246));
    QTEST(f.Info->pos(), "place");
    QVERIFY(f.Info->isVisibleTo(&f));
    // The handler is called directly instead of waiting three seconds. The whole slide is over
    // when it returns, so the end position can be read at once.
    f.Timer2Timer(f.Timer2);
    QTEST(f.Info->y(), "endTop");
    QVERIFY(!f.Info->isVisibleTo(&f));
    // With the timer stopped the slide cannot start a second time.
    QVERIFY(!f.Timer2->isActive());
    QString why;
    // The splash moved across the drawing and must not have left anything in it.
    QVERIFY2(matchesOracle(f, &why), qPrintable(why));
}

void TestMainForm::splashLabelsInTheirColours_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("color");
    QTest::newRow("title") << QStringLiteral("LTitel") << QColor(Qt::red);
    QTest::newRow("credit line, navy") << QStringLiteral("Label1") << QColor(0, 0, 128);
    QTest::newRow("school line, black") << QStringLiteral("Label2") << QColor(Qt::black);
    QTest::newRow("Varnkolleg, red") << QStringLiteral("Label3") << QColor(Qt::red);
}

// The labels' text shows in their own colours on the panel (a label on a panel
// takes the panel's text role unless told otherwise).
void TestMainForm::splashLabelsInTheirColours()
{
    QFETCH(QString, label);
    QFETCH(QColor, color);
    FormFixture fx;
    TMainForm& f = fx.f();
    f.show();
    const std::map<QString, QLabel*> labels{
        {"LTitel", f.LTitel}, {"Label1", f.Label1}, {"Label2", f.Label2}, {"Label3", f.Label3}};
    // Only the label is grabbed, so the splash's other texts do not enter the count.
    const QImage shot = labels.at(label)->grab().toImage();
    std::map<QRgb, int> counts;
    // The alpha byte is set to opaque for every pixel, because the colours looked up below carry
    // it as well and would otherwise never match a key.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y) | 0xFF000000u];
    // At least a good part of the letters' pixels are exactly the colour, and
    // no other dark colour is as frequent.
    QVERIFY2(counts[color.rgb()] > 40, qPrintable(QString::number(counts[color.rgb()])));
    // The label's own colour is left out, since it cannot be rarer than itself. A colour that does
    // not occur is counted as 0.
    for (const QColor& other : {QColor(Qt::black), QColor(0, 0, 128), QColor(Qt::red)})
        if (other != color)
            QVERIFY2(counts[other.rgb()] < counts[color.rgb()] / 4, qPrintable(other.name()));
}

void TestMainForm::endButtonClosesTheWindow()
{
    FormFixture fx;
    fx.f().show();
    // The spy must be in place before the click, or it would miss the signal.
    QSignalSpy closed(fx.form.get(), &TMainForm::closed);
    fx.f().BEnde->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!fx.f().isVisible());
}

void TestMainForm::workedExample_data()
{
    QTest::addColumn<int>("winkel");
    QTest::addColumn<QPoint>("kugel");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("m");
    QTest::addColumn<QPoint>("firstRight");
    QTest::addColumn<QPoint>("lastRight");
    QTest::addColumn<QPoint>("lastLeft");
    QTest::addColumn<int>("velocityStart");
    QTest::addColumn<int>("accelerationStart");
    // n and m count the steps of 10 pixels to the right and, negative, to the left. From the ball
    // at 308, 44 steps lead to 748 and 46 steps back to -152, both beyond the edges of the
    // drawing.
    QTest::newRow("0") << 0 << QPoint(303, 320) << 44 << -46 << QPoint(318, 258) << QPoint(748, 314)
                       << QPoint(-152, 206) << 145 << 289;
    QTest::newRow("90") << 90 << QPoint(159, 176) << 58 << -32 << QPoint(174, 148)
                        << QPoint(744, -1) << QPoint(-156, -1) << 289 << 433;
    // The ball's centre is at 164 + 144 * cos 30 = 289 and 289 + 144 * sin 30 = 361, so the
    // control stands at (284, 392). A y of -1 means that this value is not compared.
    QTest::newRow("-30") << -30 << QPoint(284, 392) << 46 << -44 << QPoint(299, 332)
                         << QPoint(749, -1) << QPoint(-151, -1) << -1 << -1;
}

void TestMainForm::workedExample()
{
    QFETCH(int, winkel);
    QFETCH(QPoint, kugel);
    QFETCH(int, n);
    QFETCH(int, m);
    QFETCH(QPoint, firstRight);
    QFETCH(QPoint, lastRight);
    QFETCH(QPoint, lastLeft);
    QFETCH(int, velocityStart);
    QFETCH(int, accelerationStart);

    FormFixture fx;
    TMainForm& f = fx.f();
    // Both curves are switched on before recording, because the clicks draw them for the start
    // phase and those runs do not belong to the example.
    checkCurve(f.v);
    checkCurve(f.a);
    // The header and AltePhase take their value from the state and not from the angle passed, so
    // both have to be the same here.
    fx.state.Phase = winkel;
    const std::vector<Polyline> lines = recordZeichnen(f, Sender::Other, winkel);

    QCOMPARE(f.Kugel->pos(), kugel);
    // From the control's corner to the ball's centre in the drawing: half the ball in each
    // direction, less the header. (303, 320) becomes (308, 289).
    const QPoint ball = kugel + QPoint(5, 5 - 36);
    // One projection line, two runs each for displacement, velocity and acceleration, and two
    // pointer lines. The indices below follow this order.
    QCOMPARE(int(lines.size()), 9);
    // Projection line.
    QCOMPARE(lines[0].color, colorBlack & 0xFFFFFF);
    QCOMPARE(lines[0].width, 2);
    QCOMPARE(lines[0].points, (std::vector<QPoint>{{ball.x(), 0}, {ball.x(), 578}}));
    // Displacement curve, right and left of the ball.
    QCOMPARE(lines[1].points.front(), ball);
    // The move to the start point counts as a point as well, so n lines make n + 1 points.
    QCOMPARE(int(lines[1].points.size()), 1 + n);
    QCOMPARE(lines[1].points[1], firstRight);
    QCOMPARE(lines[1].points.back().x(), lastRight.x());
    if (lastRight.y() >= 0)
        QCOMPARE(lines[1].points.back(), lastRight);
    QCOMPARE(lines[2].points.front(), ball);
    // To the left the curve begins with point 0, which is the ball again. With m = -46 that makes
    // the start, point 0 and 46 more, 48 in all.
    QCOMPARE(int(lines[2].points.size()), 1 + 1 - m);
    QCOMPARE(lines[2].points[1], ball); // point 0, a line of length zero
    QCOMPARE(lines[2].points.back().x(), lastLeft.x());
    if (lastLeft.y() >= 0)
        QCOMPARE(lines[2].points.back(), lastLeft);
    // Velocity (red) and acceleration (blue): same counts, own start points.
    QCOMPARE(lines[3].color, colorRed & 0xFFFFFF);
    QCOMPARE(lines[5].color, colorBlue & 0xFFFFFF);
    for (int k : {3, 4, 5, 6}) {
        QCOMPARE(lines[k].points.front().x(), ball.x());
        // Odd indices are the runs to the right and even ones those to the left, for velocity (3,
        // 4) and acceleration (5, 6) alike.
        QCOMPARE(int(lines[k].points.size()), k % 2 ? 1 + n : 2 - m);
    }
    if (velocityStart >= 0) {
        QCOMPARE(lines[3].points.front().y(), velocityStart);
        QCOMPARE(lines[5].points.front().y(), accelerationStart);
    }
    if (winkel == 0) {
        const std::vector<QPoint> v = {{308, 145}, {318, 148}, {328, 158}, {338, 175}};
        // The acceleration is the displacement mirrored at the axis: 320 and 350 lie 31 and 61
        // below 289, while the displacement passes through 258 and 228, as far above it.
        const std::vector<QPoint> a = {{308, 289}, {318, 320}, {328, 350}, {338, 377}};
        QVERIFY(std::equal(v.begin(), v.end(), lines[3].points.begin()));
        QVERIFY(std::equal(a.begin(), a.end(), lines[5].points.begin()));
        QCOMPARE(lines[3].points.back(), QPoint(748, 431));
        QCOMPARE(lines[5].points.back(), QPoint(748, 264));
        QCOMPARE(lines[1].points[2], QPoint(328, 228));
        QCOMPARE(lines[1].points[3], QPoint(338, 201));
        QCOMPARE(lines[2].points[2], QPoint(298, 320));
        QCOMPARE(lines[2].points[3], QPoint(288, 350));
    }
    // Pointer: from the old ball centre away, to the new one.
    QCOMPARE(lines[7].color, colorRed & 0xFFFFFF);
    QCOMPARE(lines[7].width, 3);
    // The first line repeats the pointer from start-up and so erases it. In the row for 0 both
    // lines are the same, and the pointer stays as it was.
    QCOMPARE(lines[7].points, (std::vector<QPoint>{{164, 289}, {308, 289}}));
    QCOMPARE(lines[8].points, (std::vector<QPoint>{{164, 289}, ball}));
    if (winkel == -30)
        QCOMPARE(f.EPhase->text(), QStringLiteral("  -30"));
    QCOMPARE(f.AltePhase, winkel);
}

void TestMainForm::lineModeTest_data()
{
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<bool>("modusWechsel");
    QTest::addColumn<bool>("leftDrawn");
    // The left part is drawn exactly when the two flags differ. While the mode is changing, the
    // test is turned round, so that a redraw can still treat the figure as the mode before it did.
    QTest::newRow("continuous") << true << false << true;
    QTest::newRow("continuous, changing") << true << true << false;
    QTest::newRow("from pointer") << false << false << false;
    QTest::newRow("from pointer, changing") << false << true << true;
}

void TestMainForm::lineModeTest()
{
    QFETCH(bool, continuous);
    QFETCH(bool, modusWechsel);
    QFETCH(bool, leftDrawn);
    FormFixture fx;
    TMainForm& f = fx.f();
    // Set directly, without a click, so that the recorded call is the only one that meets this
    // combination.
    f.logic().Liniedurchgehend1 = continuous; // the marks are the window logic's
    f.logic().LinieabZeiger1 = !continuous;
    f.ModusWechsel = modusWechsel;
    const auto lines = recordZeichnen(f, Sender::Other, 0);
    // Projection, right part, [left part], two pointer lines.
    QCOMPARE(int(lines.size()), leftDrawn ? 5 : 4);
    // The flag holds for a single drawing and is cleared by it.
    QVERIFY(!f.ModusWechsel);
}

void TestMainForm::twoCallsWithTheSameAngle()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    // The ball already at the angle: nothing changes.
    const QImage before = canvasImage(fx.canvas());
    f.act(&MainLogic::Zeichnen, Sender::Other, 0);
    f.act(&MainLogic::Zeichnen, Sender::Other, 0);
    QCOMPARE(canvasImage(fx.canvas()), before);
    QCOMPARE(f.Kugel->pos(), QPoint(303, 320));
    QCOMPARE(f.EPhase->text(), QStringLiteral("  0"));

    // The ball elsewhere: the curves are as before, the pointer has moved.
    f.act(&MainLogic::Zeichnen, Sender::Other, 90);
    // The figures of the two calls cancel each other, so the one from start-up remains. The
    // pointer is moved by the first call and drawn at the same place again by the second.
    f.act(&MainLogic::Zeichnen, Sender::Other, 90);
    QCOMPARE(f.Kugel->pos(), QPoint(159, 176));
    Canvas expected(738, 578);
    // The scene has to be drawn before the pen changes, as it is painted plainly and only the
    // figure and the pointer are combined with what lies beneath.
    drawStaticScene(expected, fx.state);
    expected.setPenMode(PenMode::NotXor);
    drawPhaseFigure(expected, figureFrame(fx.state, 738, 303, 289), 0, {true, false, false});
    // The ball's centre at 90 degrees, one radius above the middle: 289 - 144 = 145.
    drawPointer(expected, fx.state, Point(164, 145));
    QCOMPARE(canvasImage(fx.canvas()), canvasImage(expected));
}

void TestMainForm::startupFigureRemovedWithWidthOne()
{
    FormFixture fx; // the first figure is drawn with width 0, the dialog then sets 1
    QCOMPARE(fx.state.Strichstaerke, 1);
    fx.f().act(&MainLogic::Zeichnen, Sender::Other, 0); // removes it with width 1
    Canvas expected(738, 578);
    drawStaticScene(expected, fx.state);
    expected.setPenMode(PenMode::NotXor);
    // No figure is drawn here at all: any pixel that width 1 failed to remove from the line of
    // width 0 would show as a difference.
    drawPointer(expected, fx.state, Point(308, 289));
    QCOMPARE(canvasImage(fx.canvas()), canvasImage(expected));
}

void TestMainForm::headerRuleForTheRedrawButton()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    // A text that no drawing could write, so it proves that the field was left alone.
    f.EPhase->setText(QStringLiteral("typed"));
    f.act(&MainLogic::Zeichnen, Sender::BPhase, 0);
    QCOMPARE(f.EPhase->text(), QStringLiteral("typed"));
    // Phase and angle differ on purpose; with equal values the test could not tell which of the
    // two reaches the field.
    fx.state.Phase = -30;
    f.act(&MainLogic::Zeichnen, Sender::Other,
          0); // any other sender writes the phase, not the angle
    QCOMPARE(f.EPhase->text(), QStringLiteral("  -30"));
    QCOMPARE(f.AltePhase, -30);
}

// The label sits on a shade of its own, and the phase field shows when it
// takes typing: greyed text while disabled, black while enabled.
void TestMainForm::headerShadesAndDisabledPhaseField()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.show();
    const QImage header = f.PKopf->grab().toImage();
    // Close to the right end and at half height, clear of the controls. The second sample is taken
    // just inside the label's corner, where there is no letter yet.
    const QColor face = header.pixelColor(f.PKopf->width() - 3, f.PKopf->height() / 2);
    const QColor label = header.pixelColor(f.LPhase->geometry().topLeft() + QPoint(2, 2));
    QVERIFY2(label != face, qPrintable(label.name()));

    // Looks for the darkest pixel of the field, starting from white, because smoothed letters have
    // many lighter shades at their edges.
    auto textColour = [&] {
        const QImage field = f.EPhase->grab().toImage();
        QColor darkest = Qt::white; // of the text's pixels
        for (int y = 0; y < field.height(); ++y)
            for (int x = 0; x < field.width(); ++x)
                if (field.pixelColor(x, y).lightness() < darkest.lightness())
                    darkest = field.pixelColor(x, y);
        return darkest;
    };
    QVERIFY(!f.EPhase->isEnabled());
    // Must be read before the mouse move, which enables the field.
    const QColor disabled = textColour();
    f.act(&MainLogic::PKopfMouseMove);
    QVERIFY(f.EPhase->isEnabled());
    const QColor enabled = textColour();
    QCOMPARE(enabled, QColor(Qt::black));
    // Lightness runs from 0 to 255, so anything above 100 is clearly grey and not black.
    QVERIFY2(disabled.lightness() > 100, qPrintable(disabled.name()));
}

void TestMainForm::phaseFieldTakesMouseMovesWhileDisabled()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(!f.EPhase->isEnabled());
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), f.EPhase->mapToGlobal(QPointF(10, 10)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent directly to each widget in turn, so it arrives regardless of where the real pointer is.
    // The field comes last: once it is enabled, the checks for the label and the button would say
    // nothing.
    QApplication::sendEvent(f.LPhase, &move); // the label's own move
    QVERIFY(!f.EPhase->isEnabled());
    QApplication::sendEvent(f.BPhase, &move);
    QVERIFY(!f.EPhase->isEnabled());
    QApplication::sendEvent(f.EPhase, &move); // passed on to the header bar while disabled
    QVERIFY(f.EPhase->isEnabled());
}

void TestMainForm::exactAtDevicePixelRatios_data()
{
    QTest::addColumn<double>("ratio");
    for (double ratio : {1.25, 1.5, 2.0})
        QTest::addRow("%g", ratio) << ratio;
}

// On a high-resolution screen the drawing is rendered at the screen's
// resolution; geometry and mouse positions stay in drawing pixels, and every
// removal is still exact.
void TestMainForm::exactAtDevicePixelRatios()
{
    QFETCH(double, ratio);
    FormFixture fx(QSize(500, 371), 1.0, true, ratio);
    TMainForm& f = fx.f();
    QCOMPARE(canvasImage(fx.canvas()).size(),
             QSize(int(std::ceil(500 * ratio)), int(std::ceil(371 * ratio))));
    // The radius is in drawing pixels and so is the same for each ratio.
    QCOMPARE(fx.state.Radius, 92);
    QString why;
    QVERIFY2(matchesOracle(f, &why), qPrintable(why));
    f.v->click();
    f.BAnimation->click();
    // Thirty redraws in a row: a removal that missed even one pixel at a fractional ratio would
    // leave traces that add up.
    for (int i = 0; i < 30; ++i)
        f.act(&MainLogic::Timer1Timer);
    QVERIFY2(matchesOracle(f, &why), qPrintable(why));
    // The animation is switched off before the ball is dragged, so that the phase comes from the
    // mouse alone.
    f.BAnimation->click();
    f.act(&MainLogic::KugelMouseDown);
    f.act(&MainLogic::IGraphMouseMove, fx.state.MitteX - 30, fx.state.MitteY - 40);
    QVERIFY2(matchesOracle(f, &why), qPrintable(why));
    f.act(&MainLogic::KugelMouseDown);
    f.a->click();
    f.LinieabZeiger1->click();
    // A wider pen covers more pixels per line, and the figure already on screen was drawn with the
    // old width. Both have to come out exactly when the dialog applies the change.
    fx.optionen->CBStrich->setEditText(QStringLiteral("3"));
    fx.optionen->BOK->click();
    QVERIFY2(matchesOracle(f, &why), qPrintable(why));
    f.Neustart1->click();
    f.act(&MainLogic::Timer1Timer);
    QVERIFY2(matchesOracle(f, &why), qPrintable(why));
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
