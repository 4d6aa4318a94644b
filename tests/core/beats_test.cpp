// Beats and harmonics: the second oscillation at a frequency of its own. The
// layer's curves, pointers and envelope against the formulas worked out here
// independently (in degrees, from the columns' pixels); the first pointer's
// turns kept through animation, drags, typed phases and restarts, with the
// drawing equal to its fresh drawing; the ratio taken and refused; the
// read-out and the description naming it.
#include "core/actions.h"
#include "diagram/description.h"
#include "diagram/livevalues.h"
#include "diagram/superposition.h"
#include "language/translate.h"
#include "program/preset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {
constexpr double degree = std::numbers::pi / 180.0;

// The layer's strokes in order, each with its colour and pen width.
struct Stroke
{
    Rgb color;
    int width;
    std::vector<Point> points;
};

std::vector<Stroke> strokesOf(const std::vector<CanvasOp>& ops)
{
    std::vector<Stroke> strokes;
    Rgb color = 0;
    int width = 1;
    for (const CanvasOp& op : ops) {
        if (op.kind == CanvasOp::PenColor)
            color = Rgb(std::uint32_t(op.a)) | 0xFF000000u;
        else if (op.kind == CanvasOp::PenWidth)
            width = op.a;
        else if (op.kind == CanvasOp::MoveTo)
            strokes.push_back({color, width, {Point(op.a, op.b)}});
        else if (op.kind == CanvasOp::LineTo && !strokes.empty())
            strokes.back().points.push_back(Point(op.a, op.b));
    }
    return strokes;
}

struct Row
{
    FrequencyRatio ratio;
    int delta, tenths, phase, turns;
    bool leftPart;
};

std::string rowName(const testing::TestParamInfo<Row>& info)
{
    const Row& r = info.param;
    return "ratio" + std::to_string(r.ratio.f2) + "to" + std::to_string(r.ratio.f1) + "_delta" +
           (r.delta < 0 ? "minus" + std::to_string(-r.delta) : std::to_string(r.delta)) + "_amp" +
           std::to_string(r.tenths) + "_phase" + std::to_string(r.phase) + "_turns" +
           std::to_string(r.turns) + (r.leftPart ? "_throughout" : "_fromPointer");
}

class Superposed : public testing::TestWithParam<Row>
{
};
} // namespace

// At every column x the first oscillation's phase is phi + 180 * (x - bx) /
// (F R) degrees (one period spans 2 F R pixels); the second's is ratio times
// that (the first's turns counted) plus its difference.
TEST_P(Superposed, CurvesPointersAndEnvelopeFollowTheFormulas)
{
    const Row row = GetParam();
    const Size d(1366, 732);
    DiagramState s;
    setDrawingSize(s, d.width(), d.height(), true);
    s.Strichstaerke = 2;
    s.Schrittweite = 10;
    s.Frequenz = 0.5;
    s.second = SecondOscillation{row.delta, row.tenths, row.ratio, row.turns};
    const PhaseAngle angle(row.phase);
    const int left = kugelLeft(angle, s.Radius, s.MitteX);
    const int ballY = kugelTop(angle, s.Radius, s.MitteY, 0) + kugelHalf;
    const FigureFrame f = figureFrame(s, d.width(), left, ballY);
    const auto ops = figureLayer(f, angle, FigureCurves{row.leftPart, false, false, &s.second});

    const double R = s.Radius, k = row.tenths / 10.0, n = row.ratio.value();
    const double whole = row.phase + 360.0 * row.turns;
    auto firstAt = [&](int x) { return whole + 180.0 * (x - f.bx()) / (s.Frequenz * R); };
    auto secondAt = [&](int x) { return n * firstAt(x) + row.delta; };
    auto heightOf = [&](double value) { return s.MitteY - value * R; };

    // The envelope as drawn: straight between the columns' heights.
    auto envelopeAt = [&](int x) {
        auto at = [&](int column) {
            const double a = firstAt(column) * degree, b = secondAt(column) * degree;
            return R * std::hypot(std::cos(a) + k * std::cos(b), std::sin(a) + k * std::sin(b));
        };
        const int step = s.Schrittweite;
        const int from = f.bx() + int(std::floor(double(x - f.bx()) / step)) * step;
        const double share = double(x - from) / step;
        return at(from) * (1.0 - share) + at(from + step) * share;
    };
    const std::vector<Stroke> strokes = strokesOf(ops);
    // The pointers (pen 3) come after the curves and the envelope.
    std::size_t pointers = 0;
    while (pointers < strokes.size() && strokes[pointers].width != 3)
        ++pointers;
    int greenCurves = 0, sumCurves = 0, dashes = 0;
    int leftmost = d.width(), rightmost = 0;
    for (std::size_t index = 0; index < pointers; ++index) {
        const Stroke& st = strokes[index];
        const bool curve = st.width == s.Strichstaerke && st.points.size() > 3;
        for (const Point& p : st.points) {
            if (curve && st.color == colorGreen) {
                ASSERT_NEAR(p.y(), heightOf(k * std::sin(secondAt(p.x()) * degree)), 1.0)
                    << "second curve at x " << p.x();
            } else if (curve && st.color == colorViolet) {
                const double y =
                    std::sin(firstAt(p.x()) * degree) + k * std::sin(secondAt(p.x()) * degree);
                ASSERT_NEAR(p.y(), heightOf(y), 1.0) << "sum curve at x " << p.x();
            } else if (st.width == 1 && st.color == colorViolet) {
                // A dash of the envelope: the sum pointer's length at that
                // time, worked out as the two pointers added.
                // (a dash's end rounded to whole pixels in x and y)
                const double slope = std::abs(envelopeAt(p.x() + 1) - envelopeAt(p.x() - 1)) / 2;
                ASSERT_NEAR(std::abs(p.y() - s.MitteY), envelopeAt(p.x()), 1.0 + 0.5 * slope)
                    << "envelope at x " << p.x();
                leftmost = std::min(leftmost, p.x());
                rightmost = std::max(rightmost, p.x());
            }
        }
        if (curve)
            (st.color == colorGreen ? greenCurves : sumCurves)++;
        if (st.width == 1 && st.color == colorViolet)
            ++dashes;
    }
    EXPECT_EQ(greenCurves, row.leftPart ? 2 : 1);
    EXPECT_EQ(sumCurves, row.leftPart ? 2 : 1);
    if (row.ratio.beat()) {
        // Dashed, above and below, over the whole diagram.
        EXPECT_GT(dashes, 40);
        EXPECT_LE(rightmost, d.width() + 2 * s.Schrittweite);
        EXPECT_GE(rightmost, d.width() - 2 * s.Schrittweite);
        EXPECT_LE(leftmost, row.leftPart ? s.Schrittweite : f.bx() + s.Schrittweite);
    } else {
        EXPECT_EQ(leftmost, d.width()) << "an envelope where the two do not beat";
    }

    // The small green ball ends the second pointer drawn from the red ball,
    // the sum pointer runs from the centre to it: its centre is the tip of
    // the two pointers added.
    const double phi = row.phase * degree, phi2 = (n * whole + row.delta) * degree;
    const double tipX = s.MitteX + R * std::cos(phi) + k * R * std::cos(phi2);
    const double tipY = s.MitteY - R * std::sin(phi) - k * R * std::sin(phi2);
    // The small ball: the green rows, one below the other, after the pointers.
    double sumX = 0, sumY = 0;
    int rows = 0;
    for (std::size_t index = pointers; index < strokes.size(); ++index) {
        const Stroke& st = strokes[index];
        if (st.color != colorGreen || st.width != 1 || st.points.size() != 2 ||
            st.points[0].y() != st.points[1].y() || rows == 2 * secondBallRadius + 1)
            continue;
        sumX += (st.points[0].x() + st.points[1].x()) / 2.0;
        sumY += st.points[0].y();
        ++rows;
    }
    ASSERT_EQ(rows, 2 * secondBallRadius + 1) << "the small ball's rows";
    EXPECT_NEAR(sumX / rows, tipX, 2.0);
    EXPECT_NEAR(sumY / rows, tipY, 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, Superposed,
    testing::Values(Row{{1, 1}, 90, 10, 30, 0, true}, Row{{2, 1}, 0, 5, 45, 0, false},
                    Row{{3, 1}, -90, 3, 200, 0, true}, Row{{4, 3}, 180, 10, 10, 2, true},
                    Row{{5, 4}, 0, 8, 30, 0, true}, Row{{5, 4}, 45, 8, 300, 3, false},
                    Row{{6, 5}, -180, 10, 359, 4, true}, Row{{6, 5}, 90, 1, 0, 1, false}),
    rowName);

// The first pointer's turns, counted for the second: stepping forward and
// back, over a turn's end and through many, and a drag the shortest way.
TEST(Beats, TurnsCounted)
{
    SecondOscillation s{90, 10, {5, 4}, 0};
    EXPECT_EQ(turnsAfterStep(s, 355, 5, 0), 1);
    EXPECT_EQ(turnsAfterStep(s, 0, -5, -5), 0); // a step back stays below zero
    EXPECT_EQ(turnsAfterStep(s, 1085, 5, 10), 3);
    s.firstTurns = 3;
    EXPECT_EQ(turnsAfterStep(s, 355, 5, 0), 0); // four turns bring it back
    EXPECT_EQ(turnsAfterMove(s, 350, 10), 0);
    EXPECT_EQ(turnsAfterMove(s, 10, 350), 2);
    EXPECT_EQ(turnsAfterMove(s, 100, 200), 3);
    s.frequency = {1, 1};
    EXPECT_EQ(turnsAfterStep(s, 355, 5, 0), 0); // the same frequency counts none
}

// Round trips on the window's logic, the drawing checked against its fresh
// drawing after every step: the animation over a whole common period brings
// both pointers back (the layer as at the start); a typed phase stands for
// the turns it names; a drag over the turn's end counts one; restart and a
// ratio switched on and back leave the layer as it was.
TEST(Beats, RoundTrips)
{
    CoreProgram p(Size(1000, 600));
    MainLogic& l = p.logic;
    l.applyTypedSecondOscillation("45", "0,8", "5 : 4");
    l.BeschriftungClick();
    ASSERT_EQ(p.state.second.frequency, (FrequencyRatio{5, 4}));
    const Layer start = l.layer();
    for (int tick = 1; tick <= 4 * 360 / 5; ++tick) {
        l.Timer1Timer();
        ASSERT_EQ(differsFromFresh(l), "") << "tick " << tick;
        if (tick == 72) // one turn of the first: the second is not back yet
            EXPECT_NE(l.layer(), start);
    }
    EXPECT_EQ(p.state.Phase, 0);
    EXPECT_EQ(l.layer(), start) << "back after four turns of the first";

    // 217 ticks of 5 degrees and the typed phase 1085 show the same.
    for (int tick = 0; tick < 217; ++tick)
        l.Timer1Timer();
    const Layer animated = l.layer();
    l.phaseField = "1085";
    l.BPhaseClick(Sender::BPhase);
    EXPECT_EQ(differsFromFresh(l), "");
    EXPECT_EQ(l.layer(), animated);
    // ... and the link of that picture shows it again.
    const std::string link = presetOf(l);
    EXPECT_NE(link.find("verhaeltnis=5:4"), std::string::npos) << link;
    CoreProgram q(Size(1000, 600));
    EXPECT_TRUE(applyPreset(q.logic, link).empty());
    EXPECT_EQ(q.logic.layer(), animated);

    // Dragged from 350 over the turn's end to 10: one turn more.
    l.phaseField = "350";
    l.BPhaseClick(Sender::BPhase);
    l.KugelMouseDown();
    // The mouse's phase is that of its x (just above or below the axis).
    const auto at = [&](int degrees) {
        const double sine = std::sin(degrees * degree);
        return Point(p.state.MitteX + int(std::lround(p.state.Radius * std::cos(degrees * degree))),
                     p.state.MitteY + (sine < -1e-9  ? 1
                                       : sine > 1e-9 ? -1
                                                     : 0));
    };
    for (int degrees : {355, 0, 5, 10}) {
        const Point m = at(degrees);
        l.IGraphMouseMove(m.x(), m.y());
        ASSERT_EQ(differsFromFresh(l), "");
    }
    l.KugelMouseDown();
    EXPECT_EQ(p.state.Phase, 10);
    EXPECT_EQ(p.state.second.firstTurns, 1);
    l.phaseField = "370";
    l.BPhaseClick(Sender::BPhase);
    const Layer typed370 = l.layer();
    l.phaseField = "350";
    l.BPhaseClick(Sender::BPhase);
    l.stepPhase(20);
    EXPECT_EQ(l.layer(), typed370) << "a step over the turn's end counts it too";

    // Off and on again, and another ratio and back: the same layer.
    const Layer before = l.layer();
    l.ZweiteSchwingungClick();
    l.ZweiteSchwingungClick();
    EXPECT_EQ(differsFromFresh(l), "");
    EXPECT_EQ(l.layer(), before);
    l.applyTypedSecondOscillation("45", "0,8", "2 : 1");
    EXPECT_NE(l.layer(), before);
    l.phaseField = "370";
    l.BPhaseClick(Sender::BPhase);
    l.applyTypedSecondOscillation("45", "0,8", "5 : 4");
    l.phaseField = "370";
    l.BPhaseClick(Sender::BPhase);
    EXPECT_EQ(l.layer(), before);
    EXPECT_EQ(differsFromFresh(l), "");
}

// A ratio chosen as the dialog and a link give it; anything else refused
// with its message, and nothing changed.
TEST(Beats, RatioTakenOrRefused)
{
    for (const char* text : {"5 : 4", "5:4", " 6 :5 ", "1 : 1", "3:1"})
        EXPECT_TRUE(parseFrequencyRatio(text).has_value()) << text;
    for (const char* text : {"", "5", "5 : 4 : 3", "7 : 3", "10 : 8", "5/4", "1,25", "-5 : 4",
                             "05 : 04x", "4 : 0", "0 : 0"})
        EXPECT_FALSE(parseFrequencyRatio(text).has_value()) << text;

    CoreProgram p;
    const auto before = p.pixels();
    try {
        p.logic.applyTypedSecondOscillation("45", "0,8", "7 : 3");
        FAIL() << "7 : 3 taken";
    } catch (const Refused& e) {
        EXPECT_EQ(std::string(e.what()),
                  "'7 : 3' ist als Frequenzverhältnis nicht möglich: erlaubt sind 1 : 1, 2 : 1, "
                  "3 : 1, 4 : 3, 5 : 4, 6 : 5");
    }
    EXPECT_EQ(p.state.second, SecondOscillation{});
    EXPECT_FALSE(p.logic.ZweiteSchwingung);
    EXPECT_EQ(p.pixels(), before);

    // A link: the good values taken, the bad ratio named.
    const std::vector<std::string> messages =
        applyPreset(p.logic, "zweite=1&dphi=30&verhaeltnis=9:8&amp=0,5");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("'9:8' ist als Frequenzverhältnis nicht möglich"), std::string::npos)
        << messages[0];
    EXPECT_EQ(p.state.second, (SecondOscillation{30, 5}));
    EXPECT_TRUE(applyPreset(p.logic, "verhaeltnis=6%3A5").empty());
    EXPECT_EQ(p.state.second.frequency, (FrequencyRatio{6, 5}));
    // The same frequency writes no ratio: links as before.
    p.logic.applyTypedSecondOscillation("30", "0,5", "1 : 1");
    EXPECT_EQ(presetOf(p.logic).find("verhaeltnis"), std::string::npos);
}

// The read-out and the description with a ratio of its own; the same
// frequency reads as before.
TEST(Beats, ReadOutAndDescription)
{
    language::set("de");
    SecondOscillation beat{0, 10, {5, 4}, 0};
    const std::string same = liveValuesText(30, nullptr);
    // phi2 = 5/4 * 30 = 37.5 degrees; the sum 2 cos(3.75 degrees) long.
    EXPECT_EQ(
        liveValuesText(30, &beat),
        same + "   y₂ = 0,61 ŷ   φ₂ = 38°   y + y₂ = 1,11 ŷ   φ(Summe) = 34°   A(Summe) = 2,00 ŷ");
    SecondOscillation sameFrequency{0, 10};
    EXPECT_EQ(liveValuesText(30, &sameFrequency).find("φ₂"), std::string::npos);
    EXPECT_EQ(liveValuesText(30, &sameFrequency).find("A(Summe)"), std::string::npos);

    PictureView view;
    view.phase = 30;
    view.second = &beat;
    const std::string words = shortDescription(view);
    EXPECT_NE(words.find("Frequenzverhältnis f₂ zu f₁ gleich 5 zu 4."), std::string::npos) << words;
    EXPECT_NE(words.find("gleich f₁ geteilt durch 4."), std::string::npos) << words;
    SecondOscillation harmonic{0, 5, {2, 1}, 0};
    view.second = &harmonic;
    EXPECT_EQ(shortDescription(view).find("Schwebung"), std::string::npos);
    language::set("en");
    view.second = &beat;
    EXPECT_NE(shortDescription(view).find("equal to f₁ divided by 4."), std::string::npos);
    language::set("de");
}
