/*
 * Sorts texts in place by Shell sort while recording where each came from. outOfOrder() applies
 * the chosen order to a pair and leaves the comparison to comesAfter(). sortNumbersAsText() runs
 * the same sort over padded texts of its numbers.
 */
#include "core/text/shell_sort.h"

#include "core/numbers/number_text.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"

#include <numeric>
#include <utility>

namespace torvik {
namespace {

bool comesAfter(const std::string& a, const std::string& b) {
    const bool hasPoint = a.find('.') != std::string::npos || b.find('.') != std::string::npos;
    // "9" comes after "10" as text, but "10.5" comes after "9" because the point makes them
    // compare as numbers.
    if (hasPoint && isNumericText(a) && isNumericText(b)) return leadingNumber(a) > leadingNumber(b);
    return a > b;
}

bool outOfOrder(const std::string& first, const std::string& second, TextOrder order) {
    if (order == TextOrder::Descending) return comesAfter(second, first);
    if (order == TextOrder::AscendingBlanksLast) {
        // The second text is tested first, so that two blank ones count as in order and are not
        // swapped.
        if (isBlank(second)) return false;
        if (isBlank(first)) return true;
    }
    return comesAfter(first, second);
}

} // namespace

// Mixing numeric and text comparison is no strict weak order, so std::sort must not be given it.
std::vector<std::size_t> shellSortStrings(std::vector<std::string>& texts, TextOrder order) {
    std::vector<std::size_t> origins(texts.size());
    std::iota(origins.begin(), origins.end(), std::size_t{0});
    for (std::size_t gap = texts.size() / 2; gap > 0; gap /= 2) {
        for (std::size_t next = gap; next < texts.size(); ++next) {
            for (std::size_t k = next; k >= gap && outOfOrder(texts[k - gap], texts[k], order); k -= gap) {
                std::swap(texts[k - gap], texts[k]);
                // Every swap is repeated here, or the origins would no longer match their texts.
                std::swap(origins[k - gap], origins[k]);
            }
        }
    }
    return origins;
}

void sortNumbersAsText(std::vector<double>& values, TextOrder order) {
    constexpr int keyWidth = 20;
    std::vector<std::string> keys;
    keys.reserve(values.size());
    // Equal width lines the digits up, and a blank sorts before any digit, so 9 comes before 10.
    for (const double value : values) keys.push_back(padLeft(numberText(value), keyWidth));
    shellSortStrings(keys, order);
    for (std::size_t i = 0; i < keys.size(); ++i) values[i] = leadingNumber(keys[i]);
}

} // namespace torvik
