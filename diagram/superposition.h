// A second oscillation and its sum with the first: the numbers of the phasor
// addition (the second pointer drawn from the tip of
// the first, the resultant from the centre) and the heights of the second
// and the sum curve. Pure functions, like the rest of the geometry.
#pragma once

#include "diagram/geometry.h"

#include "canvas/types.h"

#include <optional>

#include <string>
#include <string_view>

// The second oscillation's frequency as a multiple of the first's, f2 : f1:
// the same frequency, a harmonic (2 : 1, 3 : 1) or close beside it, where
// the two beat (4 : 3, 5 : 4, 6 : 5: the sum swells and fades once in f1
// periods of the first).
struct FrequencyRatio
{
    int f2 = 1;
    int f1 = 1;
    double value() const { return double(f2) / double(f1); }
    // Close enough to 1 that the sum's amplitude swells and fades.
    bool beat() const { return f2 != f1 && f2 < 2 * f1 && 2 * f2 > f1; }
    bool operator==(const FrequencyRatio&) const = default;
};
inline constexpr FrequencyRatio frequencyRatios[] = {{1, 1}, {2, 1}, {3, 1},
                                                     {4, 3}, {5, 4}, {6, 5}};
// "5 : 4"
std::string frequencyRatioText(FrequencyRatio ratio);
// One of the offered ratios from "5 : 4", "5:4" (blanks around the numbers
// allowed); nothing for any other text.
std::optional<FrequencyRatio> parseFrequencyRatio(std::string_view text);

// The second oscillation's phase difference to the first, in whole degrees
// (-180 to 180), its amplitude in tenths of the first's (1 to 10) and its
// frequency ratio. firstTurns: the whole turns the first pointer has made,
// counted up to the ratio's f1 (at 5 : 4 the second pointer stands where it
// started again only after four turns of the first, while the phase the
// first shows runs from 0 to 359 each turn).
struct SecondOscillation
{
    int phaseDifference = 90;
    int amplitudeTenths = 10;
    FrequencyRatio frequency{};
    int firstTurns = 0;
    double ratio() const { return amplitudeTenths / 10.0; }
    bool operator==(const SecondOscillation&) const = default;
};

// The first pointer's turns after its phase went from `from` to `to` by a
// step of `by` degrees (the phase kept within a turn on the way), counted
// modulo the ratio's f1.
int turnsAfterStep(const SecondOscillation& second, int from, int by, int to);
// The same after a move to `to` the shortest way round (a drag).
int turnsAfterMove(const SecondOscillation& second, int from, int to);

// The angle of the second oscillation in radians at the angle of the first:
// ratio * (phase + 360 * turns) + phase difference. The sum is taken in
// floating point, so that no phase can overflow it.
double secondRadians(PhaseAngle angle, const SecondOscillation& second);

// The sum pointer's length, in first amplitudes, at a point of the curves
// (the envelope of the sum curve: where the two pointers point the same way
// it is 1 + amplitude, where they point apart 1 - amplitude).
double sumAmplitude(const CurveParams& p, PhaseAngle angle, const SecondOscillation& second, int i);
// The length in pixels of one swelling and fading of the sum curve, for a
// beat ratio; and where, from the ball's x, the sum curve is thinnest first.
double beatLength(const CurveParams& p, const SecondOscillation& second);
double firstNode(const CurveParams& p, PhaseAngle angle, const SecondOscillation& second);

// The second pointer as a vector (drawing coordinates, y downwards) at the
// angle winkel of the first: length ratio * radius at winkel + phaseDifference.
Point secondVector(PhaseAngle angle, int radius, const SecondOscillation& second);

// The resultant's length in pixels and its angle in whole degrees (0 to 359),
// from the centre to the end of the second pointer drawn from the ball centre;
// no angle for a resultant of length 0.
struct Resultant
{
    double length;
    std::optional<int> angle;
};
Resultant resultant(Point centre, Point end);

// Heights of point i of the second curve and of the sum curve, computed like
// the displacement curve: Rnd(Radius * (sin(t_i - phi) + k * sin(t_i - phi -
// delta))) + MitteY for the sum, evaluated in floating point and rounded once.
// Point 0 lies at the ball's x.
int secondCurveY(const CurveParams& p, PhaseAngle angle, const SecondOscillation& second, int i);
// Both at once, from one sine of the second oscillation.
struct CurveHeights
{
    int second, sum;
};
CurveHeights superposedCurveY(const CurveParams& p, PhaseAngle angle,
                              const SecondOscillation& second, int i);
int sumCurveY(const CurveParams& p, PhaseAngle angle, const SecondOscillation& second, int i);
