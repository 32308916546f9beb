#pragma once

#include <string_view>
#include <vector>

#include "core/records/barline_record.h"

namespace torvik {

class Prompter;
struct ReleaseRecord;
struct Shop;

/// Offers to split an arc or hoop that is too high to ship, with `prefix` before the question, and rewrites the line
/// as equal lapped pieces. With `ringAllowed`, a hoop longer than a stock bar is instead made of stock-length arcs:
/// those lines are returned, for the caller to put in the hoop's place.
std::vector<BarlineRecord> arcBarSplit(BarlineRecord& line, std::string_view prefix, bool ringAllowed,
                                       const ReleaseRecord& release, Units units, const Shop& shop, Prompter& prompter);

} // namespace torvik
