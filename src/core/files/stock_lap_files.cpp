/*
 * Loads and saves tables of stock and lap lengths as text, one length to a line. Reading and
 * writing walk tables, rows and the two lengths in the same nested order, since a line's position
 * alone tells what it belongs to. The single table and the file of several sets share these two
 * routines.
 */
#include "core/files/stock_lap_files.h"

#include "core/doors/disk.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/text_file.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/shop.h"

#include <span>

namespace torvik {
namespace {

// Each row takes two lines, stock and then lap, so row 3 of the first table is on the fifth and
// sixth lines.
constexpr std::size_t linesPerTable = std::size_t{2} * StockLapTable::rowCount;

Units unitsOfRow(int row) {
    return imperialUnits.with(StockLapTable::unitOfRow(row));
}

std::string threeSetPath(const Settings& settings) {
    return settings.systemFolder + "Stockla3.TXT";
}

// The iterator moves on without a check for the end, so the padded read must ask for as many lines
// as the loops consume.
void readTables(std::string_view path, std::span<StockLapTable> tables, const Shop& shop, const Disk& disk) {
    const std::vector<std::string> lines = readLinesPadded(path, tables.size() * linesPerTable, disk);
    auto next = lines.begin();
    for (StockLapTable& table : tables)
        for (int row = 1; row <= StockLapTable::rowCount; ++row)
            for (Length* length : {&table.row(row).stock, &table.row(row).lap})
                *length = lengthOfText(*next++, unitsOfRow(row), shop);
}

// A length of 0 is written as an empty line, not left out, as otherwise every later length would
// move up.
void writeTables(std::string_view path, std::span<const StockLapTable> tables, const Shop& shop, Disk& disk) {
    std::vector<std::string> lines;
    for (const StockLapTable& table : tables)
        for (int row = 1; row <= StockLapTable::rowCount; ++row)
            for (const Length length : {table.row(row).stock, table.row(row).lap})
                lines.push_back(length == 0 ? "" : lenText(length, unitsOfRow(row), shop));
    writeLines(path, lines, disk);
}

} // namespace

// Looks for the job's own file, then the company's, then the shop's. The last path is not checked,
// so a missing file there is left to the padded read.
StockLapTable loadStockLap(int companyIndex, std::string_view jobNumber, const Shop& shop, const Disk& disk) {
    std::string path = stockLapFilePath(jobNumber, shop.settings);
    if (!fileIsThere(path, disk)) path = shopStockLapPath(shop.settings, companyIndex);
    if (!fileIsThere(path, disk)) path = shopStockLapPath(shop.settings);
    StockLapTable table;
    readTables(path, {&table, 1}, shop, disk);
    return table;
}

StockLapTable loadStockLapDefault(const Shop& shop, const Disk& disk) {
    return loadStockLap(0, "", shop, disk);
}

void saveStockLap(std::string_view path, const StockLapTable& table, const Shop& shop, Disk& disk) {
    writeTables(path, {&table, 1}, shop, disk);
}

// Without a file of its own, every set starts as a copy of the default table. After the first save
// the sets no longer follow changes to that default.
StockLapSets loadStockLap3(const Shop& shop, const Disk& disk) {
    StockLapSets sets;
    if (disk.info(threeSetPath(shop.settings)))
        readTables(threeSetPath(shop.settings), sets, shop, disk);
    else
        sets.fill(loadStockLapDefault(shop, disk));
    return sets;
}

void saveStockLap3(const StockLapSets& sets, const Shop& shop, Disk& disk) {
    writeTables(threeSetPath(shop.settings), sets, shop, disk);
}

} // namespace torvik
