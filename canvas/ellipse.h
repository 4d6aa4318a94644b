// The smooth ellipse, beside the line rasteriser: an ellipse with its fill
// and the pen's ring, in device pixels. In copy mode the fill and the ring
// are laid over the picture with their coverage of each pixel (smooth
// edges); in not-xor mode the pixels whose centres lie in the fill, then
// those in the ring, are toggled, so that drawing it twice restores every
// pixel. The ring is the band between the ellipses half a pen width inside
// and outside.
#pragma once

#include "canvas/types.h"

#include <cstdint>

struct EllipseShape
{
    double cx, cy; // the centre, in device pixels
    double rx, ry; // the radii
    double half;   // half the pen's width
};

struct EllipsePaint
{
    std::uint32_t pen, brush; // as pixels
    std::uint32_t xorMask;    // of the pen colour, as a pixel
    bool fill;                // a solid brush
    bool notXor;
};

// Draws the ellipse into the pixels (deviceWidth to a row) inside `clip`;
// returns the box of pixels it may have changed (empty when none).
Rect drawEllipse(std::uint32_t* bits, int deviceWidth, const Rect& clip, const EllipseShape& shape,
                 const EllipsePaint& paint);
