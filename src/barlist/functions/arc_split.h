#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/records/barline_record.h"

namespace torvik {

class Prompter;
struct ReleaseRecord;
struct Shop;

/// What became of an arc or hoop that was split.
struct ArcBarSplit {
    /// Split in place: each bar of the line became this many pieces. 0 when it was not.
    int piecesOfEach = 0;
    /// A hoop made a ring of stock-length arcs: the lines of one hoop's ring, its heading among them. The line itself
    /// is left as it was, for the caller to put `ringOf` them in its place.
    std::vector<BarlineRecord> ringOfOne{};
};

/// Offers to split an arc or hoop that is too high to ship, with `prefix` before the question, and rewrites the line
/// as equal lapped pieces. With `ringAllowed`, a hoop longer than a stock bar is instead made of stock-length arcs.
ArcBarSplit arcBarSplit(BarlineRecord& line, std::string_view prefix, bool ringAllowed, const ReleaseRecord& release,
                        Units units, const Shop& shop, Prompter& prompter);

/// The lines of the ring that the bars of `hoop` make: those of one hoop's ring at as many rings as the hoop's count,
/// each inheriting from the hoop.
std::vector<BarlineRecord> ringOf(std::span<const BarlineRecord> ringOfOne, const BarlineRecord& hoop);

} // namespace torvik
