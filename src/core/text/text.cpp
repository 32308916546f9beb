/*
 * Trims, compares, cuts, pads and splits texts, including record fields that are filled up with
 * NULs or blanks. trimmedView() does the trimming without a copy, and the blank test and the
 * comparisons build on it. The functions that cut by a count limit it through atMost(), so a
 * negative or excessive count gives an empty or whole text and no exception. Case conversion works
 * byte by byte and covers accented letters as well as A to Z.
 */
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

// The distance is 32 for the accented letters too: \xC0 becomes \xE0.
constexpr char caseDistance = 'a' - 'A';

std::string_view withoutLeading(std::string_view text, char fill) {
    // When the text is all fill, the search gives npos, and the limit turns that into an empty
    // view.
    return text.substr(std::min(text.find_first_not_of(fill), text.size()));
}

std::string_view withoutTrailing(std::string_view text, char fill) {
    // npos + 1 wraps round to 0, so a text that is all fill becomes empty.
    return text.substr(0, text.find_last_not_of(fill) + 1);
}

std::string_view trimmedLeft(std::string_view text) {
    return withoutLeading(withoutLeading(text, '\0'), ' ');
}

std::string_view trimmedRight(std::string_view text) {
    return withoutTrailing(withoutTrailing(text, '\0'), ' ');
}

std::size_t atMost(std::int64_t count, std::string_view text) {
    return static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, std::ssize(text)));
}

std::string blanksUpTo(std::int64_t width, std::string_view text) {
    // The lower limit of 0 matters: a negative difference, cast to an unsigned size, would ask for
    // an enormous string.
    std::string blanks(static_cast<std::size_t>(std::max<std::int64_t>(width - std::ssize(text), 0)), ' ');
    return blanks;
}

char lowerCase(char c) {
    // \xD7 is the multiplication sign, which lies among the capitals but has no small form.
    const bool capital = (c >= 'A' && c <= 'Z') || (c >= '\xC0' && c <= '\xDE' && c != '\xD7');
    return capital ? static_cast<char>(c + caseDistance) : c;
}

} // namespace

// The result points into the caller's text and must not outlive it. At each end NULs go before
// blanks, so a NUL that has blanks outside it stays: "A", NUL, blank keeps the NUL.
std::string_view trimmedView(std::string_view text) {
    // Every comparison of a field comes here, so the ends are walked once each, in place.
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && *begin == '\0') ++begin;
    while (begin != end && *begin == ' ') ++begin;
    while (end != begin && end[-1] == '\0') --end;
    while (end != begin && end[-1] == ' ') --end;
    return {begin, static_cast<std::size_t>(end - begin)};
}

std::string trimNulls(std::string_view text) {
    return std::string(trimmedView(text));
}

std::string lTrimNulls(std::string_view text) {
    return std::string(trimmedLeft(text));
}

std::string rTrimNulls(std::string_view text) {
    return std::string(trimmedRight(text));
}

bool isBlank(std::string_view text) {
    // Trimming can leave NULs that stood between blanks; they count as blank too.
    return trimmedView(text).find_first_not_of('\0') == std::string_view::npos;
}

char upperCase(char c) {
    // The bounds are chars like c itself, so the ranges hold whether char is signed or not. \xF7
    // is the division sign.
    const bool small = (c >= 'a' && c <= 'z') || (c >= '\xE0' && c <= '\xFE' && c != '\xF7');
    return small ? static_cast<char>(c - caseDistance) : c;
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = upperCase(c);
    return result;
}

std::string lowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = lowerCase(c);
    return result;
}

std::string trimUpper(std::string_view text) {
    return upperCase(trimmedView(text));
}

bool sameText(std::string_view a, std::string_view b) {
    return std::ranges::equal(trimmedView(a), trimmedView(b),
                              [](char x, char y) { return upperCase(x) == upperCase(y); });
}

bool sameAsAny(std::string_view text, std::initializer_list<std::string_view> choices) {
    return std::ranges::any_of(choices, [text](std::string_view choice) { return sameText(text, choice); });
}

std::string safeLeft(std::string_view text, std::int64_t count) {
    return std::string(text.substr(0, atMost(count, text)));
}

std::string safeRight(std::string_view text, std::int64_t count) {
    return std::string(text.substr(text.size() - atMost(count, text)));
}

std::string safeMid(std::string_view text, std::int64_t column, std::int64_t count) {
    // Columns count from 1. A column below 1 starts at the first character without shortening the
    // count: column 0 and count 2 of "ABC" give "AB".
    return safeLeft(text.substr(atMost(column - 1, text)), count);
}

std::string padLeft(std::string_view text, std::int64_t width) {
    return blanksUpTo(width, text).append(text);
}

std::string padRight(std::string_view text, std::int64_t width) {
    return std::string(text) + blanksUpTo(width, text);
}

std::string fitWidth(std::string_view text, std::int64_t width) {
    return padRight(safeLeft(text, width), width);
}

std::string zeroPadded(std::string_view text, std::int64_t width) {
    // Puts `width` zeros in front and keeps the last `width` characters: at width 3, "7" gives
    // "007", and "1234" loses its front and gives "234".
    return safeRight(std::string(static_cast<std::size_t>(std::max<std::int64_t>(width, 0)), '0').append(text), width);
}

std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
    std::string result(text);
    // An empty `find` would match at every position, and a replacement equal to `find` would be
    // found again without end.
    if (find.empty() || find == replacement) return result;
    const bool grows = replacement.size() > find.size();
    for (std::size_t at = result.find(find); at != std::string::npos; at = result.find(find, at)) {
        result.replace(at, find.size(), replacement);
        // A longer replacement is skipped, so a match inside it cannot make the text grow forever.
        // Otherwise the search steps back, because the join may form a new match: taking "ab" out
        // of "aabb" leaves "ab", which goes as well.
        at = grows ? at + replacement.size() : at - std::min(at, find.size() - 1);
    }
    return result;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // What follows the last separator is a piece even when empty, so there is always one piece
    // more than separators, and an empty text gives one empty piece.
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (const std::string& piece : pieces) {
        // Comparing addresses and not contents singles out the first piece even when others equal
        // it, so empty and repeated pieces keep their separators.
        if (&piece != &pieces.front()) result += separator;
        result += piece;
    }
    return result;
}

} // namespace torvik
