#include "platform/controls.h"

#include "platform/canvasimage.h"
#include "platform/colorvalue.h"

#include <QContextMenuEvent>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPointingDevice>
#include <QResizeEvent>
#include <QThread>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <pthread.h>
#include <qdrawutil.h>
#include <thread>
#include <vector>

ImageView::ImageView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ImageView::~ImageView() = default;

Canvas& ImageView::canvas()
{
    if (!m_canvas) {
        const double scale = m_canvasScale > 0 ? m_canvasScale : devicePixelRatioF();
        m_canvas = std::make_unique<Canvas>(width(), height(), scale);
        m_canvas->setChangeListener([this] { scheduleUpdate(); });
        update();
    }
    return *m_canvas;
}

void ImageView::scheduleUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_updatePending = false;
            if (m_canvas)
                update(toQRegion(m_canvas->takeDirty()));
        },
        Qt::QueuedConnection);
}

void ImageView::repaintNow()
{
    if (m_canvas)
        repaint(toQRegion(m_canvas->takeDirty()));
}

// Copies the rows of the canvas that the region covers straight into the
// window's backing store when it is an image of the same format: drawing the
// image with QPainter would hand large copies to Qt's thread pool, whose
// waking and waiting costs more than the copy itself.
static bool copyRows(QPainter& p, const QImage& source, const QRegion& region)
{
    QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* target = static_cast<QImage*>(device);
    const QTransform t = p.deviceTransform();
    // The canvas's pixels are opaque, so its RGB32 rows are also valid
    // premultiplied ARGB32 rows, the format of the X11 backing store.
    const bool sameBytes = target->format() == QImage::Format_RGB32 ||
                           target->format() == QImage::Format_ARGB32_Premultiplied ||
                           target->format() == QImage::Format_ARGB32;
    if (source.format() != QImage::Format_RGB32 || !sameBytes || t.type() > QTransform::TxScale ||
        t.m11() != t.m22())
        return false;
    const QRect bounds = source.rect();
    const QPoint offset(qRound(t.dx()), qRound(t.dy()));
    if (std::abs(t.m11() - source.devicePixelRatio()) > 1e-9)
        return false;                  // the canvas is not at the screen's resolution
    uchar* const to0 = target->bits(); // detaches once, not per row
    const uchar* const from0 = source.constBits();
    const qsizetype toStride = target->bytesPerLine(), fromStride = source.bytesPerLine();
    for (const QRect& logical : region) {
        const QRect r = t.mapRect(QRectF(logical)).toAlignedRect().translated(-offset) & bounds;
        const QRect to = r.translated(offset) & target->rect();
        if (to.isEmpty())
            continue;
        const QRect from = to.translated(-offset);
        const qsizetype bytes = qsizetype(from.width()) * 4;
        uchar* dst = to0 + to.top() * toStride + to.left() * 4;
        const uchar* src = from0 + from.top() * fromStride + from.left() * 4;
        for (int y = 0; y < from.height(); ++y, dst += toStride, src += fromStride)
            std::memcpy(dst, src, bytes);
    }
    return true;
}

// A large region (a running animation on a big screen with wide curves) is
// painted in horizontal bands of the backing store, one a thread: the
// canvas's rows and the layer's smooth shapes, whose filling costs most of
// such a picture. Each band's painter has the window's transform and clip and
// writes only its own rows, so the picture is the same as one painter's.
// False where the window is not painted into an image or the region is small.
static bool paintInBands(QPainter& p, const QImage& source, const QRegion& region,
                         const std::vector<CanvasOp>& ops)
{
    constexpr qint64 bandArea = 400 * 1000; // device pixels worth a thread of their own
    constexpr int maxBands = 4;
    QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* target = static_cast<QImage*>(device);
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale)
        return false;
    const QRect rows = t.mapRect(QRectF(region.boundingRect())).toAlignedRect() & target->rect();
    const int bands = int(std::min<qint64>(
        {qint64(rows.width()) * rows.height() / bandArea, maxBands, QThread::idealThreadCount()}));
    if (bands < 2)
        return false;
    uchar* const bits = target->bits();                               // detaches once, here
    const PreparedOperations prepared = prepareOperations(ops, true); // read once for every part
    const qsizetype stride = target->bytesPerLine();
    // Where a drawing pixel is a whole number of device pixels, a band goes
    // in strips: each strip's rows are copied and the layer laid over them
    // while they are still in the processor's cache.
    const int strip = atWholeDevicePixels(t) ? 32 : 0; // drawing rows
    const auto paintBand = [&](int i) {
        const int top = rows.top() + rows.height() * i / bands;
        const int bottom = rows.top() + rows.height() * (i + 1) / bands;
        QImage band(bits + top * stride, target->width(), bottom - top, stride, target->format());
        QPainter bp(&band);
        const QTransform bt = t * QTransform::fromTranslate(0, -top);
        bp.setTransform(bt);
        const QRect inDrawing = bt.inverted().mapRect(QRectF(band.rect())).toAlignedRect();
        const auto paintPart = [&](const QRegion& part) {
            if (!copyRows(bp, source, part)) {
                bp.setClipRegion(part);
                bp.drawImage(QPointF(0, 0), source);
            }
            if (ops.empty())
                return;
            bp.setClipRegion(part);
            bp.setRenderHint(QPainter::Antialiasing);
            bp.save();
            bp.translate(0.5, 0.5); // a point of the drawing is the centre of its pixel
            paintOperations(bp, prepared, &part);
            bp.restore();
        };
        if (!strip) {
            paintPart(region & inDrawing.adjusted(-1, -1, 1, 1));
            return;
        }
        for (int y = inDrawing.top(); y <= inDrawing.bottom(); y += strip) {
            const QRegion part = region & QRect(inDrawing.left(), y, inDrawing.width(),
                                                std::min(strip, inDrawing.bottom() + 1 - y));
            if (!part.isEmpty())
                paintPart(part);
        }
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < bands; ++i)
        helpers.emplace_back([&paintBand, i] {
            pthread_setname_np(pthread_self(), "band"); // as profilers show it
            paintBand(i);
        });
    paintBand(0);
    for (std::thread& helper : helpers)
        helper.join();
    return true;
}

void ImageView::setLayer(Layer layer)
{
    if (layer == m_layer)
        return;
    // Only where it changed: what stays (the legend, the labels that do not
    // move) is not painted again.
    // What is painted is the layer thinned, and so is what is compared: a
    // third of the points of a curve to go through.
    Layer painted = thinnedForPainting(layer);
    update(toQRegion(layerChange(m_painted, painted, Size(width(), height()))));
    m_painted = std::move(painted);
    m_layer = std::move(layer);
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (!m_canvas) {
        p.fillRect(event->rect(), Qt::white);
        return;
    }
    const QImage image = canvasView(*m_canvas);
    const QRegion region = event->region();
    const bool inBands = paintInBands(p, image, region, m_painted.ops);
    if (!inBands && !copyRows(p, image, region))
        p.drawImage(QPointF(0, 0), image); // clipped to the region being painted
    if (!m_layer.empty()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(0.5, 0.5); // a point of the drawing is the centre of its pixel
        // Only what meets the region being painted (drawing coordinates).
        if (!inBands)
            paintOperations(p, m_painted.ops, &region);
        paintLayerTexts(p, m_painted, font(), &region, &m_textImages);
    }
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton)
        emit draggedTo(pos.x(), pos.y());
    else
        emit mouseMoved(pos.x(), pos.y());
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    const bool touch = event->pointingDevice() &&
                       event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    emit pressed(pos.x(), pos.y(), touch);
}

// A finger on the drawing: its first point presses, drags and releases as the
// mouse does, with the finger's larger reach around the ball.
bool ImageView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->points().isEmpty())
            return true;
        const QPoint pos = mapFromGlobal(touch->points().first().globalPosition()).toPoint();
        if (event->type() == QEvent::TouchBegin)
            emit pressed(pos.x(), pos.y(), true);
        else if (event->type() == QEvent::TouchUpdate)
            emit draggedTo(pos.x(), pos.y());
        else
            emit released();
        event->accept();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
    QWidget::mouseReleaseEvent(event);
}

void ImageView::contextMenuEvent(QContextMenuEvent* event)
{
    emit contextMenuRequested(event->globalPos());
}

Shape::Shape(QWidget* parent) : QWidget(parent), m_brush(colorValueRed) {}

void Shape::setBrushValue(std::uint32_t value)
{
    m_brush = value;
    update();
}

QColor Shape::fillColor() const
{
    return colorFromValue(m_brush);
}

void Shape::paintEvent(QPaintEvent*)
{
    // Not antialiased: the outline stays pure red whatever the fill.
    QPainter p(this);
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(fillColor());
    p.drawEllipse(QRect(0, 0, width() - 1, height() - 1));
}

void Shape::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit mousePressed();
}

// Moves over the shape are its own and never reach the widgets beneath it;
// with the button held after a press on it, they are a drag.
void Shape::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (event->buttons() != Qt::NoButton)
        emit draggedTo(mapToParent(event->position().toPoint()));
}

void Shape::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit released();
}

Panel::Panel(Bevel outer, Bevel inner, int bevelWidth, QWidget* parent)
    : QWidget(parent), m_outer(outer), m_inner(inner), m_bevelWidth(bevelWidth)
{
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    for (Bevel bevel : {m_outer, m_inner}) {
        if (bevel == Bevel::None)
            continue;
        qDrawShadePanel(&p, r, palette(), bevel == Bevel::Lowered, m_bevelWidth);
        r.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
    }
}

void Panel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    emit mouseMoved(pos.x(), pos.y());
}

FittingLabel::FittingLabel(const QFont& base, QWidget* parent) : QLabel(parent), m_base(base)
{
    setFont(base);
}

void FittingLabel::setFittingText(const QString& text, const QString& layout)
{
    setText(text);
    const QString by = layout.isEmpty() ? text : layout;
    if (by != m_layout) {
        m_layout = by;
        fit();
    } else {
        splitText();
        update();
    }
}

void FittingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

namespace {
// Where the gaps of two or more blanks between a text's parts begin.
QList<qsizetype> gapsIn(const QString& t)
{
    QList<qsizetype> gaps;
    for (qsizetype gap = t.indexOf(QStringLiteral("  ")); gap >= 0;
         gap = t.indexOf(QStringLiteral("  "), gap + 2))
        gaps.push_back(gap);
    return gaps;
}

// The text in one line, or in two split at its gap number `at`.
QStringList splitAt(const QString& t, int at)
{
    const QList<qsizetype> gaps = gapsIn(t);
    if (at < 0 || at >= gaps.size())
        return QStringList{t};
    return QStringList{t.left(gaps[at]).trimmed(), t.mid(gaps[at]).trimmed()};
}
} // namespace

void FittingLabel::splitText()
{
    m_lines = splitAt(text(), m_splitAt);
}

// The font and the break are decided on the layout text (the widest the
// text will be), so they hold while the text itself changes.
void FittingLabel::fit()
{
    const QString t = m_layout.isEmpty() ? text() : m_layout;
    const QSize box = contentsRect().size();
    const int basePx = QFontInfo(m_base).pixelSize();
    auto widestOf = [](const QStringList& lines, const QFontMetrics& m) {
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, m.horizontalAdvance(line));
        return widest;
    };
    // Two lines split at the gap that leaves the longer line shortest.
    int two = -1, twoWidest = 0;
    const QFontMetrics baseMetrics(m_base);
    const int gaps = int(gapsIn(t).size());
    for (int i = 0; i < gaps; ++i) {
        const int widest = widestOf(splitAt(t, i), baseMetrics);
        if (two < 0 || widest < twoWidest) {
            two = i;
            twoWidest = widest;
        }
    }
    auto fits = [&](const QStringList& lines, int px) {
        QFont f = m_base;
        f.setPixelSize(px);
        const QFontMetrics m(f);
        return widestOf(lines, m) <= box.width() && int(lines.size()) * m.height() <= box.height();
    };
    // The largest size at which the lines fit, searched down from an estimate.
    auto largest = [&](const QStringList& lines) {
        const int widest = std::max(1, widestOf(lines, baseMetrics));
        int px = std::min(basePx, int(std::ceil(double(basePx) * box.width() / widest)) + 1);
        px = std::min(px, box.height() / int(lines.size()) + 1);
        while (px > 1 && !fits(lines, px))
            --px;
        return px;
    };
    const int pxOne = largest(QStringList{t});
    const int pxTwo = two < 0 || pxOne == basePx ? 0 : largest(splitAt(t, two));
    QFont shown = m_base;
    if (pxOne != basePx || pxTwo > pxOne)
        shown.setPixelSize(std::max(pxOne, pxTwo));
    m_splitAt = pxTwo > pxOne ? two : -1;
    splitText();
    if (shown != font())
        setFont(shown);
    updateGeometry();
    update();
}

QSize FittingLabel::sizeHint() const
{
    const QFontMetrics m(font());
    int widest = 0;
    for (const QString& line : m_lines)
        widest = std::max(widest, m.horizontalAdvance(line));
    const QMargins margins = contentsMargins();
    return QSize(widest + margins.left() + margins.right(),
                 int(m_lines.size()) * m.height() + margins.top() + margins.bottom());
}

void FittingLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QFontMetrics m(font());
    const QRect box = contentsRect();
    int y = box.top() + (box.height() - int(m_lines.size()) * m.height()) / 2;
    for (const QString& line : m_lines) {
        p.drawText(QRect(box.left(), y, box.width(), m.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   line);
        y += m.height();
    }
}

QToolButton* makeSpeedButton(QWidget* parent, const QIcon& icon, const QRect& geometry)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(geometry);
    button->setIconSize(geometry.size() - QSize(6, 6));
    return button;
}
