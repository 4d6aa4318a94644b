#include "canvas/layer.h"

#include "canvas/changedregion.h"
#include "canvas/operationwalk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

int estimatedTextWidth(const std::string& text, int textPx)
{
    int glyphs = 0;
    for (const unsigned char c : text)
        glyphs += (c & 0xC0) != 0x80; // count UTF-8 lead bytes only
    return int(std::lround(glyphs * textPx * 0.6));
}

int estimatedTextHeight(int textPx)
{
    return int(std::lround(textPx * 1.2));
}

Rect estimatedTextBox(const CanvasText& text, int textPx)
{
    const int w = estimatedTextWidth(text.text, textPx), h = estimatedTextHeight(textPx);
    const int left = text.at.x() - int(std::lround(anchorShareX(text.anchor) * w));
    const int top = text.at.y() - int(std::lround(anchorShareY(text.anchor) * h));
    return Rect(left, top, w, h);
}

namespace {
// One piece of a layer: what it looks like (a hash of its pen and points,
// or its text) and where it lies on screen.
struct Piece
{
    std::uint64_t look;
    Rect box;
};

std::uint64_t mix(std::uint64_t h, std::uint64_t v)
{
    // FNV-1a over the value's bytes: stable on every platform.
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
    }
    return h;
}

constexpr std::uint64_t seed = 14695981039346656037ull;

Rect grown(Rect r, int by)
{
    return Rect(Point(r.left() - by, r.top() - by), Point(r.right() + by, r.bottom() + by));
}

// A stroke is cut into runs of a few segments or pixels, so that a long
// curve's pieces lie close around it.
constexpr int segmentsPerPiece = 32, pieceSpan = 32;

std::vector<Piece> pieces(const Layer& layer)
{
    std::vector<Piece> out;
    const auto edge = [](const OperationPen& pen) {
        return std::max(1, pen.width) / 2 + 2; // half the pen and the smooth edge
    };
    const auto point = [](Point p) {
        return (std::uint64_t(std::uint32_t(p.x())) << 32) | std::uint32_t(p.y());
    };
    walkOperations(
        layer.ops,
        [&](const OperationPen& pen, const std::vector<Point>& points) {
            // Pieces of a few segments or pixels; each starts where the one
            // before ended.
            std::size_t first = 0;
            while (first + 1 < points.size()) {
                std::uint64_t look = mix(mix(mix(seed, pen.color), std::uint64_t(pen.width)), 6);
                look = mix(look, point(points[first]));
                int x0 = points[first].x(), x1 = x0, y0 = points[first].y(), y1 = y0;
                std::size_t last = first;
                while (last + 1 < points.size()) {
                    const Point p = points[++last];
                    look = mix(look, point(p));
                    x0 = std::min(x0, p.x());
                    x1 = std::max(x1, p.x());
                    y0 = std::min(y0, p.y());
                    y1 = std::max(y1, p.y());
                    if (int(last - first) == segmentsPerPiece || x1 - x0 >= pieceSpan ||
                        y1 - y0 >= pieceSpan)
                        break;
                }
                out.push_back({look, grown(Rect(Point(x0, y0), Point(x1, y1)), edge(pen))});
                first = last;
            }
        },
        [&](const OperationPen& pen, const CanvasOp& op) {
            std::uint64_t h = mix(mix(mix(mix(seed, std::uint64_t(op.kind)), pen.color), pen.brush),
                                  std::uint64_t(pen.width) << 8 | std::uint64_t(pen.solid));
            for (const int v : {op.a, op.b, op.c, op.d})
                h = mix(h, std::uint32_t(v));
            out.push_back(
                {h, grown(Rect(Point(op.a, op.b), Point(op.c - 1, op.d - 1)), edge(pen))});
        });
    const int halo = layer.textPx / 2 + 3; // the halo, and room for a wide glyph
    for (const CanvasText& t : layer.texts) {
        std::uint64_t h = mix(mix(mix(seed, 0x7E47), t.color), std::uint64_t(t.anchor));
        h = mix(h, std::uint64_t(layer.textPx));
        h = mix(h, (std::uint64_t(std::uint32_t(t.at.x())) << 32) | std::uint32_t(t.at.y()));
        for (const unsigned char c : t.text)
            h = mix(h, c);
        out.push_back({h, grown(estimatedTextBox(t, layer.textPx), halo)});
    }
    return out;
}
} // namespace

namespace {
// Marks the points of run[first..last] that a line from run[first] to
// run[last] would miss by more than the tolerance, recursively.
void keepFarPoints(const std::vector<Point>& run, std::size_t first, std::size_t last,
                   double tolerance, std::vector<char>& keep)
{
    // An explicit stack: a run may have thousands of points.
    std::vector<std::pair<std::size_t, std::size_t>> todo{{first, last}};
    while (!todo.empty()) {
        const auto [a, b] = todo.back();
        todo.pop_back();
        if (b <= a + 1)
            continue;
        const double ax = run[a].x(), ay = run[a].y();
        const double dx = run[b].x() - ax, dy = run[b].y() - ay;
        const double length = std::hypot(dx, dy);
        double farthest = -1;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double px = run[i].x() - ax, py = run[i].y() - ay;
            const double d = length > 0 ? std::abs(dx * py - dy * px) / length : std::hypot(px, py);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > tolerance) {
            keep[at] = 1;
            todo.push_back({a, at});
            todo.push_back({at, b});
        }
    }
}
} // namespace

Layer thinnedForPainting(const Layer& layer, double tolerance)
{
    Layer out;
    out.texts = layer.texts;
    out.textPx = layer.textPx;
    out.ops.reserve(layer.ops.size());
    std::vector<Point> run;
    std::vector<char> keep;
    auto flush = [&] {
        if (run.size() > 2) {
            keep.assign(run.size(), 0);
            keep.front() = keep.back() = 1;
            keepFarPoints(run, 0, run.size() - 1, tolerance, keep);
        } else {
            keep.assign(run.size(), 1);
        }
        for (std::size_t i = 0; i < run.size(); ++i)
            if (keep[i])
                out.ops.push_back(
                    {i == 0 ? CanvasOp::MoveTo : CanvasOp::LineTo, run[i].x(), run[i].y()});
        run.clear();
    };
    Point at; // where the last moveTo or lineTo ended
    for (const CanvasOp& op : layer.ops) {
        if (op.kind == CanvasOp::LineTo) {
            if (run.empty())
                run.push_back(at);
            at = Point(op.a, op.b);
            run.push_back(at);
            continue;
        }
        if (!run.empty())
            flush();
        if (op.kind == CanvasOp::MoveTo) {
            at = Point(op.a, op.b);
            run.push_back(at);
            continue;
        }
        out.ops.push_back(op);
    }
    if (!run.empty())
        flush();
    return out;
}

Region layerChange(const Layer& before, const Layer& after, Size drawing)
{
    // How often each look occurs in the layer before; the pieces after
    // that match one are there already.
    const std::vector<Piece> old = pieces(before), now = pieces(after);
    std::unordered_map<std::uint64_t, int> count;
    count.reserve(old.size());
    for (const Piece& p : old)
        ++count[p.look];
    ChangedRegion changed(drawing.width(), drawing.height());
    for (const Piece& p : now) {
        auto it = count.find(p.look);
        if (it != count.end() && it->second > 0)
            --it->second;
        else
            changed.add(p.box);
    }
    for (const Piece& p : old) {
        auto it = count.find(p.look);
        if (it != count.end() && it->second > 0) { // not matched by a piece after
            --it->second;
            changed.add(p.box);
        }
    }
    return changed.take();
}
