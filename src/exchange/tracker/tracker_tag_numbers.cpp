/*
 * Turns the printed tag rows of a release into a text file with one comma-separated line per tag
 * number. A row may stand for a range of tags, and it is repeated for each number in it. The file
 * is also a signal between the parts of JobTracker: uploadFile holds a load list back until the
 * file for its release exists, and uploadInboxFile moves it to the archive afterwards. Both sides
 * get the path from tagNumberFile, so they have to agree on it.
 */
#include "core/doors/disk.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "exchange/tracker/job_tracker.h"
#include "exchange/tracker/tag_number_file.h"

#include <algorithm>

namespace torvik {
namespace {

// The callers take 0 to mean that there is no number.
std::int64_t wholeNumberAtStart(std::string_view text) {
    return roundHalfEven64(leadingNumber(text));
}

/// The size without a trailing coating letter, where what stays names rebar, and that letter's coating mark.
std::pair<std::string, std::string> sizeAndCoating(const std::string& size, Units units, const Shop& shop) {
    // The check for an empty size must come first, as back() needs a character. A size ending in a
    // digit is returned whole, with its # if it has one.
    if (size.empty() || isDigit(size.back())) return {size, ""};
    // With 5 known as rebar, #5E gives 5 and E, and #5G gives 5 and no mark. If the rest is not
    // rebar, the full size is kept.
    const std::string shorter = replaceAll(size.substr(0, size.size() - 1), "#", "");
    if (!materialIsRebar(shorter, units, shop)) return {size, ""};
    return {shorter, upperCase(size.back()) == 'E' ? "E" : ""};
}

/// The bend type without its bracket text, and that text.
std::pair<std::string, std::string> bendTypeAndBracket(std::string type) {
    std::string bracket;
    const std::size_t open = type.find('(');
    const std::size_t close = open == std::string::npos ? open : type.find(')', open);
    if (close != std::string::npos) {
        // Taken before `type` is shortened, which would cut the bracket away. T1(A) gives T1 and
        // A; text behind the bracket is dropped, and an opening bracket without a closing one
        // stays in the type.
        bracket = type.substr(open + 1, close - open - 1);
        type = trimNulls(type.substr(0, open));
    }
    return {replaceAll(type, "STR", ""), bracket};
}

} // namespace

std::string tagNumberFile(const std::string& trackerFolder, std::string_view releaseNumber) {
    // Upper case comes first so that .dat is removed as well: ab12001.dat and AB12001 lead to the
    // same file.
    return trackerFolder + tagNumberFolder + replaceAll(upperCase(trimNulls(releaseNumber)), ".DAT", "") + ".txt";
}

std::vector<std::string> tagNumberLines(const std::vector<PrintedTagRow>& rows, Units units,
                                        const Workstation& station) {
    std::vector<std::string> lines;
    for (const PrintedTagRow& row : rows) {
        std::array<std::string, 21> columns;
        // The lines have no quoting, so a comma inside a value would shift all the fields behind
        // it. A row may hold at most 21 texts, because transform does not check the room in
        // `columns`.
        std::ranges::transform(row, columns.begin(), [](const std::string& text) { return replaceAll(text, ",", ""); });
        const std::string& number = columns[0];
        if (wholeNumberAtStart(number) == 0) continue;
        // The search starts at the second character, so a leading minus sign is not taken for the
        // dash of a range. 12-15 gives the tags 12 to 15 and four lines; 7 or 12- gives one.
        const std::size_t dash = number.find('-', 1);
        std::int64_t first = dash == std::string::npos ? 0 : wholeNumberAtStart(number.substr(0, dash));
        std::int64_t last = dash == std::string::npos ? 0 : wholeNumberAtStart(number.substr(dash + 1));
        if (first == 0) first = wholeNumberAtStart(number);
        if (last == 0) last = first;

        const auto [size, coating] = sizeAndCoating(columns[2], units, station.shop);
        const auto [type, bracket] = bendTypeAndBracket(columns[5]);
        // The first field stays empty here and gets its tag number in the loop below. With the
        // columns from 9 on and the two texts split off above, a full line has 23 fields.
        std::vector<std::string> fields{"",         columns[1], size,       replaceAll(columns[3], "_", ""),
                                        columns[4], type,       columns[6], columns[7],
                                        columns[8]};
        for (std::size_t i = 9; i < columns.size(); ++i) fields.push_back(columns[i]);
        fields.push_back(coating);
        fields.push_back(bracket);
        for (std::string& field : fields) field = trimNulls(field);
        for (std::int64_t tag = first; tag <= last; ++tag) {
            fields[0] = std::to_string(tag);
            lines.push_back(join(fields, ","));
        }
    }
    return lines;
}

// Without usable rows an empty file is still written, and that is enough for uploadFile to let the
// load list go. A failed write is passed on to the caller.
void JobTracker::writeTagNumbers(std::string_view releaseNumber, const std::vector<PrintedTagRow>& rows, Units units) {
    if (!inUse() || isBlank(releaseNumber) || !isPlainName(releaseNumber)) return;
    const std::string path = tagNumberFile(trackerFolder(), releaseNumber);
    std::string bytes;
    for (const std::string& line : tagNumberLines(rows, units, station_)) bytes += line + "\r\n";
    writeFileBytes(path, bytes, station_.disk);
}

} // namespace torvik
