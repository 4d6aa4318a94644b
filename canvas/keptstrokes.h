// Strokes drawn before, with the runs of pixels they changed. Every change
// of the picture removes the figure drawn before with the same strokes, and
// a running animation draws the same figures turn after turn; such a stroke
// is toggled from here, without stepping its segments again. As many are
// kept as fit into a budget of memory; the one used longest ago goes first.
#pragma once

#include "canvas/lineraster.h"

#include "canvas/types.h"

#include <cstdint>
#include <vector>

struct KeptStroke
{
    std::uint32_t mask = 0;
    int width = 0;
    std::vector<Point> points;
    std::vector<Run> runs;            // of the pixels it changed
    std::vector<std::uint32_t> tiles; // of the changed region it touched
    std::uint64_t pixels = 0;
    std::uint64_t used = 0;
};

class KeptStrokes
{
public:
    explicit KeptStrokes(std::size_t budgetBytes) : m_budget(budgetBytes) {}

    // The stroke kept with this pen mask, width and points, or none.
    const KeptStroke* find(std::uint32_t mask, int width, const std::vector<Point>& points);
    // Keeps a stroke with a copy of its runs and of its tiles (each once).
    void keep(std::uint32_t mask, int width, const std::vector<Point>& points,
              const std::vector<Run>& runs, const std::vector<std::uint32_t>& tiles);
    void clear();

private:
    static std::uint64_t hash(std::uint32_t mask, int width, const std::vector<Point>& points);
    static std::size_t bytesOf(const KeptStroke& kept);

    static constexpr std::size_t most = 1024;
    std::size_t m_budget;
    std::size_t m_bytes = 0;
    std::uint64_t m_clock = 0;
    std::vector<KeptStroke> m_kept;
    std::vector<std::uint64_t> m_hashes; // of m_kept, looked through for a stroke
};
