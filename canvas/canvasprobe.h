// What tests and benchmarks look at inside a canvas, kept out of its public
// interface: how many pixels it has changed, and letting go of the strokes it
// keeps, so that a benchmark can time strokes never drawn before.
#pragma once

#include "canvas/canvas.h"

#include <cstdint>

struct CanvasProbe
{
    // How many pixels the canvas has changed since it was made.
    static std::uint64_t toggledPixels(Canvas& canvas)
    {
        canvas.showPending();
        return canvas.m_toggled;
    }
    // Lets go of the strokes kept for toggling them again, and their memory.
    static void forgetKeptStrokes(Canvas& canvas)
    {
        canvas.endStroke();
        canvas.m_kept.clear();
    }
};
