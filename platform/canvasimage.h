// Between the drawing's plain types and Qt's: points, rectangles, regions,
// and the canvas's picture as a QImage.
#pragma once

#include "canvas/canvas.h"
#include "canvas/layer.h"

#include <QFont>

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <vector>

inline QPoint toQPoint(Point p)
{
    return QPoint(p.x(), p.y());
}
inline Point toPoint(QPoint p)
{
    return Point(p.x(), p.y());
}
inline QRect toQRect(const Rect& r)
{
    return QRect(r.left(), r.top(), r.width(), r.height());
}
QRegion toQRegion(const Region& region);

// The canvas's picture without a copy, at the canvas's scale: valid until the
// canvas draws again. The canvas's pixels are Qt's RGB32.
QImage canvasView(Canvas& canvas);
// The canvas's picture as an image of its own.
QImage canvasImage(Canvas& canvas);

// Paints canvas operations as plain lines and shapes in the painter's
// coordinates: on white, or over a picture, each line shows its own colour.
void paintOperations(QPainter& p, const std::vector<CanvasOp>& ops);

// A layer's texts set in `font` at the layer's text height, each with a thin
// white halo so that it reads over the lines beneath.
QFont layerFont(const QFont& font, const Layer& layer);
// The box a text of the layer takes, in drawing coordinates.
QRectF textBox(const QFontMetricsF& metrics, const CanvasText& text);
// Paints a layer: its operations, then its texts.
void paintLayer(QPainter& p, const Layer& layer, const QFont& font);
