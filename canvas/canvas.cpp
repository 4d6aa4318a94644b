// Line rasterisation: a line of width w is the set of pixels reached by a
// w-pixel run across the major axis at every step of the line, with the steps
// chosen by exact integer arithmetic (round half up along the line). The end
// points are ordered canonically, so a line and its reverse cover the same
// pixels, and a line is clipped to the image before it is stepped, so that
// far-away end points cost nothing.
//
// In not-xor mode a stroke (a moveTo and the lineTo calls after it) changes
// every pixel it covers once. Its points are collected and its segments
// stepped when it ends or the picture is needed; a stroke drawn again, as
// every removal of a figure does and every turn of the animation, is toggled
// from the runs kept the first time.
#include "canvas/canvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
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
int effectiveWidth(int width, int limit)
{
    return std::clamp(width, 1, std::max(1, limit));
}

} // namespace

Canvas::Canvas(int width, int height, double scale)
    : m_image(int(std::ceil(std::max(1, width) * scale)),
              int(std::ceil(std::max(1, height) * scale)), QImage::Format_RGB32),
      m_logicalW(std::max(1, width)), m_logicalH(std::max(1, height)), m_scale(scale),
      m_changed(m_logicalW, m_logicalH)
{
    m_image.setDevicePixelRatio(scale);
    m_image.fill(Qt::white);
    m_bits = reinterpret_cast<QRgb*>(m_image.bits());
    m_w = m_image.width();
    m_h = m_image.height();
    m_keptBudget = 3 * std::size_t(m_image.sizeInBytes());
    setPenColor(m_penColor);
    setPenWidth(m_penWidth);
}

const QImage& Canvas::image()
{
    showPending();
    return m_image;
}

std::uint64_t Canvas::toggledPixels()
{
    showPending();
    return m_toggled;
}

// Toggles the runs collected since the last flush. A pixel that an earlier
// run of the stroke changed is left alone: m_seen has a bit for every pixel
// the stroke has changed. The bits of a run across a row are tested and set
// a word at a time, and the pixels are toggled without a branch (with 0
// where they stay), so the work does not depend on guessing which pixels
// are new. A stroke of one segment needs no bits, a line covers each of its
// pixels once; nor does a stroke for which onlyJointsRepeat() holds.
void Canvas::flushRuns(bool strokeEnds)
{
    const std::size_t n = m_runs.size();
    if (m_flushed == n)
        return;
    m_bits = reinterpret_cast<QRgb*>(m_image.bits()); // a copy handed out keeps its pixels
    constexpr std::size_t ahead = 16;
    QRgb* const bits = m_bits;
    const QRgb mask = m_xorMask;
    const std::size_t stride = std::size_t(m_w);
    const bool keep = m_keep;
    std::uint64_t changed = 0;
    if (strokeEnds && m_flushed == 0 && (m_strokeSegments <= 1 || m_onlyJointsRepeat)) {
        for (std::size_t i = 0; i < n; ++i) {
            if (i + ahead < n)
                __builtin_prefetch(bits + m_runs[i + ahead].index, 1);
            const Run& run = m_runs[i];
            const std::size_t step = run.vertical ? stride : 1;
            QRgb* p = bits + run.index;
            for (std::uint32_t k = 0; k < run.count; ++k, p += step)
                *p ^= mask;
            changed += run.count;
            if (keep && run.count != 0)
                m_changedRuns.push_back(run);
        }
        m_toggled += changed;
        m_runs.clear();
        return;
    }
    prepareSeen();
    std::uint64_t* const seen = m_seen.data();
    for (std::size_t i = m_flushed; i < n; ++i) {
        if (i + ahead < n) { // both ends of the run ahead, without a branch
            const Run& next = m_runs[i + ahead];
            const std::size_t last = std::max<std::uint32_t>(next.count, 1) - 1;
            __builtin_prefetch(bits + next.index, 1);
            __builtin_prefetch(bits + next.index + last * (next.vertical ? stride : 1), 1);
        }
        const Run& run = m_runs[i];
        std::size_t index = run.index;
        if (run.vertical) {
            std::uint64_t runChanged = 0;
            const std::size_t recorded = m_changedRuns.size();
            for (std::uint32_t k = 0; k < run.count; ++k, index += stride) {
                std::uint64_t& word = seen[index >> 6];
                const std::uint64_t fresh = ~word & (std::uint64_t(1) << (index & 63));
                word |= fresh;
                bits[index] ^= mask & (QRgb(0) - QRgb(fresh != 0));
                runChanged += fresh != 0;
                if (keep && fresh)
                    m_changedRuns.push_back(Run(std::uint32_t(index), 1, true));
            }
            changed += runChanged;
            if (keep && runChanged == run.count && run.count > 1) { // one run for all of it
                m_changedRuns.resize(recorded);
                m_changedRuns.push_back(run);
            }
            continue;
        }
        for (std::uint32_t left = run.count; left > 0;) {
            const unsigned offset = unsigned(index & 63);
            const unsigned count = std::min<std::uint32_t>(left, 64 - offset);
            const std::uint64_t bitsOfRun =
                (count == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1) << offset;
            std::uint64_t& word = seen[index >> 6];
            const std::uint64_t fresh = (bitsOfRun & ~word) >> offset;
            word |= bitsOfRun;
            QRgb* p = bits + index;
            if (fresh == bitsOfRun >> offset) { // no pixel of the run changed before
                for (unsigned k = 0; k < count; ++k)
                    p[k] ^= mask;
                changed += count;
                if (keep)
                    m_changedRuns.push_back(Run(std::uint32_t(index), count, false));
            } else {
                for (unsigned k = 0; k < count; ++k) {
                    const QRgb isFresh = QRgb(fresh >> k) & 1;
                    p[k] ^= mask & (QRgb(0) - isFresh);
                    changed += isFresh;
                    if (keep && isFresh)
                        m_changedRuns.push_back(Run(std::uint32_t(index + k), 1, false));
                }
            }
            index += count;
            left -= count;
        }
    }
    m_toggled += changed;
    m_flushed = n;
}

// Toggles what the open stroke has drawn so far; the rest of it is still
// checked against those pixels when it ends.
void Canvas::showPending()
{
    rasterizePending();
    m_strokeShown = m_strokeShown || !m_strokePoints.empty();
    flushRuns(false);
}

void Canvas::rasterizePending()
{
    for (std::size_t i = m_rasterized; i + 1 < m_strokePoints.size(); ++i)
        segment(m_strokePoints[i], m_strokePoints[i + 1], i > 0);
    if (!m_strokePoints.empty())
        m_rasterized = m_strokePoints.size() - 1;
}

// Ends the stroke: it is toggled and its bits cleared. A stroke that is not
// yet on screen is kept with the pixels it changed, or toggled from a kept one.
void Canvas::newStroke()
{
    if (m_strokePoints.size() >= 2 && !m_strokeShown) {
        const std::uint64_t hash = strokeHash();
        if (!replayKept(hash)) {
            m_keep = true;
            m_onlyJointsRepeat = onlyJointsRepeat();
            rasterizePending();
            flushRuns(true);
            m_keep = false;
            m_onlyJointsRepeat = false;
            keepStroke(hash);
        }
    } else {
        rasterizePending();
        flushRuns(true);
    }
    if (!m_runs.empty()) {
        std::uint64_t* const seen = m_seen.data();
        const std::size_t stride = std::size_t(m_w);
        for (const Run& run : m_runs) {
            if (run.count == 0)
                continue;
            if (run.vertical) {
                std::size_t index = run.index;
                for (std::uint32_t k = 0; k < run.count; ++k, index += stride)
                    seen[index >> 6] = 0;
            } else {
                // A run of a pen up to 64 pixels wide spans at most two words.
                const std::size_t first = run.index >> 6, last = (run.index + run.count - 1) >> 6;
                seen[first] = 0;
                seen[last] = 0;
                for (std::size_t word = first + 1; word < last; ++word)
                    seen[word] = 0;
            }
        }
        m_runs.clear();
    }
    m_flushed = 0;
    m_strokeSegments = 0;
    m_strokePoints.clear();
    m_rasterized = 0;
    m_strokeShown = false;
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
        const std::int64_t dx =
            toDevice(m_strokePoints[i + 1].x()) - toDevice(m_strokePoints[i].x());
        const std::int64_t dy =
            toDevice(m_strokePoints[i + 1].y()) - toDevice(m_strokePoints[i].y());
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

// Tells kept strokes apart quickly; a stroke found is compared in full.
std::uint64_t Canvas::strokeHash() const
{
    const std::size_t n = m_strokePoints.size();
    std::uint64_t h = (std::uint64_t(m_xorMask) << 32) ^ std::uint64_t(m_deviceWidth) ^ (n << 20);
    for (std::size_t i = 0; i < n; i += 1 + n / 16) {
        const QPoint& p = m_strokePoints[i];
        h = (h ^ (std::uint64_t(std::uint32_t(p.x())) << 32 | std::uint32_t(p.y()))) *
            0x9E3779B97F4A7C15ull;
    }
    if (n != 0) {
        const QPoint& p = m_strokePoints[n - 1];
        h = (h ^ (std::uint64_t(std::uint32_t(p.x())) << 32 | std::uint32_t(p.y()))) *
            0x9E3779B97F4A7C15ull;
    }
    return h;
}

bool Canvas::replayKept(std::uint64_t hash)
{
    for (std::size_t k = 0; k < m_keptHashes.size(); ++k) {
        if (m_keptHashes[k] != hash)
            continue;
        KeptStroke& kept = m_kept[k];
        if (kept.mask != m_xorMask || kept.width != m_deviceWidth || kept.points != m_strokePoints)
            continue;
        kept.used = ++m_keptClock;
        detach();
        QRgb* const bits = m_bits;
        const QRgb mask = m_xorMask;
        const std::size_t stride = std::size_t(m_w);
        const std::size_t n = kept.runs.size();
        constexpr std::size_t ahead = 16;
        for (std::size_t i = 0; i < n; ++i) {
            if (i + ahead < n)
                __builtin_prefetch(bits + kept.runs[i + ahead].index, 1);
            const Run run = kept.runs[i];
            const std::size_t step = run.vertical ? stride : 1;
            QRgb* p = bits + run.index;
            for (std::uint32_t j = 0, count = run.count; j < count; ++j, p += step)
                *p ^= mask;
        }
        m_toggled += kept.pixels;
        notifyChange();
        m_changed.addTiles(kept.tiles);
        return true;
    }
    return false;
}

std::size_t Canvas::bytesOf(const KeptStroke& kept)
{
    return sizeof(KeptStroke) + kept.points.capacity() * sizeof(QPoint) +
           kept.runs.capacity() * sizeof(Run) + kept.tiles.capacity() * sizeof(std::uint32_t);
}

void Canvas::keepStroke(std::uint64_t hash)
{
    const std::size_t bytes = sizeof(KeptStroke) + m_strokePoints.size() * sizeof(QPoint) +
                              m_changedRuns.size() * sizeof(Run) +
                              m_keepTiles.size() * sizeof(std::uint32_t);
    if (bytes <= m_keptBudget) {
        // The strokes used longest ago make room; the memory of the last one
        // goes to the new stroke.
        KeptStroke spare;
        while (!m_kept.empty() &&
               (m_kept.size() >= keptMost || m_keptBytes + bytes > m_keptBudget)) {
            const std::size_t oldest =
                std::size_t(std::min_element(m_kept.begin(), m_kept.end(),
                                             [](const KeptStroke& a, const KeptStroke& b) {
                                                 return a.used < b.used;
                                             }) -
                            m_kept.begin());
            m_keptBytes -= bytesOf(m_kept[oldest]);
            std::swap(m_kept[oldest], m_kept.back());
            m_keptHashes[oldest] = m_keptHashes.back();
            spare = std::move(m_kept.back());
            m_kept.pop_back();
            m_keptHashes.pop_back();
        }
        KeptStroke& slot = m_kept.emplace_back(std::move(spare));
        m_keptHashes.push_back(hash);
        slot.mask = m_xorMask;
        slot.width = m_deviceWidth;
        slot.points = m_strokePoints;
        slot.runs.swap(m_changedRuns);
        slot.pixels = 0;
        for (const Run& run : slot.runs)
            slot.pixels += run.count;
        std::sort(m_keepTiles.begin(), m_keepTiles.end());
        m_keepTiles.erase(std::unique(m_keepTiles.begin(), m_keepTiles.end()), m_keepTiles.end());
        slot.tiles.swap(m_keepTiles);
        slot.used = ++m_keptClock;
        m_keptBytes += bytesOf(slot);
    }
    m_changedRuns.clear();
    m_keepTiles.clear();
}

void Canvas::forgetKeptStrokes()
{
    newStroke();
    m_kept.clear();
    m_kept.shrink_to_fit();
    m_keptHashes.clear();
    m_keptBytes = 0;
}

void Canvas::prepareSeen()
{
    if (m_seen.empty())
        m_seen.assign((std::size_t(m_w) * std::size_t(m_h) + 63) / 64, 0u);
}

void Canvas::setPenColor(QRgb color)
{
    record(CanvasOp::PenColor, int(color & 0xFFFFFF));
    newStroke(); // the pending runs are toggled with the colour they were drawn in
    m_penColor = color | 0xFF000000u;
    m_xorMask = ~color & 0x00FFFFFFu;
    m_copyPixel = m_penColor;
}

void Canvas::setPenWidth(int width)
{
    record(CanvasOp::PenWidth, width);
    newStroke();
    m_penWidth = width;
    const int logical = effectiveWidth(width, std::max(m_logicalW, m_logicalH) * 2);
    m_deviceWidth = std::max(1, int(std::lround(logical * m_scale)));
}

void Canvas::setPenMode(PenMode mode)
{
    record(CanvasOp::PenMode, int(mode));
    newStroke();
    m_penMode = mode;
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
    if (m_penMode == PenMode::NotXor) {
        if (m_strokePoints.empty())
            m_strokePoints.push_back(m_pos);
        m_strokePoints.push_back(QPoint(x, y));
        notifyChange(); // the picture is asked for before it is shown
    } else {
        segment(m_pos, QPoint(x, y));
    }
    m_pos = QPoint(x, y);
}

// A copy of the image handed out earlier must not change with the canvas.
void Canvas::detach()
{
    m_bits = reinterpret_cast<QRgb*>(m_image.bits());
}

void Canvas::firstChange()
{
    m_dirty = true;
    if (m_onChange)
        m_onChange();
}

void Canvas::markDirty(int x0, int y0, int x1, int y1)
{
    notifyChange();
    // The drawing pixels that the device pixels overlap.
    const QRect drawing =
        m_scale == 1.0 ? QRect(QPoint(x0, y0), QPoint(x1, y1))
                       : QRect(QPoint(int(std::floor(x0 / m_scale)), int(std::floor(y0 / m_scale))),
                               QPoint(int(std::ceil((x1 + 1) / m_scale)) - 1,
                                      int(std::ceil((y1 + 1) / m_scale)) - 1));
    m_changed.record(m_keep ? &m_keepTiles : nullptr);
    m_changed.add(drawing);
}

QRegion Canvas::takeDirty()
{
    showPending();
    if (!m_dirty)
        return QRegion();
    m_dirty = false;
    return m_changed.take();
}

// Steps along the major axis u from us to ue; at each step a run of w pixels
// across it, starting `before` pixels before the line's own pixel v + q.
template <PenMode Mode, bool XMajor>
void Canvas::run(std::int64_t us, std::int64_t ue, std::int64_t v, std::int64_t q, std::int64_t r,
                 std::int64_t den, int stepQ, std::int64_t stepR, int w, int before, bool whole)
{
    const int vLimit = XMajor ? m_h : m_w;
    const std::size_t stride = XMajor ? std::size_t(m_w) : 1;
    QRgb* const bits = m_bits;
    const QRgb pixel = m_copyPixel;
    std::uint64_t changed = 0;
    Run* out = nullptr;
    if constexpr (Mode == PenMode::NotXor) {
        // One run for every step, empty where the line is outside the image.
        out = m_runs.grow(std::size_t(ue - us + 1));
        if (whole) { // no run is cut by the image's edges
            const std::ptrdiff_t uStride = XMajor ? 1 : m_w, vStride = XMajor ? m_w : 1;
            const std::ptrdiff_t step = uStride + stepQ * vStride;
            std::ptrdiff_t index =
                std::ptrdiff_t(v + q - before) * vStride + std::ptrdiff_t(us) * uStride;
            for (std::int64_t u = us; u <= ue; ++u) {
                __builtin_prefetch(bits + index, 1, 2);
                *out++ = Run{std::uint32_t(index), std::uint32_t(w), XMajor};
                index += step;
                r += stepR;
                if (r >= den) {
                    r -= den;
                    index += vStride;
                }
            }
            return;
        }
    }
    for (std::int64_t u = us; u <= ue; ++u) {
        const std::int64_t lo = v + q - before;
        const int from = int(std::max<std::int64_t>(lo, 0));
        const int to = int(std::min<std::int64_t>(lo + w - 1, vLimit - 1));
        std::size_t index = XMajor ? std::size_t(from) * std::size_t(m_w) + std::size_t(u)
                                   : std::size_t(u) * std::size_t(m_w) + std::size_t(from);
        if constexpr (Mode == PenMode::NotXor) {
            const bool inside = from <= to;
            index = inside ? index : 0;
            // The pixels are fetched now, while the rest of the stroke is
            // stepped, and are at hand when it is toggled.
            __builtin_prefetch(bits + index, 1, 2);
            *out++ = Run{std::uint32_t(index), inside ? std::uint32_t(to - from + 1) : 0u, XMajor};
        } else {
            for (int k = from; k <= to; ++k, index += stride) {
                bits[index] = pixel;
                ++changed;
            }
        }
        q += stepQ;
        r += stepR;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
    m_toggled += changed;
}

void Canvas::segment(QPoint from, QPoint to, bool joinsPrevious)
{
    const int w = m_deviceWidth;
    const int before = w / 2; // pixels of the run before the line's own pixel
    const std::int64_t x0 = toDevice(from.x()), y0 = toDevice(from.y());
    const std::int64_t x1 = toDevice(to.x()), y1 = toDevice(to.y());
    const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    // Two segments along the same axis both have the run at their joint; so
    // does a one-pixel pen along any axes. The second one is left out.
    const bool repeatsJoint = joinsPrevious && (w == 1 || xMajor == m_lastXMajor);
    m_lastXMajor = xMajor;
    // Step along the major axis; "u" is the major, "v" the minor coordinate.
    std::int64_t u0 = xMajor ? x0 : y0, v0 = xMajor ? y0 : x0;
    std::int64_t u1 = xMajor ? x1 : y1, v1 = xMajor ? y1 : x1;
    if (u1 < u0 || (u1 == u0 && v1 < v0)) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    const std::int64_t du = u1 - u0, dv = v1 - v0;
    const std::int64_t uLimit = xMajor ? m_w : m_h;
    const std::int64_t vLimit = xMajor ? m_h : m_w;
    const std::int64_t us = std::max<std::int64_t>(u0, 0);
    const std::int64_t ue = std::min<std::int64_t>(u1, uLimit - 1);
    const std::int64_t vMin = std::min(v0, v1) - before, vMax = std::max(v0, v1) - before + w - 1;
    if (us > ue || vMax < 0 || vMin >= vLimit)
        return;

    // v(u) = v0 + floor((2 (u - u0) dv + du) / (2 du)): round half up along the
    // line, kept as quotient q and remainder r of that division. |dv| <= du,
    // so one step changes q by -1, 0 or 1 before the carry.
    const std::int64_t den = 2 * std::max<std::int64_t>(du, 1);
    std::int64_t q = 0, r = du;
    if (us > u0) { // the start is clipped: the one division of a segment
        const Wide num = 2 * Wide(us - u0) * dv + du;
        q = floorDiv(num, den);
        r = std::int64_t(num - Wide(q) * den);
    }
    const int stepQ = dv == du ? 1 : (dv < 0 ? -1 : 0);
    const std::int64_t stepR = 2 * dv - stepQ * den;

    const int c0 = int(us), c1 = int(ue);
    const int r0 = int(std::max<std::int64_t>(vMin, 0)), r1 = int(std::min(vMax, vLimit - 1));
    const bool whole = vMin >= 0 && vMax < vLimit;
    if (xMajor)
        markDirty(c0, r0, c1, r1);
    else
        markDirty(r0, c0, r1, c1);

    ++m_strokeSegments;
    if (m_penMode == PenMode::NotXor) {
        const std::size_t block = m_runs.size();
        if (xMajor)
            run<PenMode::NotXor, true>(us, ue, v0, q, r, den, stepQ, stepR, w, before, whole);
        else
            run<PenMode::NotXor, false>(us, ue, v0, q, r, den, stepQ, stepR, w, before, whole);
        const std::int64_t uStart = xMajor ? x0 : y0;
        if (repeatsJoint && us <= uStart && uStart <= ue)
            m_runs[block + std::size_t(uStart - us)].count = 0;
    } else {
        detach();
        if (xMajor)
            run<PenMode::Copy, true>(us, ue, v0, q, r, den, stepQ, stepR, w, before, whole);
        else
            run<PenMode::Copy, false>(us, ue, v0, q, r, den, stepQ, stepR, w, before, whole);
    }
}

void Canvas::ellipse(int x1, int y1, int x2, int y2)
{
    record(CanvasOp::Ellipse, x1, y1, x2, y2);
    newStroke();
    QPainter p(&m_image); // works in drawing pixels, as the image's pixel ratio says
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
    const int grow = int(std::ceil((std::max(1, m_penWidth) + 2) * m_scale));
    const QRect r = QRect(QPoint(int(x1 * m_scale) - grow, int(y1 * m_scale) - grow),
                          QPoint(int(x2 * m_scale) + grow, int(y2 * m_scale) + grow))
                        .intersected(m_image.rect());
    if (!r.isEmpty())
        markDirty(r.left(), r.top(), r.right(), r.bottom());
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    record(CanvasOp::Rectangle, x1, y1, x2, y2);
    newStroke();
    detach();
    const QPoint pos = m_pos;
    if (m_brushStyle == BrushStyle::Solid && x2 > x1 && y2 > y1) {
        auto device = [this](int v) {
            return int(std::clamp<double>(std::floor(v * m_scale), -1.0, 1e9));
        };
        const QRect r =
            QRect(QPoint(device(x1), device(y1)), QPoint(device(x2) - 1, device(y2) - 1))
                .intersected(m_image.rect());
        if (!r.isEmpty()) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::fill(m_bits + y * m_w + r.left(), m_bits + y * m_w + r.right() + 1,
                          m_brushColor);
            markDirty(r.left(), r.top(), r.right(), r.bottom());
        }
    }
    // The outline is one stroke, so its corners are not toggled twice.
    newStroke();
    const QPoint corners[] = {{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}, {x1, y1}};
    for (int i = 0; i < 4; ++i)
        segment(corners[i], corners[i + 1]);
    newStroke();
    m_pos = pos;
}
