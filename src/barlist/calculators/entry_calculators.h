#pragma once

#include "core/lengths/units.h"

#include <optional>
#include <string>
#include <string_view>

// The arithmetic of the two calculators that an entry can call up.
namespace torvik {

struct Shop;

/// One direction of a rectangular area with chairs, supports or standees set out on it.
struct ItemRow {
    Length span = 0;
    Length spacing = 0;
    Length clearance = 0;
    Length firstItem = 0; ///< How far inside the clearance the first item stands, at either end.
};

/// Nothing until both directions have a span and a spacing.
std::optional<std::int64_t> totalQtyRecompute(const ItemRow& lengthwise, const ItemRow& widthwise);

/// Where the shop puts the first item, as a part of the spacing.
Length qtyCalcFractionOfSpacing(Length spacing, const Shop& shop);

/// The boxes of the length calculator, as they are typed.
struct LengthSum {
    std::string length;
    std::string elevation1;
    std::string elevation2;
    std::string clearance1;
    std::string clearance2;
    std::string factor;
};

/// The height between the two elevations, when both are given.
std::optional<Length> elevationDifference(const LengthSum& sum, Units units, const Shop& shop);

/// The length, or the height between the elevations, less the clearances and times the factor.
Length totalLenRecompute(const LengthSum& sum, Units units, const Shop& shop);

/// What stands between the square brackets of a projection, which is a clearance that adds.
std::optional<std::string> projectionText(std::string_view clearance);

} // namespace torvik
