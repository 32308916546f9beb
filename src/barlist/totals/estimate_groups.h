#pragma once

#include "barlist/totals/totals.h"
#include "core/lines/line_lists.h"

#include <span>
#include <vector>

namespace torvik {

/// Brings the lines of each structure and add/deduct code together, and returns the groups; none when the lines
/// name no structure. A run that is moved loses the structure and code of its first line.
std::vector<LineGroup> estimateGroupRanges(std::span<BarlineRecord> lines);

/// The same by the F column, in which a blank becomes "ZZ".
std::vector<LineGroup> estimateLineGroups(std::span<BarlineRecord> lines);

struct EstimateTotals {
    BarlistTotals base; ///< The plain groups and the deduct groups.
    BarlistTotals adds;
    BarlistTotals deducts;
    int plainGroups = 0;
    int addGroups = 0;
    int deductGroups = 0;
};

/// Labour pieces are always counted.
EstimateTotals totalsByGroup(std::span<const BarlineRecord> lines, Units units, const Shop& shop,
                             TotalsOptions options = {});

} // namespace torvik
