// A translator's catalogue in gettext's .po format, read into a table of
// (context, German text) → translation. Entries marked fuzzy and entries
// without a translation are left out: the German text is shown for them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

struct Catalogue
{
    // Key: the context (empty for none) and the German text, as in the file.
    std::map<std::pair<std::string, std::string>, std::string> texts;
    // The header's "Language:" field ("en"), empty when there is none.
    std::string language;

    const std::string* find(std::string_view context, std::string_view german) const;
};

Catalogue readCatalogue(std::string_view po);

// The placeholders %1 … %9 of a text in the order they occur.
std::string placeholders(std::string_view text);
