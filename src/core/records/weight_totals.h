#pragma once

#include <array>
#include <cstdint>

namespace torvik {

enum class WeightColumn : std::uint8_t { ShippedStraight, ShippedBent, UnshippedStraight, UnshippedBent };

/// The stored weights of a job or release. Rows, from 1: #2 to #11, #14, #18, other sizes (13), mesh (16),
/// accessories (17) and the total (20).
struct WeightTotals {
    static constexpr int rowCount = 20;
    static constexpr int totalRow = 20;

    std::array<std::int32_t, 80> cells{}; ///< Column after column, as in the files.

    std::int32_t& at(int row, WeightColumn column) { return cells.at(indexOf(row, column)); }
    std::int32_t at(int row, WeightColumn column) const { return cells.at(indexOf(row, column)); }

    std::int64_t total() const {
        std::int64_t sum = 0;
        for (std::size_t i = totalRow - 1; i < cells.size(); i += rowCount) sum += cells[i];
        return sum;
    }

    bool operator==(const WeightTotals&) const = default;

private:
    static int indexOf(int row, WeightColumn column) { return static_cast<int>(column) * rowCount + row - 1; }
};

} // namespace torvik
