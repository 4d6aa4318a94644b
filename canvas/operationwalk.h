// Recorded canvas operations read as a smooth painter (the window's layer,
// the SVG picture, the layer's change) needs them: runs of lines and shapes,
// each with the pen and brush set before it. One reading for all of them.
#pragma once

#include "canvas/canvas.h"
#include "canvas/types.h"

#include <vector>

// The pen and brush the operations have set so far.
struct OperationPen
{
    Rgb color = 0xFF000000u;
    int width = 1;
    Rgb brush = 0xFFFFFFFFu;
    bool solid = true;
};

// Calls `run(pen, points)` for each run of lines after a moveTo (its points,
// the run's start first; at least two) and `shape(pen, op)` for each
// ellipse, rectangle and panel, in the order of the operations. A run ends
// at a moveTo, at a change of the pen's colour or width, and at a shape.
template <typename Run, typename Shape>
void walkOperations(const std::vector<CanvasOp>& ops, Run&& run, Shape&& shape)
{
    OperationPen pen;
    Point at;
    std::vector<Point> points;
    const auto flush = [&] {
        if (points.size() > 1)
            run(pen, points);
        points.clear();
    };
    for (const CanvasOp& op : ops) {
        switch (op.kind) {
        case CanvasOp::PenColor:
            if (Rgb(op.a) != pen.color)
                flush();
            pen.color = Rgb(op.a);
            break;
        case CanvasOp::PenWidth:
            if (op.a != pen.width)
                flush();
            pen.width = op.a;
            break;
        case CanvasOp::BrushColor:
            pen.brush = Rgb(op.a);
            break;
        case CanvasOp::BrushStyle:
            pen.solid = op.a == int(BrushStyle::Solid);
            break;
        case CanvasOp::MoveTo:
            flush();
            at = Point(op.a, op.b);
            break;
        case CanvasOp::LineTo:
            if (points.empty())
                points.push_back(at);
            at = Point(op.a, op.b);
            points.push_back(at);
            break;
        case CanvasOp::Ellipse:
        case CanvasOp::Rectangle:
        case CanvasOp::Panel:
            flush();
            shape(pen, op);
            break;
        case CanvasOp::PenMode:
            break;
        }
    }
    flush();
}
