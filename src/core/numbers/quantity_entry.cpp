/*
 * Turns typed quantities into a count and its display text. Both entry points work out a number,
 * round it to a whole one and pass it to withinLimit(), which decides between a refusal, an empty
 * result and a count.
 */
#include "core/numbers/quantity_entry.h"

#include "core/numbers/formula.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"

namespace torvik {
namespace {

ParsedQuantity refusal() {
    return {0, "", true};
}

ParsedQuantity withinLimit(int count) {
    // The limit itself is already refused, while 0 and less count as no entry.
    if (count >= quantityLimit) return refusal();
    if (count <= 0) return {};
    return {count, std::to_string(count) + " "};
}

double productOrNumber(std::string_view text) {
    std::size_t times = text.find_first_of("Xx");
    if (times == std::string_view::npos) times = text.find('*');
    if (times != std::string_view::npos) {
        const std::string_view before = text.substr(0, times);
        const std::string_view after = text.substr(times + 1);
        // Text that is not a plain product falls back on its first number, so "3xA" gives 3.
        if (isNumericText(before) && isNumericText(after)) return leadingNumber(before) * leadingNumber(after);
    }
    return leadingNumber(text);
}

} // namespace

ParsedQuantity parseQuantity(std::string_view text) {
    return withinLimit(roundHalfAway(productOrNumber(text)));
}

ParsedQuantity parseQuantityShape(std::string_view text, double divisionAllowance) {
    const FormulaResult formula = workOutFormula(trimmedView(text));
    // Tested first, since a negative root counts as 0 and could otherwise pass for an empty entry.
    if (formula.negativeRoot) return refusal();
    // Junk and a division by 0 come out as 0, which the allowance must not turn into a bar.
    if (formula.failed || formula.value == 0) return {};
    // With an allowance of 1, "10/4" is 2.5 + 1, rounded up to 4, while "7" stays 7.
    return withinLimit(ceilToInt(formula.value + (contains(text, '/') ? divisionAllowance : 0)));
}

} // namespace torvik
