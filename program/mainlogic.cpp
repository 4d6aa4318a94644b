#include "program/mainlogic.h"

#include "diagram/geometry.h"
#include "diagram/labels.h"
#include "diagram/livevalues.h"
#include "diagram/svgpicture.h"
#include "language/translate.h"
#include "program/wholenumber.h"

#include <cstdlib>
#include <optional>

MainLogic::MainLogic(DiagramState& state, int headerHeight, Size infoSize)
    : m_state(state), m_headerHeight(headerHeight), m_infoSize(infoSize)
{
}

// ---- Start-up -------------------------------------------------------------

void MainLogic::FormCreate(Sender sender, Size drawing)
{
    DiagramState& s = m_state;
    Ziehen = false;
    if (sender != Sender::Neustart1) {
        setDrawingSize(s, drawing.width(), drawing.height(), ZweiteSchwingung);
        info = centredInfo();
        infoShown = Timer2;
        kugelShown = true;
        // Timer2 already runs since the window's creation.
    }

    Canvas& c = canvas();
    drawStaticScene(c, s);
    kugel = ballPlace(PhaseAngle(0));
    c.setPenMode(PenMode::NotXor);

    if (!Initialisiert) {
        s.Schrittweite = 10;
        s.Frequenz = 1.0;
        Initialisiert = true;
    }
    Zeichnen(sender, 0);
    drawPointer(c, s, ballCentre());
    s.Phase = 0;
    s.second.firstTurns = 0;
    AltePhase = 0;
    c.setPenWidth(s.Strichstaerke);
    ModusWechsel = false;
    showLiveValues(); // the figure on screen is that of phase 0 now
}

Point MainLogic::centredInfo() const
{
    return Point(m_state.Bildbreite / 2 - m_infoSize.width() / 2,
                 m_state.Bildhoehe / 2 - m_infoSize.height() / 2);
}

// Copy mode is essential: a white pen in NotXor mode would leave every pixel as it was.
void MainLogic::clearDrawing()
{
    Canvas& c = canvas();
    c.setBrushColor(colorWhite);
    c.setBrushStyle(BrushStyle::Solid);
    c.setPenColor(colorWhite);
    c.setPenMode(PenMode::Copy);
    c.rectangle(0, 0, c.width(), c.height());
}

// The old figure is wiped, not removed by a second stroke, because setDrawingSize changes the
// geometry it was drawn with. The new one is drawn at AltePhase, the phase last on screen.
void MainLogic::relayout(Size drawing)
{
    DiagramState& s = m_state;
    clearDrawing();
    setDrawingSize(s, drawing.width(), drawing.height(), ZweiteSchwingung);
    if (infoShown)
        info = centredInfo();
    const PhaseAngle angle(AltePhase);
    drawScene(canvas(), s, angle, figureCurves());
    kugel = ballPlace(angle);
    canvas().setPenWidth(s.Strichstaerke);
    showLiveValues();
}

// The height must be in place before ballPlace works it into kugel.
void MainLogic::relayout(Size drawing, int headerHeight)
{
    m_headerHeight = headerHeight; // the drawing is cleared and drawn anew below
    relayout(drawing);
}

// Runs the whole slide in one call, two pixels down per step: 50 steps move the box by 100.
void MainLogic::Timer2Timer()
{
    const int n = splashSlideSteps(m_state.Bildhoehe, m_infoSize.height());
    for (int i = 0; i < n; ++i)
        info = Point(info.x(), info.y() + 2);
    infoShown = false;
    Timer2 = false;
}

// ---- The figure -----------------------------------------------------------

Point MainLogic::ballCentre() const
{
    // kugel is the ball's top left corner, counted with the header above the drawing; the centre
    // is in drawing coordinates. Were kugelHalf 10 and the header 40 high, kugel (90, 130) would
    // give (100, 100).
    return Point(kugel.x() + kugelHalf, kugel.y() + kugelHalf - m_headerHeight);
}

Point MainLogic::ballPlace(const PhaseAngle& angle) const
{
    const DiagramState& s = m_state;
    return Point(kugelLeft(angle, s.Radius, s.MitteX),
                 kugelTop(angle, s.Radius, s.MitteY, m_headerHeight));
}

std::string MainLogic::phaseText(int phase)
{
    return "  " + std::to_string(phase);
}

// Depends on kugel, so callers move the ball first; needs a canvas for its width.
FigureFrame MainLogic::currentFrame() const
{
    return figureFrame(m_state, m_canvas->width(), kugel.x(), ballCentre().y());
}

FigureCurves MainLogic::figureCurves() const
{
    return FigureCurves{lineModeTest(), v, a, ZweiteSchwingung ? &m_state.second : nullptr};
}

Layer MainLogic::layer() const
{
    Layer l;
    if (!m_canvas)
        return l;
    const FigureFrame f = currentFrame();
    if (ZweiteSchwingung)
        l.ops = figureLayer(f, PhaseAngle(AltePhase), figureCurves());
    if (Beschriftung)
        addLabels(l, f, figureCurves(), labelPx, AltePhase);
    return l;
}

// For example 0x000000FF gives red 255 with no green or blue; its inverse 0xFFFFFF00 has the top
// bit set and gives the grey.
Rgb MainLogic::ballFill() const
{
    // With the top bit set, the value names a system colour (the drag mode's
    // inverted red does): the scroll-bar grey the desktop shows for it.
    if (kugelBrush & 0x80000000u)
        return systemScrollBarGrey;
    // 0x00BBGGRR to 0xAARRGGBB.
    return rgb(int(kugelBrush & 0xFF), int((kugelBrush >> 8) & 0xFF),
               int((kugelBrush >> 16) & 0xFF));
}

// Built from the state, not from the canvas's pixels, at the phase last drawn. The leading ::
// reaches the free function that this method's name hides.
std::string MainLogic::svgPicture() const
{
    const DiagramState& s = m_state;
    return ::svgPicture(Size(s.Bildbreite, s.Bildhoehe),
                        sceneOperations(s, currentFrame(), AltePhase, figureCurves()), layer(),
                        ballCentre(), ballFill());
}

// Inverts the figure at the given angle, so a repeat with unchanged settings removes it. Going
// from 30 to 40, the call at 30 removes the curves and strokes the pointer twice in place, which
// changes nothing; the call at 40 draws the curves, strokes the pointer away at 30 and draws it at
// 40.
void MainLogic::Zeichnen(Sender sender, int Winkel)
{
    DiagramState& s = m_state;
    Canvas& c = canvas();
    // Taken before kugel is overwritten; AltY still includes the header.
    AltX = kugel.x() + kugelHalf;
    AltY = kugel.y() + kugelHalf;
    const PhaseAngle angle(Winkel); // the radians, once for the whole call
    kugel = ballPlace(angle);

    drawPhaseFigure(c, currentFrame(), angle, figureCurves(), &m_curvePoints);
    // Holds for one drawing only: a line-mode click sets it for the call that removes the old
    // figure, and the redraw finds it false.
    ModusWechsel = false;

    drawPointer(c, s, Point(AltX, AltY - m_headerHeight));
    drawPointer(c, s, ballCentre());

    // With BPhase as sender the typed text must survive, as BPhaseClick reads it after its first
    // call of Zeichnen.
    if (sender != Sender::BPhase)
        phaseField = phaseText(s.Phase);
    AltePhase = s.Phase;
    showLiveValues();
}

// ---- Velocity and acceleration curves --------------------------------------

void MainLogic::toggleCurve(bool& mark, Curve curve)
{
    // The same stroke shows and hides a curve, so the mark has to flip with each one; otherwise
    // the next Zeichnen would remove a curve that is not there.
    mark = !mark;
    drawCurve(canvas(), currentFrame(), curve, m_state.Phase, Liniedurchgehend1, &m_curvePoints);
}

void MainLogic::vClick()
{
    toggleCurve(v, Curve::Velocity);
}

void MainLogic::aClick()
{
    toggleCurve(a, Curve::Acceleration);
}

// ---- Phase control -----------------------------------------------------------

void MainLogic::KugelMouseDown()
{
    // The inverted colour marks the drag mode; flag and colour flip together, and a second call
    // restores both.
    Ziehen = !Ziehen;
    kugelBrush = ~kugelBrush;
}

void MainLogic::IGraphMouseMove(int X, int Y)
{
    moveInDragMode(X, Y, false);
}

void MainLogic::moveInDragMode(int X, int Y, bool finger)
{
    if (!Ziehen)
        return;
    const DiagramState& s = m_state;
    const std::optional<int> phase =
        finger ? fingerPhase(X, Y, s.Radius, s.MitteX, s.MitteY, touchHitRadius)
               : dragPhase(X, Y, s.Radius, s.MitteX, s.MitteY);
    if (!phase)
        return;
    Zeichnen(Sender::Other, AltePhase);
    m_state.second.firstTurns = turnsAfterMove(m_state.second, m_state.Phase, *phase);
    m_state.Phase = *phase;
    Zeichnen(Sender::Other, m_state.Phase);
}

// Compares squares, which needs no root, in long long against overflow. The rim counts: with a
// radius of 10, an offset of (6, 8) hits (100 <= 100) and (7, 8) misses (113).
bool MainLogic::onBall(int X, int Y, bool touch) const
{
    const Point c = ballCentre();
    const long long dx = X - c.x(), dy = Y - c.y();
    const long long r = touch ? touchHitRadius : ballHitRadius;
    return dx * dx + dy * dy <= r * r;
}

void MainLogic::ballPressed()
{
    m_pressed = true;
    m_pressMoved = false;
    m_pressAt = ballCentre();
    KugelMouseDown();
    // Read after the toggle: true if this press switched dragging on, false if it switched it off.
    m_pressStartedDrag = Ziehen;
}

void MainLogic::drawingPressed(int X, int Y, bool touch)
{
    m_fingerDown = touch;
    if (!onBall(X, Y, touch))
        return;
    ballPressed();
    // Replaces the ball's centre set by ballPressed, so the drag threshold counts from the actual
    // point of the press.
    m_pressAt = Point(X, Y);
}

void MainLogic::pressedMove(int X, int Y)
{
    // Once set, the mark stays for the rest of the press, even if the pointer returns to its
    // start.
    if (m_pressed && (std::abs(X - m_pressAt.x()) > dragThreshold ||
                      std::abs(Y - m_pressAt.y()) > dragThreshold))
        m_pressMoved = true;
    moveInDragMode(X, Y, m_fingerDown);
}

void MainLogic::released()
{
    m_fingerDown = false;
    // Press, move and release is a complete drag and ends the mode; a click without movement
    // leaves it on until the next click.
    if (m_pressed && m_pressMoved && Ziehen)
        KugelMouseDown();
    m_pressed = false;
}

void MainLogic::pressCancelled()
{
    m_fingerDown = false;
    // Takes back only a mode this press switched on, whether or not the pointer moved.
    if (m_pressed && m_pressStartedDrag && Ziehen)
        KugelMouseDown();
    m_pressed = false;
}

void MainLogic::PKopfMouseMove()
{
    phaseFieldEnabled = true;
}

void MainLogic::EPhaseClick()
{
    redrawEnabled = true;
}

void MainLogic::BPhaseClick(Sender sender)
{
    Zeichnen(sender, AltePhase);
    const std::string text = phaseField;
    const std::optional<int> value = parseWholeNumber(text);
    if (!value) {
        Zeichnen(sender, AltePhase); // put back what was removed, then report
        throw NotWholeNumber(text);
    }
    m_state.Phase = *value; // the whole phase, turns and all
    m_state.second.firstTurns = 0;
    Zeichnen(sender, m_state.Phase);
    phaseFieldEnabled = false;
}

// The two line-mode handlers read the mark of the other item as it was
// before the click, and set both marks themselves.
void MainLogic::Liniedurchgehend1Click(Sender sender)
{
    // True only if the mode really changes; clicking the item already in force removes and redraws
    // the same figure.
    ModusWechsel = LinieabZeiger1;
    LinieabZeiger1 = false;
    Liniedurchgehend1 = true;
    BPhaseClick(sender);
}

void MainLogic::LinieabZeiger1Click(Sender sender)
{
    ModusWechsel = !LinieabZeiger1;
    Liniedurchgehend1 = false;
    LinieabZeiger1 = true;
    BPhaseClick(sender);
}

// ---- Animation and restart ---------------------------------------------------

// The phase a step further, within a turn; the turns it made counted for
// the second oscillation.
void MainLogic::advancePhase(int degrees)
{
    const int from = m_state.Phase;
    m_state.Phase = nextPhase(from, degrees);
    m_state.second.firstTurns = turnsAfterStep(m_state.second, from, degrees, m_state.Phase);
}

void MainLogic::Timer1Timer()
{
    Zeichnen(Sender::Other, m_state.Phase);
    advancePhase(m_state.Winkelschritt);
    Zeichnen(Sender::Other, m_state.Phase);
}

void MainLogic::Animation1Click()
{
    Ziehen = false;
    // Set outright, not inverted, since dragging may have been off already.
    kugelBrush = ballRed;
    Timer1 = !Timer1;
    Animation1 = !Animation1;
    Neustart1Enabled = !Animation1;
    // Comes after the toggle, as the caption depends on Timer1.
    Animation1Caption = animationCaption();
}

std::string MainLogic::animationCaption() const
{
    return Timer1 ? tr("Animation anhalten") : tr("Animation ein");
}

void MainLogic::setLanguage(const std::string& code)
{
    // Must come first: the caption and the live values are stored texts and are looked up anew in
    // the new language.
    language::set(code);
    Animation1Caption = animationCaption();
    showLiveValues();
}

void MainLogic::Neustart1Click()
{
    // FormCreate does not clear the drawing itself; the callback, if set, can show it empty before
    // it is drawn again.
    clearDrawing();
    if (showDrawingNow)
        showDrawingNow();
    FormCreate(Sender::Neustart1, Size(m_state.Bildbreite, m_state.Bildhoehe));
    // A toggle that starts the animation, because the restart item is enabled only while it is
    // stopped.
    Animation1Click();
}

// ---- Keys and live values ------------------------------------------------------

// What one animation tick does: a running animation stops first, so that the
// step is not followed by more.
void MainLogic::stepPhase(int degrees)
{
    if (Timer1)
        Animation1Click();
    Zeichnen(Sender::Other, m_state.Phase);
    advancePhase(degrees);
    Zeichnen(Sender::Other, m_state.Phase);
}

bool MainLogic::keyPressed(Key key, bool shift)
{
    const int step = shift ? 1 : m_state.Winkelschritt;
    auto call = [](const std::function<void()>& f) {
        // A callback that is not set still counts as a handled key.
        if (f)
            f();
        return true;
    };
    switch (key) {
    case Key::Right:
    case Key::PageDown:
        stepPhase(step);
        return true;
    case Key::Left:
    case Key::PageUp:
        stepPhase(-step);
        return true;
    case Key::Copy:
        return call(copyPicture);
    case Key::Save:
        return call(savePicture);
    default:
        break;
    }
    // The keys above work with shift too; those below are left to the caller when it is held.
    if (shift)
        return false;
    switch (key) {
    case Key::Space:
        Animation1Click();
        return true;
    case Key::Home:
        // Goes through the field like typed input; BPhase as sender keeps the "0" from being
        // overwritten before it is read.
        phaseField = "0";
        BPhaseClick(Sender::BPhase);
        return true;
    case Key::V:
        vClick();
        return true;
    case Key::A:
        aClick();
        return true;
    case Key::B:
        BeschriftungClick();
        return true;
    case Key::L:
        if (Liniedurchgehend1)
            LinieabZeiger1Click(Sender::Other);
        else
            Liniedurchgehend1Click(Sender::Other);
        return true;
    case Key::Escape:
        if (Ziehen)
            KugelMouseDown();
        return true;
    case Key::F1:
        return call(showKeyHelp);
    default:
        return false;
    }
}

void MainLogic::MesswerteClick()
{
    Messwerte = !Messwerte;
    showLiveValues();
}

void MainLogic::showLiveValues()
{
    if (!Messwerte)
        return;
    const SecondOscillation* second = ZweiteSchwingung ? &m_state.second : nullptr;
    liveValues = liveValuesText(m_state.Phase, second);
    liveValuesLayout = liveValuesWidest(m_state.Phase, second);
}

// The second oscillation lies in the layer over the drawing. While it is on,
// the drawing is laid out with room for the sum's pointers and curves
// (circleGeometry); switched off, the drawing is laid out as at start again.
void MainLogic::ZweiteSchwingungClick()
{
    ZweiteSchwingung = !ZweiteSchwingung;
    relayout(Size(m_state.Bildbreite, m_state.Bildhoehe));
    if (ZweiteSchwingung && showSecondDialog)
        showSecondDialog();
}

// The labels lie in the layer too: the drawing does not change.
void MainLogic::BeschriftungClick()
{
    Beschriftung = !Beschriftung;
}

// ---- The settings ------------------------------------------------------------

void MainLogic::applySettings(const TypedSettings& typed)
{
    using Outcome = PenAndStep::Outcome;
    DiagramState& s = m_state;
    const PenAndStep judged = judgePenAndStep(typed.pen, typed.step);
    if (judged.outcome == Outcome::Refused)
        throw Refused(judged.message); // before anything is removed or changed

    // Removed while the old settings still hold, as the removal has to repeat the strokes exactly.
    Zeichnen(Sender::Other, s.Phase);
    // With pen "3" and step "abc", for instance, the width 3 is kept, the figure redrawn and "abc"
    // reported.
    if (judged.outcome != Outcome::Accepted) {
        // A text that is no whole number: the pen width may already be taken;
        // the figure is drawn again with the settings now in force.
        const bool penFailed = judged.outcome == Outcome::PenNotNumber;
        if (!penFailed)
            s.Strichstaerke = judged.pen;
        Zeichnen(Sender::Other, s.Phase);
        throw NotWholeNumber(penFailed ? typed.pen : typed.step);
    }
    s.Strichstaerke = judged.pen;
    s.Schrittweite = judged.step;
    s.Winkelschritt = typed.winkelschritt;
    s.Frequenz = frequencyForIndex(typed.frequencyIndex);
    Zeichnen(Sender::Other, s.Phase);
}

void MainLogic::applySecondOscillation(int phaseDifference, const std::string& amplitude,
                                       FrequencyRatio ratio)
{
    setSecondOscillation(phaseDifference, amplitude, language::decimalSign(), ratio);
    if (!ZweiteSchwingung) {
        ZweiteSchwingung = true;
        relayout(Size(m_state.Bildbreite, m_state.Bildhoehe));
    }
}

void MainLogic::applyTypedSecondOscillation(const std::string& phaseDifference,
                                            const std::string& amplitude, const std::string& ratio)
{
    const int delta = phaseDifferenceFromText(phaseDifference);
    const FrequencyRatio chosen =
        ratio.empty() ? m_state.second.frequency : frequencyRatioFromText(ratio);
    applySecondOscillation(delta, amplitude, chosen);
}

void MainLogic::setSecondOscillation(int phaseDifference, const std::string& amplitude,
                                     char decimalSign, std::optional<FrequencyRatio> ratio)
{
    // Refused before anything is removed or changed.
    const int tenths = amplitudeTenthsFromText(amplitude, decimalSign);
    Zeichnen(Sender::Other, m_state.Phase);
    SecondOscillation& second = m_state.second;
    second.phaseDifference = phaseDifference;
    second.amplitudeTenths = tenths;
    if (ratio && *ratio != second.frequency) {
        second.frequency = *ratio;
        second.firstTurns = 0; // counted anew for the new ratio
    }
    Zeichnen(Sender::Other, m_state.Phase);
}
