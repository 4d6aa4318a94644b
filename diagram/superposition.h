// A second oscillation of the same frequency and its sum with the first: the
// numbers of the phasor addition (the second pointer drawn from the tip of
// the first, the resultant from the centre) and the heights of the second
// and the sum curve. Pure functions, like the rest of the geometry.
#pragma once

#include "diagram/geometry.h"

#include "canvas/types.h"

#include <optional>

// The second oscillation's phase difference to the first, in whole degrees
// (-180 to 180), and its amplitude in tenths of the first's (1 to 10).
struct SecondOscillation
{
    int phaseDifference = 90;
    int amplitudeTenths = 10;
    double ratio() const { return amplitudeTenths / 10.0; }
    bool operator==(const SecondOscillation&) const = default;
};

// The angle of the second oscillation in radians at the angle of the first;
// the sum is taken in floating point, so that no phase can overflow it.
double secondRadians(PhaseAngle angle, const SecondOscillation& second);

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
