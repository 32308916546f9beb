#pragma once

#include "core/lengths/units.h"
#include "core/records/barline_record.h"

#include <span>
#include <string>
#include <string_view>

namespace torvik {

struct Shop;

// The statistics under the totals of a printout. Each is empty when no line qualifies; of equals the first is named.

/// The highest arc and the widest bent bar. With `imperialSizes`, a soft-metric size is shown as its bar number.
std::string widestBentBarText(std::span<const BarlineRecord> lines, bool imperialSizes, Units units, const Shop& shop);

/// The longest bar in the job's own units, followed by `stockTotals`, the list's stockRebarTotalsText().
std::string longestBarText(std::span<const BarlineRecord> lines, std::string_view stockTotals, Units units,
                           const Shop& shop);

/// The same with length and size in the units that a printout asks for.
std::string longBarsText(std::span<const BarlineRecord> lines, LengthUnit shownLengths, bool imperialSizes,
                         std::string_view stockTotals, Units units, const Shop& shop);

} // namespace torvik
