#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torvik {

/// The value in a picture such as "##,###,##0", "###.00" or "\-00": `0` always shows a digit, `#` only a
/// significant one, a comma groups thousands, a backslash makes the next character literal. Halves round away
/// from zero, and whole digits are never cut. An empty picture gives the number's general form.
std::string formatNumberText(double value, std::string_view picture);

/// As formatNumberText(), right-aligned in the picture's width. A longer text loses its first characters.
std::string formatNumberRight(double value, std::string_view picture);

/// The last `width` characters of the text, with blanks in front when it is shorter.
std::string rightField(std::string_view text, int width);

/// The whole part of the value in exactly `width` characters; in millions ("1.235M") when it does not fit.
std::string numberField(double value, int width);

/// Pounds as whole tons, or as tenths of a ton in an estimate. A minus trails; 0 is empty.
std::string weightTonsText(std::int64_t pounds, bool estimating);

} // namespace torvik
