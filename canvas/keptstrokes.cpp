/*
 * A cache of strokes searched linearly by hash, with the hashes in a vector of their own whose
 * indexes match those of m_kept. A hit in find() and a new entry in keep() each take the next tick
 * of m_clock, which tells the least recently used stroke. keep() does not look for a duplicate, so
 * find() should come first. The pointer find() returns is good only until the next keep() or
 * clear(), which may move or destroy the entries.
 */
#include "canvas/keptstrokes.h"

#include <algorithm>

// Tells kept strokes apart quickly; a stroke found is compared in full.
std::uint64_t KeptStrokes::hash(std::uint32_t mask, int width, const std::vector<Point>& points)
{
    const std::size_t n = points.size();
    std::uint64_t h = (std::uint64_t(mask) << 32) ^ std::uint64_t(width) ^ (n << 20);
    auto mix = [&h](const Point& p) {
        h = (h ^ (std::uint64_t(std::uint32_t(p.x())) << 32 | std::uint32_t(p.y()))) *
            0x9E3779B97F4A7C15ull;
    };
    // Samples at most 16 points however long the stroke: 100 points give a step of 7, so 15
    // points, and then the last one. Strokes that differ only between the samples share a hash.
    for (std::size_t i = 0; i < n; i += 1 + n / 16)
        mix(points[i]);
    if (n != 0)
        mix(points[n - 1]);
    return h;
}

std::size_t KeptStrokes::bytesOf(const KeptStroke& kept)
{
    return sizeof(KeptStroke) + kept.points.capacity() * sizeof(Point) +
           kept.runs.capacity() * sizeof(Run) + kept.tiles.capacity() * sizeof(std::uint32_t);
}

const KeptStroke* KeptStrokes::find(std::uint32_t mask, int width, const std::vector<Point>& points)
{
    const std::uint64_t h = hash(mask, width, points);
    for (std::size_t k = 0; k < m_hashes.size(); ++k) {
        KeptStroke& kept = m_kept[k];
        if (m_hashes[k] == h && kept.mask == mask && kept.width == width && kept.points == points) {
            kept.used = ++m_clock;
            return &kept;
        }
    }
    return nullptr;
}

void KeptStrokes::keep(std::uint32_t mask, int width, const std::vector<Point>& points,
                       const std::vector<Run>& runs, const std::vector<std::uint32_t>& tiles)
{
    const std::size_t bytes = sizeof(KeptStroke) + points.size() * sizeof(Point) +
                              runs.size() * sizeof(Run) + tiles.size() * sizeof(std::uint32_t);
    // Refused before anything is evicted, since even an empty cache could not hold it.
    if (bytes > m_budget)
        return;
    // The strokes used longest ago make room.
    while (!m_kept.empty() && (m_kept.size() >= most || m_bytes + bytes > m_budget)) {
        const std::size_t oldest =
            std::size_t(std::min_element(m_kept.begin(), m_kept.end(),
                                         [](const KeptStroke& a, const KeptStroke& b) {
                                             return a.used < b.used;
                                         }) -
                        m_kept.begin());
        // Equals what was added for this stroke, as its vectors do not change while kept.
        m_bytes -= bytesOf(m_kept[oldest]);
        // Filling the gap with the last entry avoids shifting the rest; both vectors must do it
        // alike.
        std::swap(m_kept[oldest], m_kept.back());
        m_hashes[oldest] = m_hashes.back();
        m_kept.pop_back();
        m_hashes.pop_back();
    }
    // Each vector exactly as large as it needs to be: a whole turn of strokes
    // is kept.
    KeptStroke& slot = m_kept.emplace_back();
    m_hashes.push_back(hash(mask, width, points));
    slot.mask = mask;
    slot.width = width;
    slot.points.assign(points.begin(), points.end());
    slot.points.shrink_to_fit();
    slot.runs.assign(runs.begin(), runs.end());
    slot.runs.shrink_to_fit();
    slot.tiles.assign(tiles.begin(), tiles.end());
    slot.tiles.shrink_to_fit();
    slot.pixels = 0;
    for (const Run& run : slot.runs)
        slot.pixels += run.count;
    slot.used = ++m_clock;
    // Counted by real capacity, because shrink_to_fit() is only a request.
    m_bytes += bytesOf(slot);
}

void KeptStrokes::clear()
{
    m_kept.clear();
    m_kept.shrink_to_fit();
    m_hashes.clear();
    m_bytes = 0;
}
