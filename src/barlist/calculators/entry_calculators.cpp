/*
 * Turns what is typed or set in two calculators into a count of items over an area and into a net
 * length. The count multiplies the items along one direction by those along the other. The length
 * starts from two elevations or a typed length, loses its clearances and is then multiplied.
 * Nothing is kept between calls.
 */
#include "barlist/calculators/entry_calculators.h"

#include "core/lengths/bar_count.h"
#include "core/lengths/length_entry.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

// Clearance and first item come off at both ends: a span of 100 with 2 and 5 leaves 86. At least
// one item counts, even where nothing of the span is left.
std::int64_t itemsAlong(const ItemRow& row) {
    const std::int64_t span = row.span - 2 * (std::int64_t{row.clearance} + row.firstItem);
    return std::max(barCountForSpan(narrowToInt32(span), row.spacing), 1);
}

/// On imperial plans an elevation with a point is decimal feet; any other is a length.
double elevation(std::string_view text, Units units, const Shop& shop) {
    if (units.imperial() && contains(text, '.')) return leadingNumber(text) * quartersPerFoot;
    return lengthOfText(trimmedView(text), units, shop);
}

// A bracketed text comes back negative, so the caller's subtraction adds it.
double clearance(std::string_view text, Units units, const Shop& shop) {
    const auto projection = projectionText(text);
    const double length = lengthOfText(projection.value_or(std::string(text)), units, shop);
    return projection ? -length : length;
}

} // namespace

std::optional<std::int64_t> totalQtyRecompute(const ItemRow& lengthwise, const ItemRow& widthwise) {
    if (std::min({lengthwise.span, lengthwise.spacing, widthwise.span, widthwise.spacing}) <= 0) return std::nullopt;
    return itemsAlong(lengthwise) * itemsAlong(widthwise);
}

Length qtyCalcFractionOfSpacing(Length spacing, const Shop& shop) {
    // A spacing of 50 at a quarter gives 12.5, which rounds to the even 12.
    return roundHalfEven(spacing * (shop.variants.customerStyleSpacingQuarter ? 0.25 : shop.settings.qtyCalcFraction));
}

std::optional<Length> elevationDifference(const LengthSum& sum, Units units, const Shop& shop) {
    // One elevation alone counts as none. With both, their order does not matter.
    if (isBlank(sum.elevation1) || isBlank(sum.elevation2)) return std::nullopt;
    return roundHalfEven(std::abs(elevation(sum.elevation1, units, shop) - elevation(sum.elevation2, units, shop)));
}

Length totalLenRecompute(const LengthSum& sum, Units units, const Shop& shop) {
    // Two elevations win over a typed length.
    const Length length = elevationDifference(sum, units, shop).value_or(lengthOfText(sum.length, units, shop));
    const double net = length - clearance(sum.clearance1, units, shop) - clearance(sum.clearance2, units, shop);
    const double factor = leadingNumber(sum.factor);
    // A length of 100, a clearance of 10, a projection of 5 and a factor of 2 give 190. A factor
    // that is not above zero is left out.
    return roundHalfEven(factor > 0 ? net * factor : net);
}

std::optional<std::string> projectionText(std::string_view clearance) {
    const std::string_view text = trimmedView(clearance);
    // The shortest text that passes is "[]", which gives an empty string and not nothing.
    if (text.size() < 2 || !text.starts_with('[') || !text.ends_with(']')) return std::nullopt;
    return std::string(text.substr(1, text.size() - 2));
}

} // namespace torvik
