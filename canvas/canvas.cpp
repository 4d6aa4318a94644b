// In not-xor mode a stroke (a moveTo and the lineTo calls after it) changes
// every pixel it covers once. Its points are collected and its segments
// stepped when it ends or the picture is needed; a stroke drawn again, as
// every removal of a figure does and every turn of the animation, is toggled
// from the runs kept the first time.
#include "canvas/canvas.h"

#include "canvas/ellipse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Pen widths 0 and 1 are the same one-pixel pen; no width is wider than any
// image could need, which keeps the cost of a line bounded.
int effectiveWidth(int width, int limit)
{
    return std::clamp(width, 1, std::max(1, limit));
}

} // namespace

Canvas::Canvas(int width, int height, double scale)
    : m_deviceW(int(std::ceil(std::max(1, width) * scale))),
      m_deviceH(int(std::ceil(std::max(1, height) * scale))),
      m_pixels(std::size_t(m_deviceW) * std::size_t(m_deviceH), pixelOf(rgb(255, 255, 255))),
      m_logicalW(std::max(1, width)), m_logicalH(std::max(1, height)), m_scale(scale),
      m_stroke(m_deviceW, m_deviceH),
      // Three times the picture's memory: the strokes of a whole turn of the
      // animation at the heaviest settings.
      m_kept(3 * m_pixels.size() * sizeof(std::uint32_t)), m_changed(m_logicalW, m_logicalH)
{
    setPenColor(m_penColor);
    setPenWidth(m_penWidth);
}

const std::uint32_t* Canvas::bits()
{
    showPending();
    return m_pixels.data();
}

Rgb Canvas::pixel(int x, int y)
{
    return rgbOfPixel(bits()[std::size_t(y) * std::size_t(m_deviceW) + std::size_t(x)]);
}

// The device pixel at the centre of a drawing pixel.
DevicePoint Canvas::toDevice(Point p) const
{
    auto device = [this](std::int64_t v) {
        return m_scale == 1.0 ? v : std::int64_t(std::floor(double(v) * m_scale + m_scale / 2));
    };
    return {device(p.x()), device(p.y())};
}

void Canvas::setPenColor(Rgb color)
{
    record(CanvasOp::PenColor, int(color & 0xFFFFFF));
    endStroke(); // the pending runs are toggled with the colour they were drawn in
    m_penColor = color | 0xFF000000u;
    m_xorMask = ~pixelOf(color) & pixelOf(0x00FFFFFFu);
}

void Canvas::setPenWidth(int width)
{
    record(CanvasOp::PenWidth, width);
    endStroke();
    m_penWidth = width;
    const int logical = effectiveWidth(width, std::max(m_logicalW, m_logicalH) * 2);
    m_deviceWidth = std::max(1, int(std::lround(logical * m_scale)));
}

void Canvas::setPenMode(PenMode mode)
{
    record(CanvasOp::PenMode, int(mode));
    endStroke();
    m_penMode = mode;
}

void Canvas::setBrushColor(Rgb color)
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
    m_pos = Point(x, y);
    endStroke();
}

void Canvas::lineTo(int x, int y)
{
    record(CanvasOp::LineTo, x, y);
    if (m_onlyRecording) {
        m_pos = Point(x, y);
        return;
    }
    if (m_penMode == PenMode::NotXor) {
        if (m_strokePoints.empty())
            m_strokePoints.push_back(m_pos);
        m_strokePoints.push_back(Point(x, y));
        notifyChange(); // the picture is asked for before it is shown
    } else {
        segment(m_pos, Point(x, y));
    }
    m_pos = Point(x, y);
}

// Ends the stroke: it is toggled and forgotten. A stroke that is not yet on
// screen is toggled from a kept one, or kept with the pixels it changed.
void Canvas::endStroke()
{
    if (m_strokePoints.size() >= 2 && !m_strokeShown) {
        if (const KeptStroke* kept = m_kept.find(m_xorMask, m_deviceWidth, m_strokePoints)) {
            toggleRuns(pixels(), std::size_t(m_deviceW), kept->runs.data(),
                       kept->runs.data() + kept->runs.size(), m_xorMask);
            m_toggled += kept->pixels;
            notifyChange();
            m_changed.addTiles(kept->tiles);
        } else {
            m_changed.record(&m_keptTiles);
            stepPending();
            m_changed.record(nullptr);
            togglePending(true, onlyJointsRepeat(), &m_keptRuns);
            m_kept.keep(m_xorMask, m_deviceWidth, m_strokePoints, m_keptRuns, m_keptTiles);
            m_keptRuns.clear();
            m_keptTiles.clear();
        }
    } else {
        stepPending();
        togglePending(true);
    }
    m_stroke.end();
    m_strokeSegments = 0;
    m_strokePoints.clear();
    m_stepped = 0;
    m_strokeShown = false;
}

void Canvas::stepPending()
{
    for (std::size_t i = m_stepped; i + 1 < m_strokePoints.size(); ++i)
        segment(m_strokePoints[i], m_strokePoints[i + 1], i > 0);
    if (!m_strokePoints.empty())
        m_stepped = m_strokePoints.size() - 1;
}

// A stroke of one segment covers each of its pixels once, as does one for
// which onlyJointsRepeat() holds (`coveredOnce`); others leave alone what they
// changed before. `changed`, if given, gets the runs of the changed pixels.
void Canvas::togglePending(bool strokeEnds, bool coveredOnce, std::vector<Run>* changed)
{
    if (!m_stroke.hasUntoggled())
        return;
    const bool once = strokeEnds && (m_strokeSegments <= 1 || coveredOnce);
    m_toggled += m_stroke.toggle(pixels(), m_xorMask, once, changed);
}

// Toggles what the open stroke has drawn so far; the rest of it is still
// checked against those pixels when it ends.
void Canvas::showPending()
{
    stepPending();
    m_strokeShown = m_strokeShown || !m_strokePoints.empty();
    togglePending(false);
}

// Whether the only pixels the stroke's segments share are their joints, so
// that leaving out each joint's second run makes every pixel changed once,
// with no bits to test. That holds for a one-pixel pen on a path whose x
// steps one way only and that does not turn back at a joint of two steep
// segments: a segment's pixels then lie in the columns between its ends,
// one per column where it is flat, and two steep segments meeting at a
// joint share only the joint's row.
bool Canvas::onlyJointsRepeat() const
{
    if (m_deviceWidth != 1 || m_strokePoints.size() < 3)
        return false;
    int direction = 0;
    std::int64_t lastDy = 0;
    bool lastSteep = false;
    for (std::size_t i = 0; i + 1 < m_strokePoints.size(); ++i) {
        const DevicePoint a = toDevice(m_strokePoints[i]), b = toDevice(m_strokePoints[i + 1]);
        const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
        const int sign = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
        if (sign == 0 || (direction != 0 && sign != direction))
            return false;
        direction = sign;
        const bool steep = std::llabs(dy) > std::llabs(dx);
        if (steep && lastSteep && (dy > 0) != (lastDy > 0))
            return false;
        lastSteep = steep;
        lastDy = dy;
    }
    return true;
}

void Canvas::segment(Point from, Point to, bool joinsPrevious)
{
    const bool notXor = m_penMode == PenMode::NotXor;
    RunList& runs = notXor ? m_stroke.runs() : m_copyRuns;
    const SteppedLine line =
        stepLine(toDevice(from), toDevice(to), m_deviceWidth, Size(m_deviceW, m_deviceH), runs);
    // Two segments along the same axis both have the run at their joint; so
    // does a one-pixel pen along any axes. The second one is left out.
    const bool repeatsJoint = joinsPrevious && (m_deviceWidth == 1 || line.xMajor == m_lastXMajor);
    m_lastXMajor = line.xMajor;
    if (line.box.isEmpty())
        return;
    markChanged(line.box);
    ++m_strokeSegments;
    if (repeatsJoint && line.first >= 0)
        runs[std::size_t(line.first)].count = 0;
    if (notXor)
        return;
    std::uint32_t* const bits = pixels();
    const std::uint32_t color = pixelOf(m_penColor);
    const std::size_t stride = std::size_t(m_deviceW);
    for (const Run& run : runs) {
        const std::size_t step = run.vertical ? stride : 1;
        std::uint32_t* p = bits + run.index;
        for (std::uint32_t k = 0; k < run.count; ++k, p += step)
            *p = color;
        m_toggled += run.count;
    }
    runs.clear();
}

// The ellipse through the centres of the bounding pixels: its centre is the
// pixel (x1 + x2) / 2 when the sides are even; see canvas/ellipse.
void Canvas::ellipse(int x1, int y1, int x2, int y2)
{
    record(CanvasOp::Ellipse, x1, y1, x2, y2);
    if (m_onlyRecording)
        return;
    endStroke();
    const double s = m_scale;
    const EllipseShape shape{(x1 + 0.5 + (x2 - x1) / 2.0) * s, (y1 + 0.5 + (y2 - y1) / 2.0) * s,
                             std::abs(x2 - x1) / 2.0 * s, std::abs(y2 - y1) / 2.0 * s,
                             effectiveWidth(m_penWidth, 4096) * s / 2.0};
    const EllipsePaint paint{pixelOf(m_penColor), pixelOf(m_brushColor), m_xorMask,
                             m_brushStyle == BrushStyle::Solid, m_penMode == PenMode::NotXor};
    const Rect box = drawEllipse(pixels(), m_deviceW, deviceRect(), shape, paint);
    if (!box.isEmpty())
        markChanged(box);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    record(CanvasOp::Rectangle, x1, y1, x2, y2);
    if (m_onlyRecording)
        return;
    endStroke();
    const Point pos = m_pos;
    if (m_brushStyle == BrushStyle::Solid && x2 > x1 && y2 > y1) {
        // Drawing pixel v covers device pixels floor(v * scale) up to the
        // next one's; the last one reaches the device edge (at a scale such
        // as 1.5 the edge may lie in the middle of a drawing pixel).
        auto device = [this](int v, int logical, int deviceSize) {
            if (v >= logical)
                return deviceSize;
            return int(std::clamp<double>(std::floor(v * m_scale), -1.0, 1e9));
        };
        const Rect r =
            Rect(
                Point(device(x1, m_logicalW, m_deviceW), device(y1, m_logicalH, m_deviceH)),
                Point(device(x2, m_logicalW, m_deviceW) - 1, device(y2, m_logicalH, m_deviceH) - 1))
                .intersected(deviceRect());
        std::uint32_t* const bits = pixels();
        const std::size_t stride = std::size_t(m_deviceW);
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill(bits + y * stride + r.left(), bits + y * stride + r.right() + 1,
                      pixelOf(m_brushColor));
        markChanged(r);
    }
    // The outline is one stroke, so its corners are not toggled twice.
    endStroke();
    const Point corners[] = {{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}, {x1, y1}};
    for (int i = 0; i < 4; ++i)
        segment(corners[i], corners[i + 1]);
    endStroke();
    m_pos = pos;
}

void Canvas::notifyChange()
{
    if (m_dirty)
        return;
    m_dirty = true;
    if (m_onChange)
        m_onChange();
}

// Marks the drawing pixels that a rectangle of device pixels overlaps.
void Canvas::markChanged(const Rect& device)
{
    if (device.isEmpty())
        return;
    notifyChange();
    const Rect drawing = m_scale == 1.0
                             ? device
                             : Rect(Point(int(std::floor(device.left() / m_scale)),
                                          int(std::floor(device.top() / m_scale))),
                                    Point(int(std::ceil((device.right() + 1) / m_scale)) - 1,
                                          int(std::ceil((device.bottom() + 1) / m_scale)) - 1));
    m_changed.add(drawing);
}

Region Canvas::takeDirty()
{
    showPending();
    if (!m_dirty)
        return Region();
    m_dirty = false;
    return m_changed.take();
}
