// The texts a user sees, in the language in force. German is the program's
// own language: its texts in the code are the source texts, and a language
// is a catalogue of their translations (po/*.po, built in). A text a
// catalogue lacks is shown in German, never empty.
//
// The texts are marked in the code by the calls below (and N_ where a text
// is only named, to be translated where it is shown); the translators'
// template is made from these marks.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The text in the language in force.
std::string tr(const char* german);
// The same for a text that needs a context to be translated right (the
// same German word in two meanings, or a setting such as the decimal sign).
std::string trc(const char* context, const char* german);
// With its placeholders %1 … %9 filled in, in the order the language puts them.
std::string trf(const char* german, std::initializer_list<std::string_view> values);
// A text the template takes without translating it here, without and with
// a context.
#define N_(german) german
#define NC_(context, german) german

// Fills in %1 … %9 of a text.
std::string filledIn(std::string_view text, std::initializer_list<std::string_view> values);

namespace language {

inline constexpr const char* german = "de";
// Every text 40 % longer and with accents, for trying layouts: not in the
// list of languages, chosen only by its code.
inline constexpr const char* pseudo = "qps";

struct Info
{
    std::string code; // "de", "en", …
    std::string name; // in its own language: "Deutsch", "English"
};
// German first, then every built-in catalogue by its code.
std::vector<Info> available();
// Sets the language; an unknown code sets German. Returns the code set.
std::string set(std::string_view code);
const std::string& current();
// The first of the preferred languages ("en-GB", "de_DE.UTF-8", "fr") that
// the program has, German where none is.
std::string chosenFor(const std::vector<std::string>& preferred);
// The language the system's settings name, in gettext's order: the locale
// is the first set of LC_ALL, LC_MESSAGES and LANG; where it is "C" or
// "POSIX" (or none is set) the texts are German and LANGUAGE is ignored;
// else LANGUAGE's list (entries split at ':') comes before the locale.
std::string systemLanguage(std::string_view languageList, std::string_view lcAll,
                           std::string_view lcMessages, std::string_view lang);
// The decimal sign of the language in force: ',' in German.
char decimalSign();
// Whether the language in force is written from right to left (its
// catalogue's "text direction" is "rtl"): the windows mirror, the drawing
// does not.
bool rightToLeft();
// Whether a text (UTF-8) has letters of a right-to-left script (Hebrew,
// Arabic): such a text is set right to left wherever it is drawn, even
// where it begins with a symbol ("y" and its name).
bool writtenRightToLeft(std::string_view text);

} // namespace language
