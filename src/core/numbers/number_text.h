#pragma once

#include <string>
#include <string_view>

namespace torvik {

/// The number that a text begins with, 0 when there is none. Blanks are skipped, also between digits; E and D start
/// an exponent; the decimal mark is always a point. A number too large for a double reads as 0.
double leadingNumber(std::string_view text);

/// A number in at most 15 significant digits, without trailing zeros: "12", "0.5", "-3.25", "1E+20".
std::string numberText(double value);

/// The form that messages and text files use: a blank where there is no minus sign, and no zero before the point
/// (" 12", " .5", "-3").
std::string signedNumberText(double value);

} // namespace torvik
