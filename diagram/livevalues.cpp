#include "diagram/livevalues.h"

#include "language/translate.h"

#include <algorithm>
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

// The numbers of the read-out as shown, or each at its widest: a minus
// sign, zeros for its digits and three digits for an angle, so that a
// front-end lays the read-out out once for every value it will show.
struct Numbers
{
    bool widest = false;

    std::string zeros(std::string digits) const
    {
        for (char& c : digits)
            if (c >= '1' && c <= '9')
                c = '0';
        return digits;
    }
    std::string decimal(double value) const
    {
        bool negative = false;
        const std::string digits = twoDecimals(value, negative);
        if (widest)
            return minus + zeros(digits);
        return negative ? minus + digits : digits;
    }
    std::string whole(int value) const
    {
        const long long v = value;
        const std::string digits = std::to_string(v < 0 ? -v : v);
        if (widest)
            return minus + std::string(std::max<std::size_t>(3, digits.size()), '0');
        return value < 0 ? minus + digits : digits;
    }
    std::string degrees(int inTurn) const { return widest ? "000°" : std::to_string(inTurn) + "°"; }
    std::string none() const { return widest ? "000°" : "–"; }
};

std::string valuesText(int phase, const SecondOscillation* second, const Numbers& n)
{
    // The same angles in radians as the drawing computes them.
    const PhaseAngle angle(phase);
    const double phi = angle.radians;
    // The velocity curve runs a quarter period ahead of the displacement, the
    // acceleration half a period.
    const double y = std::sin(phi), v = std::cos(phi), a = -std::sin(phi);
    const std::string gap = "   ";
    std::string text = "φ = " + n.whole(phase) + "° = " + n.decimal(phase / 180.0) + " π" + gap +
                       "y = " + n.decimal(y) + " ŷ" + gap + "v = " + n.decimal(v) + " v̂" + gap +
                       "a = " + n.decimal(a) + " â";
    if (!second)
        return text;
    const double phi2 = secondRadians(angle, *second);
    const double y2 = second->ratio() * std::sin(phi2);
    const double sx = std::cos(phi) + second->ratio() * std::cos(phi2);
    const double sy = y + y2;
    const bool ownFrequency = second->frequency != FrequencyRatio{};
    text += gap + "y₂ = " + n.decimal(y2) + " ŷ";
    if (ownFrequency) // the second's own phase, no longer the first's plus Δφ
        text += gap + "φ₂ = " +
                n.degrees(degreesInTurn(
                    int(std::lround(std::fmod(phi2 * 180.0 / std::numbers::pi, 360.0)))));
    text += gap + "y + y₂ = " + n.decimal(sy) + " ŷ";
    const double length = std::hypot(sx, sy);
    if (length < 0.005)
        text += gap + trf("φ(Summe) = %1", {n.none()});
    else
        text += gap + trf("φ(Summe) = %1", {n.degrees(degreesInTurn(int(std::lround(
                                               std::atan2(sy, sx) * 180.0 / std::numbers::pi))))});
    // With a frequency of its own the sum's amplitude changes: its pointer's
    // length now.
    if (ownFrequency)
        text += gap + trf("A(Summe) = %1", {n.decimal(length) + " ŷ"});
    return text;
}
} // namespace

std::string liveValuesText(int phase, const SecondOscillation* second)
{
    return valuesText(phase, second, Numbers{});
}

std::string liveValuesWidest(int phase, const SecondOscillation* second)
{
    return valuesText(phase, second, Numbers{true});
}
