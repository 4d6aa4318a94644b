#include "platform/canvasimage.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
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

void paintOperations(QPainter& p, const std::vector<CanvasOp>& ops)
{
    QColor pen = Qt::black, brush = Qt::white;
    int width = 1;
    bool solid = true;
    QPoint at;
    // The lines after a moveTo with one pen make one polyline, stroked once:
    // one smooth path with round joins, and far fewer calls than a line each.
    QPolygon run;
    auto setPen = [&] {
        p.setPen(QPen(pen, std::max(1, width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
    auto flush = [&] {
        if (run.size() > 1) {
            setPen();
            p.drawPolyline(run);
        }
        run.clear();
    };
    for (const CanvasOp& op : ops) {
        switch (op.kind) {
        case CanvasOp::PenColor:
            flush();
            pen = QColor::fromRgb(QRgb(op.a));
            break;
        case CanvasOp::PenWidth:
            flush();
            width = op.a;
            break;
        case CanvasOp::BrushColor:
            brush = QColor::fromRgb(QRgb(op.a));
            break;
        case CanvasOp::BrushStyle:
            solid = op.a == int(BrushStyle::Solid);
            break;
        case CanvasOp::MoveTo:
            flush();
            at = QPoint(op.a, op.b);
            break;
        case CanvasOp::LineTo:
            if (run.isEmpty())
                run << at;
            at = QPoint(op.a, op.b);
            run << at;
            break;
        case CanvasOp::Ellipse:
        case CanvasOp::Rectangle: {
            flush();
            setPen();
            p.setBrush(solid ? QBrush(brush) : QBrush(Qt::NoBrush));
            const QRectF r(QPointF(op.a, op.b), QPointF(op.c, op.d));
            if (op.kind == CanvasOp::Ellipse)
                p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
            else
                p.drawRect(r);
            break;
        }
        case CanvasOp::Panel: {
            flush();
            QColor fill = Qt::white;
            fill.setAlphaF(float(panelOpacity));
            p.setPen(QPen(QColor::fromRgb(QRgb(panelBorder)), 1));
            p.setBrush(fill);
            p.drawRect(QRectF(QPointF(op.a, op.b), QPointF(op.c - 1, op.d - 1)));
            break;
        }
        case CanvasOp::PenMode:
            break;
        }
    }
    flush();
}

QFont layerFont(const QFont& font, const Layer& layer)
{
    QFont f = font;
    f.setPixelSize(std::max(1, layer.textPx));
    return f;
}

QRectF textBox(const QFontMetricsF& metrics, const CanvasText& text)
{
    const QString s = QString::fromStdString(text.text);
    const QSizeF size(metrics.horizontalAdvance(s), metrics.height());
    const QPointF topLeft(text.at.x() - anchorShareX(text.anchor) * size.width(),
                          text.at.y() - anchorShareY(text.anchor) * size.height());
    return QRectF(topLeft, size);
}

void paintLayer(QPainter& p, const Layer& layer, const QFont& font)
{
    paintOperations(p, layer.ops);
    if (layer.texts.empty())
        return;
    const QFont f = layerFont(font, layer);
    const QFontMetricsF metrics(f);
    const double halo = std::max(2.0, layer.textPx / 6.0);
    for (const CanvasText& t : layer.texts) {
        const QRectF box = textBox(metrics, t);
        QPainterPath path;
        path.addText(box.left(), box.top() + metrics.ascent(), f, QString::fromStdString(t.text));
        p.strokePath(path, QPen(Qt::white, halo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(path, QColor::fromRgb(QRgb(t.color)));
    }
}

