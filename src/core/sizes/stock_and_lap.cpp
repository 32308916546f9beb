/*
 * Picks a bar size's row in the shop's stock and lap table and gives its lengths in the job's
 * unit. Both entry points get the row from sizeTableIndex() and leave the conversion to
 * lengthsOfRow().
 */
#include "core/sizes/stock_and_lap.h"

#include "core/lengths/conversion.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

#include <algorithm>

namespace torvik {

namespace {

StockLap lengthsOfRow(int row, Units units, const Shop& shop) {
    const StockLap& lengths = shop.stockLap.row(row);
    if (StockLapTable::unitOfRow(row) == units.lengths) return lengths;
    const auto convert = units.imperial() ? mmToQuarters : quartersToExactMm;
    return {convert(lengths.stock), convert(lengths.lap)};
}

} // namespace

StockLap sizeTablePair(const BarlineRecord& line, Units units, const Shop& shop) {
    // Rows count from 1, so an index of 0 is lifted to row 1 before the lookup.
    return lengthsOfRow(std::max(sizeTableIndex(barSizeNumber(line.szGr), units), 1), units, shop);
}

StockLap stockAndLapOfSize(int size, Units units, const Shop& shop) {
    const int row = sizeTableIndex(size, units);
    return row > 0 ? lengthsOfRow(row, units, shop) : StockLap{};
}

} // namespace torvik
