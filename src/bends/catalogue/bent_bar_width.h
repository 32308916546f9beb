#pragma once

#include "core/lengths/units.h"

namespace torvik {

struct BarlineRecord;
struct Shop;

/// The width that a bent bar takes on a truck, in quarter-inches whatever the job's unit.
/// 0 for a straight bar and for a type without a rule.
Length bentBarWidth(const BarlineRecord& line, Units units, const Shop& shop);

} // namespace torvik
