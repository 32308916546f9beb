/*
 * Tests texts for digits and cuts them around the digits they hold.
 */
#include "core/text/digits.h"

#include "core/text/text.h"

#include <algorithm>
#include <iterator>

namespace torvik {
namespace {

constexpr std::string_view digits = "0123456789";

} // namespace

bool isAllDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

bool startsWithNonDigit(std::string_view text) {
    // isBlank() must come first, because front() needs a text that is not empty after trimming.
    return !isBlank(text) && !isDigit(trimNulls(text).front());
}

std::string stripNonDigits(std::string_view text) {
    std::string kept;
    std::ranges::copy_if(text, std::back_inserter(kept), isDigit);
    return kept;
}

std::string fromFirstDigit(std::string_view text) {
    const std::string trimmed(trimNulls(text));
    const std::size_t first = trimmed.find_first_of(digits);
    return first == std::string::npos ? trimmed : trimmed.substr(first);
}

std::string trimToDigitEnd(std::string_view text) {
    const std::string trimmed(rTrimNulls(text));
    const std::size_t last = trimmed.find_last_of(digits);
    // "12E" gives "12", but "7E" stays whole because its only digit stands at position 0. Without
    // a digit the text also stays whole.
    return last == std::string::npos || last == 0 ? trimmed : trimmed.substr(0, last + 1);
}

} // namespace torvik
