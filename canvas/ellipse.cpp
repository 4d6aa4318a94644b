// The smooth ellipse: filled and ringed by the coverage of each pixel in
// copy mode, toggled pixel by pixel in not-xor mode.
#include "canvas/ellipse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// How much of a pixel a shape covers, from 8 x 8 samples: 0 to 64.
constexpr int samplesPerSide = 8;

// A channel of `to` laid over `from` with coverage 0 to 255, rounded.
std::uint32_t blend(std::uint32_t from, std::uint32_t to, int coverage)
{
    std::uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const int a = int((from >> shift) & 0xFF), b = int((to >> shift) & 0xFF);
        out |= std::uint32_t((b * coverage + a * (255 - coverage) + 127) / 255) << shift;
    }
    return out;
}
} // namespace

Rect drawEllipse(std::uint32_t* bits, int deviceWidth, const Rect& clip, const EllipseShape& shape,
                 const EllipsePaint& paint)
{
    const double cx = shape.cx, cy = shape.cy, rx = shape.rx, ry = shape.ry, half = shape.half;
    const Rect box =
        Rect(Point(int(std::floor(cx - rx - half)) - 1, int(std::floor(cy - ry - half)) - 1),
             Point(int(std::ceil(cx + rx + half)) + 1, int(std::ceil(cy + ry + half)) + 1))
            .intersected(clip);
    if (box.isEmpty())
        return box;
    // Inside the ellipse of radii a, b about the centre (a or b 0: a line, nothing inside).
    auto inside = [&](double dx, double dy, double a, double b) {
        if (a <= 0 || b <= 0)
            return false;
        const double u = dx / a, v = dy / b;
        return u * u + v * v <= 1.0;
    };
    const bool fill = paint.fill;
    auto inFill = [&](double dx, double dy) { return fill && inside(dx, dy, rx, ry); };
    auto inRing = [&](double dx, double dy) {
        return inside(dx, dy, rx + half, ry + half) && !inside(dx, dy, rx - half, ry - half);
    };
    const std::uint32_t penPixel = paint.pen, brushPixel = paint.brush;
    const std::uint32_t brushMask =
        ~brushPixel & 0x00FFFFFFu; // the colour bits, in either byte order
    const bool notXor = paint.notXor;
    // Half the width of a row's part that lies in the ellipse of radii a, b
    // over the whole height of the row (0 when none does).
    auto halfChord = [](double a, double b, double dy) {
        const double v = (std::abs(dy) + 0.5) / b;
        return a <= 0 || b <= 0 || v >= 1.0 ? 0.0 : a * std::sqrt(1.0 - v * v);
    };
    const double outerA = rx + half + 1, outerB = ry + half + 1;
    for (int py = box.top(); py <= box.bottom(); ++py) {
        std::uint32_t* row = bits + std::size_t(py) * std::size_t(deviceWidth);
        const double dy = py + 0.5 - cy;
        // Pixels well inside the ring's inner edge are filled, or left, whole;
        // pixels outside the ring's outer edge are not touched.
        const double inner = halfChord(rx - half - 1, ry - half - 1, dy);
        const double vOut = std::max(0.0, std::abs(dy) - 0.5) / outerB;
        const double outer = vOut >= 1.0 ? -1.0 : outerA * std::sqrt(1.0 - vOut * vOut);
        const int first = std::max(box.left(), int(std::floor(cx - outer)) - 1);
        const int last = std::min(box.right(), int(std::ceil(cx + outer)) + 1);
        for (int px = first; px <= last; ++px) {
            if (std::abs(px + 0.5 - cx) + 0.5 < inner) {
                if (fill)
                    row[px] = notXor ? row[px] ^ brushMask : brushPixel;
                continue;
            }
            const double dx = px + 0.5 - cx;
            if (notXor) {
                if (inFill(dx, dy))
                    row[px] ^= brushMask;
                if (inRing(dx, dy))
                    row[px] ^= paint.xorMask;
                continue;
            }
            // The corners of the pixel decide whether it needs samples.
            int fillCorners = 0, ringCorners = 0;
            for (double ey : {-0.5, 0.5})
                for (double ex : {-0.5, 0.5}) {
                    fillCorners += inFill(dx + ex, dy + ey);
                    ringCorners += inRing(dx + ex, dy + ey);
                }
            int fillCover = fillCorners == 4 ? 64 : 0, ringCover = ringCorners == 4 ? 64 : 0;
            const bool edge = (fillCorners % 4) != 0 || (ringCorners % 4) != 0 ||
                              (half < 1.0 && ringCorners == 0) ||
                              (fill && fillCorners == 0 && rx < 1.0);
            if (edge) {
                fillCover = ringCover = 0;
                for (int j = 0; j < samplesPerSide; ++j)
                    for (int i = 0; i < samplesPerSide; ++i) {
                        const double sx = dx - 0.5 + (i + 0.5) / samplesPerSide;
                        const double sy = dy - 0.5 + (j + 0.5) / samplesPerSide;
                        fillCover += inFill(sx, sy);
                        ringCover += inRing(sx, sy);
                    }
            }
            if (fillCover == 0 && ringCover == 0)
                continue;
            std::uint32_t p = row[px];
            if (fillCover)
                p = blend(p, brushPixel, (fillCover * 255 + 32) / 64);
            if (ringCover)
                p = blend(p, penPixel, (ringCover * 255 + 32) / 64);
            row[px] = p;
        }
    }
    return box;
}
