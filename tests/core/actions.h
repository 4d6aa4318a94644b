// The window logic's actions for the random tests and the fuzzer: every
// handler with its inputs chosen by the caller, and the oracle (the drawing
// equals the scene drawn afresh for the state on screen).
#pragma once

#include "canvas/canvas.h"
#include "canvas/layer.h"
#include "diagram/figure.h"
#include "diagram/geometry.h"
#include "program/mainlogic.h"
#include "program/selfcheck.h"
#include "program/wholenumber.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr int headerHeight = 36;

// The window's logic on a canvas of a drawing's size, its first figure drawn
// and the settings as the settings dialog sets them at start-up.
struct CoreProgram
{
    DiagramState state;
    MainLogic logic{state, headerHeight, Size(431, 246)};
    std::unique_ptr<Canvas> canvas;
    explicit CoreProgram(Size drawing = Size(1000, 600))
        : canvas(std::make_unique<Canvas>(drawing.width(), drawing.height()))
    {
        logic.setCanvas(canvas.get());
        logic.FormCreate(Sender::Other, drawing);
        state.Strichstaerke = 1;
        state.Winkelschritt = 5;
    }
    std::vector<std::uint32_t> pixels() const
    {
        return {canvas->bits(), canvas->bits() + canvas->deviceWidth() * canvas->deviceHeight()};
    }
};

// One action on the logic, its choices made by pick(low, high) (both
// included); returns its name for the report.
template <typename Pick> std::string act(MainLogic& logic, Pick&& pick)
{
    DiagramState& s = logic.state();
    switch (pick(0, 19)) {
    case 17: { // a press on or near the ball, a few moves with it held, the release
        const Point c = logic.ballCentre();
        logic.drawingPressed(c.x() + pick(-14, 14), c.y() + pick(-14, 14), pick(0, 1) == 1);
        for (int k = pick(0, 3); k > 0; --k)
            logic.pressedMove(pick(-50, s.Bildbreite + 50), pick(-50, s.Bildhoehe + 50));
        // Released, or ended by the browser (a second finger, a gesture).
        if (pick(0, 3) == 0) {
            logic.pressCancelled();
            return "press, drag, cancelled";
        }
        logic.released();
        return "press, drag, release";
    }
    case 19:
        logic.BeschriftungClick();
        return "labels";
    case 18:
        logic.ballPressed();
        logic.released();
        return "click on the ball's picture";
    case 0:
    case 1:
        logic.Timer1Timer();
        return "tick";
    case 2:
        logic.stepPhase(pick(-90, 90));
        return "step";
    case 3: {
        const char* texts[] = {"45", "-30", "  400", "$2D", "abc", "", "2147483647", "4,5", "+7"};
        logic.PKopfMouseMove();
        logic.EPhaseClick();
        logic.phaseField = texts[pick(0, 8)];
        try {
            logic.BPhaseClick(Sender::BPhase);
        } catch (const NotWholeNumber&) {
        }
        return "typed phase '" + logic.phaseField + "'";
    }
    case 4:
        logic.KugelMouseDown();
        return "click on the ball";
    case 5:
        logic.IGraphMouseMove(pick(-50, s.Bildbreite + 50), pick(-50, s.Bildhoehe + 50));
        return "mouse move";
    case 6:
        logic.vClick();
        return "v";
    case 7:
        logic.aClick();
        return "a";
    case 8:
        try {
            if (pick(0, 1))
                logic.Liniedurchgehend1Click(Sender::Other);
            else
                logic.LinieabZeiger1Click(Sender::Other);
        } catch (const NotWholeNumber&) {
        }
        return "line mode";
    case 9: { // settings applied as the dialog applies them
        logic.Zeichnen(Sender::Other, s.Phase);
        s.Strichstaerke = pick(1, 6);
        s.Schrittweite = pick(1, 30);
        s.Winkelschritt = pick(0, 90);
        const double frequencies[] = {0.5, 1.0, 2.0};
        s.Frequenz = frequencies[pick(0, 2)];
        logic.Zeichnen(Sender::Other, s.Phase);
        return "settings";
    }
    case 10:
        if (logic.Neustart1Enabled) {
            logic.Neustart1Click();
            return "restart";
        }
        logic.Animation1Click();
        return "animation";
    case 11:
        logic.Animation1Click();
        return "animation";
    case 12:
        logic.ZweiteSchwingungClick();
        return "second oscillation";
    case 13: // the second oscillation's dialog applied
        logic.Zeichnen(Sender::Other, s.Phase);
        s.second = SecondOscillation{pick(-180, 180), pick(1, 10),
                                     frequencyRatios[pick(0, std::size(frequencyRatios) - 1)]};
        logic.Zeichnen(Sender::Other, s.Phase);
        return "second oscillation changed";
    case 14: {
        const Key keys[] = {Key::Space,  Key::Right, Key::Left,  Key::PageDown,
                            Key::PageUp, Key::Home,  Key::V,     Key::A,
                            Key::L,      Key::B,     Key::Escape};
        const Key key = keys[pick(0, 10)];
        try {
            logic.keyPressed(key, pick(0, 1) == 1);
        } catch (const NotWholeNumber&) {
        }
        return "key " + std::to_string(int(key));
    }
    case 15:
        logic.MesswerteClick();
        return "live values";
    default:
        if (logic.Timer2)
            logic.Timer2Timer();
        return "splash";
    }
}
