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
// The circle for a drawing of height bildhoehe: a quarter of the height as
// radius, the centre at mid-height and 20 pixels plus a radius from the left
// edge. With room for a sum (the second oscillation on), the pointers drawn
// tip to tail reach two radii from the centre, and the sum curve two radii
// from the axis: the radius then leaves room for two radii and the widest
// curve above, below and left of the centre.
CircleGeometry circleGeometry(int bildhoehe, bool roomForSum = false);
// Pixels kept free around the sum's reach: half the widest pen and a spare one.
inline constexpr int sumMargin = 12;
// The same for a drawing of width bildbreite: where that is too narrow (a
// phone held upright) to show the circle and, from the ball at phase 0, one
// period of the line diagram at the middle frequency (two radii) with
// narrowRightMargin pixels to spare, the radius follows from the width
// instead; every drawing wide enough keeps the circle above.
CircleGeometry circleGeometry(int bildbreite, int bildhoehe, bool roomForSum);
inline constexpr int narrowRightMargin = 10;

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
// The phase a finger sets: within `reach` of the rim, inside or outside, the
// whole degree of the finger's own angle (a finger covers the rim, and the
// mouse's rule, which reads the angle from x alone, jumps there); in the
// snap zones and elsewhere the mouse's rule.
std::optional<int> fingerPhase(int x, int y, int radius, int mitteX, int mitteY, int reach);

// How many 2-pixel steps the splash panel slides down.
int splashSlideSteps(int bildhoehe, int infoHeight);
