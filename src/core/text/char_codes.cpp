/*
 * Turns short texts into numbers and back. numberFromChars() and textHashCode() share
 * weightedCodeSum() and differ in direction, first weight and base.
 */
#include "core/text/char_codes.h"

#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"

#include <algorithm>
#include <limits>

namespace torvik {
namespace {

// The offset is 54, so index 11 gives 65, which is "A".
constexpr int letterCodeOffset = 'A' - 11;

/// Adds up the character codes, each weighing `base` times the one before it.
/// A character that would carry the sum beyond 32 bits adds nothing.
std::int32_t weightedCodeSum(std::string_view text, std::int64_t weight, int base) {
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    std::int64_t sum = 0;
    for (const char c : text) {
        // Beyond this weight no character but a NUL could fit, and stopping keeps the weight
        // itself from overflowing.
        if (weight > most) break;
        const std::int64_t candidate = sum + static_cast<unsigned char>(c) * weight;
        if (candidate <= most) sum = candidate;
        weight *= base;
    }
    return static_cast<std::int32_t>(sum);
}

} // namespace

std::int32_t numberFromChars(std::string_view text) {
    std::string code = trimUpper(text);
    // Reversed, the last character weighs 1 and the one before it 100: "AB" is 66 + 65 * 100.
    std::ranges::reverse(code);
    return weightedCodeSum(code, 1, 100);
}

std::string charsFromNumber(std::int32_t number) {
    std::string code;
    // Takes two digits at a time from the right: 6566 gives "B", then "A" before it. A pair of
    // zeros or a negative number ends the code.
    for (; code.size() < 4 && number % 100 > 0; number /= 100) {
        code.insert(code.begin(), static_cast<char>(number % 100));
    }
    return code;
}

std::int32_t textHashCode(std::string_view text) {
    return weightedCodeSum(trimNulls(text), 10, 10);
}

std::string codeCharOfIndex(int index) {
    if (index < 1) return {};
    return std::string(1, static_cast<char>(index <= 10 ? '0' + index - 1 : index + letterCodeOffset));
}

int indexOfCodeChar(std::string_view code) {
    if (isBlank(code)) return 0;
    const int first = static_cast<unsigned char>(code.front());
    return first >= 'A' ? first - letterCodeOffset : integerFromText(code) + 1;
}

} // namespace torvik
