// The main window's logic: every handler of the window with the state it
// reads and writes, in plain C++. Every change of the picture is a call of
// Zeichnen that removes the figure on screen, made with the values it was
// drawn with, and a call that draws the new one; the canvas pen is in not-xor
// mode throughout. A front-end forwards input to the handlers and, after each,
// shows the state below (ball, header field, marks, timers, splash, live
// values); it computes nothing itself.
#pragma once

#include "canvas/canvas.h"
#include "canvas/layer.h"
#include "diagram/description.h"
#include "diagram/diagramstate.h"
#include "diagram/figure.h"
#include "language/translate.h"
#include "program/settingsrules.h"

#include <cstdint>
#include <functional>
#include <string>

// Who calls a handler, as far as the handlers tell callers apart.
enum class Sender { Other, BPhase, Neustart1 };

// The keys of the main window.
enum class Key { Space, Right, Left, PageDown, PageUp, Home, V, A, L, B, Escape, F1, Copy, Save };

// The ball's fill as a 32-bit colour value: 0x00BBGGRR.
inline constexpr std::uint32_t ballRed = 0x000000FFu;
// The scroll-bar colour a value with the top bit set names, as the desktop
// shows it (Qt's mid-light).
inline constexpr Rgb systemScrollBarGrey = 0xFFCACACAu;

class MainLogic
{
public:
    // headerHeight: the header bar's height; infoSize: the splash panel's.
    MainLogic(DiagramState& state, int headerHeight, Size infoSize);

    DiagramState& state() { return m_state; }
    int headerHeight() const { return m_headerHeight; }
    const DiagramState& state() const { return m_state; }
    // The drawing's canvas, made by the front-end at the drawing's size.
    void setCanvas(Canvas* canvas) { m_canvas = canvas; }
    Canvas& canvas() { return *m_canvas; }
    // Whether the drawing exists: until the window has its size there is
    // nothing to draw on, and input waits.
    bool hasDrawing() const { return m_canvas != nullptr; }

    // What the front-end does on the logic's behalf.
    std::function<void()> showDrawingNow;   // repaint the drawing at once
    std::function<void()> showSecondDialog; // the second oscillation's dialog
    std::function<void()> copyPicture, savePicture, showKeyHelp;

    // Handlers. FormCreate takes the drawing's size, measured by the
    // front-end after it has sized the window.
    void FormCreate(Sender sender, Size drawing);
    // The drawing laid out anew for a size (a browser's viewport turned or
    // resized, or the second oscillation switched), on the canvas set before:
    // circle and curves for the new height, keeping the phase, settings,
    // curves, line mode, marks and the second oscillation.
    void relayout(Size drawing);
    // The same with a header bar of another height above the drawing (a
    // page's header that wraps onto a second row on a narrow screen).
    void relayout(Size drawing, int headerHeight);
    void Timer2Timer();
    void Zeichnen(Sender sender, int Winkel);
    void vClick();
    void aClick();
    void KugelMouseDown();
    void IGraphMouseMove(int X, int Y);
    void PKopfMouseMove();
    void EPhaseClick();
    void BPhaseClick(Sender sender);
    void Liniedurchgehend1Click(Sender sender);
    void LinieabZeiger1Click(Sender sender);
    void Timer1Timer();
    void Animation1Click();
    void Neustart1Click();
    // One step of the phase as a tick makes it, by `degrees` (negative: back).
    void stepPhase(int degrees);
    void advancePhase(int degrees);
    void MesswerteClick();
    void ZweiteSchwingungClick();
    // "Beschriftung": labels, period marks and legend in the layer.
    void BeschriftungClick();
    // Press, move with the button held, release: the ball follows as in the
    // drag mode, and the drag mode ends on the release. A press and release
    // without moving is the click on the ball (KugelMouseDown). A press on
    // the drawing near the ball (within ballHitRadius, or touchHitRadius for
    // a finger) counts as one on the ball. A finger's moves set the phase by
    // fingerPhase (within touchHitRadius of the rim, its own angle).
    // Drawing coordinates.
    static constexpr int ballHitRadius = 12, touchHitRadius = 22, dragThreshold = 3;
    void ballPressed();
    void drawingPressed(int X, int Y, bool touch);
    void pressedMove(int X, int Y);
    void released();
    // The press ended by the browser or the system (a second finger, a long
    // press that opens the menu, a gesture taken over): the phase stays
    // where it is, and a drag mode this press switched on is off again.
    void pressCancelled();
    bool onBall(int X, int Y, bool touch) const;
    // In drag mode, the ball to the phase a mouse or a finger at X, Y sets.
    void moveInDragMode(int X, int Y, bool finger);

    // A key on the main window; false when it is not one of the window's.
    bool keyPressed(Key key, bool shift);
    // "Übernehmen" in the settings dialog: a refused value (Refused) changes
    // nothing; a text that is no whole number (NotWholeNumber) may leave the
    // pen width taken; otherwise all four settings are taken. The figure is
    // drawn again with the settings in force.
    void applySettings(const TypedSettings& typed);
    // "Übernehmen" in the second oscillation's dialog: takes the values and
    // switches the second oscillation on; a refused amplitude (Refused)
    // changes nothing.
    void applySecondOscillation(int phaseDifference, const std::string& amplitude,
                                FrequencyRatio ratio = {});
    // The same with the phase difference as typed into the dialog's field:
    // a text that is not a whole number from -180 to 180 is refused with its
    // message (in the fields' order) before anything changes; the frequency
    // ratio as chosen ("5 : 4"; empty: the one in force).
    void applyTypedSecondOscillation(const std::string& phaseDifference,
                                     const std::string& amplitude, const std::string& ratio = {});
    // The texts in another language ("de", "en", …; an unknown code: German):
    // the menu's caption and the live values at once; the layer's texts and
    // the description when they are next asked for. The picture stays.
    void setLanguage(const std::string& code);
    // Takes the values alone, on or off (a link's values: the amplitude with
    // a decimal comma whatever the language).
    void setSecondOscillation(int phaseDifference, const std::string& amplitude,
                              char decimalSign = ',',
                              std::optional<FrequencyRatio> ratio = std::nullopt);

    // The line-mode test: true when the curves' part left of the ball is drawn.
    bool lineModeTest() const { return Liniedurchgehend1 != ModusWechsel; }
    // A press on the ball not yet released (the ball follows it).
    bool pressHeld() const { return m_pressed; }
    // What the drawing shows, for its description in words.
    PictureView pictureView() const
    {
        return {AltePhase,   v, a, Liniedurchgehend1, ZweiteSchwingung ? &m_state.second : nullptr,
                Beschriftung};
    }
    FigureCurves figureCurves() const;
    // The layer over the drawing for the picture on screen: the second
    // oscillation (figureLayer) and the labels (addLabels), when they are on.
    Layer layer() const;
    // The labels' text height in drawing pixels, set by the front-end to
    // that of the header's font.
    int labelPx = 16;
    // The picture on screen as an SVG document (drawing, layer and ball).
    std::string svgPicture() const;
    // The ball's fill as a colour, a system colour resolved (the grey of the
    // drag mode), as every front-end shows it.
    Rgb ballFill() const;
    // The frame the figure is drawn in with the ball where it stands now.
    FigureFrame currentFrame() const;
    // The ball's centre in drawing coordinates.
    Point ballCentre() const;
    // The ball's place (its top left in the window's client area) for an angle.
    Point ballPlace(const PhaseAngle& angle) const;
    // The header field's text for a phase.
    static std::string phaseText(int phase);

    // Fields of the window.
    bool ModusWechsel = false;
    bool Initialisiert = false;
    int AltePhase = 0;
    int AltX = 0;
    int AltY = 0;
    bool Ziehen = false;

    // What the front-end shows.
    Point kugel;             // the ball's top left in the client area
    bool kugelShown = false; // from the first figure on
    std::uint32_t kugelBrush = ballRed;
    std::string phaseField = "0"; // the header field's text, as typed or shown
    bool phaseFieldEnabled = false;
    bool redrawEnabled = true;
    bool Animation1 = false; // marks of the popup menu
    std::string Animation1Caption = tr("Animation ein");
    bool Neustart1Enabled = true;
    bool Liniedurchgehend1 = true;
    bool LinieabZeiger1 = false;
    bool v = false;
    bool a = false;
    bool Messwerte = false;
    bool ZweiteSchwingung = false;
    bool Beschriftung = false;
    bool Timer1 = false; // the animation's timer runs
    bool Timer2 = true;  // the splash's timer runs
    Point info;          // the splash's top left
    bool infoShown = false;
    std::string liveValues;
    std::string liveValuesLayout; // the read-out at its widest, to lay it out by

private:
    void toggleCurve(bool& mark, Curve curve);
    void clearDrawing();       // white, in copy mode
    Point centredInfo() const; // the splash's place in the middle of the drawing
    void showLiveValues();
    std::string animationCaption() const; // the animation's menu item for Timer1

    DiagramState& m_state;
    int m_headerHeight;
    Size m_infoSize;
    Canvas* m_canvas = nullptr;
    CurvePointCache m_curvePoints;
    bool m_pressed = false; // a press on the ball, not yet released
    bool m_pressMoved = false;
    bool m_pressStartedDrag = false; // the press switched the drag mode on
    Point m_pressAt;
    bool m_fingerDown = false; // the press on the drawing is a finger's
};
