/*
 * Reads a link's key=value text into the running program and writes the state on screen back in
 * the same form. All pairs are collected first. The language is then set, overlong values are
 * dropped, and each remaining key goes through the handlers and rules that typed input uses. The
 * order of these steps is fixed here, whatever the order in the link. Each step runs on its own,
 * so a refused value becomes a message and the later steps still run. The writer must emit only
 * keys and words the reader knows, so a change to one side needs the other.
 */
#include "program/preset.h"

#include "language/translate.h"

#include "program/settingsrules.h"
#include "program/wholenumber.h"

#include <map>
#include <optional>
#include <utility>

namespace {
// Gives -1 for a character that is no hexadecimal digit, so a caller must test for >= 0 before it
// calculates with the result. Both cases count: 'f' and 'F' give 15.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// No value means unreadable, which is kept apart from off so that toggle can refuse it. The match
// is exact: "Ein", "true" and an empty text give no value.
std::optional<bool> onOff(const std::string& text)
{
    if (text == "1" || text == "ein")
        return true;
    if (text == "0" || text == "aus")
        return false;
    return std::nullopt;
}

// what: the field's German name; allowed: the values a link may give.
std::string offered(const std::string& text, const char* what, const char* allowed)
{
    return trf("'%1' ist als %2 nicht möglich: erlaubt sind %3",
               {quotedAsTyped(text), tr(what), tr(allowed)});
}

} // namespace

// Decodes in one pass, so decoded text is not decoded again: "%2541" becomes "%41". An incomplete
// or malformed sequence such as "%4" or "%zz" is copied as it stands.
std::string percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() + 0 && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            // Makes one byte from two digits: "%2C" gives 2 * 16 + 12 = 44, the comma. A UTF-8
            // letter arrives as several sequences, "%C3%9F" for "ß", and its bytes are joined
            // simply by being appended in turn.
            out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> applyPreset(MainLogic& logic, std::string_view fragment)
{
    if (!fragment.empty() && fragment.front() == '#')
        fragment.remove_prefix(1);
    // Pairs are split before they are decoded, so "%26" or "%3D" inside a value does not cut it. A
    // key given twice keeps its last value.
    std::map<std::string, std::string> values;
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        const std::string_view pair = fragment.substr(0, amp);
        // For "phase=30&v=1" amp is 8: the pair is "phase=30" and "v=1" remains. Without another
        // "&" the rest becomes empty, which ends the loop.
        fragment = amp == std::string_view::npos ? std::string_view() : fragment.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        // A part without "=" or with nothing before it is passed over without a message.
        if (eq == std::string_view::npos || eq == 0)
            continue;
        values[percentDecoded(pair.substr(0, eq))] = percentDecoded(pair.substr(eq + 1));
    }
    // The language first, so that every message is in it; one the program
    // does not have leaves the language as it is.
    if (const auto lang = values.find("lang"); lang != values.end())
        logic.setLanguage(language::chosenFor({lang->second, language::current()}));
    std::vector<std::string> messages;
    // A value longer than any a field takes is refused by its length alone,
    // named but not repeated; the rest of the link is applied.
    for (auto it = values.begin(); it != values.end();) {
        if (it->second.size() > maxPresetValueLength) {
            // The key has no length limit of its own, so at most 40 bytes of it go into the
            // message.
            messages.push_back(trf("Der Link ist zu lang: der Wert von „%1“ hat %2 Zeichen, "
                                   "erlaubt sind höchstens %3",
                                   {it->first.substr(0, 40), std::to_string(it->second.size()),
                                    std::to_string(maxPresetValueLength)}));
            // erase gives the next entry, so the iterator moves on only in the other branch; a
            // step here as well would pass over an entry.
            it = values.erase(it);
        } else {
            ++it;
        }
    }
    // Ask this before values[key], which would add an empty entry for a missing key. A value
    // dropped above for its length counts as absent, so its setting stays.
    auto has = [&](const char* key) { return values.count(key) != 0; };

    // Refused and NotWholeNumber both derive from std::exception, and their what() is the text for
    // the user. Whatever a step assigned before it threw stays assigned, so the steps below judge
    // first and assign afterwards.
    auto attempt = [&](auto&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            messages.push_back(e.what());
        }
    };
    DiagramState& s = logic.state();

    // The settings, as "Übernehmen" in the settings dialog takes them: each
    // value judged on its own, so that a refused one keeps its setting and
    // the others are taken.
    if (has("strich") || has("schritt") || has("winkel") || has("frequenz")) {
        // Filled with the settings in force, because applySettings takes all four together: an
        // absent or refused key hands its old value back.
        TypedSettings typed{std::to_string(s.Strichstaerke), std::to_string(s.Schrittweite),
                            s.Winkelschritt, indexForFrequency(s.Frequenz)};
        // The pen and step widths go to the dialog's rule as typed, once judged.
        auto typedWidth = [&](const char* key, const char* what, int low, int high,
                              std::string& into) {
            if (has(key))
                attempt([&] {
                    // Called only for its exception; the text itself is passed on. Were the
                    // assignment made first, a refused width would reach applySettings and could
                    // stop the other settings from being taken.
                    wholeNumberIn(values[key], what, low, high);
                    into = values[key];
                });
        };
        typedWidth("strich", N_("Strichstärke"), minPenWidth, maxPenWidth, typed.pen);
        typedWidth("schritt", N_("Schrittweite"), minStepWidth, maxStepWidth, typed.step);
        if (has("winkel"))
            attempt([&] {
                typed.winkelschritt = wholeNumberIn(values["winkel"], N_("Winkelschritt"),
                                                    minWinkelschritt, maxWinkelschritt);
            });
        if (has("frequenz"))
            attempt([&] {
                const std::string& f = values["frequenz"];
                if (f == "gross" || f == "groß")
                    typed.frequencyIndex = 0;
                else if (f == "mittel")
                    typed.frequencyIndex = 1;
                else if (f == "klein")
                    typed.frequencyIndex = 2;
                else
                    throw Refused(offered(f, N_("Frequenz"),
                                          // TRANSLATORS: the words a link takes stay as they are.
                                          N_("groß, mittel und klein")));
            });
        attempt([&] { logic.applySettings(typed); });
    }

    if (has("linie"))
        attempt([&] {
            const std::string& l = values["linie"];
            // A mode already in force matches neither of the first two branches nor the last, so
            // it causes no click and no message.
            if (l == "abzeiger" && !logic.LinieabZeiger1)
                logic.LinieabZeiger1Click(Sender::Other);
            else if (l == "durchgehend" && !logic.Liniedurchgehend1)
                logic.Liniedurchgehend1Click(Sender::Other);
            else if (l != "abzeiger" && l != "durchgehend")
                throw Refused(offered(l, N_("Linie"),
                                      // TRANSLATORS: the words a link takes stay as they are.
                                      N_("durchgehend und abzeiger")));
        });

    // The click runs only when the wanted state differs from mark, the state at the time of the
    // call: v=1 with that curve already on calls nothing.
    auto toggle = [&](const char* key, const char* what, bool mark, auto click) {
        if (has(key))
            attempt([&] {
                const std::optional<bool> on = onOff(values[key]);
                if (!on)
                    throw Refused(offered(values[key], what, N_("0 und 1")));
                if (*on != mark)
                    click();
            });
    };
    toggle("v", N_("Geschwindigkeit"), logic.v, [&] { logic.vClick(); });
    toggle("a", N_("Beschleunigung"), logic.a, [&] { logic.aClick(); });

    // The second oscillation's values, each judged on its own.
    if (has("dphi") || has("amp") || has("verhaeltnis")) {
        // Starts from the values in force, as the settings do, so that dphi alone keeps the
        // amplitude and the ratio. This comes before the "zweite" key, so the second oscillation
        // is switched on with the link's values.
        int delta = s.second.phaseDifference;
        std::string amplitude = amplitudeText(s.second.amplitudeTenths);
        FrequencyRatio ratio = s.second.frequency;
        if (has("dphi"))
            attempt([&] { delta = phaseDifferenceFromText(values["dphi"]); });
        if (has("amp"))
            attempt([&] {
                amplitudeTenthsFromText(values["amp"]);
                amplitude = values["amp"];
            });
        if (has("verhaeltnis"))
            attempt([&] { ratio = frequencyRatioFromText(values["verhaeltnis"]); });
        attempt([&] { logic.setSecondOscillation(delta, amplitude, ',', ratio); });
    }
    auto dialog = std::exchange(logic.showSecondDialog, nullptr); // a link opens no dialog
    toggle("zweite", N_("zweite Schwingung"), logic.ZweiteSchwingung,
           [&] { logic.ZweiteSchwingungClick(); });
    // Reached after a refused "zweite" value too, since attempt catches the exception inside
    // toggle; otherwise the menu would lose its dialog.
    logic.showSecondDialog = std::move(dialog);
    toggle("messwerte", N_("Messwerte"), logic.Messwerte, [&] { logic.MesswerteClick(); });
    toggle("beschriftung", N_("Beschriftung"), logic.Beschriftung,
           [&] { logic.BeschriftungClick(); });

    // Comes last, so the phase is set with the link's settings, curves and ratio already in force.
    if (has("phase"))
        attempt([&] {
            logic.phaseField = values["phase"];
            logic.BPhaseClick(Sender::BPhase);
        });
    return messages;
}

// Marks that are off are left out, and applyPreset does not touch what a link leaves out. The link
// therefore gives this picture when applied to a state where those marks are off, as they are at
// the start.
std::string presetOf(const MainLogic& logic)
{
    const DiagramState& s = logic.state();
    const char* frequencies[] = {"gross", "mittel", "klein"};
    // The whole phase: with a ratio such as 5 : 4, the turns the first
    // pointer made place the second one (a typed phase counts them itself).
    const long long phase = (long long)logic.AltePhase + 360LL * s.second.firstTurns;
    // With AltePhase 30 and two turns made, 30 + 360 * 2 gives phase=750.
    std::string out = "phase=" + std::to_string(phase);
    auto flag = [&](const char* key, bool on) {
        if (on)
            out += std::string("&") + key + "=1";
    };
    flag("v", logic.v);
    flag("a", logic.a);
    if (logic.LinieabZeiger1)
        out += "&linie=abzeiger";
    // The frequency words stand in the order of the radio index, as in applyPreset: 0.5 gives
    // index 0, "gross". The clamp keeps the index inside the array.
    out += "&strich=" + std::to_string(s.Strichstaerke) +
           "&schritt=" + std::to_string(s.Schrittweite) +
           "&winkel=" + std::to_string(s.Winkelschritt) +
           "&frequenz=" + frequencies[std::min(2, std::max(0, indexForFrequency(s.Frequenz)))];
    if (logic.ZweiteSchwingung) {
        // The amplitude is written with the comma in every language, which is also how applyPreset
        // reads it.
        out += "&zweite=1&dphi=" + std::to_string(s.second.phaseDifference) +
               "&amp=" + amplitudeText(s.second.amplitudeTenths);
        if (s.second.frequency != FrequencyRatio{})
            out += "&verhaeltnis=" + std::to_string(s.second.frequency.f2) + ":" +
                   std::to_string(s.second.frequency.f1);
    }
    flag("messwerte", logic.Messwerte);
    flag("beschriftung", logic.Beschriftung);
    if (language::current() != language::german)
        out += "&lang=" + language::current();
    return out;
}
