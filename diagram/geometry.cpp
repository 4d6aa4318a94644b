/*
 * Turns a drawing's size and a phase into pixel positions, and a pointer position back into a
 * phase. circleGeometry supplies the radius and centre that the ball, curve and drag functions
 * take as arguments. Angles run counterclockwise from the right while y grows downwards, so sines
 * change sign on the way to a pixel. Trigonometric results stay in double until rnd makes them
 * integers.
 */
#include "diagram/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

int rnd(double x)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for NaN and
    // for values outside int.
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (x <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return int(std::nearbyint(x)); // the default rounding mode is to nearest, ties to even
}

CircleGeometry circleGeometry(int bildhoehe, bool roomForSum)
{
    if (roomForSum) {
        // Height 400 gives (200 - 12) / 2 = 94: two radii and the margin fill the half height
        // exactly. The floor of 1 covers very low drawings.
        const int radius = std::max(1, (bildhoehe / 2 - sumMargin) / 2);
        return {radius, 2 * radius + 20, bildhoehe / 2};
    }
    const int radius = bildhoehe / 4;
    return {radius, radius + 20, bildhoehe / 2};
}

CircleGeometry circleGeometry(int bildbreite, int bildhoehe, bool roomForSum)
{
    CircleGeometry g = circleGeometry(bildhoehe, roomForSum);
    // From the left edge: 20 pixels, the radii left of the centre (two with
    // room for the sum), the ball's radius to phase 0, two for the period.
    const int radii = roomForSum ? 5 : 4;
    if (20 + radii * g.Radius + narrowRightMargin <= bildbreite)
        return g;
    // Without the sum, 300 x 400 needs 20 + 4 * 100 + 10 = 430 pixels, so the radius drops from
    // 100 to 270 / 4 = 67 and MitteX to 87; MitteY stays at 200.
    g.Radius = std::max(1, (bildbreite - 20 - narrowRightMargin) / radii);
    g.MitteX = (roomForSum ? 2 : 1) * g.Radius + 20;
    return g;
}

Rect circleRect(const CircleGeometry& g)
{
    return Rect(Point(g.MitteX - g.Radius, g.MitteY - g.Radius),
                Point(g.MitteX + g.Radius, g.MitteY + g.Radius));
}

Rect centreDotRect(const CircleGeometry& g)
{
    return Rect(Point(g.MitteX - 3, g.MitteY - 3), Point(g.MitteX + 3, g.MitteY + 3));
}

double phaseRadians(int winkel)
{
    return (double(winkel) * (1.0 / 180.0)) * std::numbers::pi;
}

int kugelLeft(PhaseAngle angle, int radius, int mitteX)
{
    return rnd(std::cos(angle.radians) * radius) + mitteX - kugelHalf;
}

int kugelTop(PhaseAngle angle, int radius, int mitteY, int kopfHeight)
{
    return kopfHeight + mitteY - rnd(std::sin(angle.radians) * radius) - kugelHalf;
}

int pointsRight(int imageWidth, int kugelLeftValue, int schrittweite)
{
    // The distance from the ball's centre to the right edge plus 10 pixels, in steps: width 800,
    // left 215 and step 5 give 590 / 5 = 118. Converting to double first keeps the fraction for
    // rnd.
    return rnd((double(imageWidth) - kugelLeftValue + 5) / schrittweite);
}

int pointsLeft(int mitteX, int kugelLeftValue, int schrittweite)
{
    return rnd((-double(mitteX) - kugelLeftValue + 5) / schrittweite);
}

double phaseLag(Curve curve)
{
    // The lag is subtracted inside the sine. Read upwards at the ball, 0 gives sin(phi), pi/2
    // gives cos(phi) and pi gives -sin(phi).
    switch (curve) {
    case Curve::Velocity:
        return std::numbers::pi / 2;
    case Curve::Acceleration:
        return std::numbers::pi;
    case Curve::Displacement:
        break;
    }
    return 0.0;
}

double curvePointT(const CurveParams& p, int i)
{
    // At i * Schrittweite = 2 * Frequenz * Radius pixels this reaches -2 pi, one full period.
    return ((-std::numbers::pi / p.Frequenz) / p.Radius) * double(i) * double(p.Schrittweite);
}

int curvePointY(const CurveParams& p, double phi, double lag, int i)
{
    return rnd(p.Radius * std::sin((curvePointT(p, i) - phi) - lag)) + p.MitteY;
}

// MitteY is inside the rounding here but added after it in curvePointY: an offset of 0.5 with
// MitteY 101 gives 102 here and 101 there.
int curveStartY(const CurveParams& p, PhaseAngle angle, double lag)
{
    // -(w * 1/180 * pi) is (-w) * 1/180 * pi to the last bit: negation is exact.
    return rnd(p.Radius * std::sin(-angle.radians - lag) + p.MitteY);
}

int degreesInTurn(int degrees)
{
    // The remainder keeps the sign of its operand, so -90 needs the added turn to become 270; the
    // second remainder brings 360 to 449 back into range.
    return ((degrees % 360) + 360) % 360;
}

int nextPhase(int phase, int winkelschritt)
{
    // Unsigned addition wraps where a signed overflow would be undefined. The result keeps the
    // sum's sign: 10 and -20 give -10, not 350.
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(phase) +
                                               static_cast<std::uint32_t>(winkelschritt));
    return sum % 360;
}

std::optional<int> dragPhase(int x, int y, int radius, int mitteX, int mitteY)
{
    const std::int64_t dx = std::int64_t(x) - mitteX;
    const std::int64_t dy = std::int64_t(y) - mitteY;
    // Squared in 64 bits, because an int overflows from 46341 squared on.
    if (dx * dx + dy * dy <= std::int64_t(radius) * radius) {
        if (dx == 0)
            return y < mitteY ? 90 : 270;
        // atan(sqrt(q * q - 1)) is the arc cosine of |dx| / radius; inside the circle |q| is at
        // least 1, so the root is real. Radius 100 and dx 50 give q = 2 and base 60, hence 60 or
        // 300 on the right, and 120 or 240 for dx -50.
        const double q = double(radius) / double(dx);
        const int base = rnd(std::atan(std::sqrt(q * q - 1)) * 180 * (1 / std::numbers::pi));
        if (x < mitteX)
            return y < mitteY ? 180 - base : 180 + base;
        return y <= mitteY ? base : 360 - base;
    }
    // The snap zones: 5 pixels outside the circle at both ends of the axis.
    const bool nearAxis = std::llabs(dy) < 5;
    const std::int64_t left = std::int64_t(mitteX) - radius;
    if (x > left - 5 && x <= left && nearAxis)
        return 180;
    const std::int64_t right = std::int64_t(mitteX) + radius;
    if (x >= right && x < right + 5 && nearAxis)
        return 0;
    return std::nullopt;
}

std::optional<int> fingerPhase(int x, int y, int radius, int mitteX, int mitteY, int reach)
{
    const std::optional<int> mouse = dragPhase(x, y, radius, mitteX, mitteY);
    const double dx = double(x) - mitteX, dy = double(mitteY) - double(y);
    const double fromRim = std::hypot(dx, dy) - radius;
    // Outside the circle dragPhase answers only in a snap zone, so a value there marks one. The
    // centre itself has no direction for atan2.
    if (std::abs(fromRim) > reach || (dx == 0 && dy == 0) || (fromRim > 0 && mouse))
        return mouse; // far from the rim, or in a snap zone: the snap as before
    const int degrees = rnd(std::atan2(dy, dx) * 180 * (1 / std::numbers::pi));
    return (degrees % 360 + 360) % 360;
}

int splashSlideSteps(int bildhoehe, int infoHeight)
{
    // Height 400 and panel 100 give 150 steps, 300 pixels in all; a panel taller than the drawing
    // gives 0.
    return std::max(0, (bildhoehe - infoHeight) / 2);
}
