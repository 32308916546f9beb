/*
 * Reads a callout file's text back into a table: the boxes flag from the first line, the title
 * from the second, and rows of equal width from the rest.
 */
#include "cad/callout/callout_table.h"

#include <algorithm>

#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"

namespace torvik {

CalloutTable readCalloutTable(std::string_view fileText) {
    CalloutTable table;
    std::vector<std::string> lines = split(fileText, '\n');
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    // A final newline leaves an empty last piece, which is not a row.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (!lines.empty()) table.boxes = leadingNumber(lines[0]) == 1;
    if (lines.size() > 1) table.title = lines[1];
    if (lines.size() < 3) return table;
    table.columns = static_cast<int>(std::ranges::count(lines[2], ',')) + 1;
    // Under a title, the third line is a header that only sets the column count; without one it is
    // also the first row.
    const std::size_t firstData = isBlank(table.title) ? 2 : 3;
    for (std::size_t i = firstData; i < lines.size(); ++i) {
        std::string line = lines[i];
        CalloutTable::Row row;
        if (const std::size_t tag = line.find("{{{"); tag != std::string::npos) {
            row.linkedLine = roundHalfEven(leadingNumber(std::string_view(line).substr(tag + 3)));
            line.erase(tag);
        }
        std::vector<std::string> fields = isBlank(line) ? std::vector<std::string>{""} : split(line, ',');
        if (fields.size() > 20) fields.resize(20);
        row.firstField = fields.front();
        row.wide = countOf(fields.front()) > 40;
        // Short rows gain empty cells and long ones lose their extra fields.
        fields.resize(static_cast<std::size_t>(table.columns));
        row.cells = std::move(fields);
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace torvik
