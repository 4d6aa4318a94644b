// Line rasterisation: a line of width w is the set of pixels reached by a
// w-pixel run across the major axis at every step of the line, with the steps
// chosen by exact integer arithmetic (round half up along the line). The end
// points are ordered canonically, so a line and its reverse cover the same
// pixels, and a line is clipped to the image before it is stepped, so that
// far-away end points cost nothing.
#include "canvas.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

__extension__ typedef __int128 Wide;

std::int64_t floorDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return static_cast<std::int64_t>(q);
}

// Pen widths 0 and 1 are the same one-pixel pen; no width is wider than any
// image could need, which keeps the cost of a line bounded.
int effectiveWidth(int width, int limit) { return std::clamp(width, 1, std::max(1, limit)); }

} // namespace

Canvas::Canvas(int width, int height)
    : m_image(std::max(1, width), std::max(1, height), QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
    m_bits = reinterpret_cast<QRgb*>(m_image.bits());
    setPenColor(m_penColor);
}

void Canvas::record(CanvasOp::Kind kind, int a, int b, int c, int d)
{
    if (m_recorder)
        m_recorder->push_back({kind, a, b, c, d});
}

void Canvas::newStroke()
{
    if (++m_stroke == 0) {
        std::fill(m_stamp.begin(), m_stamp.end(), 0u);
        m_stroke = 1;
    }
}

void Canvas::setPenColor(QRgb color)
{
    record(CanvasOp::PenColor, int(color & 0xFFFFFF));
    m_penColor = color | 0xFF000000u;
    m_xorMask = ~color & 0x00FFFFFFu;
    m_copyPixel = m_penColor;
    newStroke();
}

void Canvas::setPenWidth(int width)
{
    record(CanvasOp::PenWidth, width);
    m_penWidth = width;
    newStroke();
}

void Canvas::setPenMode(PenMode mode)
{
    record(CanvasOp::PenMode, int(mode));
    m_penMode = mode;
    newStroke();
}

void Canvas::setBrushColor(QRgb color)
{
    record(CanvasOp::BrushColor, int(color & 0xFFFFFF));
    m_brushColor = color | 0xFF000000u;
}

void Canvas::setBrushStyle(BrushStyle style)
{
    record(CanvasOp::BrushStyle, int(style));
    m_brushStyle = style;
}

void Canvas::moveTo(int x, int y)
{
    record(CanvasOp::MoveTo, x, y);
    m_pos = QPoint(x, y);
    newStroke();
}

void Canvas::lineTo(int x, int y)
{
    record(CanvasOp::LineTo, x, y);
    detach();
    if (m_penMode == PenMode::NotXor && m_stamp.empty())
        m_stamp.assign(std::size_t(width()) * std::size_t(height()), 0u);
    segment(m_pos, QPoint(x, y));
    m_pos = QPoint(x, y);
}

// A copy of the image handed out earlier must not change with the canvas.
void Canvas::detach()
{
    m_bits = reinterpret_cast<QRgb*>(m_image.bits());
}

void Canvas::markDirty(int x0, int y0, int x1, int y1)
{
    if (m_dirtyX1 < m_dirtyX0) {
        m_dirtyX0 = x0, m_dirtyY0 = y0, m_dirtyX1 = x1, m_dirtyY1 = y1;
        if (m_onChange)
            m_onChange();
        return;
    }
    m_dirtyX0 = std::min(m_dirtyX0, x0);
    m_dirtyY0 = std::min(m_dirtyY0, y0);
    m_dirtyX1 = std::max(m_dirtyX1, x1);
    m_dirtyY1 = std::max(m_dirtyY1, y1);
}

QRect Canvas::takeDirty()
{
    QRect r;
    if (m_dirtyX1 >= m_dirtyX0)
        r = QRect(QPoint(m_dirtyX0, m_dirtyY0), QPoint(m_dirtyX1, m_dirtyY1));
    m_dirtyX1 = m_dirtyX0 - 1;
    return r;
}

inline void Canvas::plot(int index)
{
    if (m_penMode == PenMode::NotXor) {
        if (m_stamp[std::size_t(index)] != m_stroke) {
            m_stamp[std::size_t(index)] = m_stroke;
            m_bits[index] ^= m_xorMask;
        }
    } else {
        m_bits[index] = m_copyPixel;
    }
}

void Canvas::hSpan(int y, int x0, int x1)
{
    if (y < 0 || y >= height())
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width() - 1);
    const int row = y * width();
    for (int x = x0; x <= x1; ++x)
        plot(row + x);
}

void Canvas::vSpan(int x, int y0, int y1)
{
    if (x < 0 || x >= width())
        return;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height() - 1);
    for (int y = y0; y <= y1; ++y)
        plot(y * width() + x);
}

void Canvas::segment(QPoint from, QPoint to)
{
    const int w = effectiveWidth(m_penWidth, std::max(width(), height()) * 2);
    const int before = (w - 1) / 2; // pixels of the run before the line's own pixel
    std::int64_t x0 = from.x(), y0 = from.y(), x1 = to.x(), y1 = to.y();
    const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    // Step along the major axis; "u" is the major, "v" the minor coordinate.
    std::int64_t u0 = xMajor ? x0 : y0, v0 = xMajor ? y0 : x0;
    std::int64_t u1 = xMajor ? x1 : y1, v1 = xMajor ? y1 : x1;
    if (u1 < u0 || (u1 == u0 && v1 < v0)) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    const std::int64_t du = u1 - u0, dv = v1 - v0;
    const std::int64_t uLimit = xMajor ? width() : height();
    const std::int64_t vLimit = xMajor ? height() : width();
    const std::int64_t us = std::max<std::int64_t>(u0, 0);
    const std::int64_t ue = std::min<std::int64_t>(u1, uLimit - 1);
    if (us > ue)
        return;

    // v(u) = v0 + floor((2 (u - u0) dv + du) / (2 du)), kept as quotient q and remainder r.
    const Wide den = 2 * Wide(std::max<std::int64_t>(du, 1));
    const Wide num = du == 0 ? Wide(0) : 2 * Wide(us - u0) * dv + du;
    std::int64_t q = floorDiv(num, den);
    Wide r = num - Wide(q) * den;
    const std::int64_t stepQ = floorDiv(2 * Wide(dv), den);
    const Wide stepR = 2 * Wide(dv) - Wide(stepQ) * den;

    const std::int64_t vFirst = v0 + q;
    const std::int64_t vLast = v0 + floorDiv(du == 0 ? Wide(0) : 2 * Wide(ue - u0) * dv + du, den);
    const std::int64_t vMin = std::min(vFirst, vLast) - before;
    const std::int64_t vMax = std::max(vFirst, vLast) - before + w - 1;
    if (vMax < 0 || vMin >= vLimit)
        return;
    if (xMajor)
        markDirty(int(us), int(std::max<std::int64_t>(vMin, 0)), int(ue),
                  int(std::min(vMax, vLimit - 1)));
    else
        markDirty(int(std::max<std::int64_t>(vMin, 0)), int(us), int(std::min(vMax, vLimit - 1)),
                  int(ue));

    for (std::int64_t u = us; u <= ue; ++u) {
        const std::int64_t v = v0 + q;
        const std::int64_t lo = v - before, hi = lo + w - 1;
        if (hi >= 0 && lo < vLimit) {
            if (xMajor)
                vSpan(int(u), int(std::max<std::int64_t>(lo, 0)), int(std::min(hi, vLimit - 1)));
            else
                hSpan(int(u), int(std::max<std::int64_t>(lo, 0)), int(std::min(hi, vLimit - 1)));
        }
        q += stepQ;
        r += stepR;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
}

void Canvas::ellipse(int x1, int y1, int x2, int y2)
{
    record(CanvasOp::Ellipse, x1, y1, x2, y2);
    newStroke();
    QPainter p(&m_image);
    // Copy mode draws a smooth outline; not-xor must toggle each pixel exactly once.
    p.setRenderHint(QPainter::Antialiasing, m_penMode == PenMode::Copy);
    if (m_penMode == PenMode::NotXor)
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(QPen(QColor::fromRgb(m_penColor), effectiveWidth(m_penWidth, 4096)));
    if (m_brushStyle == BrushStyle::Solid)
        p.setBrush(QColor::fromRgb(m_brushColor));
    else
        p.setBrush(Qt::NoBrush);
    // Centred on pixel centres, so that the circle's centre is the pixel (x1 + x2) / 2.
    p.drawEllipse(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1, y2 - y1));
    p.end();
    m_bits = reinterpret_cast<QRgb*>(m_image.bits());
    const int grow = m_penWidth + 2;
    const QRect r = QRect(QPoint(x1 - grow, y1 - grow), QPoint(x2 + grow, y2 + grow))
                        .intersected(m_image.rect());
    if (!r.isEmpty())
        markDirty(r.left(), r.top(), r.right(), r.bottom());
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    record(CanvasOp::Rectangle, x1, y1, x2, y2);
    detach();
    const QPoint pos = m_pos;
    if (m_brushStyle == BrushStyle::Solid && x2 > x1 && y2 > y1) {
        const QRect r = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).intersected(m_image.rect());
        if (!r.isEmpty()) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::fill(m_bits + y * width() + r.left(), m_bits + y * width() + r.right() + 1,
                          m_brushColor);
            markDirty(r.left(), r.top(), r.right(), r.bottom());
        }
    }
    // The outline is one stroke, so its corners are not toggled twice.
    newStroke();
    if (m_penMode == PenMode::NotXor && m_stamp.empty())
        m_stamp.assign(std::size_t(width()) * std::size_t(height()), 0u);
    const QPoint corners[] = {{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}, {x1, y1}};
    for (int i = 0; i < 4; ++i)
        segment(corners[i], corners[i + 1]);
    newStroke();
    m_pos = pos;
}
