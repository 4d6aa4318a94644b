// The labels in the layer: period marks where the curves repeat, the legend
// of the lines on screen, and "Beschriftung" on and off leaving the drawing
// below as it is.
#include "diagram/labels.h"
#include "program/mainlogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {
// The worked example's geometry with a point every 4 pixels, so that every
// quarter period of the three frequencies falls on a curve point.
FigureFrame exampleFrame(double frequenz)
{
    return FigureFrame{{144, 289, 4, frequenz}, 164, 578, 1, 738, 303, 289};
}

std::vector<std::string> texts(const Layer& l)
{
    std::vector<std::string> out;
    for (const CanvasText& t : l.texts)
        out.push_back(t.text);
    return out;
}
} // namespace

TEST(Labels, QuarterPeriods)
{
    const char* expected[] = {"T/4", "T/2", "3T/4", "T", "5T/4", "3T/2", "7T/4", "2T", "9T/4"};
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(quarterPeriodLabel(k), expected[k - 1]) << k;
}

struct MarksRow
{
    double frequenz;
    std::vector<int> x;
    std::vector<std::string> labels;
};

class PeriodMarks : public testing::TestWithParam<MarksRow>
{
};

// A period spans 2 * Frequenz * Radius pixels: 144, 288 and 576 here. The
// marks stop before the arrow head; where they stand closer than a label's
// width, every second one carries its label.
TEST_P(PeriodMarks, EveryQuarterPeriodFromTheBall)
{
    const MarksRow& row = GetParam();
    const FigureFrame f = exampleFrame(row.frequenz);
    const std::vector<PeriodMark> marks = periodMarks(f, 16);
    std::vector<int> x;
    std::vector<std::string> labels;
    for (const PeriodMark& m : marks) {
        x.push_back(m.x);
        labels.push_back(m.label);
    }
    EXPECT_EQ(x, row.x);
    EXPECT_EQ(labels, row.labels);
    // The curve at phase 0 crosses the axis at every half period and has its
    // crests and troughs at the odd quarters.
    for (std::size_t k = 1; k <= marks.size(); ++k) {
        const int i = (marks[k - 1].x - f.bx()) / f.params.Schrittweite;
        const int height = curvePointY(f.params, 0.0, phaseLag(Curve::Displacement), i) - 289;
        EXPECT_EQ(std::abs(height), k % 2 ? 144 : 0) << "quarter " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ThreeFrequencies, PeriodMarks,
    testing::Values(MarksRow{0.5,
                             {344, 380, 416, 452, 488, 524, 560, 596, 632, 668, 704},
                             {"", "T/2", "", "T", "", "3T/2", "", "2T", "", "5T/2", ""}},
                    MarksRow{1.0, {380, 452, 524, 596, 668}, {"T/4", "T/2", "3T/4", "T", "5T/4"}},
                    MarksRow{2.0, {452, 596}, {"T/4", "T/2"}}));

TEST(Labels, MarksThinOutForLargeText)
{
    // At 40 px the quarter of 72 px is too narrow for "3T/4": every second mark.
    const std::vector<PeriodMark> marks = periodMarks(exampleFrame(1.0), 40);
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[0].label, "");
    EXPECT_EQ(marks[1].label, "T/2");
    EXPECT_EQ(marks[3].label, "T");
}

struct LegendRow
{
    bool v, a, second;
    std::vector<std::string> texts;
};

class Legend : public testing::TestWithParam<LegendRow>
{
};

TEST_P(Legend, ListsExactlyTheLinesOnScreen)
{
    const LegendRow& row = GetParam();
    const SecondOscillation second;
    const std::vector<LegendEntry> entries =
        legendEntries(FigureCurves{true, row.v, row.a, row.second ? &second : nullptr});
    std::vector<std::string> got;
    for (const LegendEntry& e : entries)
        got.push_back(e.text);
    EXPECT_EQ(got, row.texts);
    // Each in its line's colour.
    const std::map<std::string, Rgb> colors{{"y Auslenkung", colorBlack},
                                            {"v Geschwindigkeit", colorRed},
                                            {"a Beschleunigung", colorBlue},
                                            {"y₂ zweite Schwingung", colorGreen},
                                            {"y + y₂ Summe", colorViolet}};
    for (const LegendEntry& e : entries)
        EXPECT_EQ(e.color, colors.at(e.text)) << e.text;
}

INSTANTIATE_TEST_SUITE_P(
    CurvesOnScreen, Legend,
    testing::Values(
        LegendRow{false, false, false, {"y Auslenkung"}},
        LegendRow{true, false, false, {"y Auslenkung", "v Geschwindigkeit"}},
        LegendRow{false, true, false, {"y Auslenkung", "a Beschleunigung"}},
        LegendRow{true,
                  true,
                  true,
                  {"y Auslenkung", "v Geschwindigkeit", "a Beschleunigung", "y₂ zweite Schwingung",
                   "y + y₂ Summe"}},
        LegendRow{false, false, true, {"y Auslenkung", "y₂ zweite Schwingung", "y + y₂ Summe"}}));

// "Beschriftung" (key B) adds the labels to the layer and leaves the
// drawing below it as it is; off again, the layer is as before.
TEST(Labels, OnAndOffLeaveTheDrawingAndEmptyTheLayer)
{
    DiagramState state;
    MainLogic logic(state, 36, Size(431, 246));
    Canvas canvas(738, 578);
    logic.setCanvas(&canvas);
    logic.FormCreate(Sender::Other, Size(738, 578));
    logic.vClick();
    const std::vector<std::uint32_t> before(canvas.bits(),
                                            canvas.bits() + canvas.deviceWidth() * 578);
    EXPECT_TRUE(logic.layer().empty());

    ASSERT_TRUE(logic.keyPressed(Key::B, false));
    EXPECT_TRUE(logic.Beschriftung);
    const Layer on = logic.layer();
    const std::vector<std::string> shown = texts(on);
    for (const char* t :
         {"t", "y", "0°", "90°", "180°", "270°", "T/4", "T", "y Auslenkung", "v Geschwindigkeit"})
        EXPECT_EQ(std::count(shown.begin(), shown.end(), t), 1) << t;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "a Beschleunigung"), 0);
    EXPECT_EQ(on.textPx, logic.labelPx);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), canvas.bits()));

    // The labels follow the ball: a step moves the marks with it.
    logic.stepPhase(90);
    EXPECT_NE(logic.layer(), on);

    logic.stepPhase(-90);
    logic.BeschriftungClick();
    EXPECT_FALSE(logic.Beschriftung);
    EXPECT_TRUE(logic.layer().empty());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), canvas.bits()));

    // With the second oscillation on, its operations stay the layer's alone
    // while the labels are off.
    logic.ZweiteSchwingungClick();
    const Layer second = logic.layer();
    EXPECT_TRUE(second.texts.empty());
    logic.BeschriftungClick();
    const Layer both = logic.layer();
    ASSERT_GT(both.ops.size(), second.ops.size());
    EXPECT_TRUE(std::equal(second.ops.begin(), second.ops.end(), both.ops.begin()));
    logic.BeschriftungClick();
    EXPECT_EQ(logic.layer(), second);
    // Switched off, the second oscillation leaves the drawing as it was.
    logic.ZweiteSchwingungClick();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), canvas.bits()));
}

// Where each label stands: the angles at their places on the circle, the
// legend's texts in their lines' colours, the marks short of the arrow head
// at every width.
TEST(Labels, EachAtItsPlace)
{
    const FigureFrame f = exampleFrame(1.0);
    const SecondOscillation second;
    Layer l;
    addLabels(l, f, FigureCurves{true, true, true, &second}, 16);
    auto find = [&l](const std::string& text) {
        const auto it = std::find_if(l.texts.begin(), l.texts.end(),
                                     [&](const CanvasText& t) { return t.text == text; });
        EXPECT_NE(it, l.texts.end()) << text;
        return it == l.texts.end() ? Rect() : estimatedTextBox(*it, 16);
    };
    const int x0 = f.MitteX, y0 = f.params.MitteY, r = f.params.Radius;
    const Rect circle(Point(x0 - r, y0 - r), Point(x0 + r, y0 + r));
    const Rect deg0 = find("0°"), deg90 = find("90°"), deg180 = find("180°"), deg270 = find("270°");
    for (const Rect& b : {deg0, deg90, deg180, deg270})
        EXPECT_EQ(circle.intersected(b), b) << "inside the circle";
    EXPECT_GT(deg0.left(), x0);
    EXPECT_LT(deg0.bottom(), y0);
    EXPECT_LT(deg180.right(), x0);
    EXPECT_LT(deg180.bottom(), y0);
    EXPECT_LT(deg90.bottom(), y0);
    EXPECT_GT(deg270.top(), y0);
    // A pointer standing at a labelled angle, with its width and the text's
    // halo, keeps clear of that label.
    const int clear = 2 + 3; // half the widest pointer's pen, and the halo
    EXPECT_GT(deg0.bottom() + clear, 0);
    EXPECT_LT(deg0.bottom() + clear, y0) << "0° on the pointer at 0°";
    EXPECT_LT(deg180.bottom() + clear, y0) << "180° on the pointer at 180°";
    EXPECT_GT(deg90.left() - clear, x0) << "90° on the pointer at 90°";
    EXPECT_GT(deg270.left() - clear, x0) << "270° on the pointer at 270°";
    const Rect t = find("t");
    EXPECT_GT(t.left(), f.imageWidth - 40);
    EXPECT_LT(t.bottom(), y0);

    for (const LegendEntry& e : legendEntries(FigureCurves{true, true, true, &second})) {
        const auto it = std::find_if(l.texts.begin(), l.texts.end(),
                                     [&](const CanvasText& c) { return c.text == e.text; });
        ASSERT_NE(it, l.texts.end()) << e.text;
        EXPECT_EQ(it->color, e.color) << e.text;
    }

    for (int width = 600; width <= 760; ++width) {
        FigureFrame g = f;
        g.imageWidth = width;
        Layer m;
        addLabels(m, g, FigureCurves{true, false, false}, 16);
        for (std::size_t i = 0; i + 1 < m.ops.size(); ++i) {
            const bool mark = m.ops[i].kind == CanvasOp::MoveTo &&
                              m.ops[i + 1].kind == CanvasOp::LineTo &&
                              m.ops[i].a == m.ops[i + 1].a && m.ops[i].b == y0 - 6;
            if (mark) {
                EXPECT_LT(m.ops[i].a, width - 1 - arrowLength) << "a mark in the arrow head";
            }
        }
    }
}

struct AnchorRow
{
    TextAnchor anchor;
    int left, top; // of the box of a 10 x 10 text ("ab" at 8 px) anchored at (100, 50)
};

class Anchors : public testing::TestWithParam<AnchorRow>
{
};

TEST_P(Anchors, BoxAroundTheAnchor)
{
    const AnchorRow row = GetParam();
    const Rect box = estimatedTextBox(CanvasText{Point(100, 50), "ab", colorBlack, row.anchor}, 8);
    EXPECT_EQ(box.size(), Size(10, 10));
    EXPECT_EQ(box.left(), row.left);
    EXPECT_EQ(box.top(), row.top);
}

INSTANTIATE_TEST_SUITE_P(
    NinePoints, Anchors,
    testing::Values(AnchorRow{TextAnchor::TopLeft, 100, 50}, AnchorRow{TextAnchor::Top, 95, 50},
                    AnchorRow{TextAnchor::TopRight, 90, 50}, AnchorRow{TextAnchor::Left, 100, 45},
                    AnchorRow{TextAnchor::Centre, 95, 45}, AnchorRow{TextAnchor::Right, 90, 45},
                    AnchorRow{TextAnchor::BottomLeft, 100, 40},
                    AnchorRow{TextAnchor::Bottom, 95, 40},
                    AnchorRow{TextAnchor::BottomRight, 90, 40}));
