#pragma once

#include <string>
#include <string_view>

#include "core/lengths/units.h"

namespace torvik {

struct Shop;

/// The prompt of the "Span/Spacing Function" box.
std::string spanSpacingHelpText();

/// The ties that an entry such as 25-2,2@6",12@12",R@24" places along `span`: one at the start, then group by group,
/// the R group filling the rest. The entry's own span is not read. 0 for an entry of another form.
int tieCountFromSpacings(std::string_view entry, Length span, Units units, const Shop& shop);

} // namespace torvik
