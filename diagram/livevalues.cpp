/*
 * Writes the values at one phase as a single line of text, adding the second oscillation and the
 * resultant's phase when one is passed. Numbers are computed with amplitude 1 and go through
 * twoDecimals, which hands the sign back separately so that decimal can put a true minus sign in
 * front.
 */
#include "diagram/livevalues.h"

#include "language/translate.h"

#include <cmath>
#include <cstdio>
#include <numbers>

std::string twoDecimals(double value, bool& negative)
{
    // Rounding to whole hundredths comes before the sign is read: -0.004 becomes 0 and is not
    // negative, -0.707 becomes -71 and yields 0 and 71 with negative set.
    const long long hundredths = std::llround(value * 100.0);
    const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld%c%02lld", magnitude / 100, language::decimalSign(),
                  magnitude % 100);
    negative = hundredths < 0;
    return digits;
}

namespace {
const std::string minus = "\u2212";

std::string decimal(double value)
{
    bool negative = false;
    const std::string digits = twoDecimals(value, negative);
    return negative ? minus + digits : digits;
}

std::string whole(int value)
{
    // Widened first, because negating the smallest int would overflow.
    const long long v = value;
    const std::string digits = std::to_string(v < 0 ? -v : v);
    return value < 0 ? minus + digits : digits;
}
} // namespace

std::string liveValuesText(int phase, const SecondOscillation* second)
{
    // The same angles in radians as the drawing computes them.
    const PhaseAngle angle(phase);
    const double phi = angle.radians;
    // The velocity curve runs a quarter period ahead of the displacement, the
    // acceleration half a period.
    const double y = std::sin(phi), v = std::cos(phi), a = -std::sin(phi);
    const std::string gap = "   ";
    std::string text = "φ = " + whole(phase) + "° = " + decimal(phase / 180.0) + " π" + gap +
                       "y = " + decimal(y) + " ŷ" + gap + "v = " + decimal(v) + " v̂" + gap +
                       "a = " + decimal(a) + " â";
    if (!second)
        return text;
    const double phi2 = secondRadians(angle, *second);
    const double y2 = second->ratio() * std::sin(phi2);
    const double sx = std::cos(phi) + second->ratio() * std::cos(phi2);
    const double sy = y + y2;
    text += gap + "y₂ = " + decimal(y2) + " ŷ" + gap + "y + y₂ = " + decimal(sy) + " ŷ";
    // A resultant this short shows as 0.00, and its angle would be mostly rounding noise, as with
    // equal amplitudes 180 degrees apart; a dash stands in for it.
    if (std::hypot(sx, sy) < 0.005)
        return text + gap + trf("φ(Summe) = %1", {"–"});
    const int degrees = int(std::lround(std::atan2(sy, sx) * 180.0 / std::numbers::pi));
    return text + gap + trf("φ(Summe) = %1", {std::to_string(degreesInTurn(degrees)) + "°"});
}
