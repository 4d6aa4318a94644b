// The labels a class reads the picture by, in the layer over the drawing: an
// arrow head and "t" at the time axis's right end, "y" at the top of the
// projection line, marks on the time axis at every quarter period from the
// ball's line, the angles at the circle, and a legend of the lines on screen
// in their colours. Texts are placed by anchor points; the front-end sets them
// in its font at the layer's text height.
#pragma once

#include "canvas/layer.h"
#include "diagram/figure.h"

#include <string>
#include <vector>

// "T/4", "T/2", "3T/4", "T", "5T/4", ... for a number of quarter periods (> 0).
std::string quarterPeriodLabel(int quarters);

// A mark on the time axis at x; its label is empty where the marks stand too
// close for every one to carry a label.
struct PeriodMark
{
    int x;
    std::string label;
    bool operator==(const PeriodMark&) const = default;
};

// The marks right of the ball's line, one every quarter period (a period
// spans 2 * Frequenz * Radius pixels), as far as the axis reaches before its
// arrow head. Labels at every mark where they fit at text height textPx,
// else at every second, fourth, ... mark.
std::vector<PeriodMark> periodMarks(const FigureFrame& f, int textPx);

// The legend's lines: the curves on screen with their names, in their colours.
struct LegendEntry
{
    std::string text;
    Rgb color;
    bool operator==(const LegendEntry&) const = default;
};
std::vector<LegendEntry> legendEntries(FigureCurves curves);

// Adds the labels of the figure in frame f to the layer: the legend on a
// panel of its own, so that no curve runs through its text, and every label
// inside the drawing and clear of the others (as estimatedTextBox lays
// texts out).
// With a beat ratio, one beat is marked over the diagram, where the sum curve
// is thinnest at that phase.
void addLabels(Layer& layer, const FigureFrame& f, FigureCurves curves, int textPx, int phase = 0);

// Room kept at the axis's right end for the arrow head.
inline constexpr int arrowLength = 12;
