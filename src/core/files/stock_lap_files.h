#pragma once

#include "core/tables/stock_lap_table.h"

#include <string_view>

namespace torvik {

class Disk;
struct Shop;

/// The job's own table, else that of its company, else the default; zeros when there is none of them.
StockLapTable loadStockLap(int companyIndex, std::string_view jobNumber, const Shop& shop, const Disk& disk);
StockLapTable loadStockLapDefault(const Shop& shop, const Disk& disk);
/// To a whole path: stockLapFilePath() or shopStockLapPath().
void saveStockLap(std::string_view path, const StockLapTable& table, const Shop& shop, Disk& disk);

/// The three sets; three copies of the default while they have never been saved.
StockLapSets loadStockLap3(const Shop& shop, const Disk& disk);
void saveStockLap3(const StockLapSets& sets, const Shop& shop, Disk& disk);

} // namespace torvik
