/*
 * Keeps a unit price table as a text file with one cell to a line, row after row. Loading takes
 * the number of rows from the materials and not from the file, and leads to an offer to fill in
 * short names when no row has one. Saving flattens the table in the same order in which tableOf
 * reads it, so the two must change together.
 */
#include "core/files/unit_price_files.h"

#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/file_names.h"
#include "core/files/text_file.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <algorithm>

namespace torvik {
namespace {

UnitPriceTable tableOf(const std::vector<std::string>& lines, int rowCount) {
    UnitPriceTable table(rowCount);
    auto next = lines.begin();
    for (UnitPriceRow& row : table)
        for (std::string& cell : row)
            if (next != lines.end()) cell = *next++;
    return table;
}

// Names are packed from the top: if only materials 0 and 2 match, they fill rows 0 and 1. A blank
// `ish`, or a blank size mode, matches.
void enterShortNames(UnitPriceTable& table, std::string_view sizeMode, const MaterialTable& materials) {
    auto row = table.begin();
    for (const MaterialRecord& material : materials.lines()) {
        if (row == table.end()) return;
        if (material.ish.blank() || isBlank(sizeMode) || sameText(material.ish, sizeMode))
            (row++)->front() = material.mat6.trimmed();
    }
}

} // namespace

std::optional<UnitPriceTable> loadUnitPrices(std::string_view name, std::string_view jobSizeMode,
                                             Workstation& station) {
    const auto lines = readLines(unitPriceFilePath(name, station.shop.settings), station.disk);
    if (!lines) return std::nullopt;
    UnitPriceTable table = tableOf(*lines, station.shop.materials.count());
    if (std::ranges::any_of(table, [](const UnitPriceRow& row) { return !isBlank(row.front()); })) return table;

    const std::string offer =
        fileNamePart(trimmedView(name)) + ": File is empty; Initialize it with Size/Gr Short Names";
    if (!station.prompter.askYes({"Unit Pricing File Initialization", offer, Icon::None})) return table;
    const std::string sizeMode =
        station.prompter.inputOrEmpty({"Initializing Unit Pricing File", "Enter Size Mode: I or S or H",
                                       isBlank(jobSizeMode) ? "I" : trimNulls(jobSizeMode)});
    enterShortNames(table, sizeMode, station.shop.materials);
    saveUnitPrices(name, table, station);
    return table;
}

void saveUnitPrices(std::string_view name, const UnitPriceTable& table, Workstation& station) {
    if (station.shop.settings.readOnlyMode) return;
    const std::string path = unitPriceFilePath(name, station.shop.settings);
    if (path.empty()) requirePlainName(name);
    std::vector<std::string> lines;
    for (const UnitPriceRow& row : table) lines.insert(lines.end(), row.begin(), row.end());
    writeLines(path, lines, station.disk);
}

} // namespace torvik
