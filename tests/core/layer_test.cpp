// The layer as the front-ends paint it: where a layer changed (only the
// pieces that moved, never those that stayed), and a curve thinned to the
// points its shape needs, within the tolerance.
#include "canvas/layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
bool covers(const Region& region, Point p)
{
    for (const Rect& r : region)
        if (r.contains(p))
            return true;
    return false;
}

Layer curveLayer(int shift)
{
    Layer l;
    l.ops.push_back({CanvasOp::PenColor, int(0xFF008000u)});
    l.ops.push_back({CanvasOp::PenWidth, 3});
    l.ops.push_back({CanvasOp::MoveTo, 0, 300});
    for (int x = 1; x < 1000; ++x)
        l.ops.push_back(
            {CanvasOp::LineTo, x, 300 + int(std::lround(100 * std::sin((x + shift) / 80.0)))});
    l.ops.push_back({CanvasOp::Panel, 800, 10, 990, 90});
    l.texts.push_back({Point(900, 50), "y Auslenkung", 0xFF000000u, TextAnchor::Right});
    l.texts.push_back({Point(500 + shift, 320), "T/4", 0xFF000000u, TextAnchor::Top});
    l.textPx = 16;
    return l;
}
} // namespace

TEST(LayerChange, OnlyWhatMoved)
{
    const Size drawing(1000, 600);
    EXPECT_TRUE(layerChange(curveLayer(0), curveLayer(0), drawing).empty());

    const Region moved = layerChange(curveLayer(0), curveLayer(40), drawing);
    // The curve where it was and where it is, the moved label both places.
    for (int x : {10, 250, 500, 750, 990}) {
        EXPECT_TRUE(covers(moved, Point(x, 300 + int(std::lround(100 * std::sin(x / 80.0)))))) << x;
        EXPECT_TRUE(
            covers(moved, Point(x, 300 + int(std::lround(100 * std::sin((x + 40) / 80.0))))))
            << x;
    }
    EXPECT_TRUE(covers(moved, Point(500, 325)));
    EXPECT_TRUE(covers(moved, Point(540, 325)));
    // Not the panel's middle, nor far from the curve.
    EXPECT_FALSE(covers(moved, Point(880, 30)));
    EXPECT_FALSE(covers(moved, Point(100, 550)));

    // A layer gone: everything it covered.
    const Region gone = layerChange(curveLayer(0), Layer{}, drawing);
    EXPECT_TRUE(covers(gone, Point(880, 30)));
    EXPECT_TRUE(covers(gone, Point(900, 50)));
}

TEST(ThinnedForPainting, KeepsTheShapeWithFewerPoints)
{
    const Layer l = curveLayer(0);
    const Layer thin = thinnedForPainting(l, 0.5);
    EXPECT_EQ(thin.texts, l.texts);
    std::vector<Point> kept;
    for (const CanvasOp& op : thin.ops)
        if (op.kind == CanvasOp::MoveTo || op.kind == CanvasOp::LineTo)
            kept.push_back(Point(op.a, op.b));
    ASSERT_GE(kept.size(), 2u);
    EXPECT_LT(kept.size(), 200u) << "of 1000";
    EXPECT_EQ(kept.front(), Point(0, 300));
    EXPECT_EQ(kept.back().x(), 999);
    // Every point of the curve lies within the tolerance of the line kept
    // across it.
    std::size_t k = 0;
    for (int x = 0; x < 1000; ++x) {
        while (k + 1 < kept.size() && kept[k + 1].x() < x)
            ++k;
        const Point a = kept[k], b = kept[std::min(k + 1, kept.size() - 1)];
        const double y = 300 + std::lround(100 * std::sin(x / 80.0));
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double across = std::abs(dx * (y - a.y()) - dy * (x - a.x())) / std::hypot(dx, dy);
        EXPECT_LE(across, 0.5 + 1e-9) << x;
    }
    // Pens, the panel and two-point lines as they were.
    Layer lines;
    lines.ops = {{CanvasOp::PenWidth, 1},  {CanvasOp::MoveTo, 1, 1}, {CanvasOp::LineTo, 5, 5},
                 {CanvasOp::LineTo, 9, 9}, {CanvasOp::MoveTo, 2, 2}, {CanvasOp::LineTo, 3, 2},
                 {CanvasOp::LineTo, 4, 2}, {CanvasOp::LineTo, 7, 8}};
    const Layer thinLines = thinnedForPainting(lines, 0.25);
    const std::vector<CanvasOp> expected{{CanvasOp::PenWidth, 1},  {CanvasOp::MoveTo, 1, 1},
                                         {CanvasOp::LineTo, 9, 9}, {CanvasOp::MoveTo, 2, 2},
                                         {CanvasOp::LineTo, 4, 2}, {CanvasOp::LineTo, 7, 8}};
    EXPECT_EQ(thinLines.ops, expected);
}
