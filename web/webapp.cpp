// The browser page's link to the core: one program (logic, drawing canvas)
// behind a few C functions that the page's script calls. Every handler runs
// here; the page shows the state that pb_state returns after each call and
// copies the changed rectangles of the canvas's pixels to its own canvas.
#include "canvas/canvas.h"
#include "canvas/changedregion.h"
#include "canvas/layer.h"
#include "diagram/figure.h"
#include "diagram/svgpicture.h"
#include "language/translate.h"
#include "program/helptext.h"
#include "program/mainlogic.h"
#include "program/preset.h"
#include "program/selfcheck.h"
#include "program/settingsrules.h"
#include "program/wholenumber.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

namespace {
struct Program
{
    DiagramState state;
    std::unique_ptr<MainLogic> logic;
    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<Canvas> fresh; // the self-check's picture, for the page's tests
    std::string out;               // what the last call returns as text
    bool secondDialogWanted = false;
    Layer lastLayer;    // the layer last computed, and its version
    Layer paintedLayer; // the same thinned for painting (thinnedForPainting)
    int layerVersion = 0;
    Region layerChanged; // where it differs from the version before
    Announcer announcer; // when the picture is spoken to a screen reader
};
Program* program = nullptr;

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

const char* text(std::string s)
{
    program->out = std::move(s);
    return program->out.c_str();
}

// A region as JSON, [[x, y, width, height], ...], in as few rectangles as
// its columns allow: the page pays for each.
std::string rectangles(const Region& region)
{
    std::string json = "[";
    for (const Rect& r : joinedColumns(region)) {
        if (json.size() > 1)
            json += ",";
        json += "[" + std::to_string(r.left()) + "," + std::to_string(r.top()) + "," +
                std::to_string(r.width()) + "," + std::to_string(r.height()) + "]";
    }
    return json + "]";
}

// Runs a handler; returns the message of what it refused, or "".
template <typename F> const char* guarded(F&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        return text(e.what());
    }
    return text("");
}

// The first n lines of a text (missing ones empty).
std::vector<std::string> linesOf(const std::string& text, std::size_t n)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (lines.size() + 1 < n) {
        const std::size_t cut = text.find('\n', from);
        lines.push_back(text.substr(std::min(from, text.size()),
                                    cut == std::string::npos ? std::string::npos : cut - from));
        from = cut == std::string::npos ? text.size() : cut + 1;
    }
    lines.push_back(text.substr(std::min(from, text.size())));
    return lines;
}

// The page's key numbers, in this order.
Key keyOf(int code)
{
    static constexpr Key keys[] = {Key::Space,  Key::Right, Key::Left, Key::PageDown, Key::PageUp,
                                   Key::Home,   Key::V,     Key::A,    Key::L,        Key::B,
                                   Key::Escape, Key::F1,    Key::Copy, Key::Save};
    constexpr int last = int(std::size(keys)) - 1;
    return keys[code < 0 || code > last ? last : code];
}
} // namespace

extern "C" {

// Starts the program on a drawing of width x height CSS pixels at the
// device pixel ratio; header: the header bar's height; info: the splash's
// size; labelPx: the header font's pixel size.
EMSCRIPTEN_KEEPALIVE void pb_start(int width, int height, double ratio, int header, int infoW,
                                   int infoH, int labelPx)
{
    delete program;
    program = new Program;
    program->logic = std::make_unique<MainLogic>(program->state, header, Size(infoW, infoH));
    program->logic->labelPx = labelPx;
    program->logic->showSecondDialog = [] { program->secondDialogWanted = true; };
    program->canvas = std::make_unique<Canvas>(width, height, ratio);
    program->logic->setCanvas(program->canvas.get());
    program->logic->FormCreate(Sender::Other, Size(width, height));
    // The settings dialog's initial values, taken when it is created.
    DiagramState& s = program->state;
    s.Strichstaerke = 1;
    s.Schrittweite = 10;
    s.Winkelschritt = 5;
    s.Frequenz = frequencyForIndex(1);
}

// The viewport changed: the drawing is laid out anew, as at start.
EMSCRIPTEN_KEEPALIVE void pb_resize(int width, int height, double ratio, int header)
{
    program->canvas = std::make_unique<Canvas>(width, height, ratio);
    program->logic->setCanvas(program->canvas.get());
    program->logic->relayout(Size(width, height), header);
}

// The canvas's pixels (R, G, B, A bytes), its size in device pixels.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* pb_pixels()
{
    return program->canvas->bits();
}
EMSCRIPTEN_KEEPALIVE int pb_device_width()
{
    return program->canvas->deviceWidth();
}
EMSCRIPTEN_KEEPALIVE int pb_device_height()
{
    return program->canvas->deviceHeight();
}

// The picture in words for screen readers once it has settled (see
// Announcer), as JSON: [the short form to speak, the drawing's new
// description], each "" when there is nothing new.
EMSCRIPTEN_KEEPALIVE const char* pb_announcement()
{
    const MainLogic& l = *program->logic;
    if (l.Timer1 || l.Ziehen || l.pressHeld())
        return text(
            "[\"\",\"\"]"); // said when the animation or the drag ends, not on every tick or move
    const Announcer::Update said = program->announcer.settled(l.pictureView());
    return text("[" + quoted(said.spoken.value_or("")) + "," +
                quoted(said.description.value_or("")) + "]");
}

// The rectangles changed since the last call, in drawing pixels, as JSON.
EMSCRIPTEN_KEEPALIVE const char* pb_dirty()
{
    return text(rectangles(program->canvas->takeDirty()));
}

// The phase field's text as typed, handed over before every action.
EMSCRIPTEN_KEEPALIVE void pb_set_field(const char* typed)
{
    program->logic->phaseField = typed;
}

// One action of the page: a handler with its arguments. Returns the message
// of a refused input, or "".
EMSCRIPTEN_KEEPALIVE const char* pb_do(const char* action, int a, int b, int c, const char* typed)
{
    MainLogic& l = *program->logic;
    const std::string name = action;
    const std::string value = typed ? typed : "";
    return guarded([&] {
        if (name == "timer1")
            l.Timer1Timer();
        else if (name == "timer2")
            l.Timer2Timer();
        else if (name == "redraw") {
            l.phaseField = value;
            l.BPhaseClick(Sender::BPhase);
        } else if (name == "header")
            l.PKopfMouseMove();
        else if (name == "field")
            l.EPhaseClick();
        else if (name == "v")
            l.vClick();
        else if (name == "a")
            l.aClick();
        else if (name == "linie")
            l.Liniedurchgehend1Click(Sender::Other);
        else if (name == "linieab")
            l.LinieabZeiger1Click(Sender::Other);
        else if (name == "animation")
            l.Animation1Click();
        else if (name == "neustart")
            l.Neustart1Click();
        else if (name == "messwerte")
            l.MesswerteClick();
        else if (name == "zweite")
            l.ZweiteSchwingungClick();
        else if (name == "beschriftung")
            l.BeschriftungClick();
        else if (name == "key")
            l.keyPressed(keyOf(a), b != 0);
        else if (name == "press")
            l.drawingPressed(a, b, c != 0);
        else if (name == "drag")
            l.pressedMove(a, b);
        else if (name == "hover")
            l.IGraphMouseMove(a, b);
        else if (name == "release")
            l.released();
        else if (name == "cancel")
            l.pressCancelled();
        else if (name == "settings") {
            // typed: pen width, step width and angle step, each on its line;
            // a: the frequency's index
            const std::vector<std::string> typed = linesOf(value, 3);
            l.applySettings(
                TypedSettings{typed[0], typed[1], spinEditValue(typed[2], minWinkelschritt), a});
        } else if (name == "second") {
            // typed: the phase difference, the amplitude and the frequency
            // ratio, each on its line (no ratio: the one in force)
            const std::vector<std::string> typed = linesOf(value, 3);
            l.applyTypedSecondOscillation(typed[0], typed[1], typed[2]);
        } else if (name == "language")
            l.setLanguage(value);
    });
}

// A text of the page in the language in force (context: empty for none).
EMSCRIPTEN_KEEPALIVE const char* pb_tr(const char* context, const char* german)
{
    return text(*context ? trc(context, german) : tr(german));
}

// The spin fields' rules: whether a typed character is taken, and the text
// a field shows once left.
EMSCRIPTEN_KEEPALIVE int pb_spin_takes(int codePoint)
{
    return spinEditTakes(char32_t(codePoint), language::decimalSign()) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* pb_spin_left(const char* typed, int minimum, int maximum)
{
    return text(spinEditLeft(typed, minimum, maximum));
}

EMSCRIPTEN_KEEPALIVE int pb_spin_stepped(const char* typed, int minimum, int maximum, int steps)
{
    return spinEditStepped(typed, minimum, maximum, steps);
}

// The amplitudes the second oscillation's dialog offers, as JSON, written
// as the language in force writes them.
EMSCRIPTEN_KEEPALIVE const char* pb_amplitudes()
{
    std::string out = "[";
    for (int tenths = 1; tenths <= 10; ++tenths)
        out += (tenths > 1 ? "," : "") + quoted(amplitudeText(tenths, language::decimalSign()));
    return text(out + "]");
}

// The second oscillation's frequency ratios offered, as JSON: ["1 : 1", …].
EMSCRIPTEN_KEEPALIVE const char* pb_frequency_ratios()
{
    std::string out = "[";
    for (const FrequencyRatio& r : frequencyRatios)
        out += (out.size() > 1 ? "," : "") + quoted(frequencyRatioText(r));
    return text(out + "]");
}

// The languages as JSON: [[code, name in its own language], …], German first.
EMSCRIPTEN_KEEPALIVE const char* pb_languages()
{
    std::string out = "[";
    for (const language::Info& info : language::available()) {
        if (out.size() > 1)
            out += ",";
        out += "[" + quoted(info.code) + "," + quoted(info.name) + "]";
    }
    return text(out + "]");
}

// The language for the browser's list of preferred ones (comma-separated):
// the first the program has, German where none is.
EMSCRIPTEN_KEEPALIVE const char* pb_choose_language(const char* preferred)
{
    std::vector<std::string> list;
    std::string all = preferred;
    for (std::size_t from = 0; from <= all.size();) {
        const std::size_t to = std::min(all.find(',', from), all.size());
        list.push_back(all.substr(from, to - from));
        from = to + 1;
    }
    return text(language::chosenFor(list));
}

// The language to start in, before the program starts: the page's texts are
// then in it before the first picture is laid out under them.
EMSCRIPTEN_KEEPALIVE void pb_start_language(const char* code)
{
    language::set(code);
}

// Applies the "#" part of the address; returns the refusals, one a line.
EMSCRIPTEN_KEEPALIVE const char* pb_preset(const char* fragment)
{
    std::string joined;
    for (const std::string& m : applyPreset(*program->logic, fragment)) {
        if (!joined.empty())
            joined += "\n";
        joined += m;
    }
    return text(joined);
}

EMSCRIPTEN_KEEPALIVE const char* pb_link()
{
    return text(presetOf(*program->logic));
}

EMSCRIPTEN_KEEPALIVE const char* pb_svg()
{
    return text(program->logic->svgPicture());
}

// "" when the drawing equals the scene drawn afresh, else why not.
EMSCRIPTEN_KEEPALIVE const char* pb_selfcheck()
{
    return text(differsFromFresh(*program->logic));
}

// The scene drawn afresh for the state on screen, in the canvas's layout.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* pb_fresh()
{
    MainLogic& l = *program->logic;
    const Canvas& live = *program->canvas;
    program->fresh = std::make_unique<Canvas>(live.width(), live.height(), live.scale());
    drawScene(*program->fresh, program->state, l.AltePhase, l.figureCurves());
    return program->fresh->bits();
}

// The state the page shows, as JSON; the layer only when its version is not
// knownVersion (the page keeps the one it has painted).
EMSCRIPTEN_KEEPALIVE const char* pb_state(int knownVersion)
{
    const MainLogic& l = *program->logic;
    const DiagramState& s = program->state;
    auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
    std::string j = "{";
    auto field = [&j](const char* name, const std::string& value) {
        if (j.size() > 1)
            j += ",";
        j += "\"" + std::string(name) + "\":" + value;
    };
    field("kugelX", std::to_string(l.kugel.x()));
    field("kugelY", std::to_string(l.kugel.y()));
    field("kugelShown", flag(l.kugelShown));
    field("kugelColor", quoted(hexColor(l.ballFill())));
    field("phaseField", quoted(l.phaseField));
    field("phaseFieldEnabled", flag(l.phaseFieldEnabled));
    field("redrawEnabled", flag(l.redrawEnabled));
    field("animation", flag(l.Animation1));
    field("animationCaption", quoted(l.Animation1Caption));
    field("lang", quoted(language::current()));
    field("rtl", language::rightToLeft() ? "true" : "false");
    field("neustartEnabled", flag(l.Neustart1Enabled));
    field("linie", flag(l.Liniedurchgehend1));
    field("linieab", flag(l.LinieabZeiger1));
    field("v", flag(l.v));
    field("a", flag(l.a));
    field("messwerte", flag(l.Messwerte));
    field("zweite", flag(l.ZweiteSchwingung));
    field("beschriftung", flag(l.Beschriftung));
    field("timer1", flag(l.Timer1));
    field("timer2", flag(l.Timer2));
    field("infoX", std::to_string(l.info.x()));
    field("infoY", std::to_string(l.info.y()));
    field("infoShown", flag(l.infoShown));
    field("liveValues", quoted(l.liveValues));
    field("liveValuesLayout", quoted(l.liveValuesLayout));
    field("ziehen", flag(l.Ziehen));
    field("radius", std::to_string(s.Radius));
    field("mitteX", std::to_string(s.MitteX));
    field("mitteY", std::to_string(s.MitteY));
    field("header", std::to_string(l.headerHeight()));
    field("phase", std::to_string(s.Phase));
    field("strich", std::to_string(s.Strichstaerke));
    field("schritt", std::to_string(s.Schrittweite));
    field("winkel", std::to_string(s.Winkelschritt));
    field("frequenzIndex", std::to_string(indexForFrequency(s.Frequenz)));
    field("dphi", std::to_string(s.second.phaseDifference));
    field("amp", quoted(amplitudeText(s.second.amplitudeTenths, language::decimalSign())));
    field("verhaeltnis", quoted(frequencyRatioText(s.second.frequency)));
    field("secondDialog", flag(program->secondDialogWanted));
    program->secondDialogWanted = false;
    // The layer, when it changed.
    Layer layer = l.layer();
    if (program->layerVersion == 0 || !(layer == program->lastLayer)) {
        const Canvas& c = *program->canvas;
        Layer painted = thinnedForPainting(layer);
        program->layerChanged =
            layerChange(program->paintedLayer, painted, Size(c.width(), c.height()));
        program->paintedLayer = std::move(painted);
        program->lastLayer = std::move(layer);
        ++program->layerVersion;
    }
    field("layerVersion", std::to_string(program->layerVersion));
    if (knownVersion == program->layerVersion)
        return text(j + "}");
    // The operations stay in the wasm memory (pb_layer_ops); the texts are few.
    const Layer& shown = program->paintedLayer;
    std::string texts = "[";
    for (const CanvasText& t : shown.texts) {
        if (texts.size() > 1)
            texts += ",";
        texts += "[" + std::to_string(t.at.x()) + "," + std::to_string(t.at.y()) + "," +
                 quoted(t.text) + "," + quoted(hexColor(t.color)) + "," +
                 std::to_string(int(t.anchor));
        // The box the core lays the text out in (for checks of what is shown).
        const Rect box = estimatedTextBox(t, shown.textPx);
        texts += ",[" + std::to_string(box.left()) + "," + std::to_string(box.top()) + "," +
                 std::to_string(box.width()) + "," + std::to_string(box.height()) + "]";
        // Set right to left where it has such letters.
        texts += language::writtenRightToLeft(t.text) ? ",1]" : ",0]";
    }
    field("layer", "{\"opCount\":" + std::to_string(shown.ops.size()) + ",\"texts\":" + texts +
                       "],\"textPx\":" + std::to_string(shown.textPx) + "}");
    // A page that shows the version before repaints only where it changed.
    if (knownVersion == program->layerVersion - 1) {
        field("layerChanged", rectangles(program->layerChanged));
    }
    return text(j + "}");
}

// The layer's operations as pb_state last reported them: five whole
// numbers each (kind, a, b, c, d), read by the page straight from memory.
static_assert(sizeof(CanvasOp) == 5 * sizeof(int));
EMSCRIPTEN_KEEPALIVE const int* pb_layer_ops()
{
    return reinterpret_cast<const int*>(program->paintedLayer.ops.data());
}

// The help window's texts as JSON: the explanation and the rows.
EMSCRIPTEN_KEEPALIVE const char* pb_help()
{
    std::string rows = "[";
    for (const auto& [key, what] : keyHelpRows()) {
        if (rows.size() > 1)
            rows += ",";
        rows += "[" + quoted(key) + "," + quoted(what) + "]";
    }
    return text("{\"title\":" + quoted(helpTitle()) + ",\"about\":" + quoted(pictureExplanation()) +
                ",\"rows\":" + rows + "]}");
}
}
