/*
 * Makes whole numbers from text and computed values, with 0 for what is refused. Where the whole
 * text must be a number, isNumericText() decides before leadingNumber() reads it. The range is
 * then checked and the value rounded half to even. The remaining functions round up or down to
 * steps.
 */
#include "core/numbers/whole_numbers.h"

#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/text/digits.h"
#include "core/text/text.h"

#include <cmath>

namespace torvik {
namespace {

// The range is tested before rounding: with a limit of 32000, 32000.4 gives 0, not 32000. NaN
// fails the comparisons and gives 0 too.
std::int32_t nearestWithin(double value, double lowest, double highest) {
    return value >= lowest && value <= highest ? roundHalfEven(value) : 0;
}

std::string_view withoutSign(std::string_view text) {
    return text.starts_with('+') || text.starts_with('-') ? text.substr(1) : text;
}

std::int32_t wholeTextWithin(std::string_view text, double limit) {
    return isNumericText(text) ? nearestWithin(leadingNumber(text), -limit, limit) : 0;
}

} // namespace

bool isNumericText(std::string_view text) {
    const std::string_view number = withoutSign(trimmedView(text));
    const std::size_t exponent = number.find_first_of("EeDd");
    if (exponent != std::string_view::npos && !isAllDigits(withoutSign(number.substr(exponent + 1)))) return false;

    std::string digits(number.substr(0, exponent));
    if (digits.starts_with(',')) return false;
    std::erase(digits, ',');
    // Only one point is taken out, so "1.2.3" keeps its second and fails the digit test.
    if (const std::size_t point = digits.find('.'); point != std::string::npos) digits.erase(point, 1);
    return isAllDigits(digits);
}

int integerFromValue(double value) {
    return nearestWithin(value, -32768, 32000);
}

int integerFromText(std::string_view text) {
    return wholeTextWithin(text, 32000);
}

std::int32_t longFromText(std::string_view text) {
    return wholeTextWithin(text, 2e9);
}

std::int32_t leadingWholeNumber(std::string_view text) {
    return nearestOrZero(leadingNumber(text));
}

std::int32_t nearestOrZero(double value) {
    return fitsInt32(value) ? roundHalfEven(value) : 0;
}

double ceilingValue(double value) {
    // 2.00000005 becomes 2.99999995 and gives 2; 2.001 becomes 3.0009999 and gives 3.
    return std::floor(value + 0.9999999);
}

std::int32_t roundUpMultiple(std::int32_t value, std::int32_t step) {
    if (step <= 0 || value <= 0) return value;
    // 13 in steps of 5: 2.6 goes up to 3, which gives 15. Integer division would lose the .6
    // before ceil() saw it.
    return floorToInt(std::ceil(static_cast<double>(value) / step) * step);
}

std::int32_t roundDownToFive(std::int32_t value) {
    // floor() takes negatives down as well: -3 gives -5, where integer division would give 0.
    return floorToInt(5 * std::floor(value / 5.0));
}

} // namespace torvik
