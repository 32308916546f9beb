#pragma once

#include "core/tables/stock_lap_table.h"

namespace torvik {

struct BarlineRecord;
struct Shop;

/// The stock and lap lengths of the line's size, in the job's unit. An unknown size takes the table's first row.
StockLap sizeTablePair(const BarlineRecord& line, Units units, const Shop& shop);

} // namespace torvik
