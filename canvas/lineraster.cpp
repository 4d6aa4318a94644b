#include "canvas/lineraster.h"

#include <cstdlib>

namespace {

__extension__ typedef __int128 Wide;

std::int64_t floorDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return static_cast<std::int64_t>(q);
}

// The steps us..ue along the major axis u; at each a run of w pixels across
// it, starting `before` pixels before the line's own pixel v + q, where q and
// r are the quotient and remainder of the line's exact position.
template <bool XMajor>
void appendRuns(std::int64_t us, std::int64_t ue, std::int64_t v, std::int64_t q, std::int64_t r,
                std::int64_t den, int stepQ, std::int64_t stepR, int w, int before, bool whole,
                Size size, RunList& runs)
{
    const int width = size.width();
    const int vLimit = XMajor ? size.height() : width;
    Run* out = runs.grow(std::size_t(ue - us + 1));
    if (whole) { // no run is cut by the image's edges
        const std::ptrdiff_t uStride = XMajor ? 1 : width, vStride = XMajor ? width : 1;
        const std::ptrdiff_t step = uStride + stepQ * vStride;
        std::ptrdiff_t index =
            std::ptrdiff_t(v + q - before) * vStride + std::ptrdiff_t(us) * uStride;
        for (std::int64_t u = us; u <= ue; ++u) {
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
    for (std::int64_t u = us; u <= ue; ++u) {
        const std::int64_t lo = v + q - before;
        const int from = int(std::max<std::int64_t>(lo, 0));
        const int to = int(std::min<std::int64_t>(lo + w - 1, vLimit - 1));
        const bool inside = from <= to;
        const std::size_t index = !inside ? 0
                                  : XMajor
                                      ? std::size_t(from) * std::size_t(width) + std::size_t(u)
                                      : std::size_t(u) * std::size_t(width) + std::size_t(from);
        *out++ = Run{std::uint32_t(index), inside ? std::uint32_t(to - from + 1) : 0u, XMajor};
        q += stepQ;
        r += stepR;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
}

} // namespace

SteppedLine stepLine(DevicePoint from, DevicePoint to, int w, Size size, RunList& runs)
{
    SteppedLine result;
    const int before = w / 2; // pixels of the run before the line's own pixel
    const std::int64_t x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    result.xMajor = xMajor;
    // Step along the major axis; "u" is the major, "v" the minor coordinate.
    std::int64_t u0 = xMajor ? x0 : y0, v0 = xMajor ? y0 : x0;
    std::int64_t u1 = xMajor ? x1 : y1, v1 = xMajor ? y1 : x1;
    if (u1 < u0 || (u1 == u0 && v1 < v0)) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    const std::int64_t du = u1 - u0, dv = v1 - v0;
    const std::int64_t uLimit = xMajor ? size.width() : size.height();
    const std::int64_t vLimit = xMajor ? size.height() : size.width();
    const std::int64_t us = std::max<std::int64_t>(u0, 0);
    const std::int64_t ue = std::min<std::int64_t>(u1, uLimit - 1);
    const std::int64_t vMin = std::min(v0, v1) - before, vMax = std::max(v0, v1) - before + w - 1;
    if (us > ue || vMax < 0 || vMin >= vLimit)
        return result;

    // v(u) = v0 + floor((2 (u - u0) dv + du) / (2 du)): round half up along the
    // line, kept as quotient q and remainder r of that division. |dv| <= du,
    // so one step changes q by -1, 0 or 1 before the carry.
    const std::int64_t den = 2 * std::max<std::int64_t>(du, 1);
    std::int64_t q = 0, r = du;
    if (us > u0) { // the start is clipped: the one division of a line
        const Wide num = 2 * Wide(us - u0) * dv + du;
        q = floorDiv(num, den);
        r = std::int64_t(num - Wide(q) * den);
    }
    const int stepQ = dv == du ? 1 : (dv < 0 ? -1 : 0);
    const std::int64_t stepR = 2 * dv - stepQ * den;

    const int c0 = int(us), c1 = int(ue);
    const int r0 = int(std::max<std::int64_t>(vMin, 0)), r1 = int(std::min(vMax, vLimit - 1));
    const bool whole = vMin >= 0 && vMax < vLimit;
    result.box = xMajor ? Rect(Point(c0, r0), Point(c1, r1)) : Rect(Point(r0, c0), Point(r1, c1));

    const std::size_t block = runs.size();
    if (xMajor)
        appendRuns<true>(us, ue, v0, q, r, den, stepQ, stepR, w, before, whole, size, runs);
    else
        appendRuns<false>(us, ue, v0, q, r, den, stepQ, stepR, w, before, whole, size, runs);
    const std::int64_t uStart = xMajor ? x0 : y0;
    if (us <= uStart && uStart <= ue)
        result.first = std::ptrdiff_t(block + std::size_t(uStart - us));
    return result;
}
