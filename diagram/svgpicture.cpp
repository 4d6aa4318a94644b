/*
 * Writes the picture as one SVG document held in a string. svgPicture lays down a white
 * background, then the scene's operations, the label layer's operations, its texts and finally the
 * ball; since SVG paints in document order, that sequence decides what covers what. Both operation
 * lists go through appendOperations, which lets walkOperations group the lines and turns what it
 * hands back into elements.
 */
#include "diagram/svgpicture.h"

#include "canvas/operationwalk.h"
#include "diagram/geometry.h"
#include "language/translate.h"

#include <algorithm>

#include <cstdio>

std::string hexColor(Rgb c)
{
    // Exactly room for the hash sign, six digits and the terminating zero; the mask below keeps a
    // value with higher bits set from needing more.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(c & 0xFFFFFFu));
    return text;
}

namespace {

// Quotation marks stay as they are, so the result suits text between tags but not attribute
// values. Bytes of multi-byte UTF-8 characters never equal these three and pass through whole.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The operations as SVG elements; consecutive lines with one pen make one polyline.
void appendOperations(std::string& out, const std::vector<CanvasOp>& ops)
{
    const auto width = [](const OperationPen& pen) {
        // A pen width of 0 would make the stroke vanish in SVG, so it is drawn as 1.
        return std::to_string(std::max(1, pen.width));
    };
    walkOperations(
        ops,
        [&](const OperationPen& pen, const std::vector<Point>& points) {
            out += "<polyline fill=\"none\" stroke=\"" + hexColor(pen.color) +
                   "\" stroke-width=\"" + width(pen) +
                   "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"";
            for (std::size_t i = 0; i < points.size(); ++i)
                out += (i ? " " : "") + std::to_string(points[i].x()) + "," +
                       std::to_string(points[i].y());
            out += "\"/>\n";
        },
        [&](const OperationPen& pen, const CanvasOp& op) {
            // A panel takes its colours from constants and ignores the current pen.
            if (op.kind == CanvasOp::Panel) {
                out += "<rect x=\"" + std::to_string(op.a) + "\" y=\"" + std::to_string(op.b) +
                       "\" width=\"" + std::to_string(op.c - op.a - 1) + "\" height=\"" +
                       std::to_string(op.d - op.b - 1) + "\" fill=\"#ffffff\" fill-opacity=\"" +
                       std::to_string(panelOpacity).substr(0, 4) + "\" stroke=\"" +
                       hexColor(panelBorder) + "\" stroke-width=\"1\"/>\n";
                return;
            }
            const std::string fill = pen.solid ? hexColor(pen.brush) : "none";
            // Begins with the quotation mark that closes the fill attribute, which both branches
            // below leave open.
            const std::string stroke =
                "\" stroke=\"" + hexColor(pen.color) + "\" stroke-width=\"" + width(pen) + "\"/>\n";
            // Kept as double so that halving an odd size stays exact: w = 11 gives a radius of
            // 5.5.
            const double w = op.c - op.a - 1, h = op.d - op.b - 1; // right and bottom exclusive
            if (op.kind == CanvasOp::Ellipse)
                out += "<ellipse cx=\"" + std::to_string(op.a + w / 2) + "\" cy=\"" +
                       std::to_string(op.b + h / 2) + "\" rx=\"" + std::to_string(w / 2) +
                       "\" ry=\"" + std::to_string(h / 2) + "\" fill=\"" + fill + stroke;
            else
                out += "<rect x=\"" + std::to_string(op.a) + "\" y=\"" + std::to_string(op.b) +
                       "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                       "\" fill=\"" + fill + stroke;
        });
}
} // namespace

std::string svgPicture(Size drawing, const std::vector<CanvasOp>& scene, const Layer& layer,
                       Point ballCentre, Rgb ballFill)
{
    const std::string w = std::to_string(drawing.width()), h = std::to_string(drawing.height());
    // The group's shift by half a pixel puts whole coordinates on pixel centres, so that one-pixel
    // lines fill one row instead of blurring over two. The background stays outside it to meet the
    // picture's edges exactly.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n" +
                      "<title>Pendelbild</title>\n<rect width=\"" + w + "\" height=\"" + h +
                      "\" fill=\"#ffffff\"/>\n"
                      "<g transform=\"translate(0.5 0.5)\">\n";
    appendOperations(out, scene);
    // Comes after the scene so that the legend's panel lies over the curves.
    appendOperations(out, layer.ops);
    if (!layer.texts.empty()) {
        // The white stroke is painted before the fill, giving each letter a rim of 1.5 pixels that
        // sets it off from lines behind it.
        out += "<g font-family=\"Arial, Liberation Sans, sans-serif\" font-size=\"" +
               std::to_string(layer.textPx) +
               "\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\">\n";
        // Both tables rely on TextAnchor counting row by row from the top left, three to a row:
        // value 5 gives column 2, "end", and row 1, "central".
        const char* anchors[] = {"start", "middle", "end"};
        const char* baselines[] = {"hanging", "central", "text-after-edge"};
        for (const CanvasText& t : layer.texts) {
            // A right-to-left text starts at its right end: its anchors swap.
            const bool rtl = language::writtenRightToLeft(t.text);
            const int column = int(t.anchor) % 3;
            out += "<text x=\"" + std::to_string(t.at.x()) + "\" y=\"" + std::to_string(t.at.y()) +
                   "\" text-anchor=\"" + anchors[rtl ? 2 - column : column] +
                   "\" dominant-baseline=\"" + baselines[int(t.anchor) / 3] + "\" fill=\"" +
                   hexColor(t.color) + (rtl ? "\" direction=\"rtl\" unicode-bidi=\"embed" : "") +
                   "\">" + escaped(t.text) + "</text>\n";
        }
        out += "</g>\n";
    }
    // Drawn last, so no curve or label covers the ball. Half the outline's width lies outside the
    // radius, which brings the outer edge to kugelHalf.
    out += "<circle cx=\"" + std::to_string(ballCentre.x()) + "\" cy=\"" +
           std::to_string(ballCentre.y()) + "\" r=\"" + std::to_string(kugelHalf - 0.5) +
           "\" fill=\"" + hexColor(ballFill) + "\" stroke=\"#ff0000\" stroke-width=\"1\"/>\n";
    out += "</g>\n</svg>\n";
    return out;
}
