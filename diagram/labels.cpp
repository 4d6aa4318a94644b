#include "diagram/labels.h"

#include <numeric>

namespace {
// A generous guess at a text's width in a proportional font: the core cannot
// measure text, so labels keep a distance that fits any usual font.
int estimatedWidth(const std::string& text, int textPx)
{
    int glyphs = 0;
    for (const unsigned char c : text)
        glyphs += (c & 0xC0) != 0x80; // count UTF-8 lead bytes only
    return rnd(glyphs * textPx * 0.6);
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
    // Label every `every`-th mark, so that labels of four glyphs keep apart.
    const int room = estimatedWidth("3T/4", textPx) + textPx / 2;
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
        marks.push_back({x, k % every == 0 ? quarterPeriodLabel(k) : std::string()});
    }
    return marks;
}

std::vector<LegendEntry> legendEntries(FigureCurves curves)
{
    std::vector<LegendEntry> entries{{"y Auslenkung", curveColor(Curve::Displacement)}};
    if (curves.velocity)
        entries.push_back({"v Geschwindigkeit", curveColor(Curve::Velocity)});
    if (curves.acceleration)
        entries.push_back({"a Beschleunigung", curveColor(Curve::Acceleration)});
    if (curves.second) {
        entries.push_back({"y₂ zweite Schwingung", colorGreen});
        entries.push_back({"y + y₂ Summe", colorViolet});
    }
    return entries;
}

void addLabels(Layer& layer, const FigureFrame& f, FigureCurves curves, int textPx)
{
    layer.textPx = textPx;
    Canvas c(1, 1); // only the operations are wanted, not pixels
    c.setRecorder(&layer.ops);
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
    text(Point(f.bx() + gap, 2), "y", TextAnchor::TopLeft);

    // Quarter periods from the ball's line.
    for (const PeriodMark& m : periodMarks(f, textPx)) {
        line(c, Point(m.x, y0 - 6), Point(m.x, y0 + 6));
        if (!m.label.empty())
            text(Point(m.x, y0 + 6 + gap / 2), m.label, TextAnchor::Top);
    }

    // The angles just inside the circle's rim, clear of the axis.
    const int in = kugelHalf + 4;
    text(Point(f.MitteX + r - in, y0 - gap), "0°", TextAnchor::BottomRight);
    text(Point(f.MitteX, y0 - r + in), "90°", TextAnchor::Top);
    text(Point(f.MitteX - r + in, y0 - gap), "180°", TextAnchor::BottomLeft);
    text(Point(f.MitteX, y0 + r - in), "270°", TextAnchor::Bottom);

    // The legend in the top right corner: a stroke in the line's colour
    // and width beside its name.
    const int row = rnd(textPx * 1.4);
    int y = 8 + row / 2;
    for (const LegendEntry& e : legendEntries(curves)) {
        c.setPenColor(e.color);
        c.setPenWidth(3);
        line(c, Point(w - 12 - 2 * textPx, y), Point(w - 12, y));
        text(Point(w - 12 - 2 * textPx - gap, y), e.text, TextAnchor::Right, e.color);
        y += row;
    }
}
