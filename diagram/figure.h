// Drawing the diagram on a Canvas: the static scene, the phase figure
// (projection line and curves) and the pointer. One routine draws a curve of
// any kind, so that the figure and the curve switches cover the same pixels.
#pragma once

#include "canvas/canvas.h"
#include "canvas/types.h"
#include "diagram/diagramstate.h"
#include "diagram/geometry.h"
#include "diagram/superposition.h"

#include <cstdint>
#include <vector>

class Canvas;

inline constexpr Rgb colorBlack = 0xFF000000u;
inline constexpr Rgb colorRed = 0xFFFF0000u;
inline constexpr Rgb colorBlue = 0xFF0000FFu;
inline constexpr Rgb colorSilver = 0xFFC0C0C0u;
inline constexpr Rgb colorWhite = 0xFFFFFFFFu;
inline constexpr Rgb colorGreen = 0xFF008000u;
inline constexpr Rgb colorViolet = 0xFF800080u;
inline constexpr int secondBallRadius = 4;

Rgb curveColor(Curve curve);

// Where the ball stands and what the curves are drawn with, for one call.
struct FigureFrame
{
    CurveParams params;
    int MitteX;
    int Bildhoehe;
    int Strichstaerke;
    int imageWidth; // the canvas's current width bounds the curves
    int kugelLeft;  // the ball's left edge; its centre is kugelLeft + 5
    int ballY;      // the ball centre's y in drawing coordinates
    int bx() const { return kugelLeft + kugelHalf; }
};

FigureFrame figureFrame(const DiagramState& s, int imageWidth, int kugelLeftValue, int ballY);

// Circle, centre dot and axis, in the pen mode the canvas is in.
void drawStaticScene(Canvas& canvas, const DiagramState& s);

// The heights of the points of the curves drawn last. Every change of the
// picture removes the figure it drew before, so the removing call asks for
// the points the drawing call computed, and the animation comes back to the
// same angles on every turn; keeping them saves a sine per point. The
// heights are those curvePointY computes, to the last bit.
class CurvePointCache
{
public:
    // The heights of points first..last (first <= last); valid until the next call.
    const int* heights(const CurveParams& p, Curve curve, PhaseAngle angle, int first, int last);

private:
    struct Entry
    {
        CurveParams params;
        Curve curve;
        int winkel;
        int first, last;
        std::vector<int> heights;
        std::uint64_t used;
    };
    // The three curves at every angle of a turn in steps of 5 degrees, so
    // that a running animation needs no sine after its first turn.
    static constexpr std::size_t capacity = 3 * 72;
    std::vector<Entry> m_entries;
    std::uint64_t m_clock = 0;
};

// One curve for the angle winkel: the part right of the ball, and the part
// left of it when leftPart is true. Sets its own pen colour and width. With a
// cache, points computed before are taken from it.
void drawCurve(Canvas& canvas, const FigureFrame& f, Curve curve, PhaseAngle angle, bool leftPart,
               CurvePointCache* cache = nullptr);

// Which curves a figure includes; with a second oscillation, also its curve,
// the sum curve and the pointers of the phasor addition.
struct FigureCurves
{
    bool leftPart;
    bool velocity;
    bool acceleration;
    const SecondOscillation* second = nullptr;
};

// The second oscillation's part of the figure for the angle winkel: its curve
// (green) and the sum curve (violet), the second pointer from the ball and
// the resultant from the centre with a small green ball at their common end,
// and thin links from there to the curves at the projection line. It is drawn
// into the layer (figureLayer).
void drawSecondOscillation(Canvas& canvas, const FigureFrame& f, PhaseAngle angle, bool leftPart,
                           const SecondOscillation& second);

// The projection line and the curves for the angle winkel (the second
// oscillation is not among them: it lies in the layer over the drawing).
void drawPhaseFigure(Canvas& canvas, const FigureFrame& f, PhaseAngle angle, FigureCurves curves,
                     CurvePointCache* cache = nullptr);

// The layer over the drawing for the figure of the angle winkel: the second
// oscillation's part, when it is on, as the operations that draw it; a
// front-end paints them over the drawing, each line in its own colour, not
// mixed with the drawing beneath. Drawn whole for every picture.
std::vector<CanvasOp> figureLayer(const FigureFrame& f, PhaseAngle angle, FigureCurves curves);

// The red pointer from the circle's centre to a ball centre.
void drawPointer(Canvas& canvas, const DiagramState& s, Point ballCentre);

// What the drawing shows with the figure of one phase on it, drawn afresh on
// a new canvas: the static scene, then in not-xor mode the figure and the
// pointer to the ball's place for that phase.
void drawScene(Canvas& canvas, const DiagramState& s, PhaseAngle angle, FigureCurves curves);

// The canvas operations of the whole picture for frame f (static scene,
// figure, pointer to the ball), for pictures drawn as lines (PDF, SVG).
std::vector<CanvasOp> sceneOperations(const DiagramState& s, const FigureFrame& f, PhaseAngle angle,
                                      FigureCurves curves);

// The drawing's size and the circle geometry taken from it (with room for
// the sum of a second oscillation: circleGeometry).
void setDrawingSize(DiagramState& s, int width, int height, bool roomForSum = false);
