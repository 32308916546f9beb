/*
 * Prints a dimension that holds a count as a number with its unit word, and passes the caller's
 * text through for a true length.
 */
#include "bends/letters/count_text.h"

#include "core/lengths/length_text.h"
#include "core/lines/dimension_rules.h"
#include "core/text/text.h"

namespace torvik {

std::string shapeDimText(std::string_view text, const Dimensions& dims, Dim dim, const BendCode& code, Units units,
                         const Shop& shop) {
    if (!dimIsNotLength(code.text(), dim)) return std::string(text);
    // An imperial job holds the count as feet.
    const std::string length = lenText(dims[dim], units, shop);
    // The search for the dash starts at the second character, so a leading minus is kept; without
    // a dash the whole text stays.
    return trimNulls(length.substr(0, length.find('-', 1))) + (code.is("9FX") ? " Arcs" : " trn");
}

} // namespace torvik
