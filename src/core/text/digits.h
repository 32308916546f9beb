#pragma once

#include <string>
#include <string_view>

namespace torvik {

/// A to Z in either case.
constexpr bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// Not empty, and nothing but digits. The text is not trimmed.
bool isAllDigits(std::string_view text);

/// Not blank, and the trimmed text begins with something other than a digit.
bool startsWithNonDigit(std::string_view text);

/// The digits of the text, in order: "#5-60" gives "560".
std::string stripNonDigits(std::string_view text);

/// The trimmed text from its first digit on; all of it when it holds none.
std::string fromFirstDigit(std::string_view text);

/// The right-trimmed text cut after its last digit. A digit in first place does not count.
std::string trimToDigitEnd(std::string_view text);

} // namespace torvik
