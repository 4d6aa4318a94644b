/*
 * Paints each picture with vector calls into a transparent pixmap and hands it back as a QIcon.
 * The public functions pass their painting steps as a lambda to draw, mostly through single, which
 * runs them at once on a fresh painter, so pen, brush and rotation never carry over from one
 * picture to another. Within a picture the order matters: later shapes cover earlier ones. As
 * usual in Qt, y grows downwards and positive angles of rotate turn clockwise.
 */
#include "mainwindow/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <numbers>

namespace icons {
namespace {

// Every picture is drawn on a 32 x 32 design grid, at four times that size.
QPixmap draw(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(128, 128);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scales pen widths and font sizes as well: a pen of 1.2 becomes 4.8 pixels wide.
    p.scale(4, 4);
    paint(p);
    return pixmap;
}

QIcon single(const std::function<void(QPainter&)>& paint)
{
    return QIcon(draw(paint));
}

void letter(QPainter& p, const QString& text, const QColor& color)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(28);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    // The rectangle starts at -2, which puts its centre at y = 14 and lifts the letter a little.
    p.drawText(QRectF(0, -2, 32, 32), Qt::AlignCenter, text);
}

void axes(QPainter& p, bool fromAxis)
{
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.drawLine(QPointF(2, 16), QPointF(30, 16));
    // The 9 is also where sineFromAxis starts its curve; the two must change together.
    const double axisX = fromAxis ? 9 : 16;
    p.drawLine(QPointF(axisX, 3), QPointF(axisX, 29));
}

void sine(QPainter& p, double fromX)
{
    QPainterPath path;
    // Steps of 0.5 are exact in binary, so x == fromX holds just once and the curve reaches 30
    // exactly.
    for (double x = fromX; x <= 30.0; x += 0.5) {
        // A period is 28 wide and crosses the axis at x = 16. The minus turns the curve upright: x
        // = 23 gives sin = 1 and y = 5. From x = 2 it is one full period; from x = 9 it starts at
        // its lowest point, y = 27.
        const double y = 16 - 11 * std::sin((x - 16) * std::numbers::pi / 14);
        if (x == fromX)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    p.setPen(QPen(Qt::red, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

} // namespace

QIcon paintBrush()
{
    return single([](QPainter& p) {
        p.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
        // Qt takes arc angles in sixteenths of a degree, anticlockwise from three o'clock: from
        // 200 to 320 degrees, the lower part of the ellipse.
        p.drawArc(QRectF(3, 16, 22, 14), 200 * 16, 120 * 16);
        p.translate(16, 16);
        // The brush is drawn upright around the new origin; the turn brings its handle to the
        // upper right and its tip to the lower left, onto the stroke.
        p.rotate(45);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 95, 45));
        p.drawRoundedRect(QRectF(-2.2, -15, 4.4, 17), 1.5, 1.5);
        p.setBrush(QColor(170, 170, 180));
        p.drawRect(QRectF(-3, 2, 6, 5));
        p.setBrush(QColor(200, 40, 40));
        QPainterPath tip;
        tip.moveTo(-3, 7);
        tip.lineTo(3, 7);
        tip.quadTo(1, 13, 0, 15);
        tip.quadTo(-1, 13, -3, 7);
        p.drawPath(tip);
    });
}

QIcon letterV()
{
    // The black version is given for the disabled state, which Qt would otherwise derive from the
    // red one.
    QIcon icon(draw([](QPainter& p) { letter(p, QStringLiteral("v"), Qt::red); }));
    icon.addPixmap(draw([](QPainter& p) { letter(p, QStringLiteral("v"), Qt::black); }),
                   QIcon::Disabled);
    return icon;
}

QIcon letterA()
{
    return single([](QPainter& p) { letter(p, QStringLiteral("a"), Qt::blue); });
}

QIcon sineThroughAxes()
{
    return single([](QPainter& p) {
        axes(p, false);
        sine(p, 2);
    });
}

QIcon sineFromAxis()
{
    return single([](QPainter& p) {
        axes(p, true);
        sine(p, 9);
    });
}

QIcon filmStrip()
{
    return single([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(2, 6, 28, 20));
        p.setBrush(Qt::white);
        for (int i = 0; i < 7; ++i) {
            // The last hole runs from 27.5 to 29.5, just inside the strip's edge at 30.
            p.drawRect(QRectF(3.5 + i * 4, 7.5, 2, 2));
            p.drawRect(QRectF(3.5 + i * 4, 22.5, 2, 2));
        }
        p.setBrush(QColor(120, 180, 230));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(4 + i * 8.7, 11, 7, 10));
    });
}

QIcon walkOut()
{
    return single([](QPainter& p) {
        p.setPen(QPen(QColor(90, 60, 30), 1.5));
        p.setBrush(QColor(150, 100, 50));
        p.drawRect(QRectF(3, 3, 13, 26));
        p.setBrush(QColor(230, 190, 60));
        p.drawEllipse(QPointF(13, 17), 1.2, 1.2);
        p.setPen(QPen(QColor(20, 20, 120), 2.4, Qt::SolidLine, Qt::RoundCap));
        // Without this the head would be filled with the yellow of the door knob.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(23, 7), 2.6, 2.6);
        p.drawLine(QPointF(22, 10), QPointF(20, 19));
        p.drawLine(QPointF(20, 19), QPointF(16, 28));
        p.drawLine(QPointF(20, 19), QPointF(26, 27));
        p.drawLine(QPointF(21.5, 13), QPointF(27, 17));
        p.drawLine(QPointF(21.5, 13), QPointF(16, 16));
    });
}

QIcon tools()
{
    return single([](QPainter& p) {
        p.save();
        p.translate(16, 16);
        p.rotate(-45);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(130, 130, 140));
        p.drawRoundedRect(QRectF(-2, -8, 4, 20), 1, 1);
        QPainterPath jaw;
        jaw.addEllipse(QPointF(0, -10), 6, 6);
        // Cut out of the round head from its top down to y = -9, this leaves the open jaw of a
        // spanner.
        QPainterPath mouth;
        mouth.addRect(QRectF(-2.2, -17, 4.4, 8));
        p.drawPath(jaw.subtracted(mouth));
        // Undoes the shift and the turn; without it the ones below would add to them.
        p.restore();
        p.translate(16, 16);
        p.rotate(45);
        p.setBrush(QColor(230, 190, 30));
        p.drawRoundedRect(QRectF(-3, 3, 6, 11), 2, 2);
        p.setBrush(QColor(90, 90, 100));
        p.drawRect(QRectF(-1, -13, 2, 16));
    });
}

// Two pointers tip to tail (red, then green) and their sum (violet).
QIcon twoPointers()
{
    return single([](QPainter& p) {
        auto arrow = [&p](QPointF from, QPointF to, QColor colour) {
            p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(from, to);
        };
        // The second arrow starts where the first ends, and the third joins start and end: (16,
        // -6) + (4, -15) = (20, -21).
        arrow(QPointF(5, 27), QPointF(21, 21), QColor(255, 0, 0));
        arrow(QPointF(21, 21), QPointF(25, 6), QColor(0, 128, 0));
        arrow(QPointF(5, 27), QPointF(25, 6), QColor(128, 0, 128));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 0));
        p.drawEllipse(QPointF(25, 6), 2.5, 2.5);
    });
}

QIcon application()
{
    // The pointer at 45 degrees on the circle, and the curve running on from the ball.
    return single([](QPainter& p) {
        const QPointF centre(10, 16);
        const double r = 8;
        const QPointF ball(10 + r * std::cos(std::numbers::pi / 4),
                           16 - r * std::sin(std::numbers::pi / 4));
        p.setPen(QPen(QColor(0, 0, 255), 1.5));
        p.setBrush(QColor(192, 192, 192));
        p.drawEllipse(centre, r, r);
        p.setPen(QPen(Qt::red, 1.6));
        p.drawLine(centre, ball);
        QPainterPath curve;
        curve.moveTo(ball);
        // The phase begins at 45 degrees, so the curve leaves exactly from the ball; a period is
        // 16 wide.
        for (double x = ball.x(); x <= 31.0; x += 0.5)
            curve.lineTo(
                x, 16 - r * std::sin(std::numbers::pi / 4 + (x - ball.x()) * std::numbers::pi / 8));
        p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        // The ball comes last, to cover the ends of the pointer and the curve.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        p.drawEllipse(ball, 2, 2);
    });
}

} // namespace icons
