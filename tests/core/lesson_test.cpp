// The picture of the superposition lesson: the phasor addition and its curves
// inside the drawing at every phase, difference and amplitude; the drawing
// laid out as at start again when the second oscillation goes off; the labels
// inside the drawing and clear of each other; the dialog's "Übernehmen"
// switching the second oscillation on.
#include "core/actions.h"
#include "diagram/labels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using Program = CoreProgram;

// Drawing sizes: the smallest screen, a laptop and 4K, less the header.
const Size sizes[] = {Size(640, 444), Size(1366, 732), Size(3840, 2124)};

// What lies outside the drawing of size d among the layer's operations, or
// "". Lines are checked with half their pen width around them. Strokes of
// more than one segment are curves: like the drawing's own curves they run
// on past the left and right edges, so only their heights must stay inside.
std::string outside(const std::vector<CanvasOp>& ops, Size d)
{
    int width = 1;
    std::vector<Point> stroke;
    std::string found;
    auto check = [&](Point p, bool curve) {
        const int half = std::max(1, width) / 2;
        const bool inY = p.y() - half >= 0 && p.y() + half <= d.height() - 1;
        const bool inX = curve || (p.x() - half >= 0 && p.x() + half <= d.width() - 1);
        if (!(inX && inY) && found.empty())
            found = "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ") width " +
                    std::to_string(width) + (curve ? " in a curve" : "");
    };
    auto endStroke = [&] {
        for (const Point& p : stroke)
            check(p, stroke.size() > 2);
        stroke.clear();
    };
    for (const CanvasOp& op : ops) {
        switch (op.kind) {
        case CanvasOp::PenWidth:
            endStroke();
            width = op.a;
            break;
        case CanvasOp::MoveTo:
            endStroke();
            stroke.push_back(Point(op.a, op.b));
            break;
        case CanvasOp::LineTo:
            stroke.push_back(Point(op.a, op.b));
            break;
        case CanvasOp::Ellipse:
        case CanvasOp::Rectangle:
        case CanvasOp::Panel:
            endStroke();
            check(Point(op.a, op.b), false);
            check(Point(op.c - 1, op.d - 1), false);
            break;
        default:
            break;
        }
    }
    endStroke();
    return found;
}
} // namespace

struct AdditionRow
{
    int phase, delta, tenths;
};

class AdditionInView : public testing::TestWithParam<AdditionRow>
{
};

// The pointers drawn tip to tail reach two radii from the centre, the sum
// curve two radii from the axis: with the widest pen and at every size.
TEST_P(AdditionInView, EveryPartInsideTheDrawing)
{
    const AdditionRow row = GetParam();
    for (const Size d : sizes)
        for (const int pen : {1, 20})
            for (const bool leftPart : {true, false})
                for (const FrequencyRatio ratio :
                     {FrequencyRatio{}, FrequencyRatio{5, 4}, FrequencyRatio{3, 1}}) {
                    DiagramState s;
                    setDrawingSize(s, d.width(), d.height(), true);
                    s.Strichstaerke = pen;
                    s.Schrittweite = 10;
                    s.Frequenz = 1.0;
                    s.second = SecondOscillation{row.delta, row.tenths, ratio};
                    const PhaseAngle angle(row.phase);
                    const int left = kugelLeft(angle, s.Radius, s.MitteX);
                    const int ballY = kugelTop(angle, s.Radius, s.MitteY, 0) + kugelHalf;
                    const FigureFrame f = figureFrame(s, d.width(), left, ballY);
                    const auto ops =
                        figureLayer(f, angle, FigureCurves{leftPart, false, false, &s.second});
                    ASSERT_FALSE(ops.empty());
                    EXPECT_EQ(outside(ops, d), "")
                        << d.width() << " x " << d.height() << ", pen " << pen << ", ratio "
                        << frequencyRatioText(ratio);
                }
}

INSTANTIATE_TEST_SUITE_P(Extremes, AdditionInView,
                         testing::Values(AdditionRow{180, 0, 10}, AdditionRow{120, 90, 10},
                                         AdditionRow{0, 180, 10}, AdditionRow{90, 0, 10},
                                         AdditionRow{270, 0, 10}, AdditionRow{0, 0, 10},
                                         AdditionRow{45, -45, 10}, AdditionRow{200, -180, 1},
                                         AdditionRow{135, 45, 10}, AdditionRow{315, 45, 10}),
                         [](const testing::TestParamInfo<AdditionRow>& param) {
                             const AdditionRow& r = param.param;
                             return "phase" + std::to_string(r.phase) + "_delta" +
                                    (r.delta < 0 ? "minus" + std::to_string(-r.delta)
                                                 : std::to_string(r.delta)) +
                                    "_amp" + std::to_string(r.tenths);
                         });

// Every phase in steps of 5 degrees, every difference in steps of 15 at full
// amplitude, on the smallest screen.
TEST(AdditionInView, EveryPhaseAndDifference)
{
    const Size d = sizes[0];
    DiagramState s;
    setDrawingSize(s, d.width(), d.height(), true);
    s.Strichstaerke = 20;
    s.Schrittweite = 10;
    s.Frequenz = 1.0;
    for (int delta = -180; delta <= 180; delta += 15)
        for (int phase = 0; phase < 360; phase += 5) {
            s.second = SecondOscillation{delta, 10};
            const PhaseAngle angle(phase);
            const FigureFrame f = figureFrame(s, d.width(), kugelLeft(angle, s.Radius, s.MitteX),
                                              kugelTop(angle, s.Radius, s.MitteY, 0) + kugelHalf);
            ASSERT_EQ(
                outside(figureLayer(f, angle, FigureCurves{true, false, false, &s.second}), d), "")
                << "phase " << phase << ", difference " << delta;
        }
}

// Switched on, the figure makes room for the sum; switched off again, the
// drawing is the one at start to the last pixel, and the oracle holds
// throughout.
TEST(AdditionInView, OffRestoresTheLayoutAtStart)
{
    for (const Size d : {sizes[0], sizes[1]}) {
        Program p(d);
        p.logic.vClick();
        p.logic.stepPhase(40);
        const std::vector<std::uint32_t> before = p.pixels();
        const CircleGeometry atStart = circleGeometry(d.height());
        EXPECT_EQ(p.state.MitteX, atStart.MitteX);

        p.logic.ZweiteSchwingungClick();
        EXPECT_EQ(differsFromFresh(p.logic), "");
        EXPECT_EQ(p.state.Radius, circleGeometry(d.height(), true).Radius);
        EXPECT_GT(p.state.MitteX - 2 * p.state.Radius, 0);
        p.logic.stepPhase(95);
        EXPECT_EQ(differsFromFresh(p.logic), "");
        p.logic.stepPhase(-95);

        p.logic.ZweiteSchwingungClick();
        EXPECT_EQ(differsFromFresh(p.logic), "");
        EXPECT_EQ(p.state.Radius, atStart.Radius);
        EXPECT_EQ(p.state.MitteX, atStart.MitteX);
        EXPECT_EQ(p.state.MitteY, atStart.MitteY);
        EXPECT_TRUE(p.pixels() == before) << "the drawing differs from the one before";
    }
}

// A restart while the second oscillation is on draws the first figure in
// the layout with room for the sum, without a trace.
TEST(AdditionInView, RestartKeepsTheLayout)
{
    Program p(sizes[0]);
    p.logic.ZweiteSchwingungClick();
    p.logic.stepPhase(70);
    p.logic.Neustart1Click();
    EXPECT_EQ(differsFromFresh(p.logic), "");
    EXPECT_EQ(p.state.Radius, circleGeometry(sizes[0].height(), true).Radius);
}

// Dragging snaps at both ends of the axis wherever the circle stands.
TEST(AdditionInView, DragSnapsAtTheMovedCircle)
{
    for (const bool room : {false, true}) {
        const CircleGeometry g = circleGeometry(444, room);
        EXPECT_EQ(dragPhase(g.MitteX - g.Radius - 2, g.MitteY + 2, g.Radius, g.MitteX, g.MitteY),
                  180);
        EXPECT_EQ(dragPhase(g.MitteX + g.Radius + 2, g.MitteY - 2, g.Radius, g.MitteX, g.MitteY),
                  0);
        EXPECT_EQ(dragPhase(g.MitteX - g.Radius - 6, g.MitteY, g.Radius, g.MitteX, g.MitteY),
                  std::nullopt);
        EXPECT_EQ(dragPhase(g.MitteX + g.Radius + 5, g.MitteY, g.Radius, g.MitteX, g.MitteY),
                  std::nullopt);
    }
}

// "Übernehmen" in the dialog switches the second oscillation on when it is
// off (and leaves it on); a link's values alone do not.
TEST(SecondDialog, ApplySwitchesOn)
{
    Program p(sizes[0]);
    p.logic.applySecondOscillation(90, "0,5");
    EXPECT_TRUE(p.logic.ZweiteSchwingung);
    EXPECT_EQ(p.state.second, (SecondOscillation{90, 5}));
    EXPECT_FALSE(p.logic.layer().ops.empty());
    EXPECT_EQ(differsFromFresh(p.logic), "");
    p.logic.applySecondOscillation(-30, "1,0");
    EXPECT_TRUE(p.logic.ZweiteSchwingung);

    Program q(sizes[0]);
    q.logic.setSecondOscillation(45, "0,3");
    EXPECT_FALSE(q.logic.ZweiteSchwingung);
    EXPECT_EQ(q.state.second, (SecondOscillation{45, 3}));
    EXPECT_THROW(q.logic.applySecondOscillation(45, "1,1"), Refused);
    EXPECT_FALSE(q.logic.ZweiteSchwingung);
}

// ---- Labels ----------------------------------------------------------------

struct LabelRow
{
    Size drawing;
    int textPx;
};

class LabelsApart : public testing::TestWithParam<LabelRow>
{
};

// Every label inside the drawing, none meeting another or the legend's panel,
// the legend's texts on their panel: for the three frequencies, with and
// without the second oscillation and the curves, at phases round the turn.
TEST_P(LabelsApart, InsideAndClearOfEachOther)
{
    const LabelRow row = GetParam();
    const Size d = row.drawing;
    for (const int index : {0, 1, 2})
        for (const bool second : {false, true})
            for (const bool curves : {false, true})
                for (int phase = 0; phase < 360; phase += 15) {
                    DiagramState s;
                    setDrawingSize(s, d.width(), d.height(), second);
                    s.Strichstaerke = 1;
                    s.Schrittweite = 10;
                    s.Frequenz = frequencyForIndex(index);
                    const PhaseAngle angle(phase);
                    const FigureFrame f =
                        figureFrame(s, d.width(), kugelLeft(angle, s.Radius, s.MitteX),
                                    kugelTop(angle, s.Radius, s.MitteY, 0) + kugelHalf);
                    Layer l;
                    addLabels(l, f,
                              FigureCurves{true, curves, curves, second ? &s.second : nullptr},
                              row.textPx);
                    const std::string where =
                        "frequency " + std::to_string(index) + ", phase " + std::to_string(phase) +
                        (second ? ", second on" : "") + (curves ? ", v and a" : "");
                    Rect panel;
                    for (const CanvasOp& op : l.ops)
                        if (op.kind == CanvasOp::Panel)
                            panel = Rect(Point(op.a, op.b), Point(op.c - 1, op.d - 1));
                    ASSERT_FALSE(panel.isEmpty()) << where;
                    const Rect all(0, 0, d.width(), d.height());
                    EXPECT_EQ(all.intersected(panel), panel) << where;
                    std::vector<Rect> boxes;
                    for (const CanvasText& t : l.texts) {
                        const Rect box = estimatedTextBox(t, row.textPx);
                        ASSERT_EQ(all.intersected(box), box) << where << ": '" << t.text << "'";
                        if (t.color != colorBlack || t.text.find(' ') != std::string::npos) {
                            EXPECT_EQ(panel.intersected(box), box) << where << ": " << t.text;
                            continue; // a legend's line, on the panel
                        }
                        EXPECT_TRUE(panel.intersected(box).isEmpty()) << where << ": " << t.text;
                        for (const Rect& other : boxes)
                            ASSERT_TRUE(other.intersected(box).isEmpty())
                                << where << ": '" << t.text << "' meets another label";
                        boxes.push_back(box);
                    }
                }
}

INSTANTIATE_TEST_SUITE_P(Screens, LabelsApart,
                         testing::Values(LabelRow{Size(640, 444), 16}, LabelRow{Size(640, 444), 22},
                                         LabelRow{Size(1366, 732), 22},
                                         LabelRow{Size(1920, 1044), 22},
                                         LabelRow{Size(1920, 1044), 36}),
                         [](const testing::TestParamInfo<LabelRow>& param) {
                             const LabelRow& r = param.param;
                             return std::to_string(r.drawing.width()) + "x" +
                                    std::to_string(r.drawing.height()) + "_" +
                                    std::to_string(r.textPx) + "px";
                         });

// The second oscillation's curves follow the line mode: left of the ball's
// line only in "Linie durchgehend".
TEST(AdditionInView, CurvesFollowTheLineMode)
{
    DiagramState s;
    setDrawingSize(s, 1000, 600, true);
    s.Strichstaerke = 1;
    s.Schrittweite = 10;
    s.Frequenz = 1.0;
    const PhaseAngle angle(30);
    const FigureFrame f = figureFrame(s, 1000, kugelLeft(angle, s.Radius, s.MitteX),
                                      kugelTop(angle, s.Radius, s.MitteY, 0) + kugelHalf);
    for (const bool leftPart : {true, false}) {
        const auto ops = figureLayer(f, angle, FigureCurves{leftPart, false, false, &s.second});
        int leftmost = f.bx();
        for (const CanvasOp& op : ops)
            if (op.kind == CanvasOp::LineTo)
                leftmost = std::min(leftmost, op.a);
        if (leftPart)
            EXPECT_LT(leftmost, f.bx() - 100);
        else
            EXPECT_GE(leftmost, f.MitteX - 2 * s.Radius) << "only the pointers reach left";
        int curvesLeft = 0;
        for (std::size_t i = 0; i + 2 < ops.size(); ++i)
            curvesLeft += ops[i].kind == CanvasOp::LineTo && ops[i + 1].kind == CanvasOp::LineTo &&
                          ops[i + 1].a < f.bx();
        EXPECT_EQ(curvesLeft > 0, leftPart);
    }
}

// A new size puts the splash, while it shows, in the middle of the new drawing.
TEST(Relayout, SplashInTheMiddle)
{
    Program p(sizes[1]);
    ASSERT_TRUE(p.logic.infoShown);
    EXPECT_EQ(p.logic.info, Point(1366 / 2 - 431 / 2, 732 / 2 - 246 / 2));
    p.canvas = std::make_unique<Canvas>(800, 1000);
    p.logic.setCanvas(p.canvas.get());
    p.logic.relayout(Size(800, 1000));
    EXPECT_EQ(p.logic.info, Point(400 - 431 / 2, 500 - 246 / 2));
}

// Switched on at a device ratio whose drawing ends in a half pixel (1063 x 1.5
// = 1594.5 device pixels), after a curve was switched on and off, the figure
// moved for the sum leaves no trace in the last column.
TEST(AdditionInView, NoTraceAtAHalfPixelEdge)
{
    DiagramState state;
    MainLogic logic{state, 48, Size(431, 246)};
    Canvas canvas(1063, 692, 1.5);
    logic.labelPx = 22;
    logic.setCanvas(&canvas);
    logic.FormCreate(Sender::Other, Size(1063, 692));
    state.Strichstaerke = 1;
    state.Schrittweite = 10;
    state.Winkelschritt = 5;
    logic.stepPhase(68);
    logic.aClick();
    logic.BeschriftungClick();
    logic.vClick();
    logic.vClick();
    ASSERT_EQ(differsFromFresh(logic), "");
    logic.ZweiteSchwingungClick();
    EXPECT_EQ(differsFromFresh(logic), "");
}
