#pragma once

#include <vector>

#include "core/records/barline_record.h"

namespace torvik {

struct Shop;

struct VaryOptions {
    int count = 2;              ///< Bars in the series, the two examples included.
    Length variance = 0;        ///< Bars that differ by no more than this share a line.
    bool towardsShorter = true; ///< Such a line takes the length of its shortest bar, else of its longest.
    bool longestFirst = true;
    bool wholeInch = false;
    Length increment = 0;      ///< When given, dimensions differ from the first bar's by multiples of it.
    bool evenlySpaceH = false; ///< Of a slope's H and K, the one that steps evenly; the other keeps the leg true.
};

/// The series of bars that steps evenly from `first` to `last`, marked from the marks of those two and joined as
/// vary group `varyGroup`. Empty when the count is below 2 or more than a list holds.
std::vector<BarlineRecord> varyGroupExpand(const BarlineRecord& first, const BarlineRecord& last,
                                           const VaryOptions& options, std::int32_t varyGroup, Units units,
                                           const Shop& shop);

} // namespace torvik
