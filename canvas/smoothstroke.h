// A smooth line through points with a round pen, laid over 32-bit pixels:
// each pixel takes the pen's colour by its share of the pen, from the
// distance of its centre to the nearest part of the line (full within half
// the pen's width, none half a pixel beyond it). A pixel is laid over once,
// however many pieces of the line reach it, so a run's joins are no darker
// than its middle. The same pixels whatever part of the picture is painted:
// a pixel's share depends only on where it lies.
#pragma once

#include "canvas/types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A point in device pixels; (0.5, 0.5) is the centre of the first pixel.
struct StrokePoint
{
    double x, y;
};

// Pixels 0xAARRGGBB, opaque or premultiplied, `stride` pixels to a row.
struct StrokeTarget
{
    std::uint32_t* bits;
    int width, height;
    std::ptrdiff_t stride;
};

// Lays the line through `points` (at least two), `penWidth` device pixels
// wide, in `color` (opaque), over the target's pixels inside the rectangles
// `clip` (device pixels; each pixel in at most one of them).
void strokeSmooth(const StrokeTarget& target, const std::vector<StrokePoint>& points,
                  double penWidth, Rgb color, const std::vector<Rect>& clip);
