#pragma once

#include "barlist/edit/edit_context.h"

namespace torvik {

/// Where a dimension is typed. In the grid an angle gives both offsets of a slope, and an arc goes to its own letter;
/// the pop-up changes nothing but the dimension in hand.
enum class DimensionPlace : std::uint8_t { Grid, Popup };

enum class DimensionResult : std::uint8_t {
    Unchanged,
    Changed,
    Refused, ///< The error has sounded, and the line is as it was.
};

/// Takes a length, a hook, lap or number of diameters, "P" for a pick, "-" for the standard value, "=" for 45 degrees
/// or an angle such as "30<". A closing H or K holds the dimension. The line's lengths are left alone.
DimensionResult applyDimensionEntry(BarlineRecord& line, Dim dim, std::string_view typed, DimensionPlace place,
                                    EditContext& context);

/// H behind a dimension has it bent in the field, and K makes it critical. A line holds two dimensions at most, both
/// in the same way; any other `letter` lets the dimension go.
void setOrClearHoldDimension(BarlineRecord& line, Dim dim, char letter);

} // namespace torvik
