// Between the drawing's plain types and Qt's: points, rectangles, regions,
// and the canvas's picture as a QImage.
#pragma once

#include "canvas/canvas.h"
#include "canvas/layer.h"
#include "canvas/operationwalk.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <cstdint>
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

// Whether a transform puts a drawing pixel on a whole number of device
// pixels, shifted by whole device pixels (a scale of 1, 2, ... and no half
// pixels): there the window's layer lines are laid straight into the pixels.
bool atWholeDevicePixels(const QTransform& t);

// Paints canvas operations as plain lines and shapes in the painter's
// coordinates: on white, or over a picture, each line shows its own colour.
// With a region, what lies wholly outside it is left out.
void paintOperations(QPainter& p, const std::vector<CanvasOp>& ops, const QRegion* only = nullptr);

// The operations read once for painting in many parts (the bands and strips
// of a large picture): each run of lines with its pen, points and box, each
// shape with its pen, in their order.
struct PreparedOperations
{
    struct Item
    {
        OperationPen pen;
        QRect box;             // the run's points with half its pen and a margin
        std::size_t first = 0; // its points: points[first, first + count)
        std::size_t count = 0; // 0: a shape
        CanvasOp shape{};
    };
    std::vector<Item> items;
    std::vector<Point> points;
    // The items that reach each band of 32 drawing rows, in their order
    // (band k: rows 32 k to 32 k + 31, from the top row `bandsTop`).
    static constexpr int bandRows = 32;
    int bandsTop = 0;
    std::vector<std::vector<std::uint32_t>> bands;
};
// byRows: also list the items under the bands of rows they reach (for
// painting a large picture in many parts; one part needs no such list).
PreparedOperations prepareOperations(const std::vector<CanvasOp>& ops, bool byRows = false);
void paintOperations(QPainter& p, const PreparedOperations& prepared,
                     const QRegion* only = nullptr);

// A layer's texts set in `font` at the layer's text height, each with a thin
// white halo so that it reads over the lines beneath.
QFont layerFont(const QFont& font, const Layer& layer);
// The box a text of the layer takes, in drawing coordinates.
QRectF textBox(const QFontMetricsF& metrics, const CanvasText& text);
// A layer text as it is set: right to left where it has right-to-left letters.
QString layerText(const std::string& text);
// A layer's texts drawn once each as an image with its halo, and placed on
// whole device pixels wherever the text is painted again: a text's outline
// costs far more to fill smoothly than its image to copy.
class LayerTextImages
{
public:
    void paint(QPainter& p, const QFont& f, const QFontMetricsF& metrics, const QRectF& box,
               const CanvasText& text, double halo);

private:
    QHash<QString, QImage> m_images;
};

// Paints a layer: its operations, then its texts (from images where given).
// With a region, what lies wholly outside it is left out.
void paintLayer(QPainter& p, const Layer& layer, const QFont& font, const QRegion* only = nullptr,
                LayerTextImages* images = nullptr);
// Its texts alone.
void paintLayerTexts(QPainter& p, const Layer& layer, const QFont& font,
                     const QRegion* only = nullptr, LayerTextImages* images = nullptr);
