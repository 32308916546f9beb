/*
 * Holds rules for release numbers, material comparison and bar line lists. For a database save,
 * `linesNotKept` sorts the lines that would lose something into two lists, and `linesNotKeptText`
 * turns those lists into a message. The line numbers in it come from the records themselves, so
 * `setLineNumbers` must have run since the list last changed for them to match places.
 * `storedText` defines what an empty size is, and so which lines count as kept.
 */
#include "core/records/record_rules.h"

#include "core/records/record_fields.h"
#include "core/text/text.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace torvik {

void normalizeRelease(ReleaseRecord& release) {
    // The load number is moved, not copied: its old field is cleared, so a second call finds
    // nothing to do. Where both fields are filled, both stay as they are.
    if (!release.oldShipperLoadNo.blank() && release.shipperLoadNo.blank()) {
        release.shipperLoadNo = release.oldShipperLoadNo.raw();
        release.oldShipperLoadNo = "";
    }
    if (release.releaseNumber.blank()) release.releaseNumber = release.oldReleaseNumber.raw();
}

void giveReleaseNumber(ReleaseRecord& release, std::string_view number) {
    release.releaseNumber = std::string(number);
    // The older field takes 8 characters. "R-1234" goes into both fields, while a number of 9 goes
    // into `releaseNumber` alone and is not cut to fit.
    if (trimmedView(number).size() <= decltype(release.oldReleaseNumber)::width)
        release.oldReleaseNumber = std::string(trimmedView(number));
}

bool materialsEqual(const MaterialRecord& a, const MaterialRecord& b) {
    using M = MaterialRecord;
    const auto sameTexts = [&](auto... field) { return (sameText(a.*field, b.*field) && ...); };
    // Compared by plain ==, with no tolerance for prices or weights. A member added to the record
    // takes no part until it is listed below.
    const auto identical = [&](auto... field) { return ((a.*field == b.*field) && ...); };
    return sameTexts(&M::category, &M::ish, &M::mat6, &M::mat12, &M::wtFactor, &M::priceUnits, &M::fabCode, &M::keyCode,
                     &M::tagSizeToPrint, &M::tagGradeToPrint, &M::millCertToPrint) &&
           identical(&M::lbsPerUnit, &M::price1, &M::price2, &M::price3, &M::sqFtPer, &M::qtyPerBag,
                     &M::tagQtyPerBundle, &M::qbiItemName);
}

std::string storedText(std::string_view field) {
    // NULs and blanks may lie in any mix at the ends of a field that another program has written.
    constexpr std::string_view ends("\0 ", 2);
    // Quotes go first, since taking them out can bare blanks at the ends: `" 5 "` becomes ` 5 `
    // and then `5`.
    const std::string text = replaceAll(field, "\"", "");
    const std::size_t first = text.find_first_not_of(ends);
    // Nothing but quotes, NULs and blanks. Without this return, `substr` would be given npos and
    // throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(ends) - first + 1);
}

bool keepsItsSize(const BarlineRecord& line) {
    // The stored form is tested, not the raw field, so a size made up of quotes alone counts as
    // empty.
    return !storedText(line.szGr.raw()).empty();
}

namespace {

// `forEachField` passes fields of several types, and the overloads below pick the test for each by
// its type.
template <std::size_t N>
bool holds(const FixedText<N>& text) {
    return !text.blank();
}
bool holds(Flag16 flag) {
    return flag.raw != 0;
}
template <class Number>
requires std::is_arithmetic_v<Number>
bool holds(Number number) {
    return number != Number{};
}
template <class Number, std::size_t N>
bool holds(const std::array<Number, N>& numbers) {
    return std::ranges::any_of(numbers, [](Number each) { return each != Number{}; });
}

template <std::size_t N>
bool holdsDoubleQuotes(const FixedText<N>& text) {
    return text.raw().find('"') != std::string_view::npos;
}
// Takes the fields that are not a single text. Overload resolution prefers the more specialised
// versions for a `FixedText` and for a whole record.
bool holdsDoubleQuotes(const auto&) {
    return false;
}

/// Whether a text that a row keeps holds a double quote, which the row leaves out.
bool holdsDoubleQuotes(const BarlineRecord& line) {
    bool quoted = false;
    forEachField(line, [&quoted](std::string_view column, const auto& field) {
        quoted = quoted || (!column.empty() && holdsDoubleQuotes(field));
    });
    return quoted;
}

std::string numbersOf(const std::vector<LineNo>& lines) {
    // With 23 numbers, the first 20 are written out, followed by " and 3 more".
    constexpr std::size_t shown = 20;
    std::string text;
    for (std::size_t at = 0; at < std::min(shown, lines.size()); ++at)
        text += (at > 0 ? ", " : "") + std::to_string(lines[at]);
    if (lines.size() > shown) text += " and " + std::to_string(lines.size() - shown) + " more";
    return text;
}

} // namespace

bool holdsSomething(const BarlineRecord& line) {
    bool something = false;
    forEachField(line, [&something](std::string_view column, const auto& field) {
        // The number is passed over because `setLineNumbers` gives one to blank lines too. Fields
        // without a column do count here, unlike in the search for quotes.
        if (column != "line") something = something || holds(field);
    });
    return something;
}

LinesNotKept linesNotKept(std::span<const BarlineRecord> lines) {
    LinesNotKept notKept;
    for (const BarlineRecord& line : lines) {
        // A line lands in one list at most. One that is left out is not searched for quotes, since
        // none of its texts is stored.
        if (!keepsItsSize(line)) {
            if (holdsSomething(line)) notKept.leftOut.push_back(line.line);
        } else if (holdsDoubleQuotes(line)) {
            notKept.withoutQuotes.push_back(line.line);
        }
    }
    return notKept;
}

std::string linesNotKeptText(const LinesNotKept& lines) {
    std::string text;
    if (!lines.leftOut.empty())
        text += "The database keeps no line without a size, comment lines among them: line(s) " +
                numbersOf(lines.leftOut) + " are not stored.";
    if (!lines.withoutQuotes.empty())
        text += std::string(text.empty() ? "" : "\n\n") + "The database keeps no double quotes: the texts of line(s) " +
                numbersOf(lines.withoutQuotes) + " are stored without them (12\" O.C. comes back as 12 O.C.).";
    return text;
}

void setLineNumbers(std::span<BarlineRecord> lines) {
    LineNo number = 0;
    for (BarlineRecord& line : lines) line.line = ++number;
}

void deleteBarLineRange(std::span<BarlineRecord> lines, LineNo first, LineNo last) {
    // Both ends are inclusive and count from 1, so an empty list or a `first` of 0 fails this test
    // and nothing moves.
    if (1 <= first && first <= last && last <= std::ssize(lines)) {
        // This is the line just before the gap. Its mark would otherwise refer to whichever line
        // moves up.
        if (first > 1) lines[first - 2].noteOnNextLine = false;
        // Deleting 2 to 3 of five lines copies 4 and 5 to places 2 and 3, and `freed` then stands
        // at place 4. The overlap is allowed because the target begins before the source.
        const auto freed = std::copy(lines.begin() + last, lines.end(), lines.begin() + first - 1);
        std::fill(freed, lines.end(), BarlineRecord{});
    }
    // Moved lines still carry their old numbers, so this has to come last.
    setLineNumbers(lines);
}

} // namespace torvik
