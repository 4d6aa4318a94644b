// Whether memory sampled at regular times levels off: caches and kept
// strokes fill during the first samples (the warm-up, not counted), after
// which a sound program holds its memory while a leak keeps growing. Judged
// from the last two samples, never from the first against the last, so that
// a warm-up that takes longer on a slow machine does not fail a sound run.
#pragma once

#include <cstddef>
#include <vector>

// What the soak allows between its last two quiet samples: the program's
// memory depends on the state the random actions leave it in (animation,
// curves, settings; quiet samples 20 s apart were seen 2.5 MiB apart with
// no leak), so only a growth beyond that spread counts.
inline constexpr long soakToleranceKiB = 4096;

// True when the last two of the samples after the first `warmUp` ones lie
// within `toleranceKiB` of each other (growth; shrinking always passes).
// Fewer than two counted samples cannot tell: false.
inline bool levelsOff(const std::vector<long>& samplesKiB, std::size_t warmUp, long toleranceKiB)
{
    if (samplesKiB.size() < warmUp + 2)
        return false;
    const long last = samplesKiB.back(), before = samplesKiB[samplesKiB.size() - 2];
    return last - before <= toleranceKiB;
}
