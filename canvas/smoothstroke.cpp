#include "canvas/smoothstroke.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Each pixel's share of the pen, 0..255, for the pixels of a box, row by
// row, with the runs of pixels given shares (a row and its columns; the
// runs of neighbouring pieces overlap). Kept zero between strokes: each
// pixel is cleared when it has been laid over.
struct Shares
{
    struct Run
    {
        int y, x0, x1; // box-relative
    };
    std::vector<std::uint8_t> share;
    std::vector<Run> runs;
    Rect box;

    void start(const Rect& b)
    {
        box = b;
        const std::size_t need = std::size_t(b.width()) * std::size_t(b.height());
        if (share.size() < need)
            share.resize(need, 0);
        runs.clear();
    }
    std::uint8_t* row(int y) { return share.data() + std::size_t(y) * std::size_t(box.width()); }
};

// The clip's columns row by row over a box: for each row the intervals of
// the rectangles that cross it.
struct ClipRows
{
    std::vector<int> first;                 // into `spans`, one a row and one more
    std::vector<std::pair<int, int>> spans; // box-relative columns, first and last

    void build(const std::vector<Rect>& clip, const Rect& box)
    {
        first.assign(std::size_t(box.height()) + 1, 0);
        for (const Rect& r0 : clip) {
            const Rect r = r0 & box;
            for (int y = r.top(); !r.isEmpty() && y <= r.bottom(); ++y)
                ++first[std::size_t(y - box.top()) + 1];
        }
        for (std::size_t i = 1; i < first.size(); ++i)
            first[i] += first[i - 1];
        spans.resize(std::size_t(first.back()));
        std::vector<int>& fill = next;
        fill.assign(first.begin(), first.end() - 1);
        for (const Rect& r0 : clip) {
            const Rect r = r0 & box;
            for (int y = r.top(); !r.isEmpty() && y <= r.bottom(); ++y)
                spans[std::size_t(fill[std::size_t(y - box.top())]++)] = {r.left() - box.left(),
                                                                          r.right() - box.left()};
        }
    }

private:
    std::vector<int> next;
};

struct Pen
{
    double half;  // half the pen's width
    double reach; // no share beyond this distance: half + 1/2
    double full2; // the whole pen within this squared distance
};

// The shares of one piece of the line (a to b, with its round ends), kept
// where larger than what the pixel has. Row by row, over the columns where
// the piece can reach: inside the band along its line, across its length
// (with the ends), and inside its box.
void sharePiece(Shares& s, StrokePoint a, StrokePoint b, const Pen& pen)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double len = std::sqrt(len2);
    const double r = pen.reach;
    const double inverseLen2 = len2 > 0 ? 1.0 / len2 : 0.0;
    const Rect& box = s.box;
    // Pixel i's centre is i + 0.5: the pixels whose centres lie in [lo, hi].
    const auto firstPixel = [](double v) { return int(std::ceil(v - 0.5)); };
    const auto lastPixel = [](double v) { return int(std::floor(v - 0.5)); };
    const int y0 = std::max(box.top(), firstPixel(std::min(a.y, b.y) - r));
    const int y1 = std::min(box.bottom(), lastPixel(std::max(a.y, b.y) + r));
    const double boxLo = std::min(a.x, b.x) - r, boxHi = std::max(a.x, b.x) + r;
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        const double py = cy - a.y;
        double xlo = boxLo, xhi = boxHi;
        if (dy != 0) { // the band along the line
            const double xc = a.x + dx * py / dy, hx = r * len / std::abs(dy);
            xlo = std::max(xlo, xc - hx);
            xhi = std::min(xhi, xc + hx);
        } else if (std::abs(py) > r) {
            continue;
        }
        if (dx != 0) { // across the length: projection in [-r, len + r]
            const double u0 = (-r * len - py * dy) / dx, u1 = ((len + r) * len - py * dy) / dx;
            xlo = std::max(xlo, a.x + std::min(u0, u1));
            xhi = std::min(xhi, a.x + std::max(u0, u1));
        }
        const int x0 = std::max(box.left(), firstPixel(xlo));
        const int x1 = std::min(box.right(), lastPixel(xhi));
        if (x0 > x1)
            continue;
        std::uint8_t* row = s.row(y - box.top()) + (x0 - box.left());
        const int n = x1 - x0 + 1;
        // Without branches, so that the compiler may do several at once.
        const double px0 = x0 + 0.5 - a.x;
        for (int k = 0; k < n; ++k) {
            const double px = px0 + k;
            const double t = std::clamp((px * dx + py * dy) * inverseLen2, 0.0, 1.0);
            const double ex = px - t * dx, ey = py - t * dy;
            const double cover = std::clamp(r - std::sqrt(ex * ex + ey * ey), 0.0, 1.0);
            const auto v = std::uint8_t(cover * 255.0 + 0.5);
            row[k] = std::max(row[k], v);
        }
        s.runs.push_back({y - box.top(), x0 - box.left(), x1 - box.left()});
    }
}

// `color` over `pixel` by `share`/255, each channel rounded; the pixel's
// alpha stays whole where it was.
std::uint32_t over(std::uint32_t pixel, std::uint32_t color, unsigned share)
{
    const unsigned keep = 255 - share;
    const auto mix = [&](std::uint32_t c, std::uint32_t p) {
        std::uint32_t v = c * share + p * keep + 0x00800080u;
        return ((v + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    const std::uint32_t rb = mix(color & 0x00FF00FFu, pixel & 0x00FF00FFu);
    const std::uint32_t ag = mix((color >> 8) & 0x00FF00FFu, (pixel >> 8) & 0x00FF00FFu);
    return rb | (ag << 8);
}

} // namespace

void strokeSmooth(const StrokeTarget& target, const std::vector<StrokePoint>& points,
                  double penWidth, Rgb color, const std::vector<Rect>& clip)
{
    if (points.size() < 2 || clip.empty())
        return;
    Pen pen;
    pen.half = std::max(0.5, penWidth / 2);
    pen.reach = pen.half + 0.5;
    pen.full2 = pen.half >= 0.5 ? (pen.half - 0.5) * (pen.half - 0.5) : 0.0;

    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const StrokePoint& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int cl = INT_MAX, ct = INT_MAX, cr = INT_MIN, cb = INT_MIN;
    for (const Rect& r : clip) {
        cl = std::min(cl, r.left());
        ct = std::min(ct, r.top());
        cr = std::max(cr, r.right());
        cb = std::max(cb, r.bottom());
    }
    const int grow = int(std::ceil(pen.reach)) + 1;
    const Rect reach(Point(int(std::floor(minX)) - grow, int(std::floor(minY)) - grow),
                     Point(int(std::ceil(maxX)) + grow, int(std::ceil(maxY)) + grow));
    const Rect box =
        reach & Rect(0, 0, target.width, target.height) & Rect(Point(cl, ct), Point(cr, cb));
    if (box.isEmpty())
        return;

    thread_local Shares shares;
    shares.start(box);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const StrokePoint a = points[i], b = points[i + 1];
        if (std::max(a.x, b.x) + grow < box.left() || std::min(a.x, b.x) - grow > box.right() + 1 ||
            std::max(a.y, b.y) + grow < box.top() || std::min(a.y, b.y) - grow > box.bottom() + 1)
            continue;
        sharePiece(shares, a, b, pen);
    }

    thread_local ClipRows clipRows;
    clipRows.build(clip, box);
    const std::uint32_t c = color | 0xFF000000u;
    for (const Shares::Run& run : shares.runs) {
        std::uint8_t* share = shares.row(run.y);
        std::uint32_t* px =
            target.bits + std::ptrdiff_t(run.y + box.top()) * target.stride + box.left();
        const auto spans = clipRows.spans.begin();
        for (int k = clipRows.first[std::size_t(run.y)]; k < clipRows.first[std::size_t(run.y) + 1];
             ++k) {
            const int x0 = std::max(run.x0, spans[k].first), x1 = std::min(run.x1, spans[k].second);
            for (int x = x0; x <= x1; ++x)
                if (const unsigned v = share[x])
                    px[x] = v == 255 ? c : over(px[x], c, v);
        }
        std::memset(share + run.x0, 0, std::size_t(run.x1 - run.x0 + 1));
    }
}
