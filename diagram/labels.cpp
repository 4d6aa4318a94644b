#include "diagram/labels.h"

#include "language/translate.h"

#include <algorithm>
#include <numeric>

namespace {
bool meet(const Rect& a, const Rect& b)
{
    return !a.intersected(b).isEmpty();
}

void line(Canvas& c, Point from, Point to)
{
    c.moveTo(from.x(), from.y());
    c.lineTo(to.x(), to.y());
}
} // namespace

std::string quarterPeriodLabel(int quarters)
{
    const int g = std::gcd(quarters, 4);
    const int num = quarters / g, den = 4 / g;
    std::string text = num == 1 ? "" : std::to_string(num);
    text += "T";
    if (den != 1)
        text += "/" + std::to_string(den);
    return text;
}

std::vector<PeriodMark> periodMarks(const FigureFrame& f, int textPx)
{
    const double quarter = f.params.Frequenz * f.params.Radius / 2.0; // a period is 2 F R
    const int last = f.imageWidth - 1 - arrowLength - 4;
    // Label every `every`-th mark, so that the widest label keeps apart
    // from its neighbours ("3T/4", or "11T/4" where the axis is long).
    const int most = quarter >= 2.0 ? std::max(1, int((last - f.bx()) / quarter)) : 1;
    const int room = estimatedTextWidth(std::to_string(most) + "T/4", textPx) + textPx / 2;
    int every = 1;
    while (every * quarter < room && every < 1 << 20)
        every *= 2;
    std::vector<PeriodMark> marks;
    if (quarter < 2.0) // marks closer than this would fill the axis
        return marks;
    for (int k = 1;; ++k) {
        const int x = f.bx() + rnd(k * quarter);
        if (x > last)
            break;
        std::string label = k % every == 0 ? quarterPeriodLabel(k) : std::string();
        // A label that would reach past the drawing's right edge is left out.
        if (x + estimatedTextWidth(label, textPx) / 2 > f.imageWidth - 2)
            label.clear();
        marks.push_back({x, std::move(label)});
    }
    return marks;
}

std::vector<LegendEntry> legendEntries(FigureCurves curves)
{
    std::vector<LegendEntry> entries{{tr("y Auslenkung"), curveColor(Curve::Displacement)}};
    if (curves.velocity)
        entries.push_back({tr("v Geschwindigkeit"), curveColor(Curve::Velocity)});
    if (curves.acceleration)
        entries.push_back({tr("a Beschleunigung"), curveColor(Curve::Acceleration)});
    if (curves.second) {
        if (curves.second->frequency == FrequencyRatio{})
            entries.push_back({tr("y₂ zweite Schwingung"), colorGreen});
        else {
            // The ratio kept on one row: its blanks do not break.
            std::string ratio = "f₂ : f₁ = " + frequencyRatioText(curves.second->frequency);
            for (std::size_t at = ratio.find(' '); at != std::string::npos;
                 at = ratio.find(' ', at))
                ratio.replace(at, 1, "\u00A0");
            entries.push_back({trf("y₂ zweite Schwingung, %1", {ratio}), colorGreen});
        }
        entries.push_back({tr("y + y₂ Summe"), colorViolet});
    }
    return entries;
}

namespace {
// One beat marked under the time axis, below the quarter periods' labels: a
// thin line with end strokes, named "Schwebung: 4T", from a place where the
// sum curve is thinnest or widest to the next such place (or from the ball's
// line where none leaves room); left out where no whole beat fits right of
// the ball.
void addBeatMark(Layer& layer, Canvas& c, const FigureFrame& f, PhaseAngle angle,
                 const SecondOscillation& second, int textPx)
{
    const CurveParams& p = f.params;
    const double length = beatLength(p, second);
    const int right = f.imageWidth - 1 - arrowLength - 4;
    // From the first place right of the ball where the sum is thinnest or
    // widest and a whole beat fits, else from the ball's line.
    const double node = firstNode(p, angle, second);
    int x0 = f.bx();
    for (const double from : {node - length / 2.0, node, node + length / 2.0})
        if (from >= 0.0 && f.bx() + rnd(from + length) <= right) {
            x0 = f.bx() + rnd(from);
            break;
        }
    const int x1 = x0 + rnd(length);
    if (x1 > right)
        return;
    const FrequencyRatio& r = second.frequency;
    const int quarters = 4 * r.f1 / std::abs(r.f2 - r.f1);
    const int gap = std::max(4, textPx / 2);
    const int y = p.MitteY + 6 + gap / 2 + textPx + gap;
    c.setPenColor(colorViolet);
    c.setPenWidth(1);
    line(c, Point(x0, y), Point(x1, y));
    line(c, Point(x0, y - 4), Point(x0, y + 4));
    line(c, Point(x1, y - 4), Point(x1, y + 4));
    layer.texts.push_back({Point((x0 + x1) / 2, y + 3),
                           trf("Schwebung: %1", {quarterPeriodLabel(quarters)}), colorViolet,
                           TextAnchor::Top});
}
} // namespace

void addLabels(Layer& layer, const FigureFrame& f, FigureCurves curves, int textPx, int phase)
{
    layer.textPx = textPx;
    Canvas c(1, 1);
    c.recordOnly(&layer.ops);
    auto text = [&](Point at, std::string s, TextAnchor anchor, Rgb color = colorBlack) {
        layer.texts.push_back({at, std::move(s), color, anchor});
    };
    const int w = f.imageWidth, y0 = f.params.MitteY, r = f.params.Radius;
    const int gap = std::max(4, textPx / 2);

    // The time axis: arrow head and "t"; the projection line: "y".
    c.setPenColor(colorBlack);
    c.setPenWidth(2);
    const Point tip(w - 1, y0);
    line(c, tip, Point(tip.x() - arrowLength, y0 - arrowLength / 2));
    line(c, tip, Point(tip.x() - arrowLength, y0 + arrowLength / 2));
    text(Point(w - 2, y0 - gap), "t", TextAnchor::BottomRight);

    // Quarter periods from the ball's line.
    for (const PeriodMark& m : periodMarks(f, textPx)) {
        line(c, Point(m.x, y0 - 6), Point(m.x, y0 + 6));
        if (!m.label.empty())
            text(Point(m.x, y0 + 6 + gap / 2), m.label, TextAnchor::Top);
    }

    // The angles just inside the circle's rim, each beside the direction it
    // names: a pointer standing at that angle runs past its label, not
    // through it.
    const int in = kugelHalf + 4;
    text(Point(f.MitteX + r - in, y0 - gap), "0°", TextAnchor::BottomRight);
    text(Point(f.MitteX + gap, y0 - r + in), "90°", TextAnchor::TopLeft);
    text(Point(f.MitteX - r + in, y0 - gap), "180°", TextAnchor::BottomLeft);
    text(Point(f.MitteX + gap, y0 + r - in), "270°", TextAnchor::BottomLeft);

    // The legend in the top right corner, on a panel: a stroke in the
    // line's colour and width beside its name. A name too long for the
    // drawing (a narrow screen, a language with longer words) is broken
    // between its words onto further rows.
    const std::vector<LegendEntry> entries = legendEntries(curves);
    const int row = rnd(textPx * 1.4);
    const int strokeRight = w - 12, strokeLeft = strokeRight - 2 * textPx;
    const int room = std::max(textPx, strokeLeft - 3 * gap - 5);
    struct Row
    {
        std::string text;
        Rgb color;
        bool first; // the entry's first row, with its stroke
    };
    std::vector<Row> rows;
    int widest = 0;
    for (const LegendEntry& e : entries) {
        std::string line;
        bool first = true;
        std::size_t from = 0;
        while (from <= e.text.size()) {
            std::size_t to = e.text.find(' ', from);
            if (to == std::string::npos)
                to = e.text.size();
            const std::string word = e.text.substr(from, to - from);
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && estimatedTextWidth(longer, textPx) > room) {
                rows.push_back({line, e.color, first});
                first = false;
                line = word;
            } else {
                line = longer;
            }
            from = to + 1;
        }
        rows.push_back({line, e.color, first});
    }
    for (const Row& each : rows)
        widest = std::max(widest, estimatedTextWidth(each.text, textPx));
    const Rect panel(Point(strokeLeft - gap - widest - gap, 4),
                     Point(w - 5, 8 + row * int(rows.size()) + 3));
    layer.ops.push_back(
        {CanvasOp::Panel, panel.left(), panel.top(), panel.right() + 1, panel.bottom() + 1});
    int y = 8 + row / 2;
    for (const Row& each : rows) {
        if (each.first) {
            c.setPenColor(each.color);
            c.setPenWidth(3);
            line(c, Point(strokeLeft, y), Point(strokeRight, y));
        }
        text(Point(strokeLeft - gap, y), each.text, TextAnchor::Right, each.color);
        y += row;
    }

    // "y" at the top, right of the projection line, or left of it where the
    // legend would cover it, or below the legend where the line runs under it.
    const CanvasText places[] = {
        {Point(f.bx() + gap, 2), "y", colorBlack, TextAnchor::TopLeft},
        {Point(f.bx() - gap, 2), "y", colorBlack, TextAnchor::TopRight},
        {Point(f.bx() + gap, panel.bottom() + 3), "y", colorBlack, TextAnchor::TopLeft}};
    const CanvasText* yLabel = places;
    while (yLabel != places + 2 && meet(estimatedTextBox(*yLabel, textPx), panel))
        ++yLabel;
    layer.texts.push_back(*yLabel);

    if (curves.second && curves.second->frequency.beat())
        addBeatMark(layer, c, f, PhaseAngle(phase), *curves.second, textPx);
}
