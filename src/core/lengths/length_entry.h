#pragma once

#include "core/lengths/units.h"

#include <string>
#include <string_view>

namespace torvik {

struct Shop;

struct ParsedLength {
    Length value = 0;
    std::string text;     ///< what was typed, as the reading rewrote it
    bool refused = false; ///< the caller sounds the error
};

/// Reads a typed length. In an imperial job "25" is 25 feet, "25-2" and "25.02" are 25 ft 2 in, "25-022" adds two
/// quarters and "-6" is 6 inches. In a metric job a number with a point is metres. "16SQ" is a square root.
/// A text that holds an E or a D is refused, so that it never reads as an exponent.
ParsedLength parseLen(std::string_view text, Units units, const Shop& shop);

/// What parseLen() reads, in words, for a length it refused: "feet, or feet, a dash and inches, as 10-06, and holds no
/// E or D". `inchMark` adds inches with an inch mark, for a box that reads them before parseLen().
std::string lengthForms(Units units, bool inchMark);

/// The value that parseLen() reads, for texts that nobody has just typed.
Length lengthOfText(std::string_view text, Units units, const Shop& shop);

} // namespace torvik
