// The promises made at the edges: the self-check catches a planted fault
// anywhere in the drawing and a ball out of place; the ranges the dialogs
// state are accepted at both ends and refused just beyond; the ball's hit
// radii for mouse and finger; the ball's colour; the help names every key.
#include "core/actions.h"
#include "program/helptext.h"
#include "program/settingsrules.h"
#include "support/typedvalues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>

namespace {
struct Program : CoreProgram
{
    Program() : CoreProgram(Size(738, 578)) {}
};

// One pixel of the drawing set to another colour, as a wrong removal would.
void plant(Canvas& c, Point p)
{
    const PenMode mode = c.penMode();
    c.setPenMode(PenMode::Copy);
    c.setPenWidth(1);
    c.setPenColor(rgb(1, 2, 3));
    c.moveTo(p.x(), p.y());
    c.lineTo(p.x() + 1, p.y());
    c.setPenMode(mode);
}
} // namespace

// The oracle itself: a trace in any corner or row of the drawing, or a ball
// a pixel off in either direction, is found; nothing is found without one.
TEST(SelfCheck, FindsAPlantedTraceAnywhere)
{
    for (const Point p : {Point(0, 0), Point(737, 0), Point(0, 577), Point(737, 577),
                          Point(369, 500), Point(100, 300)}) {
        Program prog;
        prog.logic.vClick();
        ASSERT_EQ(differsFromFresh(prog.logic), "");
        plant(prog.logic.canvas(), p);
        EXPECT_EQ(differsFromFresh(prog.logic),
                  "pixel " + std::to_string(p.x()) + "," + std::to_string(p.y()) + " differs");
    }
}

TEST(SelfCheck, FindsABallOutOfPlace)
{
    for (const Point off : {Point(0, 1), Point(0, -1), Point(1, 0), Point(-1, 0)}) {
        Program prog;
        prog.logic.stepPhase(45);
        ASSERT_EQ(differsFromFresh(prog.logic), "");
        prog.logic.kugel = prog.logic.kugel + off;
        EXPECT_EQ(differsFromFresh(prog.logic), "the ball is not at its phase's place");
    }
}

struct RangeRow
{
    const char* pen;
    const char* step;
    bool accepted;
};

class PenAndStepRange : public testing::TestWithParam<RangeRow>
{
};

// "Strichstärke" 1 to 20 and "Schrittweite" 1 to 100, both ends included.
TEST_P(PenAndStepRange, BothEndsAndBeyond)
{
    const RangeRow row = GetParam();
    const PenAndStep judged = judgePenAndStep(row.pen, row.step);
    EXPECT_EQ(judged.outcome == PenAndStep::Outcome::Accepted, row.accepted)
        << row.pen << " / " << row.step << ": " << judged.message;
    if (row.accepted) {
        EXPECT_EQ(judged.pen, std::stoi(row.pen));
        EXPECT_EQ(judged.step, std::stoi(row.step));
    } else {
        EXPECT_EQ(judged.outcome, PenAndStep::Outcome::Refused);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, PenAndStepRange,
                         testing::Values(RangeRow{"1", "1", true}, RangeRow{"20", "100", true},
                                         RangeRow{"0", "10", false}, RangeRow{"21", "10", false},
                                         RangeRow{"5", "0", false}, RangeRow{"5", "101", false}));

// The amplitude 0,1 to 1,0 in tenths, both ends included, written either way.
TEST(AmplitudeRange, BothEndsAndBeyond)
{
    EXPECT_EQ(parseAmplitudeTenths("0,1"), 1);
    EXPECT_EQ(parseAmplitudeTenths("0.1"), 1);
    EXPECT_EQ(parseAmplitudeTenths("1,0"), 10);
    EXPECT_EQ(parseAmplitudeTenths(" 1 "), 10);
    EXPECT_EQ(parseAmplitudeTenths("0,0"), std::nullopt);
    EXPECT_EQ(parseAmplitudeTenths("1,1"), std::nullopt);
    EXPECT_EQ(parseAmplitudeTenths("0,05"), std::nullopt);
    for (int tenths = 1; tenths <= 10; ++tenths)
        EXPECT_EQ(parseAmplitudeTenths(amplitudeText(tenths)), tenths);
}

struct HitRow
{
    int dx, dy;
    bool touch, onBall;
};

class BallHit : public testing::TestWithParam<HitRow>
{
};

// A press counts as one on the ball within 12 pixels of its centre with the
// mouse, within 22 with a finger.
TEST_P(BallHit, Radius)
{
    const HitRow row = GetParam();
    Program prog;
    const Point c = prog.logic.ballCentre();
    EXPECT_EQ(prog.logic.onBall(c.x() + row.dx, c.y() + row.dy, row.touch), row.onBall);
}

INSTANTIATE_TEST_SUITE_P(MouseAndFinger, BallHit,
                         testing::Values(HitRow{12, 0, false, true}, HitRow{0, -12, false, true},
                                         HitRow{13, 0, false, false}, HitRow{9, 9, false, false},
                                         HitRow{22, 0, true, true}, HitRow{0, 22, true, true},
                                         HitRow{23, 0, true, false}, HitRow{16, 16, true, false},
                                         HitRow{15, 15, true, true}));

// The ball's fill as a colour: red, the bytes in their places, and in the
// drag mode the grey that the inverted value names (a system colour), as
// the desktop shows it.
TEST(Ball, FillColour)
{
    Program prog;
    EXPECT_EQ(prog.logic.ballFill(), colorRed);
    EXPECT_NE(prog.logic.svgPicture().find("fill=\"#ff0000\" stroke=\"#ff0000\""),
              std::string::npos);
    prog.logic.KugelMouseDown();
    EXPECT_EQ(prog.logic.ballFill(), systemScrollBarGrey);
    EXPECT_NE(prog.logic.svgPicture().find("fill=\"#cacaca\" stroke=\"#ff0000\""),
              std::string::npos);
    prog.logic.KugelMouseDown();
    EXPECT_EQ(prog.logic.ballFill(), colorRed);
}

// Every key of the window has its row in the help, under its German name.
TEST(Help, NamesEveryKey)
{
    std::string keys;
    for (const auto& [key, what] : keyHelpRows())
        keys += key + "\n";
    for (const char* name : {"Leertaste", "Pfeil rechts", "Bild ab", "Pfeil links", "Bild auf",
                             "Umschalttaste", "Pos1", "V", "A", "L", "B", "Esc", "Strg+C", "Strg+S",
                             "F1", "Eingabetaste", "Menütaste", "Umschalt+F10"})
        EXPECT_NE(keys.find(name), std::string::npos) << name;
    const auto rows = keyHelpRows();
    const auto home =
        std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.first == "Pos1"; });
    ASSERT_NE(home, rows.end());
    EXPECT_EQ(home->second, "Phasenlage 0°");
}

// A zero byte in what was typed (or %00 in a link) is shown in the message,
// which goes on after it.
TEST(Messages, ZeroByteShownNotCutting)
{
    const std::string typed("1\0<b>x</b>", 10);
    EXPECT_EQ(std::string(NotWholeNumber(typed).what()),
              "'1\u2400<b>x</b>' ist kein gültiger Integerwert");
    EXPECT_EQ(
        rangeRefusal(std::string("\0", 1), "Strichstärke", 1, 20),
        "'\u2400' ist als Strichstärke nicht möglich: erlaubt sind ganze Zahlen von 1 bis 20");
    EXPECT_EQ(amplitudeRefusal(std::string("0\0", 2)).substr(0, 6), "'0\u2400'");
}

// A press the browser or a gesture ends (a second finger, a long press that
// opens the menu, the system taking the touch): the phase stays, and the drag
// mode the press switched on is off again; one that found the drag mode on
// has ended it, as a click does.
TEST(Press, CancelledLeavesNoDragMode)
{
    Program prog;
    const Point c = prog.logic.ballCentre();
    prog.logic.drawingPressed(c.x(), c.y(), true);
    ASSERT_TRUE(prog.logic.Ziehen);
    prog.logic.pressedMove(c.x() - 40, c.y() - 60);
    const int phase = prog.state.Phase;
    EXPECT_NE(phase, 0);
    prog.logic.pressCancelled();
    EXPECT_FALSE(prog.logic.Ziehen);
    EXPECT_EQ(prog.state.Phase, phase);
    prog.logic.IGraphMouseMove(c.x(), c.y() + 100); // a later move changes nothing
    EXPECT_EQ(prog.state.Phase, phase);
    EXPECT_EQ(differsFromFresh(prog.logic), "");

    prog.logic.KugelMouseDown(); // the drag mode on by a click
    const Point d = prog.logic.ballCentre();
    prog.logic.drawingPressed(d.x(), d.y(), true); // this press switches it off
    prog.logic.pressCancelled();
    EXPECT_FALSE(prog.logic.Ziehen);
    prog.logic.pressCancelled(); // no press: nothing
    EXPECT_FALSE(prog.logic.Ziehen);
}

// A finger covers the rim: anywhere within its reach of the rim, inside or
// outside, the ball goes to the finger's own angle; deeper inside, and for
// the mouse everywhere, the specified rule holds (outside the circle and its
// snap zones the mouse moves nothing).
TEST(Press, FingerNearTheRimSetsItsAngle)
{
    for (int angle : {30, 60, 95, 135, 200, 290, 345})
        for (int offset : {-20, -8, 0, 8, 20, 30, -40}) // px from the rim; its reach is 22
            for (bool finger : {true, false}) {
                Program prog;
                const DiagramState& s = prog.state;
                const double r = s.Radius + offset, t = angle * std::numbers::pi / 180;
                const int x = s.MitteX + int(std::lround(r * std::cos(t)));
                const int y = s.MitteY - int(std::lround(r * std::sin(t)));
                const Point c = prog.logic.ballCentre();
                prog.logic.drawingPressed(c.x(), c.y(), finger);
                prog.logic.pressedMove(x, y);
                const std::optional<int> mouse = dragPhase(x, y, s.Radius, s.MitteX, s.MitteY);
                const std::string row = std::to_string(angle) + "° " + std::to_string(offset) +
                                        " px" + (finger ? " finger" : " mouse");
                if (finger && std::abs(offset) < MainLogic::touchHitRadius)
                    EXPECT_LE(std::abs(s.Phase - angle), 1) << row << ": " << s.Phase;
                else
                    EXPECT_EQ(s.Phase, mouse.value_or(0)) << row;
                prog.logic.released();
                EXPECT_FALSE(prog.logic.Ziehen) << row;
                EXPECT_EQ(differsFromFresh(prog.logic), "") << row;
            }
    // The snap zones just outside both ends of the axis snap a finger too.
    for (auto [dx, dy, phase] : {std::tuple{-2, 2, 180}, {-4, -3, 180}, {2, 2, 0}, {4, -3, 0}}) {
        Program prog;
        const DiagramState& s = prog.state;
        prog.logic.KugelMouseDown(); // away from 0 first, in drag mode
        prog.logic.IGraphMouseMove(s.MitteX, s.MitteY - s.Radius);
        prog.logic.KugelMouseDown();
        const Point c = prog.logic.ballCentre();
        prog.logic.drawingPressed(c.x(), c.y(), true);
        const int edge = s.MitteX + (phase == 180 ? -s.Radius : s.Radius);
        prog.logic.pressedMove(edge + dx, s.MitteY + dy);
        EXPECT_EQ(s.Phase, phase) << dx << "," << dy;
    }
}

namespace {
// The code points of a UTF-8 text, each with its bytes.
std::vector<std::pair<char32_t, std::string>> codePoints(const std::string& text)
{
    std::vector<std::pair<char32_t, std::string>> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (std::size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.emplace_back(c, text.substr(i, n));
        i += n;
    }
    return out;
}
} // namespace

// Every typed value of the table is taken whole or refused with its message,
// by the core's rules; a spin field refuses the characters it does not take.
TEST(TypedValues, TakenOrRefusedByTheCoresRules)
{
    for (const TypedRow& row : typedRows(PENDELBILD_SOURCE_DIR "/tests/support/typed_values.tsv")) {
        SCOPED_TRACE(row.name);
        Program p;
        MainLogic& l = p.logic;
        const bool spin = row.field == "winkel" || row.field == "dphi";
        std::string text;
        if (spin && row.keys) {
            for (const auto& [c, bytes] : codePoints(row.text))
                if (spinEditTakes(c, ','))
                    text += bytes;
        } else {
            text = row.text;
        }
        std::string message;
        try {
            if (row.field == "phase") {
                l.phaseField = text;
                l.BPhaseClick(Sender::BPhase);
            } else if (row.field == "strich" || row.field == "schritt") {
                const bool pen = row.field == "strich";
                l.applySettings(TypedSettings{pen ? text : "1", pen ? "10" : text, 5, 1});
            } else if (row.field == "winkel") {
                l.applySettings(TypedSettings{"1", "10", spinEditValue(text, minWinkelschritt), 1});
            } else if (row.field == "dphi") {
                l.applyTypedSecondOscillation(text, "0,5");
            } else if (row.field == "amp") {
                l.applyTypedSecondOscillation("90", text);
            }
        } catch (const std::exception& e) {
            message = e.what();
        }
        EXPECT_EQ(message, row.message);
        if (row.value) {
            const DiagramState& s = p.state;
            const int got = row.field == "phase"     ? l.AltePhase
                            : row.field == "strich"  ? s.Strichstaerke
                            : row.field == "schritt" ? s.Schrittweite
                            : row.field == "winkel"  ? s.Winkelschritt
                            : row.field == "dphi"    ? s.second.phaseDifference
                                                     : s.second.amplitudeTenths;
            EXPECT_EQ(got, *row.value);
        }
        EXPECT_EQ(differsFromFresh(l), "");
    }
}

// The spin field's text once left, and its steps, at and beyond the range.
TEST(SpinEdit, LeftAndStepped)
{
    EXPECT_EQ(spinEditLeft("120", 1, 90), "90");
    EXPECT_EQ(spinEditLeft("-5", 1, 90), "1");
    EXPECT_EQ(spinEditLeft("$FFFFFFFF", 1, 90), "1"); // -1
    EXPECT_EQ(spinEditLeft("4,5", 1, 90), "4,5");     // not a whole number: kept as typed
    EXPECT_EQ(spinEditLeft("45", 1, 90), "45");
    EXPECT_EQ(spinEditStepped("90", 1, 90, 1), 90);
    EXPECT_EQ(spinEditStepped("abc", -180, 180, 1), -179);
    EXPECT_EQ(spinEditStepped("2147483647", 1, 90, 1), 90);
    EXPECT_EQ(spinEditStepped("-180", -180, 180, -1), -180);
}
