#pragma once

#include "barlist/sort/sort.h"

#include <vector>

namespace torvik {

/// What the steps of one sort go by.
struct SortRun {
    SortOptions options; ///< As the mode has adjusted them.
    SortMode mode;
    MultipliersApart apart;
    Units units;
    const Shop& shop;

    /// The length by which a line is ordered and compared.
    Length lengthSortKey(const BarlineRecord& line) const {
        return options.sortByCutLength && line.cutLen > 0 ? line.cutLen : line.tagLen;
    }
};

/// Lines are large, so the steps pass their addresses and only the result is moved.
using LineOrder = std::vector<BarlineRecord*>;

} // namespace torvik
