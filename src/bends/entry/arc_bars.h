#pragma once

#include <functional>
#include <string_view>

#include "core/records/barline_record.h"

namespace torvik {

class Prompter;
struct Shop;

/// Whether a type 9 bar is so flat and long that it springs to its radius on site.
bool type9CanShipStraight(const BarlineRecord& line, Units units);

/// Drops the bend; the tag length stays.
void shipStraight(BarlineRecord& line);

/// Offers to ship such a bar straight, with `prefix` before the question. True when the line was changed.
bool type9ShipStraightAsk(BarlineRecord& line, std::string_view prefix, Units units, Prompter& prompter);

/// Recomputes an arc or a T3 hoop and gives its height in quarter-inches when the shop cannot ship it; else 0.
Length excessArcHeight(BarlineRecord& line, Units units, const Shop& shop);

/// The same for a line that has just been computed, without computing it again.
Length excessHeightOfComputedArc(const BarlineRecord& line, Units units, const Shop& shop);

/// Rewrites an arc that is too high as the fewest equal type 9 pieces that lap each other and can be shipped, and
/// returns how many pieces each bar became. 0, with the line as it was, when no number of pieces will do.
/// `beforeEachPiece` is called before each length of piece is computed, for a caller that counts them.
int splitIntoArcs(BarlineRecord& line, Length lap, Units units, const Shop& shop,
                  const std::function<void()>& beforeEachPiece = {});

} // namespace torvik
