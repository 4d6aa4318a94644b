#include "language/translate.h"

#include "language/catalogue.h"

#include <algorithm>
#include <cctype>
#include <map>

// The catalogues built in (made by the build from po/*.po).
struct EmbeddedCatalogue
{
    // chosenFor compares against lower-case codes without a region, so a catalogue under a code
    // such as "en-GB" could be set but not picked from the preferences.
    const char* code;
    const char* po;
};
extern const EmbeddedCatalogue embeddedCatalogues[];
extern const std::size_t embeddedCatalogueCount;

namespace {

const std::map<std::string, Catalogue>& catalogues()
{
    // Parsed once, at the first call, and kept to the end of the program, so pointers to its texts
    // stay valid.
    static const std::map<std::string, Catalogue> all = [] {
        std::map<std::string, Catalogue> out;
        for (std::size_t i = 0; i < embeddedCatalogueCount; ++i)
            out[embeddedCatalogues[i].code] = readCatalogue(embeddedCatalogues[i].po);
        return out;
    }();
    return all;
}

std::string& inForce()
{
    static std::string code = language::german;
    return code;
}

// The pseudo-language: vowels and a few consonants with accents, and 40 %
// more of the same text appended; placeholders left as they are.
std::string pseudoText(std::string_view german)
{
    static const std::map<char, const char*> accented = {
        {'a', "á"}, {'e', "é"}, {'i', "í"}, {'o', "ó"}, {'u', "ú"}, {'c', "ç"}, {'n', "ñ"},
        {'s', "š"}, {'y', "ý"}, {'z', "ž"}, {'A', "Á"}, {'E', "É"}, {'I', "Í"}, {'O', "Ó"},
        {'U', "Ú"}, {'C', "Ç"}, {'N', "Ñ"}, {'S', "Š"}, {'Z', "Ž"}};
    std::string out;
    // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are passed over, and a
    // placeholder counts as one.
    std::size_t glyphs = 0;
    for (std::size_t i = 0; i < german.size(); ++i) {
        const char c = german[i];
        if (c == '%' && i + 1 < german.size() && german[i + 1] >= '1' && german[i + 1] <= '9') {
            out += german.substr(i, 2);
            ++i, ++glyphs;
            continue;
        }
        glyphs += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        const auto it = accented.find(c);
        out += it == accented.end() ? std::string(1, c) : std::string(it->second);
    }
    if (glyphs == 0)
        return out;
    // The added glyphs: the text again from its start, words and blanks as
    // they are (so that it breaks into lines where the text does), without
    // its placeholders and line breaks.
    const std::size_t extra = (glyphs * 2 + 4) / 5;
    // The 40 % is rounded up: 10 glyphs give 24 / 5 = 4 more, 11 give 26 / 5 = 5.
    std::string more;
    std::size_t added = 0;
    for (std::size_t i = 0; added < extra && i < out.size(); ++i) {
        const char c = out[i];
        if (c == '%' && i + 1 < out.size() && out[i + 1] >= '1' && out[i + 1] <= '9') {
            ++i;
            continue;
        }
        if (c == '\n')
            continue;
        more += c;
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++added;
        if (i + 1 == out.size() && added < extra) {
            if (more.size() > 8 * out.size() + 16)
                break;                        // a text of placeholders alone
            // The loop's ++i wraps this to 0. "%1%2%3x" has 4 glyphs and needs 2 more, but one
            // pass yields only "x", so a second makes it "x x"; the blank between is not counted.
            i = std::size_t(-1), more += ' '; // once more from the start
        }
    }
    // The count rises at the lead byte, so the loop can stop in the middle of an accented letter;
    // that half is taken off again.
    while (!more.empty() && (static_cast<unsigned char>(more.back()) & 0xC0) == 0xC0)
        more.pop_back(); // no lead byte without its continuation
    return out + " " + more;
}

std::string translated(std::string_view context, const char* german)
{
    const std::string& code = inForce();
    if (code == language::german)
        return german;
    // The decimal sign is a setting: pseudoText would make ", ," of it.
    if (code == language::pseudo)
        return context == "decimal sign" ? std::string(german) : pseudoText(german);
    const auto it = catalogues().find(code);
    if (it == catalogues().end())
        return german;
    const std::string* found = it->second.find(context, german);
    return found ? *found : std::string(german);
}

} // namespace

std::string tr(const char* german)
{
    return translated({}, german);
}

std::string trc(const char* context, const char* german)
{
    return translated(context, german);
}

std::string filledIn(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t n = std::size_t(text[i + 1] - '1');
            // %1 is value 0. A number without a value stays in the text as it is, and inserted
            // values are not searched for placeholders themselves.
            if (n < values.size()) {
                out += *(values.begin() + n);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string trf(const char* german, std::initializer_list<std::string_view> values)
{
    // Translated before filling in, because the catalogue's key is the text with its placeholders.
    return filledIn(tr(german), values);
}

namespace language {

std::vector<Info> available()
{
    // TRANSLATORS: the name of your language in your language ("English").
    const char* ownName = NC_("language name", "Deutsch");
    std::vector<Info> out{{german, ownName}};
    for (const auto& [code, catalogue] : catalogues()) {
        const std::string* name = catalogue.find("language name", ownName);
        out.push_back({code, name ? *name : code});
    }
    // By their own names, in the order of their letters' code points (the
    // bytes' order in UTF-8): the Latin scripts, then Cyrillic, then Arabic.
    std::stable_sort(out.begin(), out.end(),
                     [](const Info& a, const Info& b) { return a.name < b.name; });
    return out;
}

std::string set(std::string_view code)
{
    const std::string wanted(code);
    // The comparison is exact: "en-GB" sets German even if "en" is built in, unless chosenFor has
    // shortened it first.
    inForce() = wanted == pseudo || catalogues().count(wanted) ? wanted : std::string(german);
    return inForce();
}

const std::string& current()
{
    return inForce();
}

std::string chosenFor(const std::vector<std::string>& preferred)
{
    for (const std::string& p : preferred) {
        std::string code;
        // Cuts off region, encoding and variant: "de_DE.UTF-8" becomes "de".
        for (const char c : p) {
            if (c == '-' || c == '_' || c == '.' || c == '@')
                break;
            code += char(std::tolower(static_cast<unsigned char>(c)));
        }
        if (code == german || code == pseudo || catalogues().count(code))
            return code;
    }
    return german;
}

std::string systemLanguage(std::string_view languageList, std::string_view lcAll,
                           std::string_view lcMessages, std::string_view lang)
{
    std::string_view locale;
    for (const std::string_view value : {lcAll, lcMessages, lang})
        if (!value.empty()) {
            locale = value;
            break;
        }
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.")
        return german;
    std::vector<std::string> preferred;
    // "en:fr" gives "en" at 0 and "fr" at 3; then from is 6, past the size of 5, and the loop
    // ends.
    for (std::size_t from = 0; !languageList.empty() && from <= languageList.size();) {
        const std::size_t to = std::min(languageList.find(':', from), languageList.size());
        preferred.emplace_back(languageList.substr(from, to - from));
        from = to + 1;
    }
    preferred.emplace_back(locale);
    return chosenFor(preferred);
}

char decimalSign()
{
    // TRANSLATORS: the decimal sign of numbers in your language, one character ("." in English).
    const std::string sign = trc("decimal sign", ",");
    // The size is in bytes, so a sign outside ASCII falls back to the comma, as a longer text
    // does.
    return sign.size() == 1 ? sign[0] : ',';
}

bool writtenRightToLeft(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Hebrew, Arabic, Syriac, Thaana, N'Ko, Samaritan, Mandaic and the
        // Arabic supplements: U+0590 to U+08FF, two bytes from 0xD6 0x90.
        if ((c == 0xD6 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x90) ||
            (c >= 0xD7 && c <= 0xDF))
            return true;
        if (c == 0xE0 && i + 1 < text.size()) { // U+0800 to U+08FF
            const auto d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0xA0 && d <= 0xA3)
                return true;
        }
        // The presentation forms: U+FB1D to U+FDFF and U+FE70 to U+FEFF.
        if (c == 0xEF && i + 2 < text.size()) {
            const unsigned cp = 0xF000u |
                                (unsigned(static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                                (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            if ((cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
                return true;
        }
    }
    return false;
}

bool rightToLeft()
{
    // TRANSLATORS: "rtl" where your language is written from right to left, else "ltr".
    return trc("text direction", "ltr") == "rtl";
}

} // namespace language
