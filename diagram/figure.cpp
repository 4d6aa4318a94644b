#include "diagram/figure.h"

#include "canvas/canvas.h"

#include <cmath>

#include <algorithm>

Rgb curveColor(Curve curve)
{
    // Without a default case, a value outside the enumeration also ends at black.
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
    // Filled by position, so the order must match the fields of CurveParams and FigureFrame.
    // Nearly all are ints, and two swapped values would still compile.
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
    const Rect circle = circleRect(g);
    canvas.ellipse(circle.left(), circle.top(), circle.right(), circle.bottom());
    // The dot keeps the blue pen of width 3 from the circle. It follows the silver disc, which
    // would otherwise cover it, and the axis comes last to run across both.
    canvas.setBrushColor(colorBlue);
    const Rect dot = centreDotRect(g);
    canvas.ellipse(dot.left(), dot.top(), dot.right(), dot.bottom());
    canvas.setPenWidth(2);
    canvas.setPenColor(colorBlack);
    canvas.moveTo(0, s.MitteY);
    canvas.lineTo(s.Bildbreite, s.MitteY);
}

const int* CurvePointCache::heights(const CurveParams& p, Curve curve, PhaseAngle angle, int first,
                                    int last)
{
    // Counts calls, not time; the entry with the smallest `used` is the one unused for longest.
    ++m_clock;
    // An entry also serves a smaller range inside its own. If it holds -10 to 40 and 1 to 30 is
    // asked for, the pointer returned is 11 places into its heights.
    for (Entry& e : m_entries)
        if (e.winkel == angle.degrees && e.curve == curve && e.params == p && e.first <= first &&
            last <= e.last) {
            e.used = m_clock;
            return e.heights.data() + (first - e.first);
        }
    Entry* slot;
    if (m_entries.size() < capacity) {
        slot = &m_entries.emplace_back();
    } else {
        // Once full, the oldest entry is overwritten. Its vector is moved through the new Entry
        // and back, so the memory it already has is used again.
        slot = &*std::min_element(m_entries.begin(), m_entries.end(),
                                  [](const Entry& a, const Entry& b) { return a.used < b.used; });
    }
    *slot = Entry{p, curve, angle.degrees, first, last, std::move(slot->heights), m_clock};
    const double phi = angle.radians;
    const double lag = phaseLag(curve);
    // The count is taken in 64 bits, as last - first + 1 can exceed an int for a wide range.
    slot->heights.resize(std::size_t(std::int64_t(last) - first + 1));
    // The end is tested after the work, so i is never raised beyond last, even at the largest int.
    // This relies on first <= last; with an empty range the loop would miss its end.
    for (int i = first;; ++i) {
        slot->heights[std::size_t(std::int64_t(i) - first)] = curvePointY(p, phi, lag, i);
        if (i == last)
            break;
    }
    return slot->heights.data();
}

// The curve's strokes from its start at the ball: points 1..n right of it,
// then, for the left part, points 0 down to m. Pen colour and width are set.
template <typename Height>
void strokeCurve(Canvas& canvas, const FigureFrame& f, bool leftPart, int startY, Height y)
{
    const int bx = f.bx();
    const int schritt = f.params.Schrittweite;
    const int n = pointsRight(f.imageWidth, f.kugelLeft, schritt);
    // With bx 200 and a step of 4, points 1 to 3 lie at x 204, 208 and 212. Point 0 is left out
    // here because startY stands for it.
    canvas.moveTo(bx, startY);
    for (int i = 1; i <= n; ++i)
        canvas.lineTo(bx + i * schritt, y(i));
    if (!leftPart)
        return;
    const int m = pointsLeft(f.MitteX, f.kugelLeft, schritt);
    // A new moveTo makes the left part a stroke of its own. Point 0 shares the ball's x, so where
    // startY differs from y(0) this stroke opens with a vertical piece.
    canvas.moveTo(bx, startY);
    for (int i = 0; i >= m; --i)
        canvas.lineTo(bx + i * schritt, y(i));
}

void drawCurve(Canvas& canvas, const FigureFrame& f, Curve curve, PhaseAngle angle, bool leftPart,
               CurvePointCache* cache)
{
    const double phi = angle.radians;
    const double lag = phaseLag(curve);
    const int bx = f.bx();
    const int schritt = f.params.Schrittweite;
    // The displacement curve starts at the ball's given height so that it meets the ball; the
    // others start at a height computed from the angle and their lag.
    const Point start(bx,
                      curve == Curve::Displacement ? f.ballY : curveStartY(f.params, angle, lag));
    canvas.setPenWidth(f.Strichstaerke);
    canvas.setPenColor(curveColor(curve));

    const int n = pointsRight(f.imageWidth, f.kugelLeft, schritt);
    // Without a left part m is 1, which keeps point 0 out of the range.
    const int m = leftPart ? pointsLeft(f.MitteX, f.kugelLeft, schritt) : 1;
    // Points 1..n right of the ball, 0 down to m left of it.
    const int first = std::min(m, 1), last = std::max(n, 0);
    const int* heights =
        cache && first <= last ? cache->heights(f.params, curve, angle, first, last) : nullptr;
    strokeCurve(canvas, f, leftPart, start.y(), [&](int i) {
        return heights ? heights[i - first] : curvePointY(f.params, phi, lag, i);
    });
}

namespace {
// A line from `from` towards `to` that stops `gap` pixels short of it.
void lineShort(Canvas& canvas, Point from, Point to, int gap)
{
    const Point d = to - from;
    const double length = std::hypot(double(d.x()), double(d.y()));
    // Also keeps a zero length out of the division below.
    if (length <= gap + 1)
        return;
    // For d (30, 40) the length is 50; a gap of 6 gives keep 0.88 and an end offset of (26.4,
    // 35.2) before rounding.
    const double keep = (length - gap) / length;
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(from.x() + rnd(d.x() * keep), from.y() + rnd(d.y() * keep));
}

// A filled disc of rows, each its own stroke, so that no pixel is toggled twice.
void disc(Canvas& canvas, Point centre, int r)
{
    canvas.setPenWidth(1);
    for (int dy = -r; dy <= r; ++dy) {
        // Half the chord at this row. For r 4 it is 4, 4, 3, 3, 0 going outwards from the middle
        // row.
        const int half = int(std::lround(std::sqrt(double(r * r - dy * dy))));
        canvas.moveTo(centre.x() - half, centre.y() + dy);
        canvas.lineTo(centre.x() + half, centre.y() + dy);
    }
}

// A dashed line through the points, cut at the drawing's left and right
// edges (x from 0 to `width` - 1): dashes of `on` pixels, gaps of `off`,
// measured along the line, so that the pattern runs on evenly over points
// of any spacing. A dash is one stroke through the points it passes.
void dashed(Canvas& canvas, const std::vector<Point>& points, double on, double off, int width)
{
    double into = 0.0;     // how far into the pattern the line has come
    bool stroking = false; // a dash begun and not yet ended
    for (std::size_t k = 1; k < points.size(); ++k) {
        const Point a = points[k - 1], b = points[k];
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double length = std::hypot(dx, dy);
        if (length == 0.0)
            continue;
        const auto at = [&](double done) {
            return Point(a.x() + rnd(dx * done / length), a.y() + rnd(dy * done / length));
        };
        // The part of this piece inside the drawing, as lengths along it.
        double lo = 0.0, hi = length;
        if (dx != 0.0) {
            double t0 = (0.0 - a.x()) / dx * length, t1 = (width - 1.0 - a.x()) / dx * length;
            if (t0 > t1)
                std::swap(t0, t1);
            lo = std::max(lo, t0);
            hi = std::min(hi, t1);
        } else if (a.x() < 0 || a.x() > width - 1) {
            hi = -1.0;
        }
        double done = 0.0;
        while (done < length) {
            const bool drawing = into < on;
            const double step = std::min(drawing ? on - into : on + off - into, length - done);
            if (drawing) {
                const double from = std::max(done, lo), to = std::min(done + step, hi);
                if (from <= to) {
                    if (!stroking || from > done) {
                        const Point start = at(from);
                        canvas.moveTo(start.x(), start.y());
                    }
                    const Point end = at(to);
                    canvas.lineTo(end.x(), end.y());
                    stroking = to == done + step && into + step < on;
                } else {
                    stroking = false;
                }
            }
            done += step;
            into += step;
            if (into >= on + off)
                into = 0.0;
        }
    }
}

// A thin horizontal line from x0 to x1 at y, leaving out `gap` pixels at x0.
void link(Canvas& canvas, int x0, int x1, int y, int gap)
{
    if (std::abs(x1 - x0) <= gap)
        return;
    canvas.setPenWidth(1);
    // The gap is taken on the side facing x1: from 100 to 80 with a gap of 6 the line starts at
    // 94.
    canvas.moveTo(x0 + (x1 > x0 ? gap : -gap), y);
    canvas.lineTo(x1, y);
}
} // namespace

void drawSecondOscillation(Canvas& canvas, const FigureFrame& f, PhaseAngle angle, bool leftPart,
                           const SecondOscillation& second)
{
    const CurveParams& p = f.params;
    // Both curves' points 0 down to m and 1 up to n, in one pass.
    const int n = pointsRight(f.imageWidth, f.kugelLeft, p.Schrittweite);
    const int m = leftPart ? pointsLeft(f.MitteX, f.kugelLeft, p.Schrittweite) : 0;
    const int first = std::min(m, 0), last = std::max(n, 0);
    std::vector<CurveHeights> heights(std::size_t(last - first + 1));
    for (int i = first; i <= last; ++i)
        heights[std::size_t(i - first)] = superposedCurveY(p, angle, second, i);
    const auto at = [&](int i) { return heights[std::size_t(i - first)]; };
    canvas.setPenWidth(f.Strichstaerke);
    canvas.setPenColor(colorGreen);
    strokeCurve(canvas, f, leftPart, at(0).second, [&](int i) { return at(i).second; });
    canvas.setPenWidth(f.Strichstaerke);
    canvas.setPenColor(colorViolet);
    strokeCurve(canvas, f, leftPart, at(0).sum, [&](int i) { return at(i).sum; });
    // Where the two beat, the sum curve's envelope: the sum pointer's length
    // at each point's time, above and below the axis, thin and dashed.
    if (second.frequency.beat()) {
        std::vector<Point> above, below;
        for (int i = first; i <= last; ++i) {
            const int h = rnd(p.Radius * sumAmplitude(p, angle, second, i));
            const int x = f.bx() + i * p.Schrittweite;
            above.push_back(Point(x, p.MitteY - h));
            below.push_back(Point(x, p.MitteY + h));
        }
        // Dashes that grow with the picture: the same look on a laptop and
        // a 4K projector.
        const double on = std::max(6.0, p.Radius / 20.0), off = on * 2.0 / 3.0;
        canvas.setPenWidth(1);
        canvas.setPenColor(colorViolet);
        dashed(canvas, above, on, off, f.imageWidth);
        dashed(canvas, below, on, off, f.imageWidth);
    }

    // Tip to tail: the second pointer from the ball, the resultant from the
    // centre, both ending at the small green ball, which they leave free.
    const Point ball(f.bx(), f.ballY), centre(f.MitteX, p.MitteY);
    const Point v = secondVector(angle, p.Radius, second);
    const Point end = ball + v;
    canvas.setPenWidth(3);
    canvas.setPenColor(colorGreen);
    lineShort(canvas, ball, end, secondBallRadius + 2);
    canvas.setPenColor(colorViolet);
    lineShort(canvas, centre, end, secondBallRadius + 2);
    canvas.setPenColor(colorGreen);
    disc(canvas, end, secondBallRadius);

    // Links to the curves at the projection line: the sum's height is the
    // resultant's end; the second curve's height is that of the second
    // pointer drawn from the centre (the parallelogram's corner).
    canvas.setPenColor(colorViolet);
    link(canvas, end.x(), ball.x(), end.y(), secondBallRadius + 2);
    canvas.setPenColor(colorGreen);
    const Point corner = centre + v;
    link(canvas, corner.x(), ball.x(), corner.y(), 0);
}

void drawPhaseFigure(Canvas& canvas, const FigureFrame& f, PhaseAngle angle, FigureCurves curves,
                     CurvePointCache* cache)
{
    // Uses whatever pen mode is set. In not-xor mode a second call with the same arguments takes
    // the figure away again, so the frame, angle and curve switches must match those it was drawn
    // with.
    canvas.setPenColor(colorBlack);
    canvas.setPenWidth(2);
    canvas.moveTo(f.bx(), 0);
    canvas.lineTo(f.bx(), f.Bildhoehe);

    drawCurve(canvas, f, Curve::Displacement, angle, curves.leftPart, cache);
    if (curves.velocity)
        drawCurve(canvas, f, Curve::Velocity, angle, curves.leftPart, cache);
    if (curves.acceleration)
        drawCurve(canvas, f, Curve::Acceleration, angle, curves.leftPart, cache);
}

std::vector<CanvasOp> figureLayer(const FigureFrame& f, PhaseAngle angle, FigureCurves curves)
{
    std::vector<CanvasOp> ops;
    if (!curves.second)
        return ops;
    // One pixel is enough, because the curves are bounded by f.imageWidth and not by the
    // recorder's own width.
    Canvas recorder(1, 1);
    recorder.recordOnly(&ops);
    drawSecondOscillation(recorder, f, angle, curves.leftPart, *curves.second);
    return ops;
}

void drawPointer(Canvas& canvas, const DiagramState& s, Point ballCentre)
{
    canvas.setPenColor(colorRed);
    canvas.setPenWidth(3);
    canvas.moveTo(s.MitteX, s.MitteY);
    canvas.lineTo(ballCentre.x(), ballCentre.y());
}

void drawScene(Canvas& canvas, const DiagramState& s, PhaseAngle angle, FigureCurves curves)
{
    drawStaticScene(canvas, s);
    // Set only after the static scene, which is drawn in the mode the canvas came with. The canvas
    // is left in not-xor mode on return.
    canvas.setPenMode(PenMode::NotXor);
    const int left = kugelLeft(angle, s.Radius, s.MitteX);
    // The ball's top edge plus kugelHalf is its centre, matching how bx() finds the centre's x, so
    // the pointer and the projection line meet there.
    const int ballY = kugelTop(angle, s.Radius, s.MitteY, 0) + kugelHalf;
    drawPhaseFigure(canvas, figureFrame(s, canvas.width(), left, ballY), angle, curves);
    drawPointer(canvas, s, Point(left + kugelHalf, ballY));
}

std::vector<CanvasOp> sceneOperations(const DiagramState& s, const FigureFrame& f, PhaseAngle angle,
                                      FigureCurves curves)
{
    Canvas recorder(1, 1);
    std::vector<CanvasOp> ops;
    recorder.recordOnly(&ops);
    // Unlike drawScene, no switch to not-xor is recorded between the parts. curves.second has no
    // effect here; its strokes come from figureLayer.
    drawStaticScene(recorder, s);
    drawPhaseFigure(recorder, f, angle, curves);
    drawPointer(recorder, s, Point(f.bx(), f.ballY));
    return ops;
}

void setDrawingSize(DiagramState& s, int width, int height, bool roomForSum)
{
    s.Bildbreite = width;
    s.Bildhoehe = height;
    // Size and circle are replaced together, since the figures combine them; settings and phase
    // stay untouched. A FigureFrame built earlier holds copies and must be made anew.
    const CircleGeometry g = circleGeometry(width, height, roomForSum);
    s.Radius = g.Radius;
    s.MitteX = g.MitteX;
    s.MitteY = g.MitteY;
}
