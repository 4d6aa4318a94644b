#include "platform/canvasimage.h"

#include "canvas/operationwalk.h"
#include "canvas/smoothstroke.h"
#include "language/translate.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

QRegion toQRegion(const Region& region)
{
    // The rectangles come in rows of equal height, as QRegion keeps them.
    std::vector<QRect> rects;
    rects.reserve(region.size());
    for (const Rect& r : region)
        rects.push_back(toQRect(r));
    QRegion out;
    out.setRects(rects.data(), int(rects.size()));
    return out;
}

QImage canvasView(Canvas& canvas)
{
    QImage view(reinterpret_cast<const uchar*>(canvas.bits()), canvas.deviceWidth(),
                canvas.deviceHeight(), qsizetype(canvas.deviceWidth()) * 4, QImage::Format_RGB32);
    view.setDevicePixelRatio(canvas.scale());
    return view;
}

QImage canvasImage(Canvas& canvas)
{
    QImage copy = canvasView(canvas).copy();
    copy.setDevicePixelRatio(canvas.scale());
    return copy;
}

bool atWholeDevicePixels(const QTransform& t)
{
    const auto whole = [](double v) { return v == std::floor(v); };
    return t.type() <= QTransform::TxScale && t.m11() == t.m22() && t.m11() >= 1 &&
           whole(t.m11()) && whole(t.dx()) && whole(t.dy());
}

namespace {
// Where the painter paints into an image of 32-bit pixels, at a whole number
// of device pixels a drawing pixel and shifted by whole device pixels, the
// region being painted: lines are then laid straight into the pixels by the
// smooth stroke, several times faster than the painter's own stroke of a
// wide smooth line. The region's rectangles in device pixels, each pixel in
// one of them as in the region.
struct ImagePixels
{
    StrokeTarget target{};
    QTransform toDevice;
    std::vector<Rect> clip;
    bool usable = false;
};

ImagePixels imagePixels(QPainter& p, const QRegion* only)
{
    ImagePixels out;
    QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (!only || !device || device->devType() != QInternal::Image || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return out;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return out;
    const QTransform t = p.deviceTransform();
    // A drawing pixel's corner (its centre less half a pixel) on the device.
    const QTransform grid = QTransform::fromTranslate(-0.5, -0.5) * t;
    if (!atWholeDevicePixels(grid))
        return out;
    const QRect bounds = image->rect();
    for (const QRect& r : *only) {
        const QRect d = grid.mapRect(QRectF(r)).toRect() & bounds;
        if (!d.isEmpty())
            out.clip.emplace_back(d.x(), d.y(), d.width(), d.height());
    }
    out.target = StrokeTarget{reinterpret_cast<std::uint32_t*>(image->bits()), image->width(),
                              image->height(), image->bytesPerLine() / 4};
    out.toDevice = t;
    out.usable = true;
    return out;
}
} // namespace

PreparedOperations prepareOperations(const std::vector<CanvasOp>& ops, bool byRows)
{
    PreparedOperations out;
    walkOperations(
        ops,
        [&](const OperationPen& pen, const std::vector<Point>& points) {
            int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
            for (const Point& pt : points) {
                left = std::min(left, pt.x());
                right = std::max(right, pt.x());
                top = std::min(top, pt.y());
                bottom = std::max(bottom, pt.y());
            }
            const int grow = std::max(1, pen.width) / 2 + 2;
            out.items.push_back(
                {pen,
                 QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-grow, -grow, grow, grow),
                 out.points.size(), points.size(), CanvasOp{}});
            out.points.insert(out.points.end(), points.begin(), points.end());
        },
        [&](const OperationPen& pen, const CanvasOp& op) {
            const int grow = std::max(1, pen.width) / 2 + 2;
            const QRect box = QRectF(QPointF(op.a, op.b), QPointF(op.c, op.d))
                                  .normalized()
                                  .toAlignedRect()
                                  .adjusted(-grow, -grow, grow, grow);
            out.items.push_back({pen, box, 0, 0, op});
        });
    if (!byRows || out.items.empty())
        return out;
    int top = out.items[0].box.top(), bottom = out.items[0].box.bottom();
    for (const PreparedOperations::Item& item : out.items) {
        top = std::min(top, item.box.top());
        bottom = std::max(bottom, item.box.bottom());
    }
    constexpr int rows = PreparedOperations::bandRows;
    const auto band = [&](int y) { return (y - top) / rows; };
    // A layer far higher than any screen is walked whole instead.
    if (band(bottom) >= 4096)
        return out;
    out.bandsTop = top;
    out.bands.resize(std::size_t(band(bottom)) + 1);
    for (std::uint32_t i = 0; i < out.items.size(); ++i)
        for (int b = band(out.items[i].box.top()); b <= band(out.items[i].box.bottom()); ++b)
            out.bands[std::size_t(b)].push_back(i);
    return out;
}

void paintOperations(QPainter& p, const std::vector<CanvasOp>& ops, const QRegion* only)
{
    paintOperations(p, prepareOperations(ops), only);
}

void paintOperations(QPainter& p, const PreparedOperations& prepared, const QRegion* only)
{
    // A run of lines is stroked as polylines of a few points each: far fewer
    // calls than a line each, while a whole long curve as one polyline makes
    // one large polygon that costs more to fill than all its pieces (a curve
    // at step width 1 across a 4K screen: 3840 points). Pieces that lie
    // outside the region being painted are left out. Into an image's pixels
    // the runs go straight, by the smooth stroke.
    constexpr int piecePoints = 16;
    const auto setPen = [&p](const OperationPen& pen) {
        p.setPen(QPen(QColor::fromRgb(QRgb(pen.color)), std::max(1, pen.width), Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
    };
    const ImagePixels pixels = imagePixels(p, only);
    const QRect bound = only ? only->boundingRect() : QRect();
    std::vector<StrokePoint> devicePoints;
    QPolygon piece;
    // The items to look at: those of the bands the region reaches, in their
    // order, or all.
    std::vector<std::uint32_t> chosen;
    const std::vector<std::uint32_t>* order = nullptr;
    if (only && !prepared.bands.empty()) {
        constexpr int rows = PreparedOperations::bandRows;
        const int last = int(prepared.bands.size()) - 1;
        const int from = std::clamp((bound.top() - prepared.bandsTop) / rows, 0, last);
        const int to = std::clamp((bound.bottom() - prepared.bandsTop) / rows, 0, last);
        if (bound.bottom() < prepared.bandsTop)
            return;
        if (from == to) {
            order = &prepared.bands[std::size_t(from)];
        } else {
            for (int b = from; b <= to; ++b)
                chosen.insert(chosen.end(), prepared.bands[std::size_t(b)].begin(),
                              prepared.bands[std::size_t(b)].end());
            std::sort(chosen.begin(), chosen.end());
            chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
            order = &chosen;
        }
    }
    const std::size_t count = order ? order->size() : prepared.items.size();
    for (std::size_t k = 0; k < count; ++k) {
        const PreparedOperations::Item& item = prepared.items[order ? (*order)[k] : k];
        const OperationPen& pen = item.pen;
        if (item.count == 0) { // a shape
            const CanvasOp& op = item.shape;
            const QRectF r(QPointF(op.a, op.b), QPointF(op.c, op.d));
            const int grow = std::max(1, pen.width) / 2 + 2;
            if (only && !only->intersects(
                            r.normalized().toAlignedRect().adjusted(-grow, -grow, grow, grow)))
                continue;
            if (op.kind == CanvasOp::Panel) {
                QColor fill = Qt::white;
                fill.setAlphaF(float(panelOpacity));
                p.setPen(QPen(QColor::fromRgb(QRgb(panelBorder)), 1));
                p.setBrush(fill);
                p.drawRect(r.adjusted(0, 0, -1, -1));
                continue;
            }
            setPen(pen);
            p.setBrush(pen.solid ? QBrush(QColor::fromRgb(QRgb(pen.brush))) : QBrush(Qt::NoBrush));
            if (op.kind == CanvasOp::Ellipse)
                p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
            else
                p.drawRect(r);
            continue;
        }
        if (only && !bound.intersects(item.box))
            continue;
        const Point* points = prepared.points.data() + item.first;
        if (pixels.usable) {
            const QTransform& t = pixels.toDevice; // a scale and a shift
            devicePoints.clear();
            for (std::size_t i = 0; i < item.count; ++i)
                devicePoints.push_back(
                    {points[i].x() * t.m11() + t.dx(), points[i].y() * t.m22() + t.dy()});
            strokeSmooth(pixels.target, devicePoints,
                         std::max(1, pen.width) * pixels.toDevice.m11(), pen.color, pixels.clip);
            continue;
        }
        const int grow = std::max(1, pen.width) / 2 + 2;
        bool penSet = false;
        // Each piece starts where the one before ended.
        for (std::size_t first = 0; first + 1 < item.count; first += piecePoints - 1) {
            const std::size_t end = std::min(item.count, first + piecePoints);
            piece.clear();
            for (std::size_t i = first; i < end; ++i)
                piece << toQPoint(points[i]);
            if (only && !only->intersects(piece.boundingRect().adjusted(-grow, -grow, grow, grow)))
                continue;
            if (!penSet)
                setPen(pen);
            penSet = true;
            p.drawPolyline(piece);
        }
    }
}

QFont layerFont(const QFont& font, const Layer& layer)
{
    QFont f = font;
    f.setPixelSize(std::max(1, layer.textPx));
    return f;
}

QString layerText(const std::string& text)
{
    // Right to left, where it has such letters: a right-to-left mark first.
    const QString s = QString::fromStdString(text);
    return language::writtenRightToLeft(text) ? QChar(0x200F) + s : s;
}

QRectF textBox(const QFontMetricsF& metrics, const CanvasText& text)
{
    const QString s = layerText(text.text);
    const QSizeF size(metrics.horizontalAdvance(s), metrics.height());
    const QPointF topLeft(text.at.x() - anchorShareX(text.anchor) * size.width(),
                          text.at.y() - anchorShareY(text.anchor) * size.height());
    return QRectF(topLeft, size);
}

namespace {
double haloWidth(const Layer& layer)
{
    return std::max(2.0, layer.textPx / 6.0);
}

// A text's outline with its halo stroked white, then filled in its colour.
void paintText(QPainter& p, const QFont& f, const QFontMetricsF& metrics, QPointF topLeft,
               const CanvasText& t, double halo)
{
    QPainterPath path;
    path.addText(topLeft.x(), topLeft.y() + metrics.ascent(), f, layerText(t.text));
    p.strokePath(path, QPen(Qt::white, halo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, QColor::fromRgb(QRgb(t.color)));
}
} // namespace

void paintLayer(QPainter& p, const Layer& layer, const QFont& font, const QRegion* only,
                LayerTextImages* images)
{
    paintOperations(p, layer.ops, only);
    paintLayerTexts(p, layer, font, only, images);
}

void paintLayerTexts(QPainter& p, const Layer& layer, const QFont& font, const QRegion* only,
                     LayerTextImages* images)
{
    if (layer.texts.empty())
        return;
    const QFont f = layerFont(font, layer);
    const QFontMetricsF metrics(f);
    const double halo = haloWidth(layer);
    for (const CanvasText& t : layer.texts) {
        const QRectF box = textBox(metrics, t);
        const int grow = int(halo) + 2;
        if (only && !only->intersects(box.toAlignedRect().adjusted(-grow, -grow, grow, grow)))
            continue;
        if (images)
            images->paint(p, f, metrics, box, t, halo);
        else
            paintText(p, f, metrics, box.topLeft(), t, halo);
    }
}

void LayerTextImages::paint(QPainter& p, const QFont& f, const QFontMetricsF& metrics,
                            const QRectF& box, const CanvasText& t, double halo)
{
    // Placed on whole device pixels, so that the image lands on the pixels it
    // was drawn for; the same place every time the text is painted.
    const double ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int margin = int(std::ceil(halo)) + 2;
    const QPointF corner = p.transform().map(box.topLeft() - QPointF(margin, margin));
    const QPoint device(int(std::floor(corner.x() * ratio)), int(std::floor(corner.y() * ratio)));
    const QPointF offset = corner * ratio - QPointF(device); // 0 to 1 device pixel
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(QString::fromStdString(t.text))
                            .arg(t.color)
                            .arg(f.pixelSize())
                            .arg(ratio)
                            .arg(int(offset.x() * 4))
                            .arg(int(offset.y() * 4));
    auto it = m_images.constFind(key);
    if (it == m_images.constEnd()) {
        if (m_images.size() > 512)
            m_images.clear(); // texts come and go with the period marks: keep it bounded
        const QSize size(int(std::ceil((box.width() + 2 * margin) * ratio)) + 2,
                         int(std::ceil((box.height() + 2 * margin) * ratio)) + 2);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(ratio);
        QPainter ip(&image);
        ip.setRenderHint(QPainter::Antialiasing);
        const QPointF quarter(int(offset.x() * 4) / 4.0 / ratio, int(offset.y() * 4) / 4.0 / ratio);
        paintText(ip, f, metrics, QPointF(margin, margin) + quarter, t, halo);
        ip.end();
        it = m_images.insert(key, image);
    }
    p.save();
    p.resetTransform();
    p.drawImage(QPointF(device) / ratio, *it);
    p.restore();
}
