// Renders a table of scenes with the core alone and prints one line per
// scene: its name and a hash of its picture's colours (not of the bytes, whose
// order differs between front-ends) and of the layer's operations. Built natively and for the
// browser, the two lists must be equal.
#include "canvas/canvas.h"
#include "diagram/figure.h"
#include "diagram/geometry.h"
#include "diagram/labels.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
struct Scene
{
    const char* name;
    int width, height;
    double ratio;
    int phase, from; // drawn at `from`, then moved to `phase` as every change does
    int pen, step;
    double frequency;
    bool leftPart, velocity, acceleration;
    bool second;
    int delta, tenths;
};

std::uint64_t hashOf(Canvas& c)
{
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    const std::uint32_t* p = c.bits();
    const std::size_t n = std::size_t(c.deviceWidth()) * std::size_t(c.deviceHeight());
    for (std::size_t i = 0; i < n; ++i) {
        const Rgb v = rgbOfPixel(p[i]) & 0xFFFFFFu;
        for (int shift : {0, 8, 16}) {
            h ^= (v >> shift) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    return h;
}

std::uint64_t render(const Scene& sc)
{
    DiagramState s;
    setDrawingSize(s, sc.width, sc.height, sc.second); // with room for the sum, as the program
    s.Strichstaerke = sc.pen;
    s.Schrittweite = sc.step;
    s.Frequenz = sc.frequency;
    s.second = SecondOscillation{sc.delta, sc.tenths};
    Canvas c(sc.width, sc.height, sc.ratio);
    drawStaticScene(c, s);
    c.setPenMode(PenMode::NotXor);
    const FigureCurves curves{sc.leftPart, sc.velocity, sc.acceleration,
                              sc.second ? &s.second : nullptr};
    auto figure = [&](int phase) {
        const int left = kugelLeft(phase, s.Radius, s.MitteX);
        const int ballY = kugelTop(phase, s.Radius, s.MitteY, 0) + kugelHalf;
        drawPhaseFigure(c, figureFrame(s, sc.width, left, ballY), phase, curves);
        drawPointer(c, s, Point(left + kugelHalf, ballY));
    };
    figure(sc.from);
    if (sc.phase != sc.from) {
        figure(sc.from); // removed, as a redraw removes the figure on screen
        figure(sc.phase);
    }
    // The layer over the drawing (the second oscillation and the labels)
    // goes into the hash as the operations and texts that draw it: each
    // front-end paints them itself.
    std::uint64_t h = hashOf(c);
    auto mix = [&h](int v) {
        h ^= std::uint32_t(v);
        h *= 1099511628211ull;
    };
    const int left = kugelLeft(sc.phase, s.Radius, s.MitteX);
    const int ballY = kugelTop(sc.phase, s.Radius, s.MitteY, 0) + kugelHalf;
    const FigureFrame frame = figureFrame(s, sc.width, left, ballY);
    Layer layer;
    layer.ops = figureLayer(frame, sc.phase, curves);
    addLabels(layer, frame, curves, 20);
    for (const CanvasOp& op : layer.ops)
        for (int v : {int(op.kind), op.a, op.b, op.c, op.d})
            mix(v);
    for (const CanvasText& t : layer.texts) {
        for (int v : {t.at.x(), t.at.y(), int(t.color), int(t.anchor)})
            mix(v);
        for (const unsigned char ch : t.text)
            mix(ch);
    }
    return h;
}
} // namespace

int main(int argc, char* argv[])
{
    // With a width and a height: the hash of the start-up picture's pixels
    // alone for that drawing, as the browser page's test reads it back.
    if (argc == 3) {
        DiagramState s;
        const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
        setDrawingSize(s, w, h);
        s.Schrittweite = 10;
        s.Frequenz = 1.0;
        Canvas c(w, h);
        drawScene(c, s, 0, FigureCurves{true, false, false});
        std::printf("%016llx\n", static_cast<unsigned long long>(hashOf(c)));
        return 0;
    }
    const Scene scenes[] = {
        {"design size, phase 0", 738, 578, 1.0, 0, 0, 0, 10, 1.0, true, false, false, false, 0, 10},
        {"design size, 45 after 0", 738, 578, 1.0, 45, 0, 1, 10, 1.0, true, false, false, false, 0,
         10},
        {"odd height, 135, v and a", 738, 579, 1.0, 135, 5, 1, 10, 1.0, true, true, true, false, 0,
         10},
        {"line from the pointer, -400", 1272, 922, 1.0, -400, 90, 1, 10, 1.0, false, true, false,
         false, 0, 10},
        {"full HD, heaviest", 1920, 1044, 1.0, 275, 270, 5, 1, 1.0, true, true, true, false, 0, 10},
        {"frequency large", 1024, 700, 1.0, 60, 0, 2, 5, 0.5, true, false, true, false, 0, 10},
        {"frequency small", 1024, 700, 1.0, 300, 0, 3, 20, 2.0, false, true, true, false, 0, 10},
        {"second oscillation 90, 1.0", 1366, 700, 1.0, 30, 0, 1, 10, 1.0, true, false, false, true,
         90, 10},
        {"second oscillation 180, 0.5", 1366, 700, 1.0, 200, 10, 4, 3, 1.0, true, true, true, true,
         180, 5},
        {"ratio 1.5", 1280, 720, 1.5, 77, 0, 2, 10, 1.0, true, true, false, true, -45, 7},
        {"ratio 2", 960, 540, 2.0, 123, 45, 1, 10, 1.0, true, false, true, false, 0, 10},
        {"ratio 2, heaviest, second", 960, 540, 2.0, 359, 1, 5, 1, 1.0, true, true, true, true, 120,
         3},
        {"tiny", 40, 12, 1.0, 10, 0, 1, 10, 1.0, true, true, true, true, 90, 10},
    };
    for (const Scene& sc : scenes)
        std::printf("%016llx  %s\n", static_cast<unsigned long long>(render(sc)), sc.name);
    return 0;
}
