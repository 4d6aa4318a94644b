// Toggling the pixels of one stroke (a moveTo and the lineTo calls after it)
// so that each pixel changes once, however often its runs cover it.
#pragma once

#include "canvas/lineraster.h"

#include "canvas/types.h"

#include <cstdint>
#include <vector>

// Toggles every pixel of the runs with the mask; the loop all toggling goes
// through. Returns how many pixels it toggled.
std::uint64_t toggleRuns(std::uint32_t* bits, std::size_t stride, const Run* first, const Run* last,
                         std::uint32_t mask);

// The runs of the stroke being drawn are collected first and toggled
// together when it ends or the image is needed, so that the memory of the
// runs ahead can be fetched while the current one is toggled: the rows of a
// steep curve lie far apart, and fetching them one after the other would
// leave the processor waiting.
class StrokePixels
{
public:
    StrokePixels(int width, int height) : m_width(width), m_height(height) {}

    RunList& runs() { return m_runs; }
    bool hasUntoggled() const { return m_toggled < m_runs.size(); }

    // Toggles the runs added since the last call and returns how many pixels
    // changed. With `coveredOnce` (nothing toggled yet, and no pixel in two
    // runs) they are toggled straight; otherwise a pixel an earlier run of
    // the stroke changed is left alone. `changed`, if given, gets the runs of
    // the pixels that did change.
    std::uint64_t toggle(std::uint32_t* bits, std::uint32_t mask, bool coveredOnce,
                         std::vector<Run>* changed);
    // Ends the stroke: forgets its runs and which pixels it changed.
    void end();

private:
    int m_width, m_height;
    RunList m_runs;
    std::size_t m_toggled = 0; // how many of the runs
    // A bit for every pixel the stroke has changed, cleared along its runs
    // when it ends. One bit a pixel keeps this small enough to stay in the
    // processor's cache.
    std::vector<std::uint64_t> m_seen;
};
