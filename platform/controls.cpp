#include "controls.h"

#include "colorvalue.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

ImageView::ImageView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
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
                update(m_canvas->takeDirty());
        },
        Qt::QueuedConnection);
}

void ImageView::repaintNow()
{
    if (m_canvas)
        repaint(m_canvas->takeDirty());
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect r = event->rect();
    if (m_canvas)
        p.drawImage(QPointF(0, 0), m_canvas->image()); // clipped to the region being painted
    else
        p.fillRect(r, Qt::white);
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    emit mouseMoved(pos.x(), pos.y());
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

// Moves over the shape are its own and never reach the widgets beneath it.
void Shape::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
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
