/*
 * Computes a second sine oscillation and its sum with the first, keeping no state. Most results
 * start from secondRadians, which turns the first pointer's phase and counted whole turns into the
 * second pointer's angle. Callers must renew that count through turnsAfterStep or turnsAfterMove
 * when the phase wraps; otherwise the second pointer would jump by a quarter turn at 5 : 4.
 */
#include "diagram/superposition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::string frequencyRatioText(FrequencyRatio ratio)
{
    return std::to_string(ratio.f2) + " : " + std::to_string(ratio.f1);
}

std::optional<FrequencyRatio> parseFrequencyRatio(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // Reads at most two digits, so the value cannot overflow; in "123:4" the 3 is left where the
    // colon is expected and the text is refused.
    auto number = [&](std::size_t& at) -> std::optional<int> {
        while (at < text.size() && blank(text[at]))
            ++at;
        const std::size_t from = at;
        while (at < text.size() && at - from < 2 && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (at == from)
            return std::nullopt;
        int value = 0;
        for (std::size_t k = from; k < at; ++k)
            value = value * 10 + (text[k] - '0');
        while (at < text.size() && blank(text[at]))
            ++at;
        return value;
    };
    std::size_t at = 0;
    const std::optional<int> f2 = number(at);
    if (!f2 || at >= text.size() || text[at] != ':')
        return std::nullopt;
    ++at;
    const std::optional<int> f1 = number(at);
    if (!f1 || at != text.size())
        return std::nullopt;
    // The terms are compared without reducing them: "10:8" is refused although it equals 5 : 4,
    // while "05:4" passes.
    for (const FrequencyRatio& offered : frequencyRatios)
        if (offered.f2 == *f2 && offered.f1 == *f1)
            return offered;
    return std::nullopt;
}

namespace {
int turnsPlus(const SecondOscillation& second, long long more)
{
    const long long f1 = std::max(1, second.frequency.f1);
    // The remainder of a negative sum is not positive, hence the added f1: one turn back from 0 at
    // f1 = 4 gives -1, then 3.
    return int(((second.firstTurns + more) % f1 + f1) % f1);
}

long long floorDiv(long long a, long long b)
{
    // Integer division cuts towards zero; an inexact quotient of mixed signs is lowered by one, so
    // -1 over 360 gives -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
} // namespace

// From 350 by 20 to 10 leaves 360, one turn forward; from 5 by -10 to 355 leaves -360, one turn
// back.
int turnsAfterStep(const SecondOscillation& second, int from, int by, int to)
{
    // What keeping the phase within a turn took away, in whole turns.
    return turnsPlus(second, floorDiv((long long)from + by - to, 360));
}

int turnsAfterMove(const SecondOscillation& second, int from, int to)
{
    // From 350 to 10 this gives 20; exactly half a turn becomes -180 and so counts as a backward
    // move.
    const long long d = (((long long)to - from) % 360 + 360 + 180) % 360 - 180; // -180..179
    return turnsAfterStep(second, from, int(d), to);
}

double secondRadians(PhaseAngle angle, const SecondOscillation& second)
{
    const double phase = double(angle.degrees) + 360.0 * double(second.firstTurns);
    const FrequencyRatio& r = second.frequency;
    return ((phase * double(r.f2) / double(r.f1) + double(second.phaseDifference)) *
            (1.0 / 180.0)) *
           std::numbers::pi;
}

double sumAmplitude(const CurveParams& p, PhaseAngle angle, const SecondOscillation& second, int i)
{
    const double t = curvePointT(p, i);
    // The angle between the two pointers at that point's time.
    const double between =
        (secondRadians(angle, second) - second.frequency.value() * t) - (angle.radians - t);
    const double k = second.ratio();
    // Law of cosines for pointers of length 1 and k. Rounding could leave a tiny negative value
    // where equal pointers oppose, and its root would be NaN.
    return std::sqrt(std::max(0.0, 1.0 + k * k + 2.0 * k * std::cos(between)));
}

double beatLength(const CurveParams& p, const SecondOscillation& second)
{
    // A period of the first is 2 F R pixels; the angle between the pointers
    // turns once in f1 / |f2 - f1| of them.
    const FrequencyRatio& r = second.frequency;
    // The ratio's terms must differ, or the divisor is zero; 5 : 4 gives four periods, 8 F R
    // pixels.
    return 2.0 * p.Frequenz * p.Radius * double(r.f1) / double(std::abs(r.f2 - r.f1));
}

double firstNode(const CurveParams& p, PhaseAngle angle, const SecondOscillation& second)
{
    // The angle between the pointers at the ball, and how fast it turns per
    // pixel to the right; thinnest where it is half a turn.
    const double pi = std::numbers::pi;
    const double at0 = secondRadians(angle, second) - angle.radians;
    const double perPixel = (second.frequency.value() - 1.0) * pi / (p.Frequenz * p.Radius);
    const double length = beatLength(p, second);
    const double x = (pi - at0) / perPixel;
    return x - std::floor(x / length) * length;
}

Point secondVector(PhaseAngle angle, int radius, const SecondOscillation& second)
{
    const double a = secondRadians(angle, second);
    const double length = second.ratio() * radius;
    return Point(rnd(std::cos(a) * length), -rnd(std::sin(a) * length));
}

Resultant resultant(Point centre, Point end)
{
    const Point d = end - centre;
    const double length = std::hypot(double(d.x()), double(d.y()));
    // atan2 would return 0 here, which would pass for a real direction.
    if (d.isNull())
        return {0.0, std::nullopt};
    // Drawing y grows downwards, hence the minus sign: an end 50 pixels above the centre gives 90
    // degrees.
    return {length, degreesInTurn(
                        rnd(std::atan2(-double(d.y()), double(d.x())) * 180.0 / std::numbers::pi))};
}

CurveHeights superposedCurveY(const CurveParams& p, PhaseAngle angle,
                              const SecondOscillation& second, int i)
{
    const double t = curvePointT(p, i);
    const double s2 = std::sin(t * second.frequency.value() - secondRadians(angle, second));
    // Rounded once from the unrounded sines, so the sum can differ by a pixel from the two rounded
    // heights added up.
    return {rnd(second.ratio() * p.Radius * s2) + p.MitteY,
            rnd(p.Radius * (std::sin(t - angle.radians) + second.ratio() * s2)) + p.MitteY};
}

int secondCurveY(const CurveParams& p, PhaseAngle angle, const SecondOscillation& second, int i)
{
    return superposedCurveY(p, angle, second, i).second;
}

int sumCurveY(const CurveParams& p, PhaseAngle angle, const SecondOscillation& second, int i)
{
    return superposedCurveY(p, angle, second, i).sum;
}
