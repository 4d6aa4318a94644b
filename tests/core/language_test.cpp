// The program in other languages: the catalogues read from gettext's format,
// every text of the template translated into English with its placeholders,
// German kept where a text or a language is missing, the language chosen
// from a list of preferred ones, English numbers and messages, a link's
// language, and the pseudo-language for trying layouts.
#include "core/actions.h"
#include "diagram/description.h"
#include "diagram/livevalues.h"
#include "language/catalogue.h"
#include "language/translate.h"
#include "program/preset.h"
#include "program/wholenumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
using Program = CoreProgram;

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The language in force for one test, German again afterwards.
struct InLanguage
{
    explicit InLanguage(const char* code) { language::set(code); }
    ~InLanguage() { language::set(language::german); }
};

std::size_t glyphs(const std::string& text)
{
    std::size_t n = 0;
    for (const unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}
} // namespace

TEST(Catalogue, ReadsWhatTranslatorsToolsWrite)
{
    const Catalogue c = readCatalogue(R"(# a comment
msgid ""
msgstr ""
"Language: en\n"
"Content-Type: text/plain; charset=UTF-8\n"

#: a.cpp:1
msgid "Einstellungen"
msgstr "Settings"

msgid ""
"Ein langer "
"Text"
msgstr ""
"A long "
"text"

msgctxt "key"
msgid "Ende"
msgstr "End"

msgid "Ende"
msgstr "Quit"

#, fuzzy
msgid "Unsicher"
msgstr "Unsure"

msgid "Leer"
msgstr ""

msgid "Mit \"Anführung\" und\nZeile"
msgstr "With \"quotes\" and\nline"

#~ msgid "Alt"
#~ msgstr "Old"
msgid "Nach alt"
msgstr "After old"

#, fuzzy
#~ msgid "Alt und unsicher"
#~ msgstr "Old and unsure"

msgid "Nach unsicher alt"
msgstr "After unsure old"
)");
    EXPECT_EQ(c.language, "en");
    const auto find = [&](const char* context, const char* german) {
        const std::string* t = c.find(context, german);
        return t ? *t : std::string("(none)");
    };
    EXPECT_EQ(find("", "Einstellungen"), "Settings");
    EXPECT_EQ(find("", "Ein langer Text"), "A long text");
    EXPECT_EQ(find("key", "Ende"), "End");
    EXPECT_EQ(find("", "Ende"), "Quit");
    EXPECT_EQ(find("", "Unsicher"), "(none)") << "a fuzzy entry is not a translation";
    EXPECT_EQ(find("", "Leer"), "(none)");
    EXPECT_EQ(find("", "Mit \"Anführung\" und\nZeile"), "With \"quotes\" and\nline");
    EXPECT_EQ(find("", "Alt"), "(none)");
    EXPECT_EQ(find("", "Nach alt"), "After old");
    // msgmerge leaves obsolete entries, flags and all, at a catalogue's end:
    // their "fuzzy" is theirs, not the next entry's.
    EXPECT_EQ(find("", "Alt und unsicher"), "(none)");
    EXPECT_EQ(find("", "Nach unsicher alt"), "After unsure old");
}

// Every catalogue in po/ has every text of the template (made by the build
// from the sources) translated, with the same placeholders in the same
// order, and no text left as the German one where a translation is expected.
TEST(Catalogue, EveryTextTranslatedInEveryCatalogue)
{
    const std::string pot = fileText(PENDELBILD_TEMPLATE);
    ASSERT_FALSE(pot.empty()) << "no template at " << PENDELBILD_TEMPLATE;
    // The template's entries all have empty translations: read with a mark.
    std::string marked;
    std::istringstream lines(pot);
    for (std::string line; std::getline(lines, line);)
        marked += (line == "msgstr \"\"" ? std::string("msgstr \"-\"") : line) + "\n";
    const Catalogue all = readCatalogue(marked);
    ASSERT_GT(all.texts.size(), 100u);
    // Texts a language may write as German does: names, keys' letters, the
    // decimal comma, and words several languages share.
    const std::vector<std::pair<std::string, std::string>> same = {
        {"", "Pendelbild"}, {"", "OK"},        {"key", "V / A"}, {"key", "L"},
        {"key", "B"},       {"key", "Esc"},    {"key", "F1"},    {"decimal sign", ","},
        {"", "minus %1"},   {"", "Animation"}, {"", "Menü"},     {"text direction", "ltr"}};
    std::vector<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(PENDELBILD_PO_DIR))
        if (entry.path().extension() == ".po")
            codes.push_back(entry.path().stem().string());
    std::sort(codes.begin(), codes.end());
    ASSERT_GE(codes.size(), 8u) << "the class's languages";
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        const std::string po = fileText(PENDELBILD_PO_DIR "/" + code + ".po");
        EXPECT_NE(po.find("\"Language: " + code + "\\n\""), std::string::npos)
            << "its header names it";
        EXPECT_NE(po.find("\"Plural-Forms: nplurals="), std::string::npos)
            << "its header has a plural rule";
        const Catalogue catalogue = readCatalogue(po);
        std::vector<std::string> missing, misplaced, german;
        for (const auto& [key, unused] : all.texts) {
            const std::string* t = catalogue.find(key.first, key.second);
            const std::string name = (key.first.empty() ? "" : key.first + " | ") + key.second;
            if (!t)
                missing.push_back(name);
            else if (placeholders(*t) != placeholders(key.second))
                misplaced.push_back(key.second + " → " + *t);
            else if (*t == key.second && std::find(same.begin(), same.end(), key) == same.end())
                german.push_back(name);
        }
        const auto listed = [](const std::vector<std::string>& texts) {
            std::string list;
            for (const std::string& t : texts)
                list += "\n  " + t;
            return list;
        };
        EXPECT_TRUE(missing.empty())
            << missing.size() << " texts without a translation:" << listed(missing);
        EXPECT_TRUE(misplaced.empty()) << "placeholders lost or reordered:" << listed(misplaced);
        EXPECT_TRUE(german.empty()) << "left in German:" << listed(german);
        // The menu names the language in its own words, and numbers have a
        // decimal sign of one character.
        const std::string* own = catalogue.find("language name", "Deutsch");
        ASSERT_NE(own, nullptr);
        EXPECT_NE(*own, code);
        const std::string* sign = catalogue.find("decimal sign", ",");
        ASSERT_NE(sign, nullptr);
        EXPECT_TRUE(*sign == "," || *sign == ".") << *sign;
    }
}

TEST(Language, MissingTextsAndLanguagesFallBackToGerman)
{
    EXPECT_EQ(language::current(), "de");
    EXPECT_EQ(tr("Einstellungen"), "Einstellungen");
    {
        InLanguage english("en");
        EXPECT_EQ(tr("Einstellungen"), "Settings");
        EXPECT_EQ(tr("Ein Text, den kein Katalog kennt"), "Ein Text, den kein Katalog kennt");
        EXPECT_EQ(trc("key", "Pos1"), "Home");
        EXPECT_EQ(trf("'%1' ist kein gültiger Integerwert", {"x"}),
                  "'x' is not a valid whole number");
    }
    EXPECT_EQ(language::set("xx"), "de");
    EXPECT_EQ(tr("Einstellungen"), "Einstellungen");
    const auto all = language::available();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].code, "de");
    EXPECT_EQ(all[0].name, "Deutsch");
    EXPECT_EQ(all[1].code, "en");
    EXPECT_EQ(all[1].name, "English");
    // The menu's list: by their own names, each one set by its code.
    std::vector<std::string> names;
    for (const language::Info& l : all) {
        names.push_back(l.name);
        EXPECT_EQ(language::set(l.code), l.code);
        EXPECT_EQ(trc("language name", "Deutsch"), l.name);
    }
    language::set(language::german);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names.back(), "العربية");
}

TEST(Language, ChosenFromThePreferredOnes)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"en-US"}, "en"},
        {{"en_GB.UTF-8"}, "en"},
        {{"de_DE.UTF-8"}, "de"},
        {{"it-FR", "en"}, "en"},
        {{"it", "de", "en"}, "de"},
        {{"C"}, "de"},
        {{"C.UTF-8"}, "de"},
        {{"it"}, "de"},
        {{}, "de"},
        {{"EN"}, "en"},
        {{""}, "de"},
    };
    for (const auto& [preferred, want] : rows) {
        std::string shown;
        for (const std::string& p : preferred)
            shown += p + " ";
        EXPECT_EQ(language::chosenFor(preferred), want) << shown;
    }
}

// The system's language in gettext's order, from every combination that
// matters of LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
TEST(Language, ChosenFromTheSystemsSettings)
{
    struct Row
    {
        const char *language, *lcAll, *lcMessages, *lang, *want;
    };
    const Row rows[] = {
        {"", "", "", "", "de"},                                  // nothing set: the C locale
        {"", "", "", "en_GB.UTF-8", "en"},                       // LANG alone
        {"", "en_US.UTF-8", "", "de_DE.UTF-8", "en"},            // LC_ALL before LANG
        {"", "de_DE.UTF-8", "", "en_US.UTF-8", "de"},            // and the other way round
        {"", "", "en_US.UTF-8", "de_DE.UTF-8", "en"},            // LC_MESSAGES before LANG
        {"", "de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "de"}, // LC_ALL before LC_MESSAGES
        {"en", "", "", "de_DE.UTF-8", "en"},                     // LANGUAGE before the locale
        {"it:en", "", "", "de_DE.UTF-8", "en"},                  // its list in order
        {"it:xx", "", "", "en_US.UTF-8", "en"},                  // none of it: the locale
        {"en", "", "", "C", "de"},                               // a C locale ignores LANGUAGE
        {"en", "C.UTF-8", "", "de_DE.UTF-8", "de"},
        {"en", "", "POSIX", "en_US.UTF-8", "de"},
        {"en", "", "", "", "de"},              // no locale is the C locale
        {"C:en", "", "", "en_US.UTF-8", "en"}, // "C" in the list is no locale
    };
    for (const Row& r : rows)
        EXPECT_EQ(language::systemLanguage(r.language, r.lcAll, r.lcMessages, r.lang), r.want)
            << "LANGUAGE=" << r.language << " LC_ALL=" << r.lcAll << " LC_MESSAGES=" << r.lcMessages
            << " LANG=" << r.lang;
}

TEST(Language, PlaceholdersFilledInTheTranslationsOrder)
{
    EXPECT_EQ(filledIn("%2 vor %1", {"a", "b"}), "b vor a");
    EXPECT_EQ(filledIn("100 %, %1", {"x"}), "100 %, x");
    EXPECT_EQ(filledIn("%3 fehlt", {"a"}), "%3 fehlt");
    EXPECT_EQ(placeholders("'%1' ist als %2 … %3 bis %4"), "%1%2%3%4");
}

// English as a physics teacher writes it: decimal points, its messages in
// the German ones' shape, the amplitude "0.5" taken and "0,5" refused.
TEST(Language, EnglishNumbersAndMessages)
{
    Program p;
    MainLogic& l = p.logic;
    InLanguage english("en");
    l.setLanguage("en");
    EXPECT_EQ(l.Animation1Caption, "Start animation");
    EXPECT_EQ(NotWholeNumber("abc").what(), std::string("'abc' is not a valid whole number"));
    EXPECT_NE(liveValuesText(45).find("y = 0.71 ŷ"), std::string::npos) << liveValuesText(45);
    l.applySecondOscillation(90, "0.5");
    EXPECT_TRUE(l.ZweiteSchwingung);
    EXPECT_EQ(p.state.second.amplitudeTenths, 5);
    try {
        l.applySecondOscillation(90, "0,7");
        ADD_FAILURE() << "0,7 taken in English";
    } catch (const Refused& e) {
        EXPECT_EQ(std::string(e.what()),
                  "'0,7' is not possible as amplitude: allowed are 0.1 to 1.0 in steps of 0.1");
    }
    EXPECT_EQ(p.state.second.amplitudeTenths, 5);
    const std::string said = shortDescription(l.pictureView());
    EXPECT_EQ(
        said.rfind(
            "Phase 0 degrees, 0.00 pi, phasor pointing right, the displacement is increasing.", 0),
        0u)
        << said;
    // The curves named inside the sentence, not as the menu's items.
    l.vClick();
    l.aClick();
    EXPECT_NE(shortDescription(l.pictureView())
                  .find("Curves: displacement, velocity, acceleration, drawn continuously."),
              std::string::npos)
        << shortDescription(l.pictureView());
    l.vClick();
    l.aClick();
    // A link keeps its decimal comma in every language, and names the language.
    EXPECT_NE(presetOf(l).find("&amp=0,5"), std::string::npos) << presetOf(l);
    EXPECT_NE(presetOf(l).find("&lang=en"), std::string::npos) << presetOf(l);
    l.setLanguage("de");
    EXPECT_EQ(l.Animation1Caption, "Animation ein");
    EXPECT_EQ(presetOf(l).find("lang="), std::string::npos) << presetOf(l);
}

// A link's language comes first, so that its messages are in it; one the
// program does not have leaves the language as it is.
TEST(Language, ALinksLanguage)
{
    {
        Program p;
        const auto messages = applyPreset(p.logic, "#lang=en&v=2");
        EXPECT_EQ(language::current(), "en");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "'2' is not possible as Velocity: allowed are 0 and 1");
    }
    {
        Program p;
        EXPECT_TRUE(applyPreset(p.logic, "#lang=xx&v=1").empty());
        EXPECT_EQ(language::current(), "en");
        EXPECT_TRUE(applyPreset(p.logic, "#lang=de").empty());
        EXPECT_EQ(language::current(), "de");
    }
}

// The language switched: the drawing's pixels stay, the layer's texts (and
// the legend's panel around them) and the live values follow.
TEST(Language, SwitchKeepsThePicture)
{
    Program p;
    MainLogic& l = p.logic;
    l.vClick();
    l.applySecondOscillation(60, "0,7");
    l.BeschriftungClick();
    l.MesswerteClick();
    l.stepPhase(35);
    const auto pixels = p.pixels();
    const Layer german = l.layer();
    l.setLanguage("en");
    EXPECT_EQ(p.pixels(), pixels);
    EXPECT_NE(l.layer().texts, german.texts);
    EXPECT_NE(l.liveValues.find("0.57"), std::string::npos) << l.liveValues;
    EXPECT_EQ(differsFromFresh(l), "");
    l.setLanguage("de");
    EXPECT_EQ(l.layer(), german);
}

// Every text 40 % longer (at least), with accents, its placeholders kept.
TEST(Language, PseudoLanguage)
{
    InLanguage pseudo(language::pseudo);
    for (const char* german : {"Einstellungen", "Phasenlage in Grad:", "Übernehmen", "ein/aus",
                               "'%1' ist als %2 nicht möglich: erlaubt sind %3"}) {
        const std::string t = tr(german);
        EXPECT_GE(glyphs(t) * 10, glyphs(german) * 14) << t;
        EXPECT_NE(t.substr(0, std::string(german).size()), german) << t;
        EXPECT_EQ(placeholders(t).substr(0, placeholders(german).size()), placeholders(german))
            << t;
    }
    EXPECT_EQ(language::decimalSign(), ',');
    const auto all = language::available();
    for (const auto& info : all)
        EXPECT_NE(info.code, language::pseudo) << "not offered in the menu";
}

namespace {
// A string literal of a source file: its text and whether it stands in a
// catalogue call (tr, trc, trf, N_, NC_, qtr, qtrc; a context's text and
// literals joined to one in a call count with it).
struct Literal
{
    std::string text;
    bool marked;
    int line;
};

std::vector<Literal> literals(const std::string& source, bool script)
{
    std::vector<Literal> out;
    int line = 1;
    // What came before the literal, blanks left out: a call's opening, a
    // comma after a marked literal, or a literal joined to this one.
    enum class Before { Other, Call, CommaAfterMarked, Marked, Unmarked } before = Before::Other;
    std::string word; // the name before a '('
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\n')
            ++line;
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n')
                ++i;
            ++line;
            continue;
        }
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            for (i += 2; i + 1 < source.size() && !(source[i] == '*' && source[i + 1] == '/'); ++i)
                line += source[i] == '\n';
            ++i;
            continue;
        }
        if (c == '#' && !script) { // a preprocessor line
            while (i < source.size() && source[i] != '\n')
                ++i;
            ++line;
            continue;
        }
        if (c == '"' || (script && c == '\'')) {
            std::string text;
            std::size_t j = i + 1;
            for (; j < source.size() && source[j] != c && source[j] != '\n'; ++j) {
                if (source[j] == '\\' && j + 1 < source.size())
                    text += source[++j];
                else
                    text += source[j];
            }
            const bool marked = before == Before::Call || before == Before::CommaAfterMarked ||
                                before == Before::Marked;
            out.push_back({text, marked, line});
            before = marked ? Before::Marked : Before::Unmarked;
            i = j;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            word.clear();
            continue;
        }
        if (c == '\'' && !script) { // a character: '"' is no string
            i += source[i + 1] == '\\' ? 3 : 2;
            before = Before::Other;
            continue;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
            before = Before::Other;
            continue;
        }
        if (c == '(') {
            before = (word == "tr" || word == "trc" || word == "trf" || word == "N_" ||
                      word == "NC_" || word == "qtr" || word == "qtrc")
                         ? Before::Call
                         : Before::Other;
        } else if (c == ',' && before == Before::Marked) {
            before = Before::CommaAfterMarked;
        } else {
            before = Before::Other;
        }
        word.clear();
    }
    return out;
}

// Whether a literal reads as a text for people: a letter of German's own,
// or two words.
bool readsAsText(const std::string& t)
{
    for (const char* umlaut : {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"})
        if (t.find(umlaut) != std::string::npos)
            return true;
    int words = 0, letters = 0;
    for (const char c : t + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            ++letters;
        } else {
            words += letters >= 2 && c == ' ';
            letters = 0;
        }
    }
    return words >= 2;
}
} // namespace

// No text for people in the code outside a catalogue call; the exceptions
// (names, fonts, technical strings) are listed.
TEST(Catalogue, NoTextOutsideTheCatalogue)
{
    const std::vector<std::string> allowed = {
        "Sprache / Language", // the same in every language, so that anyone finds it
        "MS Sans Serif",
        "Times New Roman",
        "Courier New",
        "Liberation Sans", // fonts
        "Arial, \"Liberation Sans\", Helvetica, \"DejaVu Sans\", \"Noto Sans\", \"Noto Sans "
        "Arabic\", ",
        "text direction",
        "groß", // a word a link takes
        "decimal sign",
        "language name", // the contexts of the language's own settings
        "use strict",
    };
    // Texts for developers, not users: the build's icon tool and the self-check's findings.
    const std::vector<std::string> notForUsers = {"app/make_icons.cpp", "program/selfcheck.cpp"};
    const std::string root = PENDELBILD_SOURCE_DIR;
    std::vector<std::string> files;
    for (const char* dir : {"app", "canvas", "diagram", "language", "mainwindow", "platform",
                            "program", "settings", "web"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "/" + dir)) {
            const std::string p = entry.path().string();
            const bool forUsers =
                std::none_of(notForUsers.begin(), notForUsers.end(),
                             [&](const std::string& n) { return p.ends_with(n); });
            if ((p.ends_with(".cpp") || p.ends_with(".h") || p.ends_with(".js")) && forUsers)
                files.push_back(p);
        }
    ASSERT_GT(files.size(), 40u);
    std::string found;
    for (const std::string& file : files) {
        const bool script = file.ends_with(".js");
        for (const Literal& l : literals(fileText(file), script))
            if (!l.marked && readsAsText(l.text) &&
                std::find(allowed.begin(), allowed.end(), l.text) == allowed.end())
                found += "\n  " + file.substr(root.size() + 1) + ":" + std::to_string(l.line) +
                         ": " + l.text;
    }
    EXPECT_TRUE(found.empty()) << "texts outside the catalogue:" << found;
}
