/*
 * Holds each changed tile twice: as a flag, which makes marking it again free, and as a number in
 * a list, which spares take() a scan of the whole drawing. add() turns rectangles into tiles and
 * can also copy their numbers to a caller's list, from which addTiles() can mark them later
 * without the rectangles. take() turns the list into rectangles and resets both; joinedColumns()
 * can then merge such a region further.
 */
#include "canvas/changedregion.h"

#include <algorithm>
#include <unordered_map>

namespace {
constexpr int tile = 1 << ChangedRegion::tileShift;
}

ChangedRegion::ChangedRegion(int width, int height)
    : m_width(width), m_height(height), m_tilesX((width + tile - 1) / tile),
      m_isMarked(std::size_t(m_tilesX) * std::size_t((height + tile - 1) / tile), 0)
{
}

void ChangedRegion::add(const Rect& r)
{
    const Rect inside = r & Rect(0, 0, m_width, m_height);
    if (inside.isEmpty())
        return;
    // Right and bottom are the last pixels inside, so x from 30 to 70 covers tile columns 0 to 2.
    for (int ty = inside.top() >> tileShift; ty <= inside.bottom() >> tileShift; ++ty) {
        const std::uint32_t row = std::uint32_t(ty) * std::uint32_t(m_tilesX);
        for (int tx = inside.left() >> tileShift; tx <= inside.right() >> tileShift; ++tx) {
            const std::uint32_t index = row + std::uint32_t(tx);
            // Tested apart from the mark: a tile marked before this recording began must still
            // enter its list.
            if (m_recording && m_recordedIn[index] != m_recordingNumber) {
                m_recordedIn[index] = m_recordingNumber;
                m_recording->push_back(index);
            }
            if (!m_isMarked[index]) {
                m_isMarked[index] = 1;
                m_marked.push_back(index);
            }
        }
    }
}

void ChangedRegion::record(std::vector<std::uint32_t>* tiles)
{
    m_recording = tiles;
    if (!tiles)
        return;
    // A new number makes the older entries stale without clearing the array; 0 stands for a tile
    // never recorded.
    if (m_recordedIn.empty() || ++m_recordingNumber == 0) { // the first, or the numbers wrapped
        m_recordedIn.assign(m_isMarked.size(), 0);
        m_recordingNumber = 1;
    }
}

void ChangedRegion::addTiles(const std::vector<std::uint32_t>& tiles)
{
    // The numbers are used unchecked, so they must come from a drawing with the same tile layout.
    for (std::uint32_t index : tiles) {
        if (!m_isMarked[index]) {
            m_isMarked[index] = 1;
            m_marked.push_back(index);
        }
    }
}

Region ChangedRegion::take()
{
    Region region;
    if (m_marked.empty())
        return region;
    // In order of the tiles' numbers the rectangles come row by row and from
    // left to right in a row: the order a region keeps its rectangles in.
    std::sort(m_marked.begin(), m_marked.end());
    const std::uint32_t tilesX = std::uint32_t(m_tilesX);
    for (std::size_t i = 0; i < m_marked.size();) {
        const std::uint32_t first = m_marked[i];
        const std::uint32_t row = first / tilesX;
        std::size_t j = i + 1;
        // A drawing 100 wide has 4 tiles to a row: tiles 3 and 4 are consecutive but lie in rows 0
        // and 1, so the row is compared too.
        while (j < m_marked.size() && m_marked[j] == m_marked[j - 1] + 1 &&
               m_marked[j] / tilesX == row)
            ++j;
        const int left = int(first % tilesX) * tile;
        const int right = std::min(m_width, int(m_marked[j - 1] % tilesX + 1) * tile);
        const int top = int(row) * tile;
        const int bottom = std::min(m_height, top + tile);
        region.push_back(Rect(left, top, right - left, bottom - top));
        i = j;
    }
    for (std::uint32_t index : m_marked)
        m_isMarked[index] = 0;
    m_marked.clear();
    return region;
}

Region joinedColumns(const Region& region)
{
    Region out;
    out.reserve(region.size());
    // The rectangle that ends at a row, by its left edge and width: where the
    // next one of the same column would join.
    std::unordered_map<std::uint64_t, std::size_t> open;
    // The three values stay in separate bits while width and bottom are below 2^21.
    const auto key = [](const Rect& r, int bottom) {
        return (std::uint64_t(std::uint32_t(r.left())) << 42) ^
               (std::uint64_t(std::uint32_t(r.width())) << 21) ^ std::uint32_t(bottom);
    };
    for (const Rect& r : region) {
        const auto found = open.find(key(r, r.top()));
        if (found != open.end()) {
            Rect& above = out[found->second];
            above = Rect(above.left(), above.top(), above.width(), above.height() + r.height());
            // Read before erase(), which invalidates the iterator.
            const std::size_t index = found->second;
            open.erase(found);
            open[key(above, above.top() + above.height())] = index;
        } else {
            out.push_back(r);
            open[key(r, r.top() + r.height())] = out.size() - 1;
        }
    }
    return out;
}
