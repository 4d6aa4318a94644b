// One animation tick (the removing and the drawing call of Zeichnen) on
// full-HD and 4K drawings, with the default and the heaviest settings: in a
// running animation and in its first turn, the same figure drawn the
// straightforward way (one QPainter drawLine per segment in not-xor raster
// mode), and the floor. Prints the medians and their ratios.
#include "canvas/canvas.h"
#include "canvas/canvasprobe.h"
#include "mainwindow/tmainform.h"
#include "platform/canvasimage.h"
#include "platform/controls.h"
#include "platform/designscale.h"
#include "platform/frametimer.h"
#include "platform/menuitem.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

struct Setup
{
    int width, height;
    bool heavy;
};

// A main window whose drawing has the given size, with the settings applied
// the way the settings dialog applies them.
std::unique_ptr<TMainForm> makeForm(DiagramState& state, const Setup& s)
{
    auto form =
        std::make_unique<TMainForm>(state, DesignScale(1.0), QRect(0, 0, s.width, s.height + 36));
    form->act(&MainLogic::Zeichnen, Sender::Other, state.Phase);
    state.Strichstaerke = s.heavy ? 5 : 1;
    state.Schrittweite = s.heavy ? 1 : 10;
    state.Winkelschritt = 5;
    state.Frequenz = 1.0;
    form->act(&MainLogic::Zeichnen, Sender::Other, state.Phase);
    if (s.heavy) {
        form->v->click();
        form->a->click();
    }
    form->act(&MainLogic::Animation1Click);
    form->Timer1->setEnabled(false); // the benchmark calls the tick itself
    return form;
}

// A running animation comes back to the same phases turn after turn; its
// first turn, like dragging the ball, draws phases that the canvas has not
// drawn before. With `firstTurn` the canvas forgets what it has drawn after
// every turn.
void canvasTick(benchmark::State& st, Setup s, bool firstTurn)
{
    DiagramState state;
    auto form = makeForm(state, s);
    Canvas& canvas = form->IGraph->canvas();
    const int turn = 360 / state.Winkelschritt;
    if (!firstTurn)
        for (int t = 0; t < 2 * turn; ++t)
            form->act(&MainLogic::Timer1Timer);
    const auto before = CanvasProbe::toggledPixels(canvas);
    std::int64_t ticks = 0;
    for (auto _ : st) {
        if (firstTurn && ticks % turn == 0) {
            st.PauseTiming();
            CanvasProbe::forgetKeptStrokes(canvas);
            st.ResumeTiming();
        }
        form->act(&MainLogic::Timer1Timer);
        ++ticks;
    }
    const double pixels = double(CanvasProbe::toggledPixels(canvas) - before) / double(ticks);
    st.counters["pixels"] = pixels;
    st.counters["ns_per_pixel"] = benchmark::Counter(
        pixels * double(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    (void)canvas.takeDirty();
}

// The floor: the pixels a tick changes, each written once, in address order,
// for the ticks of a whole turn. No canvas that keeps the picture in this
// image can change it with less work.
void floorTick(benchmark::State& st, Setup s)
{
    DiagramState state;
    auto form = makeForm(state, s);
    Canvas& canvas = form->IGraph->canvas();
    std::vector<std::vector<std::uint32_t>> turn;
    double total = 0;
    for (int t = 0; t < 360 / state.Winkelschritt; ++t) {
        const QImage before = canvasImage(canvas).copy();
        form->act(&MainLogic::Timer1Timer);
        const QImage& after = canvasImage(canvas);
        const auto* a = reinterpret_cast<const QRgb*>(before.constBits());
        const auto* b = reinterpret_cast<const QRgb*>(after.constBits());
        std::vector<std::uint32_t> changed;
        for (std::uint32_t i = 0, n = std::uint32_t(after.width() * after.height()); i < n; ++i)
            if (a[i] != b[i])
                changed.push_back(i);
        total += double(changed.size());
        turn.push_back(std::move(changed));
    }
    QImage image = canvasImage(canvas).copy();
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    std::size_t k = 0;
    for (auto _ : st) {
        for (std::uint32_t i : turn[k])
            bits[i] ^= 0x00FFFFFFu;
        k = (k + 1) % turn.size();
        benchmark::ClobberMemory();
    }
    const double pixels = total / double(turn.size());
    st.counters["pixels"] = pixels;
    st.counters["ns_per_pixel"] =
        benchmark::Counter(pixels * double(st.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same tick's lines, each drawn with its own QPainter::drawLine.
void painterTick(benchmark::State& st, Setup s)
{
    DiagramState state;
    auto form = makeForm(state, s);
    std::vector<CanvasOp> ops;
    form->IGraph->canvas().setRecorder(&ops);
    form->act(&MainLogic::Timer1Timer);
    form->IGraph->canvas().setRecorder(nullptr);

    QImage image(s.width, s.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : st) {
        QPainter p(&image);
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        QPen pen(Qt::black, 1);
        QPoint pos;
        for (const CanvasOp& op : ops) {
            switch (op.kind) {
            case CanvasOp::PenColor:
                pen.setColor(QColor::fromRgb(QRgb(op.a)));
                p.setPen(pen);
                break;
            case CanvasOp::PenWidth:
                pen.setWidth(op.a);
                p.setPen(pen);
                break;
            case CanvasOp::MoveTo:
                pos = QPoint(op.a, op.b);
                break;
            case CanvasOp::LineTo:
                p.drawLine(pos, QPoint(op.a, op.b));
                pos = QPoint(op.a, op.b);
                break;
            default:
                break;
            }
        }
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
}

// A tick with the second oscillation and the labels on as well, and what the
// window then paints: the drawing's changed tiles and the layer where it
// changed, painted over them.
void layerTick(benchmark::State& st, Setup s)
{
    DiagramState state;
    auto form = makeForm(state, s);
    form->act(&MainLogic::applySecondOscillation, 90, std::string("1,0"), FrequencyRatio{});
    form->act(&MainLogic::BeschriftungClick);
    ImageView& view = *form->IGraph;
    for (int t = 0; t < 2 * 360 / state.Winkelschritt;
         ++t) // a running animation, past its first turn
        form->act(&MainLogic::Timer1Timer);
    QImage image(view.size(), QImage::Format_RGB32);
    view.render(&image);
    for (auto _ : st) {
        const Layer before = view.layer();
        form->act(&MainLogic::Timer1Timer);
        QRegion changed = toQRegion(view.canvas().takeDirty());
        changed |=
            toQRegion(layerChange(thinnedForPainting(before), thinnedForPainting(view.layer()),
                                  Size(view.width(), view.height())));
        view.render(&image, changed.boundingRect().topLeft(), changed); // lands at the offset
        benchmark::DoNotOptimize(image.bits());
    }
}

std::string nameOf(const char* kind, const Setup& s)
{
    return std::string(kind) + "/" + std::to_string(s.width) + "x" + std::to_string(s.height) +
           (s.heavy ? "/heaviest" : "/default");
}

// Keeps the median of every benchmark for the ratios at the end.
class Reporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> medians; // nanoseconds
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() *
                    (run.time_unit == benchmark::kMicrosecond ? 1e3 : 1);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Setup setups[] = {
        {1920, 1080, false}, {1920, 1080, true}, {3840, 2160, false}, {3840, 2160, true}};
    for (const Setup& s : setups) {
        benchmark::RegisterBenchmark(nameOf("canvas", s).c_str(), canvasTick, s, false)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(nameOf("first-turn", s).c_str(), canvasTick, s, true)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(nameOf("qpainter", s).c_str(), painterTick, s)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(nameOf("floor", s).c_str(), floorTick, s)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(nameOf("with-layer", s).c_str(), layerTick, s)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nmedian time of one tick: the canvas in a running animation and in its first "
                "turn, one QPainter drawLine per segment, and the floor (the changed pixels "
                "alone):\n");
    for (const Setup& s : setups) {
        const auto median = [&](const char* kind) {
            const auto found = reporter.medians.find(nameOf(kind, s));
            return found == reporter.medians.end() ? 0.0 : found->second;
        };
        const double c = median("canvas"), f1 = median("first-turn"), q = median("qpainter"),
                     f = median("floor");
        if (c == 0 || q == 0)
            continue;
        std::printf("  %-22s canvas %7.1f us (%5.1fx faster)", nameOf("", s).c_str() + 1, c / 1e3,
                    q / c);
        if (f1 != 0)
            std::printf("   first turn %7.1f us (%5.1fx)", f1 / 1e3, q / f1);
        std::printf("   qpainter %8.1f us", q / 1e3);
        if (f != 0)
            std::printf("   floor %7.1f us (canvas %.1fx the floor)", f / 1e3, c / f);
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
