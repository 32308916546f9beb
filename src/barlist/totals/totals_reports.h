#pragma once

#include "barlist/totals/totals.h"
#include "core/dates/date_time.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

// Each writer returns the whole text of its report, which saveReportFile() puts where the viewers look for it.

struct WeightTotals;
struct Workstation;

/// Throws when the file cannot be written, so that an earlier report is never shown in its place.
void saveReportFile(std::string_view report, Workstation& workstation);

/// The stored weights of a job or release by bar size. `hardMetric` labels the rows with hard-metric sizes.
std::string writeWeightBySizeTable(const WeightTotals& weights, std::string_view heading, bool inPounds,
                                   bool hardMetric);
/// The same in the shop's usual unit.
std::string writeWeightBySizeReport(const WeightTotals& weights, std::string_view heading, bool hardMetric,
                                    const Shop& shop);

struct TotalsReportLayout {
    std::array<std::string, 3> titles;
    DateTime printed;     ///< For the stamp beside the first title.
    bool tons = false;    ///< The caller has scaled the weights to tons.
    int pageLength = 0;   ///< In lines; 0 for no page breaks.
    bool byIndex = false; ///< Label a row by its own line of the materials table, not by its short name.
};

/// By material: all, straight, light bent and heavy bent, in pieces or in linear feet.
std::string writeTotalsByCategory(const BarlistTotals& totals, const TotalsReportLayout& layout, bool linearFeet,
                                  Units units, const Shop& shop);

/// The bars that are exactly of a stock length. The maps go by material and need no entry for the grand total.
struct StockLengthTotals {
    struct Column {
        std::string caption;
        std::map<int, TotalsCell> byMaterial; ///< Pieces and weight.
    };

    std::vector<Column> columns;
    std::map<int, double> lineCounts; ///< Of all the material's lines.
};

/// As writeTotalsByCategory(), with a group of columns for each stock length.
std::string writeSelectedReleasesTotals(const BarlistTotals& totals, const StockLengthTotals& stock,
                                        const TotalsReportLayout& layout, bool withLineCounts, Units units,
                                        const Shop& shop);

/// A table for each structure and sub-structure of an estimate, then the grand totals.
std::string writeEstimateGroupTotals(std::span<const BarlineRecord> lines, Units units, const Shop& shop,
                                     TotalsOptions options = {});

/// The totals chart of a bar list, or the group tables of an estimate.
std::string writeReleaseTotals(std::span<const BarlineRecord> lines, bool linearFeet, Units units, const Shop& shop,
                               const Disk& disk);

enum class ProductionSelection { All, Shipped, Unshipped };

/// With `sacCodes`, the tables' materials are the positions (from 1) of those bid-item codes.
std::string writeProductionVsEstimate(const BarlistTotals& estimate, const BarlistTotals& production,
                                      ProductionSelection selection, const TotalsReportLayout& layout,
                                      const std::vector<std::string>* sacCodes, Units units, const Shop& shop);

} // namespace torvik
