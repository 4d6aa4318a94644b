#include "figure.h"

#include "canvas.h"

#include <algorithm>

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

const int* CurvePointCache::heights(const CurveParams& p, Curve curve, int winkel, int first,
                                    int last)
{
    ++m_clock;
    for (Entry& e : m_entries)
        if (e.winkel == winkel && e.curve == curve && e.params == p && e.first <= first &&
            last <= e.last) {
            e.used = m_clock;
            return e.heights.data() + (first - e.first);
        }
    Entry* slot;
    if (m_entries.size() < capacity) {
        slot = &m_entries.emplace_back();
    } else {
        slot = &*std::min_element(m_entries.begin(), m_entries.end(),
                                  [](const Entry& a, const Entry& b) { return a.used < b.used; });
    }
    *slot = Entry{p, curve, winkel, first, last, std::move(slot->heights), m_clock};
    const double phi = phaseRadians(winkel);
    const double lag = phaseLag(curve);
    slot->heights.resize(std::size_t(std::int64_t(last) - first + 1));
    for (int i = first;; ++i) {
        slot->heights[std::size_t(std::int64_t(i) - first)] = curvePointY(p, phi, lag, i);
        if (i == last)
            break;
    }
    return slot->heights.data();
}

void drawCurve(Canvas& canvas, const FigureFrame& f, Curve curve, int winkel, bool leftPart,
               CurvePointCache* cache)
{
    const double phi = phaseRadians(winkel);
    const double lag = phaseLag(curve);
    const int bx = f.bx();
    const int schritt = f.params.Schrittweite;
    const QPoint start(bx,
                       curve == Curve::Displacement ? f.ballY : curveStartY(f.params, winkel, lag));
    canvas.setPenWidth(f.Strichstaerke);
    canvas.setPenColor(curveColor(curve));

    const int n = pointsRight(f.imageWidth, f.kugelLeft, schritt);
    const int m = leftPart ? pointsLeft(f.MitteX, f.kugelLeft, schritt) : 1;
    // Points 1..n right of the ball, 0 down to m left of it.
    const int first = std::min(m, 1), last = std::max(n, 0);
    const int* heights =
        cache && first <= last ? cache->heights(f.params, curve, winkel, first, last) : nullptr;
    auto y = [&](int i) {
        return heights ? heights[i - first] : curvePointY(f.params, phi, lag, i);
    };

    canvas.moveTo(start.x(), start.y());
    for (int i = 1; i <= n; ++i)
        canvas.lineTo(bx + i * schritt, y(i));

    if (!leftPart)
        return;
    canvas.moveTo(start.x(), start.y());
    for (int i = 0; i >= m; --i)
        canvas.lineTo(bx + i * schritt, y(i));
}

void drawPhaseFigure(Canvas& canvas, const FigureFrame& f, int winkel, FigureCurves curves,
                     CurvePointCache* cache)
{
    canvas.setPenColor(colorBlack);
    canvas.setPenWidth(2);
    canvas.moveTo(f.bx(), 0);
    canvas.lineTo(f.bx(), f.Bildhoehe);

    drawCurve(canvas, f, Curve::Displacement, winkel, curves.leftPart, cache);
    if (curves.velocity)
        drawCurve(canvas, f, Curve::Velocity, winkel, curves.leftPart, cache);
    if (curves.acceleration)
        drawCurve(canvas, f, Curve::Acceleration, winkel, curves.leftPart, cache);
}

void drawPointer(Canvas& canvas, const DiagramState& s, QPoint ballCentre)
{
    canvas.setPenColor(colorRed);
    canvas.setPenWidth(3);
    canvas.moveTo(s.MitteX, s.MitteY);
    canvas.lineTo(ballCentre.x(), ballCentre.y());
}
