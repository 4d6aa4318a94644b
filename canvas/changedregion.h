// The part of the drawing that changed since it was last shown, as tiles of
// 32 x 32 drawing pixels. A tick of the animation changes thin lines spread
// over the whole drawing; the window system pays for each row of each
// rectangle it copies and for each pixel, and tiles of this size cover such
// lines with little of both (narrower tiles cost more rows, wider ones more
// pixels). The tiles' rows are bands of equal height, so the region is made
// in one step: the rows of tiles are bands of equal height, which a
// toolkit's region takes as they are, without splitting them.
#pragma once

#include "canvas/types.h"

#include <cstdint>
#include <vector>

class ChangedRegion
{
public:
    static constexpr int tileShift = 5;

    // A drawing of width x height pixels.
    ChangedRegion(int width, int height);

    // Marks the tiles under a rectangle of the drawing (clipped to it); the
    // list being recorded, if any, gets their numbers too, each once.
    void add(const Rect& r);
    void addTiles(const std::vector<std::uint32_t>& tiles);
    void record(std::vector<std::uint32_t>* tiles);

    // The marked tiles, merged along their rows, and forgets them.
    Region take();

private:
    int m_width, m_height, m_tilesX;
    std::vector<std::uint8_t> m_isMarked; // one a tile
    std::vector<std::uint32_t> m_marked;  // the numbers of the marked tiles
    std::vector<std::uint32_t>* m_recording = nullptr;
    // The recording each tile was last put into: a long stroke's pieces
    // share most of their tiles, which are recorded once.
    std::vector<std::uint32_t> m_recordedIn;
    std::uint32_t m_recordingNumber = 0;
};

// The same area in fewer rectangles: a rectangle directly below one of the
// same left edge and width joins it. For a front-end that pays per
// rectangle (the page's putImageData), not for Qt's region, whose bands of
// rows it would break.
Region joinedColumns(const Region& region);
