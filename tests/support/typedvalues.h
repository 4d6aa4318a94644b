// The table of typed values (typed_values.tsv beside this file) that the
// core, the desktop's dialogs and the page each take through their own
// fields and must judge alike.
#pragma once

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

struct TypedRow
{
    std::string field;        // phase, strich, schritt, winkel, dphi, amp
    bool keys = true;         // typed key by key, else pasted whole
    std::string text;         // as it arrives
    std::optional<int> value; // the value in force afterwards
    std::string message;      // else the message (without the box's full stop)
    std::string name;         // for the report
};

inline std::vector<TypedRow> typedRows(const std::string& path)
{
    std::vector<TypedRow> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> col;
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            col.push_back(line.substr(from, tab - from));
        col.push_back(line.substr(from));
        if (col.size() != 5)
            std::abort(); // a broken table must not pass as an empty one
        TypedRow r;
        r.field = col[0];
        r.keys = col[1] == "keys";
        const long times = std::strtol(col[3].c_str(), nullptr, 10);
        for (long k = 0; k < times; ++k)
            r.text += col[2];
        if (col[4].rfind('!', 0) == 0) {
            r.message = col[4].substr(1);
            if (const std::size_t at = r.message.find("{typed}"); at != std::string::npos)
                r.message.replace(at, 7, r.text);
        } else {
            r.value = std::stoi(col[4]);
        }
        r.name = r.field + " " + col[1] + " '" + (times > 1 ? col[2] + "…" : col[2]) + "'";
        rows.push_back(std::move(r));
    }
    if (rows.empty())
        std::abort();
    return rows;
}
