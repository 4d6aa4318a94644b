// Pure computations of the diagram: rounding, circle geometry, ball place,
// point counts, curve points, the animation step and the drag angle.
#include "geometry.h"

#include <QtTest>

#include <set>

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
    QTEST(circleRect(g), "circle");
    QTEST(centreDotRect(g), "dot");
}

void TestGeometry::ballPlace_data()
{
    QTest::addColumn<int>("winkel");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // Header 36 pixels high, centre (164, 289) unless said otherwise.
    QTest::newRow("0") << 0 << 144 << 303 << 320;
    QTest::newRow("90") << 90 << 144 << 159 << 176;
    QTest::newRow("-30") << -30 << 144 << 284 << 392;
    QTest::newRow("360 as 0") << 360 << 144 << 303 << 320;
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
    const CurveParams p{144, 289, 10, 1.0};
    const double phi0 = phaseRadians(0);
    const double lagV = phaseLag(Curve::Velocity), lagA = phaseLag(Curve::Acceleration);
    QCOMPARE(curvePointY(p, phi0, 0, 1), 258);
    QCOMPARE(curvePointY(p, phi0, 0, 2), 228);
    QCOMPARE(curvePointY(p, phi0, 0, 3), 201);
    QCOMPARE(curvePointY(p, phi0, 0, 44), 314);
    QCOMPARE(curvePointY(p, phi0, 0, -1), 320);
    QCOMPARE(curvePointY(p, phi0, 0, -46), 206);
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
    QTest::newRow("-30 + 5") << -30 << 5 << -25;
    QTest::newRow("-5 + 5") << -5 << 5 << 0;
    QTest::newRow("1000 + 5") << 1000 << 5 << 285;
    QTest::newRow("2147483647 + 5 wraps") << 2147483647 << 5 << -124;
    QTest::newRow("min + -1 wraps") << int(-2147483647 - 1) << -1 << 127;
    QTest::newRow("step 0 stands") << 45 << 0 << 45;
}

void TestGeometry::nextPhase()
{
    QFETCH(int, phase);
    QFETCH(int, step);
    QTEST(::nextPhase(phase, step), "expected");
}

void TestGeometry::dragPhase_data()
{
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<int>("expected"); // -1: nothing happens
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
    const std::optional<int> phase = ::dragPhase(mouse.x(), mouse.y(), 100, 120, 200);
    QCOMPARE(phase.value_or(-1), expected);
}

void TestGeometry::dragReachesTheDocumentedPhases()
{
    std::set<int> reached;
    for (int y = 80; y <= 320; ++y)
        for (int x = 0; x <= 240; ++x)
            if (const auto phase = ::dragPhase(x, y, 100, 120, 200))
                reached.insert(*phase);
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
    QTest::newRow("578") << 578 << 166;
    QTest::newRow("579, one pixel short") << 579 << 166;
    QTest::newRow("smaller than the panel") << 200 << 0;
}

void TestGeometry::splashSlide()
{
    QFETCH(int, height);
    QTEST(splashSlideSteps(height, 246), "steps");
}

QTEST_GUILESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
