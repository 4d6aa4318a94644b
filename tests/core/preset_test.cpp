// Links with a preset picture and the drawing laid out anew for a new size:
// both through the window's handlers, the picture exact afterwards.
#include "core/actions.h"
#include "diagram/svgpicture.h"
#include "program/preset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using Program = CoreProgram;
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
    l.applySecondOscillation(180, "0,5"); // switches it on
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
    ASSERT_TRUE(
        applyPreset(p.logic, "phase=120&a=1&linie=abzeiger&zweite=1&beschriftung=1&winkel=7")
            .empty());
    for (const Size size : {Size(600, 900), Size(1920, 1000), Size(333, 211)}) {
        p.canvas = std::make_unique<Canvas>(size.width(), size.height(), 1.5);
        p.logic.setCanvas(p.canvas.get());
        p.logic.relayout(size);
        EXPECT_EQ(p.state.Bildhoehe, size.height());
        EXPECT_EQ(p.state.Radius,
                  circleGeometry(size.width(), size.height(), true).Radius); // room for the sum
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

// The shapes in exact numbers: an ellipse by its centre and radii (the box
// right and bottom exclusive), a line of width 1 as width 1, the panel white
// and see-through.
TEST(SvgPicture, ShapesInExactNumbers)
{
    const std::vector<CanvasOp> scene{{CanvasOp::PenWidth, 1},
                                      {CanvasOp::PenColor, int(colorBlue)},
                                      {CanvasOp::Ellipse, 10, 20, 31, 61},
                                      {CanvasOp::MoveTo, 0, 5},
                                      {CanvasOp::LineTo, 40, 5}};
    Layer layer;
    layer.ops = {{CanvasOp::Panel, 50, 60, 71, 81}};
    const std::string svg = svgPicture(Size(100, 100), scene, layer, Point(7, 8), colorRed);
    EXPECT_NE(svg.find("<ellipse cx=\"20.000000\" cy=\"40.000000\" rx=\"10.000000\" "
                       "ry=\"20.000000\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("stroke=\"#0000ff\" stroke-width=\"1\" stroke-linecap=\"round\" "
                       "stroke-linejoin=\"round\" points=\"0,5 40,5\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<rect x=\"50\" y=\"60\" width=\"20\" height=\"20\" fill=\"#ffffff\" "
                       "fill-opacity=\"0.85\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<circle cx=\"7\" cy=\"8\""), std::string::npos);
}

struct EdgeRow
{
    const char* fragment;
    int pen, step, winkel, dphi, tenths;
};

class PresetEdges : public testing::TestWithParam<EdgeRow>
{
};

// Every value at the very edge of its range is taken, without a message.
TEST_P(PresetEdges, TakenWithoutAMessage)
{
    const EdgeRow row = GetParam();
    Program p;
    EXPECT_EQ(applyPreset(p.logic, row.fragment), std::vector<std::string>{});
    EXPECT_EQ(p.state.Strichstaerke, row.pen);
    EXPECT_EQ(p.state.Schrittweite, row.step);
    EXPECT_EQ(p.state.Winkelschritt, row.winkel);
    EXPECT_EQ(p.state.second, (SecondOscillation{row.dphi, row.tenths}));
    EXPECT_EQ(differsFromFresh(p.logic), "");
}

INSTANTIATE_TEST_SUITE_P(Ranges, PresetEdges,
                         testing::Values(EdgeRow{"strich=1&schritt=1&winkel=1&dphi=-180&amp=0,1", 1,
                                                 1, 1, -180, 1},
                                         EdgeRow{"strich=20&schritt=100&winkel=90&dphi=180&amp=1,0",
                                                 20, 100, 90, 180, 10}));

struct GroupRow
{
    const char* fragment;
    std::vector<std::string> messages;
    int pen, step, winkel, frequency, dphi, tenths;
};

class PresetGroups : public testing::TestWithParam<GroupRow>
{
};

// Each value of a link is judged on its own: a refused one keeps its setting
// and is named, every good one of the same dialog is taken.
TEST_P(PresetGroups, EachGoodValueTakenEachBadOneNamed)
{
    const GroupRow row = GetParam();
    Program p;
    EXPECT_EQ(applyPreset(p.logic, row.fragment), row.messages);
    EXPECT_EQ(p.state.Strichstaerke, row.pen);
    EXPECT_EQ(p.state.Schrittweite, row.step);
    EXPECT_EQ(p.state.Winkelschritt, row.winkel);
    EXPECT_EQ(indexForFrequency(p.state.Frequenz), row.frequency);
    EXPECT_EQ(p.state.second, (SecondOscillation{row.dphi, row.tenths}));
    EXPECT_EQ(differsFromFresh(p.logic), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PresetGroups,
    testing::Values(
        GroupRow{
            "strich=5&winkel=0",
            {"'0' ist als Winkelschritt nicht möglich: erlaubt sind ganze Zahlen von 1 bis 90"},
            5,
            10,
            5,
            1,
            90,
            10},
        GroupRow{
            "strich=x&schritt=0&winkel=30&frequenz=klein",
            {notWholeNumberMessage("x"),
             "'0' ist als Schrittweite nicht möglich: erlaubt sind ganze Zahlen von 1 bis 100"},
            1,
            10,
            30,
            2,
            90,
            10},
        GroupRow{"schritt=4&frequenz=riesig&strich=21",
                 {"'21' ist als Strichstärke nicht möglich: erlaubt sind ganze Zahlen von 1 bis 20",
                  "'riesig' ist als Frequenz nicht möglich: erlaubt sind groß, mittel und klein"},
                 1,
                 4,
                 5,
                 1,
                 90,
                 10},
        GroupRow{"dphi=45&amp=2", {amplitudeRefusal("2")}, 1, 10, 5, 1, 45, 10},
        GroupRow{"dphi=1e2&amp=0,3", {notWholeNumberMessage("1e2")}, 1, 10, 5, 1, 90, 3},
        GroupRow{"dphi=999&amp=0",
                 {"'999' ist als Phasendifferenz nicht möglich: erlaubt sind "
                  "ganze Zahlen von -180 bis 180",
                  amplitudeRefusal("0")},
                 1,
                 10,
                 5,
                 1,
                 90,
                 10}));

// 1 switches on and 0 off, each key its own mark; the three frequencies by
// name; a link opens no dialog, and its dphi and amp alone switch nothing on.
TEST(Preset, MarksFrequenciesAndNoDialog)
{
    Program p;
    int dialogs = 0;
    p.logic.showSecondDialog = [&dialogs] { ++dialogs; };
    ASSERT_TRUE(applyPreset(p.logic, "v=1").empty());
    ASSERT_TRUE(applyPreset(p.logic, "a=1").empty()); // v is on already: a is its own
    EXPECT_TRUE(p.logic.v && p.logic.a);
    ASSERT_TRUE(applyPreset(p.logic, "v=0&a=0&dphi=45&amp=0,3").empty());
    EXPECT_FALSE(p.logic.v || p.logic.a || p.logic.ZweiteSchwingung);
    EXPECT_EQ(p.state.second, (SecondOscillation{45, 3}));
    ASSERT_TRUE(applyPreset(p.logic, "zweite=1&messwerte=1&beschriftung=1").empty());
    EXPECT_TRUE(p.logic.ZweiteSchwingung && p.logic.Messwerte && p.logic.Beschriftung);
    EXPECT_EQ(dialogs, 0);
    ASSERT_TRUE(applyPreset(p.logic, "zweite=0&messwerte=0&beschriftung=0").empty());
    EXPECT_FALSE(p.logic.ZweiteSchwingung || p.logic.Messwerte || p.logic.Beschriftung);
    p.logic.ZweiteSchwingungClick(); // the menu item still opens it
    EXPECT_EQ(dialogs, 1);

    const char* names[] = {"gross", "mittel", "klein", "groß"};
    const int index[] = {0, 1, 2, 0};
    for (int k : {2, 1, 0, 2, 3}) {
        ASSERT_TRUE(applyPreset(p.logic, std::string("frequenz=") + names[k]).empty());
        EXPECT_EQ(indexForFrequency(p.state.Frequenz), index[k]) << names[k];
    }
    EXPECT_NE(presetOf(p.logic).find("frequenz=gross"), std::string::npos);
    EXPECT_EQ(differsFromFresh(p.logic), "");
}

// A link of any length: a value longer than a field takes is refused by its
// length, the rest applied, the picture exact; a value at the limit is read.
TEST(Preset, OverlongValueRefusedTheRestApplied)
{
    Program p;
    const std::string huge(1'300'000, '7');
    EXPECT_EQ(applyPreset(p.logic, "#phase=" + huge + "&v=1&dphi=" + std::string(2000, '-')),
              (std::vector<std::string>{
                  "Der Link ist zu lang: der Wert von „dphi“ hat 2000 Zeichen, erlaubt sind "
                  "höchstens 1000",
                  "Der Link ist zu lang: der Wert von „phase“ hat 1300000 Zeichen, erlaubt sind "
                  "höchstens 1000"}));
    EXPECT_TRUE(p.logic.v);
    EXPECT_EQ(p.state.Phase, 0);
    EXPECT_EQ(differsFromFresh(p.logic), "");
    const std::vector<std::string> atLimit =
        applyPreset(p.logic, "phase=" + std::string(999, ' ') + "5");
    EXPECT_TRUE(atLimit.empty()) << atLimit.front();
    EXPECT_EQ(p.state.Phase, 5);
}
