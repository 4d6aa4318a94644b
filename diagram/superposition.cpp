/*
 * Adds a second oscillation to the first, as pointers and as curves. secondRadians supplies the
 * shifted angle to both: secondVector turns it into a pixel offset, and superposedCurveY into the
 * two heights that secondCurveY and sumCurveY pick from.
 */
#include "diagram/superposition.h"

#include <cmath>

double secondRadians(PhaseAngle angle, const SecondOscillation& second)
{
    return ((double(angle.degrees) + double(second.phaseDifference)) * (1.0 / 180.0)) *
           std::numbers::pi;
}

Point secondVector(PhaseAngle angle, int radius, const SecondOscillation& second)
{
    const double a = secondRadians(angle, second);
    const double length = second.ratio() * radius;
    return Point(rnd(std::cos(a) * length), -rnd(std::sin(a) * length));
}

Resultant resultant(Point centre, Point end)
{
    // Whole pixels make the test for a zero vector exact. The y difference is negated for atan2,
    // so an end 50 pixels above the centre reads as 90 degrees.
    const Point d = end - centre;
    const double length = std::hypot(double(d.x()), double(d.y()));
    if (d.isNull())
        return {0.0, std::nullopt};
    return {length, degreesInTurn(
                        rnd(std::atan2(-double(d.y()), double(d.x())) * 180.0 / std::numbers::pi))};
}

CurveHeights superposedCurveY(const CurveParams& p, PhaseAngle angle,
                              const SecondOscillation& second, int i)
{
    const double t = curvePointT(p, i);
    const double s2 = std::sin(t - secondRadians(angle, second));
    // Adding two heights already rounded could be a pixel off: offsets of 0.4 and 0.4 would give 0
    // instead of 1.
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
