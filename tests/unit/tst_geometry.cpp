// Pure computations of the diagram: rounding, circle geometry, ball place,
// point counts, curve points, the animation step and the drag angle.
#include "diagram/geometry.h"
#include "diagram/livevalues.h"
#include "diagram/superposition.h"

#include <QtTest>

#include <set>

// Compares the formulas behind the drawing with tables of expected pixels, counts and degrees. Qt
// Test runs each slot ending in _data first and then calls its partner once per row, with QFETCH
// and QTEST picking the columns by name and type. Many rows sit where truncation, rounding to
// nearest and rounding halves to even give different integers. The superposition test chains ball,
// second pointer, resultant, curves and live text, so these must fit together as well as singly.
// No slot keeps state for another.
class TestGeometry : public QObject
{
    Q_OBJECT
private slots:
    void roundsHalfToEven_data();
    void roundsHalfToEven();
    void circleFromDrawingHeight_data();
    void circleFromDrawingHeight();
    void ballPlace_data();
    void ballPlace();
    void pointCounts_data();
    void pointCounts();
    void curvePointsOfTheWorkedExample();
    void nextPhase_data();
    void nextPhase();
    void superposition_data();
    void superposition();
    void dragPhase_data();
    void dragPhase();
    void dragReachesTheDocumentedPhases();
    void splashSlide_data();
    void splashSlide();
};

void TestGeometry::roundsHalfToEven_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("56.5") << 56.5 << 56;
    QTest::newRow("57.5") << 57.5 << 58;
    QTest::newRow("22.5") << 22.5 << 22;
    QTest::newRow("23.5") << 23.5 << 24;
    QTest::newRow("2.4999") << 2.4999 << 2;
    QTest::newRow("-46.2") << -46.2 << -46;
    // A double outside the int range is clamped to the nearest limit and NaN becomes 0; a bare
    // cast to int would be undefined behaviour for both.
    QTest::newRow("huge") << 1e300 << 2147483647;
    QTest::newRow("nan") << std::nan("") << 0;
}

void TestGeometry::roundsHalfToEven()
{
    QFETCH(double, x);
    QFETCH(int, expected);
    QCOMPARE(rnd(x), expected);
}

void TestGeometry::circleFromDrawingHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("mitteX");
    QTest::addColumn<int>("mitteY");
    QTest::addColumn<QRect>("circle");
    QTest::addColumn<QRect>("dot");
    QTest::newRow("578") << 578 << 144 << 164 << 289 << QRect(QPoint(20, 145), QPoint(308, 433))
                         << QRect(QPoint(161, 286), QPoint(167, 292));
    // This row separates truncation from rounding: 579 / 4 = 144.75 still gives radius 144, and
    // 579 / 2 = 289.5 still gives 289, so the circle is the same as for 578.
    QTest::newRow("579") << 579 << 144 << 164 << 289 << QRect(QPoint(20, 145), QPoint(308, 433))
                         << QRect(QPoint(161, 286), QPoint(167, 292));
    QTest::newRow("922") << 922 << 230 << 250 << 461 << QRect(QPoint(20, 231), QPoint(480, 691))
                         << QRect(QPoint(247, 458), QPoint(253, 464));
    QTest::newRow("400") << 400 << 100 << 120 << 200 << QRect(QPoint(20, 100), QPoint(220, 300))
                         << QRect(QPoint(117, 197), QPoint(123, 203));
}

void TestGeometry::circleFromDrawingHeight()
{
    QFETCH(int, height);
    const CircleGeometry g = circleGeometry(height);
    QTEST(g.Radius, "radius");
    QTEST(g.MitteX, "mitteX");
    QTEST(g.MitteY, "mitteY");
    // The expected rectangles are built from two corner points, which QRect counts as inside, so
    // their width is right - left + 1. For height 578 that is 308 - 20 + 1 = 289, and
    // Rect::width() has to count both edge pixels too.
    auto q = [](const Rect& r) { return QRect(r.left(), r.top(), r.width(), r.height()); };
    QTEST(q(circleRect(g)), "circle");
    QTEST(q(centreDotRect(g)), "dot");
}

void TestGeometry::ballPlace_data()
{
    QTest::addColumn<int>("winkel");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // Header 36 pixels high, centre (164, 289) unless said otherwise.
    QTest::newRow("0") << 0 << 144 << 303 << 320;
    // At 90 degrees the ball's centre is at x = 164 and y = 289 - 144 = 145. Its left edge is 5
    // less, 159, and its top is 145 + 36 - 5 = 176, with the header added.
    QTest::newRow("90") << 90 << 144 << 159 << 176;
    QTest::newRow("-30") << -30 << 144 << 284 << 392;
    QTest::newRow("360 as 0") << 360 << 144 << 303 << 320;
    // The -1 marks a top that is not checked: the test passes 289 as the centre's height, which
    // does not belong to a drawing 922 high.
    QTest::newRow("922 high, 0") << 0 << 230 << 475 << -1;
}

void TestGeometry::ballPlace()
{
    QFETCH(int, winkel);
    QFETCH(int, radius);
    QFETCH(int, top);
    const int mitteX = radius + 20;
    QTEST(kugelLeft(winkel, radius, mitteX), "left");
    if (top >= 0)
        QCOMPARE(kugelTop(winkel, radius, 289, 36), top);
}

void TestGeometry::pointCounts_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("m");
    // The expected counts fit (width - left + 5) / step rounded half to even, here 440 / 10 = 44,
    // and -(left + 164) / step cut towards zero, here -46.7 to -46. A negative step turns both
    // signs.
    QTest::newRow("phase 0") << 738 << 303 << 10 << 44 << -46;
    QTest::newRow("phase 90") << 738 << 159 << 10 << 58 << -32;
    QTest::newRow("phase -30") << 738 << 284 << 10 << 46 << -44;
    QTest::newRow("22.5 to even") << 225 << 5 << 10 << 22 << -16;
    QTest::newRow("23.5 to even") << 235 << 5 << 10 << 24 << -16;
    QTest::newRow("negative step") << 738 << 303 << -10 << -44 << 46;
}

void TestGeometry::pointCounts()
{
    QFETCH(int, width);
    QFETCH(int, left);
    QFETCH(int, step);
    QTEST(pointsRight(width, left, step), "n");
    QTEST(pointsLeft(164, left, step), "m");
}

void TestGeometry::curvePointsOfTheWorkedExample()
{
    // With radius 144 and frequency 1 a full period spans 288 pixels, so each step of 10 pixels
    // advances the angle by 12.5 degrees. Point 1 is 289 - 144 * sin(12.5°) = 257.8, rounded to
    // 258; y grows downwards, hence the minus.
    const CurveParams p{144, 289, 10, 1.0};
    const double phi0 = phaseRadians(0);
    const double lagV = phaseLag(Curve::Velocity), lagA = phaseLag(Curve::Acceleration);
    QCOMPARE(curvePointY(p, phi0, 0, 1), 258);
    QCOMPARE(curvePointY(p, phi0, 0, 2), 228);
    QCOMPARE(curvePointY(p, phi0, 0, 3), 201);
    QCOMPARE(curvePointY(p, phi0, 0, 44), 314);
    QCOMPARE(curvePointY(p, phi0, 0, -1), 320);
    QCOMPARE(curvePointY(p, phi0, 0, -46), 206);
    // curveStartY takes the phase in degrees, curvePointY in radians. The velocity curve is 90
    // degrees ahead, so at phase 0 it starts at the top, 289 - 144 = 145; the acceleration curve
    // is 180 degrees ahead and starts on the axis.
    QCOMPARE(curveStartY(p, 0, lagV), 145);
    QCOMPARE(curvePointY(p, phi0, lagV, 1), 148);
    QCOMPARE(curvePointY(p, phi0, lagV, 44), 431);
    QCOMPARE(curveStartY(p, 0, lagA), 289);
    QCOMPARE(curvePointY(p, phi0, lagA, 1), 320);
    QCOMPARE(curvePointY(p, phi0, lagA, 44), 264);
    QCOMPARE(curveStartY(p, 90, lagV), 289);
    QCOMPARE(curveStartY(p, 90, lagA), 433);
}

void TestGeometry::nextPhase_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    QTest::newRow("355 + 5") << 355 << 5 << 0;
    QTest::newRow("350 + 90") << 350 << 90 << 80;
    // The remainder keeps the sign of the sum, so -25 stays -25 and does not become 335.
    QTest::newRow("-30 + 5") << -30 << 5 << -25;
    QTest::newRow("-5 + 5") << -5 << 5 << 0;
    QTest::newRow("1000 + 5") << 1000 << 5 << 285;
    // The addition wraps in 32 bits before the remainder is taken: the sum becomes -2147483644,
    // and its remainder by 360 is -124. Plain signed addition would overflow here, which is
    // undefined in C++.
    QTest::newRow("2147483647 + 5 wraps") << 2147483647 << 5 << -124;
    QTest::newRow("min + -1 wraps") << int(-2147483647 - 1) << -1 << 127;
    QTest::newRow("step 0 stands") << 45 << 0 << 45;
}

void TestGeometry::nextPhase()
{
    QFETCH(int, phase);
    QFETCH(int, step);
    // The leading :: is needed: inside the class the bare name finds this test slot and hides the
    // function under test.
    QTEST(::nextPhase(phase, step), "expected");
}

void TestGeometry::superposition_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QPoint>("end");        // of the second pointer, drawn from the ball
    QTest::addColumn<double>("length");     // of the resultant
    QTest::addColumn<int>("angle");         // of the resultant, -1: none
    QTest::addColumn<QList<int>>("curves"); // second curve at i = 0, 1; sum curve at i = 0, 1
    // The 738 x 578 drawing: Radius 144, MitteX 164, MitteY 289, step width 10,
    // Frequenz 1. Worked out with the formulas in double precision and
    // rounding halves to even, independently of the program.
    struct Row
    {
        int phase, delta, tenths;
        QPoint end;
        double length;
        int angle, s0, s1, u0, u1;
    };
    // Row {0, 90, 5}: the ball is at (308, 289) and the second pointer goes up by half the radius,
    // 72, to (308, 217). From the centre that is 144 across and 72 up, so the length is 161.00 and
    // the angle 26.57, rounded to 27. Lengths are taken between whole pixels, which is why phase
    // 135 with delta 0 expects 288.50 and not 288.
    const Row rows[] = {
        {0, 0, 10, {452, 289}, 288.00, 0, 289, 258, 289, 227},
        {0, 0, 5, {380, 289}, 216.00, 0, 289, 273, 289, 242},
        {0, 90, 10, {308, 145}, 203.65, 45, 145, 148, 145, 117},
        {0, 90, 5, {308, 217}, 161.00, 27, 217, 219, 217, 188},
        {0, 180, 10, {164, 289}, 0.00, -1, 289, 320, 289, 289},
        {0, 180, 5, {236, 289}, 72.00, 0, 289, 305, 289, 273},
        {0, -90, 10, {308, 433}, 203.65, 315, 433, 430, 433, 398},
        {0, -90, 5, {308, 361}, 161.00, 333, 361, 359, 361, 328},
        {90, 0, 10, {164, 1}, 288.00, 90, 145, 148, 1, 8},
        {90, 0, 5, {164, 73}, 216.00, 90, 217, 219, 73, 78},
        {90, 90, 10, {20, 145}, 203.65, 135, 289, 320, 145, 180},
        {90, 90, 5, {92, 145}, 161.00, 117, 289, 305, 145, 164},
        {90, 180, 10, {164, 289}, 0.00, -1, 433, 430, 289, 289},
        {90, 180, 5, {164, 217}, 72.00, 90, 361, 359, 217, 219},
        {90, -90, 10, {308, 145}, 203.65, 45, 289, 258, 145, 117},
        {90, -90, 5, {236, 145}, 161.00, 63, 289, 273, 145, 133},
        {135, 0, 10, {-40, 85}, 288.50, 135, 187, 212, 85, 134},
        {135, 0, 5, {11, 136}, 216.37, 135, 238, 250, 136, 173},
        {135, 90, 10, {-40, 289}, 204.00, 180, 391, 410, 289, 333},
        {135, 90, 5, {11, 238}, 161.28, 162, 340, 350, 238, 272},
        {135, 180, 10, {164, 289}, 0.00, -1, 391, 366, 289, 289},
        {135, 180, 5, {113, 238}, 72.12, 135, 340, 328, 238, 250},
        {135, -90, 10, {164, 85}, 204.00, 90, 187, 168, 85, 90},
        {135, -90, 5, {113, 136}, 161.28, 108, 238, 228, 136, 151},
    };
    for (const Row& r : rows)
        QTest::addRow("phase %d, delta %d, k %d/10", r.phase, r.delta, r.tenths)
            << r.phase << r.delta << r.tenths << r.end << r.length << r.angle
            << QList<int>{r.s0, r.s1, r.u0, r.u1};
}

// Tip to tail: the second pointer from the ball, the resultant from the
// centre, and the first points of the second and the sum curve. Delta 180
// with equal amplitudes gives no resultant and a flat sum on the axis.
void TestGeometry::superposition()
{
    QFETCH(int, phase);
    QFETCH(int, delta);
    QFETCH(int, tenths);
    QFETCH(QList<int>, curves);
    const SecondOscillation second{delta, tenths};
    const Point centre(164, 289);
    // kugelLeft and kugelTop give the ball's corner, so kugelHalf is added to reach its centre.
    // The header height is 0 here to keep the ball in the same coordinates as the centre point.
    const Point ball(kugelLeft(phase, 144, 164) + kugelHalf,
                     kugelTop(phase, 144, 289, 0) + kugelHalf);
    const Point end = ball + secondVector(phase, 144, second);
    QTEST(QPoint(end.x(), end.y()), "end");
    const Resultant r = resultant(centre, end);
    QFETCH(double, length);
    // The table gives lengths to two decimals, so half a unit of the last one is allowed.
    QVERIFY2(std::abs(r.length - length) < 0.005, qPrintable(QString::number(r.length)));
    QTEST(r.angle.value_or(-1), "angle");
    const CurveParams p{144, 289, 10, 1.0};
    // The sum has to be rounded once, after adding. At phase 90, delta 0 and 10 tenths, point 1 is
    // 289 - 2 * 140.59 = 7.8, so 8; adding two curves already rounded to 148 would give 7.
    QCOMPARE(QList<int>({secondCurveY(p, phase, second, 0), secondCurveY(p, phase, second, 1),
                         sumCurveY(p, phase, second, 0), sumCurveY(p, phase, second, 1)}),
             curves);
    if (delta == 180 && tenths == 10)
        for (int i = -50; i <= 50; ++i)
            QCOMPARE(sumCurveY(p, phase, second, i), 289);
    // The live values name the same phase of the sum as the resultant has
    // on the drawing, at every amplitude.
    const int angle = r.angle.value_or(-1);
    const QString sum =
        angle < 0 ? QStringLiteral("φ(Summe) = –") : QStringLiteral("φ(Summe) = %1°").arg(angle);
    // liveValuesText gets neither radius nor centre, so its angle cannot come from the pixel
    // points; it must still match the resultant's to the whole degree.
    const QString live = QString::fromStdString(liveValuesText(phase, &second));
    QVERIFY2(live.endsWith(sum), qPrintable(live));
}

void TestGeometry::dragPhase_data()
{
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<int>("expected"); // -1: nothing happens
    // The angle comes from the column alone: x = 170 is 50 right of the centre, and acos(50 / 100)
    // = 60. The row chooses the half, 60 above the centre and 360 - 60 = 300 below it. On the
    // centre row itself, columns right of the centre count as above, while the centre column and
    // those left of it count as below, so (121, 200) gives 89 but (119, 200) gives 269.
    const std::pair<QPoint, int> rows[] = {
        {{170, 150}, 60},  {{170, 200}, 60}, {{70, 150}, 120},  {{70, 200}, 240}, {{170, 250}, 300},
        {{120, 200}, 270}, {{120, 199}, 90}, {{120, 300}, 270}, {{121, 200}, 89}, {{119, 200}, 269},
        {{220, 200}, 0},   {{20, 200}, 180}, {{219, 200}, 8},   {{21, 200}, 188}, {{221, 200}, 0},
        {{224, 204}, 0},   {{16, 200}, 180}, {{18, 196}, 180},  {{224, 205}, -1}, {{225, 200}, -1},
        {{15, 200}, -1},   {{20, 205}, -1},  {{300, 50}, -1},   {{120, 301}, -1}};
    for (const auto& [mouse, expected] : rows)
        QTest::addRow("(%d, %d)", mouse.x(), mouse.y()) << mouse << expected;
    // The boundary columns of both snap zones, just outside the circle: the
    // right zone runs from x = 220 to 224, the left one from 16 to 20, both
    // for |dy| up to 4.
    const std::pair<QPoint, int> zoneEdges[] = {
        {{220, 201}, 0},  {{220, 204}, 0},  {{220, 196}, 0},  {{224, 196}, 0},  {{220, 205}, -1},
        {{225, 204}, -1}, {{225, 196}, -1}, {{20, 201}, 180}, {{20, 204}, 180}, {{20, 196}, 180},
        {{16, 204}, 180}, {{16, 196}, 180}, {{20, 195}, -1},  {{15, 204}, -1},  {{15, 196}, -1}};
    for (const auto& [mouse, expected] : zoneEdges)
        QTest::addRow("zone edge (%d, %d)", mouse.x(), mouse.y()) << mouse << expected;
}

void TestGeometry::dragPhase()
{
    QFETCH(QPoint, mouse);
    QFETCH(int, expected);
    // The circle has radius 100 and centre (120, 200), so it meets the centre row at x = 20 and x
    // = 220.
    const std::optional<int> phase = ::dragPhase(mouse.x(), mouse.y(), 100, 120, 200);
    QCOMPARE(phase.value_or(-1), expected);
}

void TestGeometry::dragReachesTheDocumentedPhases()
{
    std::set<int> reached;
    // The scan covers the circle's square plus 20 pixels on each side, so both snap zones are
    // included.
    for (int y = 80; y <= 320; ++y)
        for (int x = 0; x <= 240; ++x)
            if (const auto phase = ::dragPhase(x, y, 100, 120, 200))
                reached.insert(*phase);
    // Whole columns leave gaps in the angles. One pixel inside the right edge, acos(0.99) is
    // already 8 degrees, so nothing lies between 0 and 8, and the largest phase is 360 - 8 = 352.
    QCOMPARE(int(reached.size()), 292);
    QCOMPARE(*reached.rbegin(), 352);
    QCOMPARE(*reached.begin(), 0);
    for (int missing = 1; missing <= 7; ++missing)
        QVERIFY(!reached.count(missing));
}

void TestGeometry::splashSlide_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("steps");
    // The expected steps are half the height left over by the 246 of the call, cut to a whole
    // number: (578 - 246) / 2 = 166, and 333 / 2 for 579 gives 166 as well. A negative remainder
    // gives 0 steps.
    QTest::newRow("578") << 578 << 166;
    QTest::newRow("579, one pixel short") << 579 << 166;
    QTest::newRow("smaller than the panel") << 200 << 0;
}

void TestGeometry::splashSlide()
{
    QFETCH(int, height);
    QTEST(splashSlideSteps(height, 246), "steps");
}

// No window system is needed to run this: QPoint and QRect belong to QtCore, and nothing is
// painted.
QTEST_GUILESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
