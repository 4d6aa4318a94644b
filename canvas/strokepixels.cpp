#include "canvas/strokepixels.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr std::size_t ahead = 16; // runs whose pixels are fetched in advance

// Appends one changed pixel, lengthening the last run when it continues it
// and is not one of the first `fixed` runs.
void appendPixel(std::vector<Run>& runs, std::size_t index, bool vertical, std::size_t stride,
                 std::size_t fixed)
{
    if (runs.size() > fixed) {
        Run& last = runs.back();
        if (bool(last.vertical) == vertical &&
            last.index + std::size_t(last.count) * (vertical ? stride : 1) == index) {
            ++last.count;
            return;
        }
    }
    runs.push_back(Run(std::uint32_t(index), 1, vertical));
}
} // namespace

std::uint64_t toggleRuns(std::uint32_t* bits, std::size_t stride, const Run* first, const Run* last,
                         std::uint32_t mask)
{
    std::uint64_t changed = 0;
    for (const Run* run = first; run != last; ++run) {
        if (last - run > std::ptrdiff_t(ahead))
            __builtin_prefetch(bits + run[ahead].index, 1);
        const std::size_t step = run->vertical ? stride : 1;
        std::uint32_t* p = bits + run->index;
        for (std::uint32_t k = 0, count = run->count; k < count; ++k, p += step)
            *p ^= mask;
        changed += run->count;
    }
    return changed;
}

// With bits: those of a run across a row are tested and set a word at a
// time, and the pixels are toggled without a branch (with 0 where they
// stay), so the work does not depend on guessing which pixels are new.
std::uint64_t StrokePixels::toggle(std::uint32_t* bits, std::uint32_t mask, bool coveredOnce,
                                   std::vector<Run>* changedRuns)
{
    const std::size_t n = m_runs.size();
    const std::size_t stride = std::size_t(m_width);
    if (coveredOnce && m_toggled == 0) {
        const std::uint64_t changed = toggleRuns(bits, stride, m_runs.begin(), m_runs.end(), mask);
        if (changedRuns)
            std::copy_if(m_runs.begin(), m_runs.end(), std::back_inserter(*changedRuns),
                         [](const Run& run) { return run.count != 0; });
        m_runs.clear(); // no bits were set
        return changed;
    }
    if (m_seen.empty())
        m_seen.assign((std::size_t(m_width) * std::size_t(m_height) + 63) / 64, 0u);
    std::uint64_t* const seen = m_seen.data();
    std::uint64_t changed = 0;
    for (std::size_t i = m_toggled; i < n; ++i) {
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
            const std::size_t recorded = changedRuns ? changedRuns->size() : 0;
            for (std::uint32_t k = 0; k < run.count; ++k, index += stride) {
                std::uint64_t& word = seen[index >> 6];
                const std::uint64_t fresh = ~word & (std::uint64_t(1) << (index & 63));
                word |= fresh;
                bits[index] ^= mask & (std::uint32_t(0) - std::uint32_t(fresh != 0));
                runChanged += fresh != 0;
                if (changedRuns && fresh) // not into a run before this one: see below
                    appendPixel(*changedRuns, index, true, stride, recorded);
            }
            changed += runChanged;
            if (changedRuns && runChanged == run.count && run.count > 1) { // one run for all of it
                changedRuns->resize(recorded);
                changedRuns->push_back(run);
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
            std::uint32_t* p = bits + index;
            if (fresh == bitsOfRun >> offset) { // no pixel of the run changed before
                for (unsigned k = 0; k < count; ++k)
                    p[k] ^= mask;
                changed += count;
                if (changedRuns)
                    changedRuns->push_back(Run(std::uint32_t(index), count, false));
            } else {
                for (unsigned k = 0; k < count; ++k) {
                    const std::uint32_t isFresh = std::uint32_t(fresh >> k) & 1;
                    p[k] ^= mask & (std::uint32_t(0) - isFresh);
                    changed += isFresh;
                    if (changedRuns && isFresh)
                        appendPixel(*changedRuns, index + k, false, stride, 0);
                }
            }
            index += count;
            left -= count;
        }
    }
    m_toggled = n;
    return changed;
}

void StrokePixels::end()
{
    // Only runs toggled with bits are left in the list (see toggle()).
    std::uint64_t* const seen = m_seen.data();
    const std::size_t stride = std::size_t(m_width);
    for (std::size_t i = 0; i < m_toggled; ++i) {
        const Run& run = m_runs[i];
        if (run.count == 0)
            continue;
        if (run.vertical) {
            std::size_t index = run.index;
            for (std::uint32_t k = 0; k < run.count; ++k, index += stride)
                seen[index >> 6] = 0;
        } else {
            // A run of a pen up to 64 pixels wide spans at most two words.
            const std::size_t first = run.index >> 6, last = (run.index + run.count - 1) >> 6;
            for (std::size_t word = first; word <= last; ++word)
                seen[word] = 0;
        }
    }
    m_runs.clear();
    m_toggled = 0;
}
