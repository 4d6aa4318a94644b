#include "figure.h"

#include "canvas.h"

QRgb curveColor(Curve curve)
{
    switch (curve) {
    case Curve::Velocity:
        return colorRed;
    case Curve::Acceleration:
        return colorBlue;
    case Curve::Displacement:
        break;
    }
    return colorBlack;
}

FigureFrame figureFrame(const DiagramState& s, int imageWidth, int kugelLeftValue, int ballY)
{
    return FigureFrame{{s.Radius, s.MitteY, s.Schrittweite, s.Frequenz},
                       s.MitteX,
                       s.Bildhoehe,
                       s.Strichstaerke,
                       imageWidth,
                       kugelLeftValue,
                       ballY};
}

void drawStaticScene(Canvas& canvas, const DiagramState& s)
{
    const CircleGeometry g{s.Radius, s.MitteX, s.MitteY};
    canvas.setPenColor(colorBlue);
    canvas.setPenWidth(3);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColor(colorSilver);
    const QRect circle = circleRect(g);
    canvas.ellipse(circle.left(), circle.top(), circle.right(), circle.bottom());
    canvas.setBrushColor(colorBlue);
    const QRect dot = centreDotRect(g);
    canvas.ellipse(dot.left(), dot.top(), dot.right(), dot.bottom());
    canvas.setPenWidth(2);
    canvas.setPenColor(colorBlack);
    canvas.moveTo(0, s.MitteY);
    canvas.lineTo(s.Bildbreite, s.MitteY);
}

void drawCurve(Canvas& canvas, const FigureFrame& f, Curve curve, int winkel, bool leftPart)
{
    const double phi = phaseRadians(winkel);
    const double lag = phaseLag(curve);
    const int bx = f.bx();
    const int schritt = f.params.Schrittweite;
    const QPoint start(bx,
                       curve == Curve::Displacement ? f.ballY : curveStartY(f.params, winkel, lag));
    canvas.setPenWidth(f.Strichstaerke);
    canvas.setPenColor(curveColor(curve));

    canvas.moveTo(start.x(), start.y());
    const int n = pointsRight(f.imageWidth, f.kugelLeft, schritt);
    for (int i = 1; i <= n; ++i)
        canvas.lineTo(bx + i * schritt, curvePointY(f.params, phi, lag, i));

    if (!leftPart)
        return;
    canvas.moveTo(start.x(), start.y());
    const int m = pointsLeft(f.MitteX, f.kugelLeft, schritt);
    for (int i = 0; i >= m; --i)
        canvas.lineTo(bx + i * schritt, curvePointY(f.params, phi, lag, i));
}

void drawPhaseFigure(Canvas& canvas, const FigureFrame& f, int winkel, FigureCurves curves)
{
    canvas.setPenColor(colorBlack);
    canvas.setPenWidth(2);
    canvas.moveTo(f.bx(), 0);
    canvas.lineTo(f.bx(), f.Bildhoehe);

    drawCurve(canvas, f, Curve::Displacement, winkel, curves.leftPart);
    if (curves.velocity)
        drawCurve(canvas, f, Curve::Velocity, winkel, curves.leftPart);
    if (curves.acceleration)
        drawCurve(canvas, f, Curve::Acceleration, winkel, curves.leftPart);
}

void drawPointer(Canvas& canvas, const DiagramState& s, QPoint ballCentre)
{
    canvas.setPenColor(colorRed);
    canvas.setPenWidth(3);
    canvas.moveTo(s.MitteX, s.MitteY);
    canvas.lineTo(ballCentre.x(), ballCentre.y());
}
