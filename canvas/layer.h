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
enum class TextAnchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Centre,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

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

// The panel's look, the same in every front-end.
inline constexpr Rgb panelBorder = 0xFF808080u;
inline constexpr double panelOpacity = 0.85;

struct Layer
{
    std::vector<CanvasOp> ops;
    std::vector<CanvasText> texts;
    int textPx = 0; // the texts' height in drawing pixels
    bool empty() const { return ops.empty() && texts.empty(); }
    bool operator==(const Layer&) const = default;
};

// A text's box as the layer lays texts out: a generous guess at its width in
// a proportional font (the core cannot measure text: 0.6 of the height a
// glyph) and 1.2 times the text height.
int estimatedTextWidth(const std::string& text, int textPx);
int estimatedTextHeight(int textPx);
Rect estimatedTextBox(const CanvasText& text, int textPx);

// The layer as a front-end paints it: the same, but every run of lines after
// a moveTo with more than two points thinned to the points that matter
// (Douglas-Peucker: no point left out lies farther than `tolerance` drawing
// pixels from the line kept across it). A curve with a point every pixel
// costs a smooth painter far more than the few points its shape needs, and
// looks the same: its points are whole pixels, half a pixel off the true
// curve already.
Layer thinnedForPainting(const Layer& layer, double tolerance = 0.5);

// Where the layer `after` differs from `before` on a drawing of that size:
// the tiles (as the drawing's changed region has them) under the pieces (a
// short run of a stroke, a shape, a text with its halo) that are in one and
// not in the other, each grown by its pen and a smooth edge. Pieces in both
// are left out, so that what does not move is not painted again.
Region layerChange(const Layer& before, const Layer& after, Size drawing);
