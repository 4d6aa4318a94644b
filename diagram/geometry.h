// Pure computations of the diagram: every pixel position the drawing uses,
// the counts of curve points, the next animation phase and the phase that a
// mouse position sets. No state, no Qt widgets.
#pragma once

#include "canvas/types.h"

#include <numbers>
#include <optional>

// Rounds to the nearest integer, exact halves to the even neighbour.
int rnd(double x);

struct CircleGeometry
{
    int Radius;
    int MitteX;
    int MitteY;
};
CircleGeometry circleGeometry(int bildhoehe);

// The circle's and the centre dot's bounding rectangles, right and bottom exclusive.
Rect circleRect(const CircleGeometry& g);
Rect centreDotRect(const CircleGeometry& g);

// The angle in radians, computed as (degrees * 1/180) * pi.
double phaseRadians(int winkel);
// A whole number of degrees as 0 to 359.
int degreesInTurn(int degrees);

// A phase in whole degrees with its angle in radians, computed once where the
// phase enters a drawing (one call of Zeichnen) and handed down from there.
struct PhaseAngle
{
    PhaseAngle(int winkel) : degrees(winkel), radians(phaseRadians(winkel)) {} // NOLINT: implicit
    int degrees;
    double radians;
};

// Top left corner of the 10 x 10 ball; its centre is 5 pixels right and down.
int kugelLeft(PhaseAngle angle, int radius, int mitteX);
int kugelTop(PhaseAngle angle, int radius, int mitteY, int kopfHeight);
inline constexpr int kugelSize = 10;
inline constexpr int kugelHalf = 5;

// Number of curve points right of the ball (n) and the last index of the
// continuation left of it (m, zero or negative when anything is drawn).
int pointsRight(int imageWidth, int kugelLeftValue, int schrittweite);
int pointsLeft(int mitteX, int kugelLeftValue, int schrittweite);

enum class Curve { Displacement, Velocity, Acceleration };
double phaseLag(Curve curve);

struct CurveParams
{
    int Radius;
    int MitteY;
    int Schrittweite;
    double Frequenz;
    bool operator==(const CurveParams&) const = default;
};

// The argument t of curve point i (i > 0 right of the ball, i <= 0 left of
// it), the same for every curve.
double curvePointT(const CurveParams& p, int i);
// y of curve point i.
int curvePointY(const CurveParams& p, double phi, double lag, int i);
// y of the start point of the velocity or acceleration curve at the ball.
int curveStartY(const CurveParams& p, PhaseAngle angle, double lag);

// The phase after one animation tick: a wrapping 32-bit sum, remainder of 360.
int nextPhase(int phase, int winkelschritt);

// The phase that a mouse position in drag mode sets, or nothing.
std::optional<int> dragPhase(int x, int y, int radius, int mitteX, int mitteY);

// How many 2-pixel steps the splash panel slides down.
int splashSlideSteps(int bildhoehe, int infoHeight);
