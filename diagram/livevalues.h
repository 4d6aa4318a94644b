// The values the picture shows at a phase, as the header's live values read
// them: the phase in degrees and as a multiple of pi, and displacement,
// velocity and acceleration as fractions of their common amplitude.
#pragma once

#include "diagram/superposition.h"

#include <string>

// A value's magnitude with two decimals and the language's decimal sign
// ("0,71"), whatever the system's locale; negative tells whether it is below
// zero as rounded (a value that rounds to zero has no sign).
std::string twoDecimals(double value, bool& negative);

// "φ = 135° = 0,75 π   y = 0,71 ŷ   v = −0,71 v̂   a = −0,71 â": two decimals,
// the language's decimal sign (German: a comma), a minus sign for negative
// values and none for a value that rounds to zero.
// With a second oscillation, also its displacement y2 and the sum, as
// fractions of the first amplitude, and the phase of the resultant.
std::string liveValuesText(int phase, const SecondOscillation* second = nullptr);

// The same read-out with every number at its widest (a minus sign, zeros,
// three digits for an angle): wider than the read-out at any phase of the
// same magnitude's digits, so a front-end that lays it out once, on this
// text, never moves a line's break or its font while the values change.
std::string liveValuesWidest(int phase, const SecondOscillation* second = nullptr);
