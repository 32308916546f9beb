#pragma once

#include <cstdint>
#include <string_view>

namespace torvik {

/// Whether the whole text spells a number: a sign, digits with thousands separators, a point, an exponent.
bool isNumericText(std::string_view text);

/// The value rounded half to even; 0 when it does not fit a 16-bit field (above 32000, below -32768).
int integerFromValue(double value);

/// The number that the whole text spells, rounded half to even; 0 for any other text or beyond ±32000.
int integerFromText(std::string_view text);

/// As integerFromText(), up to ±2,000,000,000.
std::int32_t longFromText(std::string_view text);

/// The number at the start of the text, rounded half to even; 0 when it does not fit 32 bits.
std::int32_t leadingWholeNumber(std::string_view text);

/// The value rounded half to even; 0 when it does not fit 32 bits. For figures made from typed text.
std::int32_t nearestOrZero(double value);

/// The value rounded up, forgiving an excess of less than a ten-millionth.
double ceilingValue(double value);

/// The value rounded up to a multiple of the step; unchanged unless both are positive.
std::int32_t roundUpMultiple(std::int32_t value, std::int32_t step);

/// The largest multiple of 5 that is not above the value.
std::int32_t roundDownToFive(std::int32_t value);

constexpr bool isEvenlyDivisible(std::int64_t value, std::int64_t divisor) {
    return divisor != 0 && value % divisor == 0;
}

} // namespace torvik
