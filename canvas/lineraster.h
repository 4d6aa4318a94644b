// The line rasteriser: a line of the image in, the runs of pixels it covers
// out. A line of width w is the set of pixels reached by a w-pixel run across
// the major axis at every step of the line, with the steps chosen by exact
// integer arithmetic (round half up along the line). The end points are
// ordered canonically, so a line and its reverse cover the same pixels, and
// a line is clipped to the image before it is stepped, so that far-away end
// points cost nothing. Pure: it reads and writes no pixels.
#pragma once

#include "canvas/types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

// `count` pixels from pixel number `index` (row * width + column) of an
// image, along a row or down a column.
struct Run
{
    Run() {} // left unset: a RunList is grown, then written
    Run(std::uint32_t i, std::uint32_t n, bool v) : index(i), count(n), vertical(v) {}
    std::uint32_t index;
    std::uint32_t count : 31;
    std::uint32_t vertical : 1;
};

// A growing array of runs that leaves new runs unset until written.
class RunList
{
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear() { m_size = 0; }
    const Run& operator[](std::size_t i) const { return m_data[i]; }
    Run& operator[](std::size_t i) { return m_data[i]; }
    const Run* begin() const { return m_data.get(); }
    const Run* end() const { return m_data.get() + m_size; }
    // Room for n more runs, to be written by the caller.
    Run* grow(std::size_t n)
    {
        if (m_size + n > m_capacity) {
            const std::size_t capacity = std::max(m_size + n, 2 * m_capacity);
            std::unique_ptr<Run[]> data(new Run[capacity]);
            std::copy(begin(), end(), data.get());
            m_data = std::move(data);
            m_capacity = capacity;
        }
        Run* first = m_data.get() + m_size;
        m_size += n;
        return first;
    }

private:
    std::unique_ptr<Run[]> m_data;
    std::size_t m_size = 0, m_capacity = 0;
};

// What stepping a line appended to its RunList.
struct SteppedLine
{
    Rect box;                  // the pixels the runs may cover; empty: nothing was appended
    bool xMajor = false;       // stepped along x
    std::ptrdiff_t first = -1; // the run of the step at the line's first point, if it is inside
};

// A point of the image, far outside it too.
struct DevicePoint
{
    std::int64_t x, y;
};

// Appends one run for every step of the line from `from` to `to` that lies in
// an image of `size` (runs outside it across the major axis are empty), with
// a pen `width` pixels wide; all in device pixels.
SteppedLine stepLine(DevicePoint from, DevicePoint to, int width, Size size, RunList& runs);
