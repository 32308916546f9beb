/*
 * Takes marks apart at their letters, digits and first dash, and builds the key that sorts them.
 * markDigitRun() cuts where markNumberStart() says, which ignores a coating letter and what
 * follows it.
 */
#include "core/text/mark_text.h"

#include "core/text/digits.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {

std::string markDropCoatingLetter(std::string_view mark) {
    const std::size_t dash = mark.find('-');
    // At least one character must stand before the letter, so "E-3" keeps its "E".
    const bool coated = dash != std::string_view::npos && dash >= 2 && contains("EGSWF", upperCase(mark[dash - 1]));
    return std::string(coated ? mark.substr(0, dash - 1) : mark);
}

std::size_t markNumberStart(std::string_view mark) {
    const std::string uncoated = markDropCoatingLetter(mark);
    // The last character itself is not tested, so "A12B" gives 1 and its number is "12B".
    std::size_t start = uncoated.empty() ? 0 : uncoated.size() - 1;
    while (start > 0 && !isLetter(uncoated[start - 1])) --start;
    return start;
}

std::size_t markDashPrefixLen(std::string_view mark) {
    return std::min(mark.find('-'), mark.size());
}

MarkPieces markDigitRun(std::string_view mark) {
    const std::string text = trimNulls(mark);
    // A start of 0 leads on to the first run of digits: "12-3" is cut into "", "12" and "-3".
    if (const std::size_t start = markNumberStart(text)) return {text.substr(0, start), text.substr(start), ""};

    const auto first = std::ranges::find_if(text, isDigit);
    if (first == text.end()) return {"", "", text};
    const auto last = std::find_if_not(first, text.end(), isDigit);
    return {{text.begin(), first}, {first, last}, {last, text.end()}};
}

std::string markZeroPad(std::string_view mark) {
    constexpr std::size_t width = 8;
    std::string text = trimNulls(mark);
    const std::size_t dash = markDashPrefixLen(text);
    if (dash > 0 && dash + 1 < text.size() && text.size() < width) text.insert(dash + 1, width - text.size(), '0');
    return fitWidth(text, width);
}

} // namespace torvik
