// The velocity and acceleration curves: the switches draw exactly the curve
// that the figure contains, and a curve follows every redraw while it is on.
#include "support/fixture.h"

#include "platform/frametimer.h"
#include "platform/menuitem.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// Runs the action with a recorder attached and turns what the canvas did meanwhile into runs. The
// recorder points to a local vector, so it has to be detached again before the function returns.
std::vector<Polyline> record(Canvas& canvas, const std::function<void()>& action)
{
    std::vector<CanvasOp> ops;
    canvas.setRecorder(&ops);
    action();
    canvas.setRecorder(nullptr);
    return polylines(ops);
}

} // namespace

class TestCurves : public QObject
{
    Q_OBJECT
private slots:
    void switchDrawsTheCurveOfTheFigure_data();
    void switchDrawsTheCurveOfTheFigure();
    void clickingTwiceLeavesEveryPixel();
    void orderOfSwitchingDoesNotMatter();
    void curvesFollowEveryRedraw();
    void negativeStepFlipsTheMarkAndDrawsNothing();
};

void TestCurves::switchDrawsTheCurveOfTheFigure_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<bool>("velocity");
    QTest::addColumn<QPoint>("start");
    // With the ball's centre at (308, 289) and a radius of 144, the velocity at phase 0 starts one
    // radius above the axis, 289 - 144 = 145, and the acceleration on it. At 90 the velocity
    // starts on the axis and the acceleration one radius below, 289 + 144 = 433.
    QTest::newRow("v at 0") << 0 << true << true << QPoint(308, 145);
    QTest::newRow("a at 0") << 0 << true << false << QPoint(308, 289);
    QTest::newRow("v at 90") << 90 << true << true << QPoint(164, 289);
    QTest::newRow("a at 90") << 90 << true << false << QPoint(164, 433);
    QTest::newRow("v at 0, from the pointer") << 0 << false << true << QPoint(308, 145);
    // -1000 degrees is the same angle as 80. The negative point means that this row compares no
    // start point.
    QTest::newRow("a at -1000, from the pointer") << -1000 << false << false << QPoint(-1, -1);
}

void TestCurves::switchDrawsTheCurveOfTheFigure()
{
    QFETCH(int, phase);
    QFETCH(bool, continuous);
    QFETCH(bool, velocity);
    QFETCH(QPoint, start);
    FormFixture fx;
    TMainForm& f = fx.f();
    // A new form draws the continuous line. The mode changes before the phase is typed and before
    // recording starts, so that only the curve's own runs end up in the record.
    if (!continuous)
        f.LinieabZeiger1->click();
    typePhase(f, QString::number(phase));
    MenuItem* item = velocity ? f.v : f.a;
    const auto curve = record(fx.canvas(), [&] { item->click(); });
    QVERIFY(item->checked());
    // The continuous line has one run to the right of the ball and one to the left; from the
    // pointer there is only the right one.
    QCOMPARE(int(curve.size()), continuous ? 2 : 1);
    if (start.x() >= 0)
        QCOMPARE(curve[0].points.front(), start);
    if (phase == 0 && velocity)
        QCOMPARE(curve[0].points.back(), QPoint(748, 431));
    if (phase == 0 && !velocity)
        QCOMPARE(curve[0].points.back(), QPoint(748, 264));
    VERIFY_ORACLE(f);

    // The figure that Zeichnen draws for the same phase holds the very same runs.
    const auto figure =
        record(fx.canvas(), [&] { f.act(&MainLogic::Zeichnen, Sender::Other, phase); });
    // Recorded colours are compared without the alpha byte. The pointer is red like the velocity,
    // so the filter below drops it by its width of 3.
    const QRgb color = (velocity ? colorRed : colorBlue) & 0xFFFFFF;
    std::vector<Polyline> ofColor;
    std::copy_if(figure.begin(), figure.end(), std::back_inserter(ofColor),
                 [&](const Polyline& p) { return p.color == color && p.width != 3; });
    QCOMPARE(ofColor.size(), curve.size());
    for (std::size_t i = 0; i < curve.size(); ++i) {
        QCOMPARE(ofColor[i].points, curve[i].points);
        QCOMPARE(ofColor[i].width, curve[i].width);
    }
}

void TestCurves::clickingTwiceLeavesEveryPixel()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    typePhase(f, QString::number(123));
    const QImage before = canvasImage(fx.canvas());
    f.v->click();
    // Without this check the comparison below would also pass if the click drew nothing.
    QVERIFY(canvasImage(fx.canvas()) != before);
    // Menu item and tool button work the same switch, so either one takes back what the other
    // drew; the acceleration is tried in the opposite order.
    f.Bv->click();
    QCOMPARE(canvasImage(fx.canvas()), before);
    QVERIFY(!f.v->checked());
    QVERIFY(!f.Bv->isDown());
    f.Ba->click();
    f.a->click();
    QCOMPARE(canvasImage(fx.canvas()), before);
}

void TestCurves::orderOfSwitchingDoesNotMatter()
{
    FormFixture one, two;
    one.f().v->click();
    one.f().a->click();
    two.f().Ba->click();
    two.f().Bv->click();
    QCOMPARE(canvasImage(one.canvas()), canvasImage(two.canvas()));
    VERIFY_ORACLE(one.f());
}

void TestCurves::curvesFollowEveryRedraw()
{
    FormFixture fx(QSize(700, 455));
    TMainForm& f = fx.f();
    const DiagramState& s = fx.state;
    // Taken at phase 0 with the continuous line and no curve; the test has to return to exactly
    // these settings before its last comparison.
    const QImage plain = canvasImage(fx.canvas());
    f.v->click();
    for (int i = 0; i < 5; ++i)
        f.act(&MainLogic::Timer1Timer);
    VERIFY_ORACLE(f);
    f.a->click();
    // The same handler takes hold of the ball here and lets go of it after the move.
    f.act(&MainLogic::KugelMouseDown);
    f.act(&MainLogic::IGraphMouseMove, s.MitteX - 20, s.MitteY + 30);
    VERIFY_ORACLE(f);
    f.act(&MainLogic::KugelMouseDown);
    typePhase(f, QString::number(-77));
    VERIFY_ORACLE(f);
    f.LinieabZeiger1->click();
    VERIFY_ORACLE(f);
    f.v->click();
    f.act(&MainLogic::Timer1Timer);
    VERIFY_ORACLE(f);
    f.Liniedurchgehend1->click();
    f.v->click();
    VERIFY_ORACLE(f);
    f.Neustart1->click();
    VERIFY_ORACLE(f);
    f.act(&MainLogic::Timer1Timer);
    f.Animation1->click();
    // Back to phase 0 without curves: no trace of anything drawn before.
    f.v->click();
    f.a->click();
    typePhase(f, QString::number(0));
    // By now v has been clicked four times and a twice, so both marks must be off again.
    QVERIFY(!f.v->checked() && !f.a->checked());
    QCOMPARE(canvasImage(fx.canvas()), plain);
}

void TestCurves::negativeStepFlipsTheMarkAndDrawsNothing()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    // This call still uses the old step and so removes the start-up figure exactly; the next one
    // draws with the negative step.
    f.act(&MainLogic::Zeichnen, Sender::Other, 0);
    fx.state.Schrittweite = -10;
    f.act(&MainLogic::Zeichnen, Sender::Other, 0);
    const QImage before = canvasImage(fx.canvas());
    const auto curve = record(fx.canvas(), [&] { f.Bv->click(); });
    QVERIFY(f.v->checked());
    QCOMPARE(int(curve.size()), 2);
    for (const Polyline& p : curve)
        QCOMPARE(int(p.points.size()), 1); // a move, no line
    QCOMPARE(canvasImage(fx.canvas()), before);
    VERIFY_ORACLE(f);
}

QTEST_MAIN(TestCurves)
#include "tst_curves.moc"
