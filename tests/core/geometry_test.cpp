// Pure computations of the diagram: rounding, circle geometry, ball place,
// point counts, curve points, the animation step, the second oscillation,
// the live values, the drag angle and the splash. Plain C++, no Qt.
#include "diagram/geometry.h"
#include "diagram/livevalues.h"
#include "diagram/superposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}
} // namespace

TEST(Geometry, RoundsHalfToEven)
{
    const struct
    {
        double x;
        int expected;
    } rows[] = {{2.5, 2},         {3.5, 4},   {-2.5, -2},  {56.5, 56},   {57.5, 58},
                {22.5, 22},       {23.5, 24}, {2.4999, 2}, {-46.2, -46}, {1e300, 2147483647},
                {std::nan(""), 0}};
    for (const auto& r : rows)
        EXPECT_EQ(rnd(r.x), r.expected) << "x = " << r.x;
}

TEST(Geometry, CircleFromDrawingHeight)
{
    const struct
    {
        int height, radius, mitteX, mitteY;
        Rect circle, dot;
    } rows[] = {
        {578, 144, 164, 289, Rect(Point(20, 145), Point(308, 433)),
         Rect(Point(161, 286), Point(167, 292))},
        {579, 144, 164, 289, Rect(Point(20, 145), Point(308, 433)),
         Rect(Point(161, 286), Point(167, 292))},
        {922, 230, 250, 461, Rect(Point(20, 231), Point(480, 691)),
         Rect(Point(247, 458), Point(253, 464))},
        {400, 100, 120, 200, Rect(Point(20, 100), Point(220, 300)),
         Rect(Point(117, 197), Point(123, 203))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("height " + std::to_string(r.height));
        const CircleGeometry g = circleGeometry(r.height);
        EXPECT_EQ(g.Radius, r.radius);
        EXPECT_EQ(g.MitteX, r.mitteX);
        EXPECT_EQ(g.MitteY, r.mitteY);
        EXPECT_TRUE(circleRect(g) == r.circle);
        EXPECT_TRUE(centreDotRect(g) == r.dot);
    }
}

// A drawing too narrow for the circle and one period at the middle frequency
// (a phone held upright) takes the radius from its width; every drawing wide
// enough keeps the circle its height gives. Rows: width, height, room for
// the sum, radius, centre's x.
TEST(Geometry, NarrowDrawingTakesTheRadiusFromItsWidth)
{
    struct Row
    {
        int width, height;
        bool room;
        int radius, mitteX;
    };
    const Row rows[] = {
        {1366, 720, false, 180, 200}, // wide: as by the height alone
        {1366, 720, true, 174, 368},
        {750, 720, false, 180, 200}, // just wide enough: 20 + 4 x 180 + 10
        {749, 720, false, 179, 199}, // a pixel less
        {360, 544, false, 82, 102},  // a phone upright
        {360, 544, true, 66, 152},
        {740, 264, false, 66, 86}, // the phone turned: the height rules
        {40, 600, false, 2, 22},
        {20, 600, false, 1, 21}, // narrower than anything: never below one pixel
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.width) + " x " + std::to_string(r.height) +
                     (r.room ? " with room" : ""));
        const CircleGeometry g = circleGeometry(r.width, r.height, r.room);
        EXPECT_EQ(g.Radius, r.radius);
        EXPECT_EQ(g.MitteX, r.mitteX);
        EXPECT_EQ(g.MitteY, r.height / 2);
        if (r.width >= 100) { // the ball at phase 0 and one period after it inside
            EXPECT_LE(g.MitteX + g.Radius + 2 * g.Radius + narrowRightMargin, r.width);
        }
    }
}

TEST(Geometry, BallPlace)
{
    // Header 36 pixels high, centre (164, 289) unless said otherwise.
    const struct
    {
        int winkel, radius, left, top; // top -1: not checked
    } rows[] = {{0, 144, 303, 320},
                {90, 144, 159, 176},
                {-30, 144, 284, 392},
                {360, 144, 303, 320},
                {0, 230, 475, -1}};
    for (const auto& r : rows) {
        SCOPED_TRACE("winkel " + std::to_string(r.winkel) + ", radius " + std::to_string(r.radius));
        EXPECT_EQ(kugelLeft(r.winkel, r.radius, r.radius + 20), r.left);
        if (r.top >= 0) {
            EXPECT_EQ(kugelTop(r.winkel, r.radius, 289, 36), r.top);
        }
    }
}

TEST(Geometry, PointCounts)
{
    const struct
    {
        const char* name;
        int width, left, step, n, m;
    } rows[] = {{"phase 0", 738, 303, 10, 44, -46},    {"phase 90", 738, 159, 10, 58, -32},
                {"phase -30", 738, 284, 10, 46, -44},  {"22.5 to even", 225, 5, 10, 22, -16},
                {"23.5 to even", 235, 5, 10, 24, -16}, {"negative step", 738, 303, -10, -44, 46}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(pointsRight(r.width, r.left, r.step), r.n);
        EXPECT_EQ(pointsLeft(164, r.left, r.step), r.m);
    }
}

TEST(Geometry, CurvePointsOfTheWorkedExample)
{
    const CurveParams p{144, 289, 10, 1.0};
    const double phi0 = phaseRadians(0);
    const double lagV = phaseLag(Curve::Velocity), lagA = phaseLag(Curve::Acceleration);
    EXPECT_EQ(curvePointY(p, phi0, 0, 1), 258);
    EXPECT_EQ(curvePointY(p, phi0, 0, 2), 228);
    EXPECT_EQ(curvePointY(p, phi0, 0, 3), 201);
    EXPECT_EQ(curvePointY(p, phi0, 0, 44), 314);
    EXPECT_EQ(curvePointY(p, phi0, 0, -1), 320);
    EXPECT_EQ(curvePointY(p, phi0, 0, -46), 206);
    EXPECT_EQ(curveStartY(p, 0, lagV), 145);
    EXPECT_EQ(curvePointY(p, phi0, lagV, 1), 148);
    EXPECT_EQ(curvePointY(p, phi0, lagV, 44), 431);
    EXPECT_EQ(curveStartY(p, 0, lagA), 289);
    EXPECT_EQ(curvePointY(p, phi0, lagA, 1), 320);
    EXPECT_EQ(curvePointY(p, phi0, lagA, 44), 264);
    EXPECT_EQ(curveStartY(p, 90, lagV), 289);
    EXPECT_EQ(curveStartY(p, 90, lagA), 433);
}

TEST(Geometry, NextPhase)
{
    const struct
    {
        const char* name;
        int phase, step, expected;
    } rows[] = {{"355 + 5", 355, 5, 0},
                {"350 + 90", 350, 90, 80},
                {"-30 + 5", -30, 5, -25},
                {"-5 + 5", -5, 5, 0},
                {"1000 + 5", 1000, 5, 285},
                {"2147483647 + 5 wraps", 2147483647, 5, -124},
                {"min + -1 wraps", int(-2147483647 - 1), -1, 127},
                {"step 0 stands", 45, 0, 45}};
    for (const auto& r : rows)
        EXPECT_EQ(nextPhase(r.phase, r.step), r.expected) << r.name;
}

// Tip to tail: the second pointer from the ball, the resultant from the
// centre, and the first points of the second and the sum curve. Delta 180
// with equal amplitudes gives no resultant and a flat sum on the axis. The
// live values name the same phase of the sum as the resultant has on the
// drawing, at every amplitude.
TEST(Geometry, Superposition)
{
    // The 738 x 578 drawing: Radius 144, MitteX 164, MitteY 289, step width 10,
    // Frequenz 1. Worked out with the formulas in double precision and
    // rounding halves to even, independently of the program.
    struct SuperRow
    {
        int phase, delta, tenths;
        Point end;
        double length;
        int angle, s0, s1, u0, u1;
    };
    const SuperRow rows[] = {
        {0, 0, 10, Point(452, 289), 288.00, 0, 289, 258, 289, 227},
        {0, 0, 5, Point(380, 289), 216.00, 0, 289, 273, 289, 242},
        {0, 90, 10, Point(308, 145), 203.65, 45, 145, 148, 145, 117},
        {0, 90, 5, Point(308, 217), 161.00, 27, 217, 219, 217, 188},
        {0, 180, 10, Point(164, 289), 0.00, -1, 289, 320, 289, 289},
        {0, 180, 5, Point(236, 289), 72.00, 0, 289, 305, 289, 273},
        {0, -90, 10, Point(308, 433), 203.65, 315, 433, 430, 433, 398},
        {0, -90, 5, Point(308, 361), 161.00, 333, 361, 359, 361, 328},
        {90, 0, 10, Point(164, 1), 288.00, 90, 145, 148, 1, 8},
        {90, 0, 5, Point(164, 73), 216.00, 90, 217, 219, 73, 78},
        {90, 90, 10, Point(20, 145), 203.65, 135, 289, 320, 145, 180},
        {90, 90, 5, Point(92, 145), 161.00, 117, 289, 305, 145, 164},
        {90, 180, 10, Point(164, 289), 0.00, -1, 433, 430, 289, 289},
        {90, 180, 5, Point(164, 217), 72.00, 90, 361, 359, 217, 219},
        {90, -90, 10, Point(308, 145), 203.65, 45, 289, 258, 145, 117},
        {90, -90, 5, Point(236, 145), 161.00, 63, 289, 273, 145, 133},
        {135, 0, 10, Point(-40, 85), 288.50, 135, 187, 212, 85, 134},
        {135, 0, 5, Point(11, 136), 216.37, 135, 238, 250, 136, 173},
        {135, 90, 10, Point(-40, 289), 204.00, 180, 391, 410, 289, 333},
        {135, 90, 5, Point(11, 238), 161.28, 162, 340, 350, 238, 272},
        {135, 180, 10, Point(164, 289), 0.00, -1, 391, 366, 289, 289},
        {135, 180, 5, Point(113, 238), 72.12, 135, 340, 328, 238, 250},
        {135, -90, 10, Point(164, 85), 204.00, 90, 187, 168, 85, 90},
        {135, -90, 5, Point(113, 136), 161.28, 108, 238, 228, 136, 151},
    };
    for (const SuperRow& r : rows) {
        SCOPED_TRACE("phase " + std::to_string(r.phase) + ", delta " + std::to_string(r.delta) +
                     ", k " + std::to_string(r.tenths) + "/10");
        const SecondOscillation second{r.delta, r.tenths};
        const Point centre(164, 289);
        const Point ball(kugelLeft(r.phase, 144, 164) + kugelHalf,
                         kugelTop(r.phase, 144, 289, 0) + kugelHalf);
        const Point end = ball + secondVector(r.phase, 144, second);
        EXPECT_EQ(end.x(), r.end.x());
        EXPECT_EQ(end.y(), r.end.y());
        const Resultant res = resultant(centre, end);
        EXPECT_NEAR(res.length, r.length, 0.005);
        EXPECT_EQ(res.angle.value_or(-1), r.angle);
        const CurveParams p{144, 289, 10, 1.0};
        EXPECT_EQ(secondCurveY(p, r.phase, second, 0), r.s0);
        EXPECT_EQ(secondCurveY(p, r.phase, second, 1), r.s1);
        EXPECT_EQ(sumCurveY(p, r.phase, second, 0), r.u0);
        EXPECT_EQ(sumCurveY(p, r.phase, second, 1), r.u1);
        if (r.delta == 180 && r.tenths == 10) {
            for (int i = -50; i <= 50; ++i)
                EXPECT_EQ(sumCurveY(p, r.phase, second, i), 289);
        }
        const std::string sum = r.angle < 0 ? std::string("φ(Summe) = –")
                                            : "φ(Summe) = " + std::to_string(r.angle) + "°";
        const std::string live = liveValuesText(r.phase, &second);
        EXPECT_TRUE(endsWith(live, sum)) << live;
    }
}

TEST(Geometry, DragPhase)
{
    const struct
    {
        int x, y, expected; // -1: nothing happens
    } rows[] = {{170, 150, 60},
                {170, 200, 60},
                {70, 150, 120},
                {70, 200, 240},
                {170, 250, 300},
                {120, 200, 270},
                {120, 199, 90},
                {120, 300, 270},
                {121, 200, 89},
                {119, 200, 269},
                {220, 200, 0},
                {20, 200, 180},
                {219, 200, 8},
                {21, 200, 188},
                {221, 200, 0},
                {224, 204, 0},
                {16, 200, 180},
                {18, 196, 180},
                {224, 205, -1},
                {225, 200, -1},
                {15, 200, -1},
                {20, 205, -1},
                {300, 50, -1},
                {120, 301, -1},
                // The boundary columns of both snap zones, just outside the circle: the
                // right zone runs from x = 220 to 224, the left one from 16 to 20, both
                // for |dy| up to 4.
                {220, 201, 0},
                {220, 204, 0},
                {220, 196, 0},
                {224, 196, 0},
                {220, 205, -1},
                {225, 204, -1},
                {225, 196, -1},
                {20, 201, 180},
                {20, 204, 180},
                {20, 196, 180},
                {16, 204, 180},
                {16, 196, 180},
                {20, 195, -1},
                {15, 204, -1},
                {15, 196, -1}};
    for (const auto& r : rows)
        EXPECT_EQ(dragPhase(r.x, r.y, 100, 120, 200).value_or(-1), r.expected)
            << "(" << r.x << ", " << r.y << ")";
}

TEST(Geometry, DragReachesTheDocumentedPhases)
{
    std::set<int> reached;
    for (int y = 80; y <= 320; ++y)
        for (int x = 0; x <= 240; ++x)
            if (const auto phase = dragPhase(x, y, 100, 120, 200))
                reached.insert(*phase);
    EXPECT_EQ(int(reached.size()), 292);
    EXPECT_EQ(*reached.rbegin(), 352);
    EXPECT_EQ(*reached.begin(), 0);
    for (int missing = 1; missing <= 7; ++missing)
        EXPECT_FALSE(reached.count(missing)) << missing;
}

TEST(Geometry, SplashSlide)
{
    EXPECT_EQ(splashSlideSteps(578, 246), 166);
    EXPECT_EQ(splashSlideSteps(579, 246), 166); // one pixel short
    EXPECT_EQ(splashSlideSteps(200, 246), 0);   // smaller than the panel
}
