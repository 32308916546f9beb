#pragma once

#include "barlist/edit/edit_context.h"

namespace torvik {

/// Warns of a straight bar that is longer than the shop can ship, and offers to make each run of stock bars and a
/// short one, lapped. Returns the lines to put in its place; none when it stays.
std::vector<BarlineRecord> longStraightBarMaybeSplit(LineNo number, EditContext& context);

/// Lines `first` to `last` have taken the place of a split line, with its mark: gives them marks that each name one
/// bar. The first keeps the mark where the other lines of the mark are its bar, and is otherwise renamed as a line
/// that a grid edit took from its mark; each of the others, a bar that the first is not, takes the next free mark,
/// unless the first gave the mark up and the other lines of the mark are its bar. True when a mark changed.
bool markSplitPieces(LineNo first, LineNo last, EditContext& context);

} // namespace torvik
