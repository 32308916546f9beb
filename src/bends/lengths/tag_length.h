#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/lengths/units.h"
#include "core/records/dimensions.h"

#include <optional>
#include <string_view>

namespace torvik {

struct Shop;

/// The length of bar that the tag shows, rounded as the job asks; `sizeText` is the line's size and grade.
/// 0 when the dimensions do not make the shape; nothing when they are too large to add up.
std::optional<Length> tagLength(const BendCode& code, const Dimensions& dims, std::string_view sizeText, Units units,
                                const Shop& shop);

/// The same before it is rounded to whole inches; `diameter` is the bar's, in the job's unit.
std::optional<Length> tagFormula(const BendCode& code, const Dimensions& dims, double diameter, Units units,
                                 const Shop& shop);

} // namespace torvik
