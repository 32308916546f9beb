#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/records/dimensions.h"

#include <string>
#include <string_view>

namespace torvik {

struct Shop;

/// What to print for a dimension: `text` as the caller made it, unless the dimension holds a count.
/// The turns of a spiral print as "5 trn" and the arcs of 9FX as "3 Arcs".
std::string shapeDimText(std::string_view text, const Dimensions& dims, Dim dim, const BendCode& code, Units units,
                         const Shop& shop);

} // namespace torvik
