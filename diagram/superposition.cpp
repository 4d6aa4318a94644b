#include "diagram/superposition.h"

#include <cmath>

namespace {
// The angle of the second oscillation in radians; the sum is taken in
// floating point, so that no phase of the first can overflow it.
double secondRadians(PhaseAngle angle, const SecondOscillation& second)
{
    return ((double(angle.degrees) + double(second.phaseDifference)) * (1.0 / 180.0)) *
           std::numbers::pi;
}

double pointOffset(const CurveParams& p, int i)
{
    return ((-std::numbers::pi / p.Frequenz) / p.Radius) * double(i) * double(p.Schrittweite);
}
} // namespace

QPoint secondVector(PhaseAngle angle, int radius, const SecondOscillation& second)
{
    const double a = secondRadians(angle, second);
    const double length = second.ratio() * radius;
    return QPoint(rnd(std::cos(a) * length), -rnd(std::sin(a) * length));
}

Resultant resultant(QPoint centre, QPoint end)
{
    const QPoint d = end - centre;
    const double length = std::hypot(double(d.x()), double(d.y()));
    if (d.isNull())
        return {0.0, std::nullopt};
    int degrees = rnd(std::atan2(-double(d.y()), double(d.x())) * 180.0 / std::numbers::pi);
    degrees = ((degrees % 360) + 360) % 360;
    return {length, degrees};
}

int secondCurveY(const CurveParams& p, PhaseAngle angle, const SecondOscillation& second, int i)
{
    const double t = pointOffset(p, i);
    return rnd(second.ratio() * p.Radius * std::sin(t - secondRadians(angle, second))) + p.MitteY;
}

int sumCurveY(const CurveParams& p, PhaseAngle angle, const SecondOscillation& second, int i)
{
    const double t = pointOffset(p, i);
    return rnd(p.Radius * (std::sin(t - angle.radians) +
                           second.ratio() * std::sin(t - secondRadians(angle, second)))) +
           p.MitteY;
}
