/*
 * Finds lengths inside the free text of a note and rewrites them in the unit system that the job
 * does not use. An imperial note goes through two loops, first for inch values such as 12" and
 * then for feet-inch lengths such as 20-06; a metric note goes through one, for numbers that
 * follow "@" or "LAP". The finders return positions from 1, but their ranges differ in what they
 * cover beside the digits, so the replacing code depends on which finder ran. Feet-inch lengths
 * are held in quarter inches, while findInchValue gives whole inches, hence the different factors.
 */
#include "cad/callout/note_lengths.h"

#include <algorithm>

#include "core/lengths/length_entry.h"
#include "core/lengths/length_rounding.h"
#include "core/lengths/length_text.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr char inchMark = '"';

std::string removeAll(std::string_view text, char c) {
    std::string out(text);
    std::erase(out, c);
    return out;
}

} // namespace

FoundLength findInchValue(int after, std::string_view text) {
    if (countOf(text) <= after + 1) return {};
    const std::string_view rest = text.substr(static_cast<std::size_t>(after));
    const std::size_t mark = rest.find(inchMark);
    if (mark == std::string_view::npos) return {};
    const bool digitBefore = (mark >= 1 && isDigit(rest[mark - 1])) || (mark >= 2 && isDigit(rest[mark - 2]));
    if (!digitBefore) return {};
    const std::size_t blank = rest.substr(0, mark).rfind(' ');
    // The range starts on the blank before the number and ends on the inch mark. In #4 @ 12" the
    // mark is at index 7 and the blank at index 4, so start is 5, end is 8 and the value 12; a
    // replacement takes the blank away too.
    const int start = after + (blank == std::string_view::npos ? 1 : static_cast<int>(blank) + 1);
    const int end = after + static_cast<int>(mark) + 1;
    const std::string_view number =
        text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start));
    return {start, end, roundHalfEven(leadingNumber(trimmedView(number)))};
}

FoundLength findFeetInchValue(int after, std::string_view text, Units units, const Shop& shop) {
    std::string copy;
    for (const char c : text) {
        // Positions found here count the text without its "%", so a caller must strip those before
        // it replaces by them. A fraction glyph turns into one digit, its number of quarters, and
        // shifts nothing.
        if (c == '%') continue;
        if (c != '\0' && c == shop.cad.fractionQuarterGlyph)
            copy += '1';
        else if (c != '\0' && c == shop.cad.fractionHalfGlyph)
            copy += '2';
        else if (c != '\0' && c == shop.cad.fractionThreeQuarterGlyph)
            copy += '3';
        else
            copy += c;
    }
    if (countOf(copy) <= after + 1) return {};
    // The added blanks let the checks look at the neighbours of a dash that stands first or last
    // in the text.
    const std::string rest = " " + copy.substr(static_cast<std::size_t>(after)) + " ";
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || !isDigit(rest[dash - 1])) return {};
    if (!(isDigit(rest[dash + 1]) || (dash + 2 < rest.size() && isDigit(rest[dash + 2])))) return {};
    const auto inLength = [&rest](std::size_t i) { return isDigit(rest[i]) || rest[i] == '-'; };
    std::size_t first = dash;
    while (first > 0 && inLength(first - 1)) --first;
    // This stops one beyond the length, so the returned end is the character after it: "20-06 LAP"
    // gives start 1 and end 6, blank included.
    std::size_t past = dash + 1;
    while (past < rest.size() && inLength(past)) ++past;
    const std::string length = rest.substr(first, past - first);
    // A position in `rest` is one more than in the text after the search position, for the blank put in front.
    return {after + static_cast<int>(first), after + static_cast<int>(past), lengthOfText(length, units, shop)};
}

FoundLength findSpacingOrLapValue(int after, std::string_view text, Units units, const Shop& shop) {
    if (countOf(text) <= after + 1) return {};
    const std::string rest = upperCase(text.substr(static_cast<std::size_t>(after)));
    const std::size_t at = rest.find('@');
    const std::size_t lap = rest.find("LAP");
    if (at == std::string::npos && lap == std::string::npos) return {};
    // Whichever marker comes first decides where the search for digits begins.
    const std::size_t from = (lap == std::string::npos || (at != std::string::npos && at < lap)) ? at + 1 : lap + 3;
    const std::size_t first = rest.find_first_of("0123456789", from);
    if (first == std::string::npos) return {};
    std::size_t last = first;
    while (last + 1 < rest.size() && isDigit(rest[last + 1])) ++last;
    // A single digit is not taken as a length, and the search does not go on to a later number.
    if (last == first) return {};
    return {after + static_cast<int>(first) + 1, after + static_cast<int>(last) + 1,
            lengthOfText(rest.substr(first, last - first + 1), units, shop)};
}

std::string lengthTextMaybe(bool convert, std::string_view note, Units units, const Shop& shop) {
    if (!convert || isBlank(note)) return std::string(note);
    return convertNoteLengths(note, units, shop);
}

std::string convertNoteLengths(std::string_view note, Units units, const Shop& shop) {
    std::string text = trimNulls(note);
    if (text.empty()) return text;
    const Units metric = units.with(LengthUnit::Metric);
    const Units imperial = units.with(LengthUnit::Imperial);
    const auto replace = [&text](int start, int end, const std::string& by) {
        const auto from = static_cast<std::size_t>(start - 1);
        // A feet-inch range at the end of the text reaches one character past it, so the count is
        // cut to what is left.
        const std::size_t count = std::min(static_cast<std::size_t>(end - start + 1), text.size() - from);
        text.replace(from, count, by);
    };
    if (units.imperial()) {
        int after = 0;
        for (int pass = 0; pass < 21; ++pass) {
            const FoundLength found = findInchValue(after, text);
            if (found.start == 0 || found.end == 0 || found.value == 0) break;
            const std::string mm = trimNulls(lenText(roundHalfEven(found.value * 25.4), metric, shop));
            replace(found.start, found.end, shop.settings.sizeHashMark ? "#" + mm : mm + "m");
            after = found.start;
        }
        after = 0;
        for (int pass = 0; pass < 21; ++pass) {
            const FoundLength found = findFeetInchValue(after, text, units, shop);
            if (found.start == 0) {
                // A dash that belongs to no length, as in "A-B 20-06", is stepped over and the
                // search resumes behind it. Since this looks from the start of the text, it can
                // land on the same dash again; the limit on passes then ends the loop.
                const std::size_t dash = text.find('-');
                if (dash == std::string::npos) break;
                after = static_cast<int>(dash) + 1;
                continue;
            }
            after = found.start;
            std::string converted;
            if (found.value > 0) {
                text = removeAll(text, '%');
                // 20-06 is 984 quarter inches, and 984 * 25.4 / 4 = 6248.4 is cut to 6248 mm. In a
                // text of eight characters or more, "m " also puts back the blank that the range
                // took.
                converted = trimNulls(lenText(truncateToInt(found.value * 25.4 / 4), metric, shop));
                if (countOf(trimNulls(text)) >= 8) converted += "m ";
            }
            replace(found.start, found.end, converted);
        }
    } else {
        int after = 0;
        for (int pass = 0; pass < 21; ++pass) {
            const FoundLength found = findSpacingOrLapValue(after, text, units, shop);
            if (found.start == 0 || found.end == 0 || found.value == 0) break;
            // 300 mm gives 300 * 0.03937 * 4 = 47.244, so 47 quarter inches go into the rounding.
            const Length quarters = roundLength(roundHalfEven(found.value * 0.03937 * 4), true);
            const std::string converted = trimNulls(lenText(quarters, imperial, shop));
            replace(found.start, found.end, converted);
            // Resuming behind the new text keeps its digits from being read as millimetres.
            after = found.start - 1 + countOf(converted);
            if (after >= countOf(text)) break;
        }
    }
    return text;
}

} // namespace torvik
