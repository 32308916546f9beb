/*
 * Builds the contents of a new installation's data files in memory and leaves writing them to the
 * caller. Tables built into the program are split into rows of trimmed cells, which become either
 * encoded material records or plain text lines.
 */
#include "core/files/starter_data.h"

#include "core/files/shop_tables.h"
#include "core/install/built_in_files.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/record_codec.h"
#include "core/text/text_lines.h"

namespace torvik {
namespace {

using Row = std::vector<std::string>;

/// The rows of a table under data/: cells parted by "|", comments begun by ";".
std::vector<Row> tableRows(std::string_view name) {
    std::vector<Row> rows;
    for (const std::string& line : textLines(builtInFile(name))) {
        if (isBlank(line) || line.starts_with(';')) continue;
        Row& cells = rows.emplace_back(split(line, '|'));
        for (std::string& cell : cells) cell = trimNulls(cell);
    }
    return rows;
}

// Cells are taken by position, 0 to 9. A row with fewer than ten throws std::out_of_range instead
// of giving a half-filled material.
MaterialRecord materialOf(const Row& cells) {
    MaterialRecord material;
    material.category = cells.at(0);
    material.ish = cells.at(1);
    material.mat6 = cells.at(2);
    material.mat12 = cells.at(3);
    material.wtFactor = cells.at(4);
    material.lbsPerUnit = leadingNumber(cells.at(5));
    material.priceUnits = cells.at(6);
    material.sqFtPer = roundHalfEven(leadingNumber(cells.at(7)));
    material.tagSizeToPrint = cells.at(8);
    material.tagGradeToPrint = cells.at(9);
    return material;
}

std::string materialsFile() {
    std::vector<MaterialRecord> lines;
    for (const Row& cells : tableRows("materials.txt")) lines.push_back(materialOf(cells));
    // Filled up to the full 1500 lines, the length below which loadMaterials would expand the
    // table and announce it. Hashes are set afterwards, so the blank lines get theirs too.
    lines.resize(materialLineCount);
    rebuildMaterialHashes(lines);
    return encodeRecords<MaterialRecord>(lines);
}

std::string stockLapFile() {
    std::vector<std::string> lines;
    // The first cell is left out: a row a|b|c gives the lines b and c.
    for (const Row& cells : tableRows("stock_and_lap.txt")) lines.insert(lines.end(), {cells.at(1), cells.at(2)});
    return textFromLines(lines);
}

} // namespace

std::vector<StarterDataFile> starterDataFiles() {
    return {
        {"DATA\\MATERIAL\\MATERIAL.TXT", materialsFile()},
        {"DATA\\JOBMAS.TXT", ""},
        {"DATA\\EJOBMAS.TXT", ""},
        {"SYSTEM\\Stocklap.TXT", stockLapFile()},
        {"SYSTEM\\misc\\lockfile.txt", textFromLines({"Someone is working here."})},
    };
}

} // namespace torvik
