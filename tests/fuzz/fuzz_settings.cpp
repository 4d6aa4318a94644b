// Fuzz target: what the settings dialog accepts for pen width and step width.
// Accepted values must lie in their ranges, and a figure drawn with them must
// be drawn quickly and removed without a trace.
#include "canvas/canvas.h"
#include "diagram/figure.h"
#include "platform/canvasimage.h"
#include "platform/conversion.h"
#include "program/settingsrules.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // The input's lines are pen width, step width and phase; a line that is absent reads as empty
    // text.
    const QStringList parts = input.split(u'\n');
    const QString pen = parts.value(0), step = parts.value(1);
    const PenAndStep typed = judgePenAndStep(pen.toStdString(), step.toStdString());
    using Outcome = PenAndStep::Outcome;
    // Parsed again on their own, as a check on the outcome the dialog's rules report.
    const auto penValue = parseWholeNumber(pen), stepValue = parseWholeNumber(step);
    switch (typed.outcome) {
    case Outcome::PenNotNumber:
        if (penValue)
            std::abort();
        return 0;
    // The pen is judged before the step, so this outcome also promises a pen value that was read
    // correctly and lies in its range.
    case Outcome::StepNotNumber:
        if (stepValue || typed.pen != *penValue || typed.pen < minPenWidth ||
            typed.pen > maxPenWidth)
            std::abort();
        return 0;
    // A refusal needs a message for the user and a pen that is at least a number.
    case Outcome::Refused:
        if (typed.message.empty() || !penValue)
            std::abort();
        return 0;
    case Outcome::Accepted:
        break;
    }
    if (typed.pen != *penValue || typed.step != *stepValue || typed.pen < minPenWidth ||
        typed.pen > maxPenWidth || typed.step < minStepWidth || typed.step > maxStepWidth)
        std::abort();

    DiagramState s;
    s.Bildbreite = 160;
    s.Bildhoehe = 101;
    const CircleGeometry g = circleGeometry(s.Bildbreite, s.Bildhoehe, false);
    s.Radius = g.Radius;
    s.MitteX = g.MitteX;
    s.MitteY = g.MitteY;
    s.Strichstaerke = typed.pen;
    s.Schrittweite = typed.step;
    const double factors[] = {0.5, 1.0, 2.0};
    // The input's length picks the frequency: 7 bytes give 7 % 3 = 1, the factor 1.0.
    s.Frequenz = factors[size % 3];
    // Text that is not a number gives phase 0.
    const int phase = parts.value(2).toInt();
    Canvas canvas(s.Bildbreite, s.Bildhoehe);
    drawStaticScene(canvas, s);
    // In this mode drawing the same figure a second time restores the pixels beneath it; the
    // static scene is drawn before the switch and stays.
    canvas.setPenMode(PenMode::NotXor);
    const QImage before = canvasImage(canvas);
    const int left = kugelLeft(phase, s.Radius, s.MitteX);
    const int ballY = kugelTop(phase, s.Radius, s.MitteY, 0) + kugelHalf;
    // The first pass draws the figure and the second removes it, so frame, phase and curves must
    // be the same in both for the comparison below to hold.
    for (int pass = 0; pass < 2; ++pass)
        drawPhaseFigure(canvas, figureFrame(s, canvas.width(), left, ballY), phase,
                        FigureCurves{true, true, true});
    if (canvasImage(canvas) != before)
        std::abort();
    return 0;
}
