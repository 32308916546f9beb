#pragma once

#include "barlist/edit/edit_context.h"

namespace torvik {

/// Warns of a straight bar that is longer than the shop can ship, and offers to make each run of stock bars and a
/// short one, lapped. Returns the lines to put in its place; none when it stays.
std::vector<BarlineRecord> longStraightBarMaybeSplit(LineNo number, EditContext& context);

} // namespace torvik
