#include "core/sizes/stock_and_lap.h"

#include "core/lengths/conversion.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

#include <algorithm>

namespace torvik {

StockLap sizeTablePair(const BarlineRecord& line, Units units, const Shop& shop) {
    const int row = std::max(sizeTableIndex(barSizeNumber(line.szGr), units), 1);
    const StockLap& lengths = shop.stockLap.row(row);
    if (StockLapTable::unitOfRow(row) == units.lengths) return lengths;
    const auto convert = units.imperial() ? mmToQuarters : quartersToExactMm;
    return {convert(lengths.stock), convert(lengths.lap)};
}

} // namespace torvik
