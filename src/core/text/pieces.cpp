/*
 * Helpers for lists, comma-separated fields, quotes and typed answers. The two list splitters
 * share listParts(), which ends at an empty field, whereas nthCommaField() counts empty fields and
 * goes on past them.
 */
#include "core/text/pieces.h"

#include "core/text/text.h"

namespace torvik {
namespace {

constexpr std::size_t mostListParts = 20;

std::vector<std::string> listParts(char separator, std::string_view rest, bool keepBlankParts) {
    std::vector<std::string> parts;
    // Only the parts kept count towards the limit. In "a, ,b" the middle part is a blank and not
    // empty, so the list goes on: splitList() keeps all three parts, splitCommaList() two.
    while (parts.size() < mostListParts && !isBlank(rest) && rest.front() != separator) {
        const std::size_t end = rest.find(separator);
        const std::string_view part = rest.substr(0, end);
        if (keepBlankParts || !isBlank(part)) parts.emplace_back(part);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return parts;
}

} // namespace

int countOccurrences(std::string_view text, std::string_view find) {
    int count = 0;
    // Moving on by one character finds overlapping matches: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(find); at < text.size(); at = text.find(find, at + 1)) ++count;
    return count;
}

std::string stripQuotes(std::string_view text) {
    const bool quoted = text.size() > 2 && text.front() == '"' && text.back() == '"';
    return std::string(quoted ? text.substr(1, text.size() - 2) : text);
}

std::size_t innerComma(std::string_view text) {
    const std::size_t comma = text.find(',');
    // A comma in first place needs no test of its own, since its position is already 0.
    return comma != std::string_view::npos && comma + 1 < text.size() ? comma : 0;
}

std::string spacingNote(std::string_view entry) {
    constexpr std::size_t longestPrefixed = 18;
    std::string text(trimNulls(entry));
    const std::size_t comma = text.find(',');
    // Without a comma, or with nothing after the first one, the trimmed entry is returned as it
    // is.
    if (comma == std::string::npos || comma + 1 == text.size()) return text;
    const std::string spacing = text.substr(comma + 1);
    // A spacing of more than 18 characters goes without the "spac " in front.
    return spacing.size() <= longestPrefixed ? "spac " + spacing : spacing;
}

std::string yesNoText(std::string_view answer) {
    if (sameText(answer, "Y") || sameText(answer, "YES")) return "Y";
    if (sameText(answer, "N") || sameText(answer, "NO")) return "N";
    return std::string(answer);
}

std::string pluralSuffix(long long count) {
    return count == 1 ? "" : "s";
}

std::vector<std::string> splitList(char separator, std::string_view text) {
    return listParts(separator, text, true);
}

std::vector<std::string> splitCommaList(std::string_view text) {
    return listParts(',', text, false);
}

std::string nthCommaField(std::string_view text, int n) {
    if (n < 1 || isBlank(text)) return {};
    for (; n > 1; --n) {
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) return {};
        // Each pass drops one field and its comma: for field 3 of "RED,255,0,35" the text shrinks
        // to "0,35", whose first field is the answer.
        text.remove_prefix(comma + 1);
    }
    return replaceAll(text.substr(0, text.find(',')), "'", "");
}

bool isSpecialChar(int code) {
    for (const char special : std::string_view("(\r&-.!\"#$")) {
        if (code == special) return true;
    }
    return false;
}

} // namespace torvik
