/*
 * Turns the text of a .po file into a Catalogue in one pass over its lines. readCatalogue trims
 * each line, tells by its first characters which field of the current entry it fills, and stores
 * the entry once the next one begins or the text ends. The lookup then matches context and German
 * text exactly, byte for byte, with a null pointer for a miss.
 */
#include "language/catalogue.h"

namespace {

// The text of one quoted string of a .po line, its escapes resolved.
std::string unquoted(std::string_view line)
{
    std::string out;
    const std::size_t open = line.find('"');
    // A line without a quote gives an empty text; whatever follows the closing quote is ignored.
    if (open == std::string_view::npos)
        return out;
    for (std::size_t i = open + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            break;
        // A backslash that ends the line has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == line.size()) {
            out += c;
            continue;
        }
        switch (const char e = line[++i]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            out += e;
            break; // \" \\ and the rest as themselves
        }
    }
    return out;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

} // namespace

const std::string* Catalogue::find(std::string_view context, std::string_view german) const
{
    // The pointer returned leads into the map and holds only as long as this catalogue and its
    // entry do.
    const auto it = texts.find({std::string(context), std::string(german)});
    return it == texts.end() ? nullptr : &it->second;
}

Catalogue readCatalogue(std::string_view po)
{
    Catalogue out;
    struct Entry
    {
        std::string context, id, str;
        bool fuzzy = false;
    } entry;
    // Null while continuation lines are to be dropped, as after msgid_plural or msgstr[1].
    std::string* filling = nullptr; // the field continued by a line that is a string alone
    const auto finish = [&] {
        if (entry.id.empty()) { // the header
            // The colon is part of the search, so "Language-Team:" does not match. "Language: en"
            // is cut after 9 characters to " en" and trimmed to "en".
            const std::size_t at = entry.str.find("Language:");
            if (at != std::string::npos) {
                std::size_t end = entry.str.find('\n', at);
                std::string value =
                    entry.str.substr(at + 9, end == std::string::npos ? end : end - at - 9);
                while (!value.empty() && value.front() == ' ')
                    value.erase(value.begin());
                while (!value.empty() && (value.back() == ' ' || value.back() == '\r'))
                    value.pop_back();
                out.language = value;
            }
        } else if (!entry.fuzzy && !entry.str.empty()) {
            // A later entry with the same context and German text replaces the earlier one.
            out.texts[{entry.context, entry.id}] = entry.str;
        }
        entry = Entry{};
        filling = nullptr;
    };
    bool started = false; // the entry has a msgid
    std::size_t from = 0;
    // A last line without a line break is still read: to becomes po.size() and from one more,
    // which ends the loop.
    while (from <= po.size()) {
        std::size_t to = po.find('\n', from);
        if (to == std::string_view::npos)
            to = po.size();
        std::string_view line = po.substr(from, to - from);
        from = to + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        std::size_t lead = 0;
        while (lead < line.size() && (line[lead] == ' ' || line[lead] == '\t'))
            ++lead;
        line.remove_prefix(lead);
        if (line.empty())
            continue;
        // Flags stand before the msgid they belong to, so the previous entry is stored first;
        // otherwise it would be taken for the fuzzy one.
        if (startsWith(line, "#,")) {
            if (started)
                finish(), started = false;
            if (line.find("fuzzy") != std::string_view::npos)
                entry.fuzzy = true;
            continue;
        }
        if (startsWith(line, "#~")) { // an entry kept from before, no longer used
            if (started)
                finish(), started = false;
            entry = Entry{};
            continue;
        }
        if (line.front() == '#')
            continue;
        if (startsWith(line, "msgctxt")) {
            // The context, too, opens a new entry and must not overwrite that of the one before.
            if (started)
                finish(), started = false;
            entry.context = unquoted(line);
            filling = &entry.context;
        } else if (startsWith(line, "msgid_plural")) {
            filling = nullptr; // plural forms are not used: the singular stands
        } else if (startsWith(line, "msgid")) {
            if (started)
                finish();
            started = true;
            entry.id = unquoted(line);
            filling = &entry.id;
        } else if (startsWith(line, "msgstr[0]") || startsWith(line, "msgstr ")) {
            entry.str = unquoted(line);
            filling = &entry.str;
        } else if (startsWith(line, "msgstr[")) {
            filling = nullptr;
        } else if (line.front() == '"' && filling) {
            *filling += unquoted(line);
        }
    }
    if (started)
        finish();
    return out;
}

std::string placeholders(std::string_view text)
{
    std::string out;
    // "%2 von %1" gives "%2%1", and "%12" gives "%1", since one digit counts.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            out += text.substr(i, 2), ++i;
    return out;
}
