// What a front-end paints over the drawing: lines and shapes as recorded
// canvas operations, and short texts placed by an anchor point, each in its
// own colour. Painted over the drawing, never mixed with it, and made whole
// for every picture.
#pragma once

#include "canvas/canvas.h"
#include "canvas/types.h"

#include <string>
#include <vector>

// Which point of a text's box lies at the text's anchor point.
enum class TextAnchor { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// Horizontal and vertical share of the box left of and above the anchor:
// 0, 1/2 or 1.
inline double anchorShareX(TextAnchor a)
{
    const int column = int(a) % 3;
    return column / 2.0;
}
inline double anchorShareY(TextAnchor a)
{
    const int row = int(a) / 3;
    return row / 2.0;
}

struct CanvasText
{
    Point at;
    std::string text; // UTF-8
    Rgb color;
    TextAnchor anchor;
    bool operator==(const CanvasText&) const = default;
};

struct Layer
{
    std::vector<CanvasOp> ops;
    std::vector<CanvasText> texts;
    int textPx = 0; // the texts' height in drawing pixels
    bool empty() const { return ops.empty() && texts.empty(); }
    bool operator==(const Layer&) const = default;
};
