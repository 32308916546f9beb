#pragma once

#include "core/tables/stock_lap_table.h"

namespace torvik {

struct BarlineRecord;
struct Shop;

/// The stock and lap lengths of the line's size, in the job's unit. An unknown size takes the table's first row.
StockLap sizeTablePair(const BarlineRecord& line, Units units, const Shop& shop);

/// The same for a size number, but both 0 for a size that the table lacks.
StockLap stockAndLapOfSize(int size, Units units, const Shop& shop);

} // namespace torvik
