#pragma once

#include "bends/legs/leg.h"

#include <optional>
#include <string_view>

namespace torvik {

/// The bar as it leaves the shop: each end leg that is bent on site is straightened into its neighbour and left with
/// no length. Nothing when such a leg is in the middle of the bar, or no other leg is left.
std::optional<LegSequence> withFieldBendsStraightened(LegSequence legs, std::string_view fieldBentLetters);

} // namespace torvik
