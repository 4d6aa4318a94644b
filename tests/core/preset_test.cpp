// Links with a preset picture and the drawing laid out anew for a new size:
// both through the window's handlers, the picture exact afterwards.
#include "core/actions.h"
#include "program/preset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
struct Program
{
    DiagramState state;
    MainLogic logic{state, headerHeight, Size(431, 246)};
    std::unique_ptr<Canvas> canvas = std::make_unique<Canvas>(1000, 600);
    Program()
    {
        logic.setCanvas(canvas.get());
        logic.FormCreate(Sender::Other, Size(1000, 600));
        state.Strichstaerke = 1; // as the settings dialog sets them at start-up
        state.Winkelschritt = 5;
    }
    std::vector<std::uint32_t> pixels() const
    {
        return {canvas->bits(), canvas->bits() + canvas->deviceWidth() * canvas->deviceHeight()};
    }
};
} // namespace

// A link gives the same picture as the same state set by hand, and the link
// written for that picture gives it again.
TEST(Preset, SameAsByHandAndBackAgain)
{
    Program linked;
    EXPECT_TRUE(applyPreset(linked.logic, "#phase=30&v=1&linie=abzeiger&strich=3&schritt=5&"
                                          "winkel=10&frequenz=klein&zweite=1&dphi=180&amp=0%2C5&"
                                          "messwerte=1&beschriftung=1")
                    .empty());
    EXPECT_EQ(differsFromFresh(linked.logic), "");

    Program byHand;
    MainLogic& l = byHand.logic;
    l.applySettings(TypedSettings{"3", "5", 10, 2});
    l.LinieabZeiger1Click(Sender::Other);
    l.vClick();
    l.applySecondOscillation(180, "0,5");
    l.ZweiteSchwingungClick();
    l.MesswerteClick();
    l.BeschriftungClick();
    l.phaseField = "30";
    l.BPhaseClick(Sender::BPhase);

    EXPECT_EQ(linked.pixels(), byHand.pixels());
    EXPECT_EQ(linked.logic.layer(), l.layer());
    EXPECT_EQ(linked.logic.liveValues, l.liveValues);
    EXPECT_EQ(linked.state.Winkelschritt, 10);
    EXPECT_EQ(presetOf(l), "phase=30&v=1&linie=abzeiger&strich=3&schritt=5&winkel=10&"
                           "frequenz=klein&zweite=1&dphi=180&amp=0,5&messwerte=1&beschriftung=1");

    Program again;
    EXPECT_TRUE(applyPreset(again.logic, presetOf(l)).empty());
    EXPECT_EQ(again.pixels(), byHand.pixels());
    EXPECT_EQ(presetOf(again.logic), presetOf(l));
}

struct BadRow
{
    const char* fragment;
    std::vector<std::string> messages;
};

class BadPreset : public testing::TestWithParam<BadRow>
{
};

// What cannot be taken is refused with the message a typed value gets; the
// rest of the link is applied and the picture stays exact.
TEST_P(BadPreset, RefusedWithTheTypedMessage)
{
    Program p;
    EXPECT_EQ(applyPreset(p.logic, GetParam().fragment), GetParam().messages);
    EXPECT_EQ(differsFromFresh(p.logic), "");
    EXPECT_TRUE(p.logic.v); // every row also turns v on
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadPreset,
    testing::Values(
        BadRow{"phase=abc&v=1", {notWholeNumberMessage("abc")}},
        BadRow{"schritt=0&v=1",
               {"'0' ist als Schrittweite nicht möglich: erlaubt sind ganze Zahlen von 1 bis 100"}},
        BadRow{"strich=99&v=1",
               {"'99' ist als Strichstärke nicht möglich: erlaubt sind ganze Zahlen von 1 bis 20"}},
        BadRow{"winkel=0&v=1",
               {"'0' ist als Winkelschritt nicht möglich: erlaubt sind ganze Zahlen von 1 bis 90"}},
        BadRow{"amp=2&zweite=1&v=1", {amplitudeRefusal("2")}},
        BadRow{"dphi=200&v=1&phase=%2445",
               {"'200' ist als Phasendifferenz nicht möglich: erlaubt sind ganze Zahlen von -180 "
                "bis 180"}},
        BadRow{"v=1&frequenz=riesig&unbekannt=3",
               {"'riesig' ist als Frequenz nicht möglich: erlaubt sind groß, mittel und klein"}}));

// A new size lays the drawing out anew, as at start, and keeps what was set.
TEST(Relayout, KeepsTheStateAndDrawsExactly)
{
    Program p;
    ASSERT_TRUE(applyPreset(p.logic, "phase=120&a=1&linie=abzeiger&zweite=1&beschriftung=1&winkel=7")
                    .empty());
    for (const Size size : {Size(600, 900), Size(1920, 1000), Size(333, 211)}) {
        p.canvas = std::make_unique<Canvas>(size.width(), size.height(), 1.5);
        p.logic.setCanvas(p.canvas.get());
        p.logic.relayout(size);
        EXPECT_EQ(p.state.Bildhoehe, size.height());
        EXPECT_EQ(p.state.Radius, size.height() / 4);
        EXPECT_EQ(differsFromFresh(p.logic), "");
        p.logic.Timer1Timer(); // the figure on screen is removed exactly
        EXPECT_EQ(differsFromFresh(p.logic), "");
        EXPECT_EQ(p.state.Phase, 127);
        p.logic.stepPhase(-7);
        EXPECT_TRUE(p.logic.a && p.logic.LinieabZeiger1 && p.logic.ZweiteSchwingung &&
                    p.logic.Beschriftung);
    }
}

// The SVG picture draws what is on screen: the scene's lines in their
// colours, the layer's lines and texts, the ball; texts are escaped.
TEST(SvgPicture, TheLinesAndTextsOnScreen)
{
    Program p;
    const std::string plain = p.logic.svgPicture();
    EXPECT_EQ(plain.find("#008000"), std::string::npos); // no second oscillation
    EXPECT_EQ(plain.find("<text"), std::string::npos);
    EXPECT_NE(plain.find("<ellipse"), std::string::npos); // circle and centre dot
    EXPECT_NE(plain.find("stroke=\"#ff0000\" stroke-width=\"3\""), std::string::npos); // pointer
    EXPECT_NE(plain.find("<circle cx=\"" + std::to_string(p.logic.ballCentre().x())),
              std::string::npos);

    ASSERT_TRUE(applyPreset(p.logic, "zweite=1&beschriftung=1&v=1").empty());
    const std::string full = p.logic.svgPicture();
    for (const char* part : {"stroke=\"#008000\"", "stroke=\"#800080\"", ">y Auslenkung</text>",
                             ">v Geschwindigkeit</text>", ">y + y₂ Summe</text>", ">T/4</text>"})
        EXPECT_NE(full.find(part), std::string::npos) << part;
    EXPECT_EQ(full.rfind("</svg>\n"), full.size() - 7);
}
