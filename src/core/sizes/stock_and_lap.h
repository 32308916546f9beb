#pragma once

#include "core/lengths/units.h"

namespace torvik {

struct BarlineRecord;
struct Shop;

struct StockAndLap {
    Length stock = 0;
    Length lap = 0;
};

/// The stock and lap lengths of the line's size, in the job's unit. An unknown size takes the table's first row.
StockAndLap sizeTablePair(const BarlineRecord& line, Units units, const Shop& shop);

} // namespace torvik
