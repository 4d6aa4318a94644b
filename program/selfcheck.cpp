/*
 * Draws the scene for the present state on a second canvas and compares it with the one on screen.
 * The cheap checks come first, the ball's place and whether the layer has texts and lines, then
 * the pixels; the first difference found is returned as text.
 */
#include "program/selfcheck.h"

#include "diagram/geometry.h"

std::string differsFromFresh(MainLogic& logic)
{
    DiagramState& s = logic.state();
    Canvas& live = logic.canvas();
    // Same size and scale, so both pixel arrays have the same length and one index serves both.
    Canvas fresh(live.width(), live.height(), live.scale());
    drawScene(fresh, s, logic.AltePhase,
              FigureCurves{logic.Liniedurchgehend1, logic.v, logic.a,
                           logic.ZweiteSchwingung ? &s.second : nullptr});
    const int left = kugelLeft(logic.AltePhase, s.Radius, s.MitteX);
    const int ballY = kugelTop(logic.AltePhase, s.Radius, s.MitteY, 0) + kugelHalf;
    if (!(logic.kugel == Point(left, ballY - kugelHalf + logic.headerHeight())))
        return "the ball is not at its phase's place";
    const Layer layer = logic.layer();
    // Equal values mean a contradiction: no texts although the mark is on, or texts although it is
    // off.
    if (layer.texts.empty() == logic.Beschriftung)
        return "the labels are not in the layer as their mark says";
    if (layer.ops.empty() == (logic.Beschriftung || logic.ZweiteSchwingung))
        return "the layer's lines are not there as the marks say";
    const std::uint32_t* a = live.bits();
    const std::uint32_t* b = fresh.bits();
    const std::size_t n = std::size_t(live.deviceWidth()) * std::size_t(live.deviceHeight());
    // The index counts row by row in device pixels: at a width of 800, index 1605 is reported as
    // "5,2".
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return "pixel " + std::to_string(i % std::size_t(live.deviceWidth())) + "," +
                   std::to_string(i / std::size_t(live.deviceWidth())) + " differs";
    return {};
}
