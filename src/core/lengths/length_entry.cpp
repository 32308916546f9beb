/*
 * Turns a typed length into quarter-inches or millimetres. parseLen() strips an SQ, hands the rest
 * to plainLength() and takes the root of what comes back. plainLength() first refuses or rewrites
 * the text and then reads it with quartersOf() or millimetresOf(), so the text it returns is the
 * one that the value was read from.
 */
#include "core/lengths/length_entry.h"

#include "core/lengths/length_text.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

bool isDecimalNumber(std::string_view text) {
    return isNumericText(text) && contains(text, '.') && !trimmedView(text).ends_with('.');
}

/// Feet, then after a point or a dash two digits of inches and one of quarters.
Length quartersOf(std::string_view text) {
    const std::size_t separator = text.find(contains(text, '.') ? '.' : '-');
    const std::string_view rest = separator == std::string_view::npos ? "" : text.substr(separator + 1);
    // "25-022" gives 25 * 12 + 2 = 302 inches, and its third digit makes that 1210 quarters. With
    // a shorter rest, as in "25-2", the quarters stay 0.
    const int inches = nearestOrZero(leadingNumber(text.substr(0, separator)) * 12 + leadingNumber(rest.substr(0, 2)));
    const double quarters = rest.size() == 3 ? leadingNumber(rest.substr(2)) : 0;
    return nearestOrZero(4.0 * inches + quarters);
}

Length millimetresOf(std::string_view text, Units units, const Shop& shop) {
    if (contains(text, '.')) return nearestOrZero(leadingNumber(text) * 1000);
    const Length number = leadingWholeNumber(text);
    // Under this setting an estimate takes 1 to 99 as metres: 12 becomes 12000, while 100 stays
    // 100 mm.
    const bool wholeMetres = shop.settings.customerStyle101 && units.estimating() && number >= 1 && number <= 99;
    return wholeMetres ? number * 1000 : number;
}

ParsedLength plainLength(std::string text, Units units, const Shop& shop) {
    if (text.find_first_of("EeDd") != std::string::npos) return {0, "0", true};
    if (shop.settings.plusAsDecimalPoint) std::ranges::replace(text, '+', '.');
    if (units.metric()) return {millimetresOf(text, units, shop), text};
    // Decimal feet must be rewritten before quartersOf() sees them, because it takes the digits
    // after a point for inches: "25.5" becomes "25-06 " and 1224 quarters, where the bare text
    // would give 25 ft 5 in.
    if (shop.settings.decimalFeet && isDecimalNumber(text)) text = decimalFeetText(text, units, shop);
    return {quartersOf(text), text};
}

/// The root of so many feet, or of so many millimetres.
Length squareRoot(Length length, Units units) {
    // A negative length has no real root and comes back as it is.
    if (length < 0) return length;
    if (units.metric()) return roundHalfEven(std::sqrt(length));
    // 16 feet are 768 quarters; 768 / 48 = 16, whose root 4 makes 192 quarters, or 4 feet.
    return roundHalfUp(std::sqrt(static_cast<double>(length) / quartersPerFoot) * quartersPerFoot);
}

} // namespace

ParsedLength parseLen(std::string_view text, Units units, const Shop& shop) {
    const std::string capitals = upperCase(text);
    if (!contains(capitals, "SQ")) return plainLength(std::string(text), units, shop);
    ParsedLength parsed = plainLength(replaceAll(capitals, "SQ", ""), units, shop);
    // Only the value becomes the root: the text keeps the number under it, and a refusal stays
    // set.
    parsed.value = squareRoot(parsed.value, units);
    return parsed;
}

Length lengthOfText(std::string_view text, Units units, const Shop& shop) {
    return parseLen(text, units, shop).value;
}

std::string lengthForms(Units units, bool inchMark) {
    if (units.metric()) return "millimetres, or metres with a point, as 3200 or 3.2, and holds no E or D";
    return std::string("feet, or feet, a dash and inches, as 10-06") +
           (inchMark ? ", or inches with an inch mark, as 8\"" : "") + ", and holds no E or D";
}

} // namespace torvik
