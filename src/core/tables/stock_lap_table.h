#pragma once

#include "core/lengths/units.h"

#include <array>

namespace torvik {

struct StockLap {
    Length stock = 0;
    Length lap = 0;

    bool operator==(const StockLap&) const = default;
};

/// The stock length and the lap of each bar size. Rows 1 to 13 are #2 to #12, #14 and #18 in quarter-inches; rows 14
/// to 21 are metric 10 to 55 in millimetres, whatever the job's units.
struct StockLapTable {
    static constexpr int rowCount = 21;
    static constexpr int firstMetricRow = 14;

    std::array<StockLap, rowCount> rows{};

    /// Rows count from 1, as sizeTableIndex() gives them.
    StockLap& row(int number) { return rows.at(number - 1); }
    const StockLap& row(int number) const { return rows.at(number - 1); }
    static constexpr LengthUnit unitOfRow(int number) {
        return number < firstMetricRow ? LengthUnit::Imperial : LengthUnit::Metric;
    }

    bool operator==(const StockLapTable&) const = default;
};

/// The three tables of which the user activates one.
using StockLapSets = std::array<StockLapTable, 3>;

} // namespace torvik
