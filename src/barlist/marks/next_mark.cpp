/*
 * Proposes the mark for a bar line, either built from the line's own data by the shop's mark style
 * or one above the highest number in use. Both nextMarkText overloads and RunningMarks::next try
 * autoMarkText first when a style is set, and go on to the numbering if it gives nothing. They
 * differ in how they find the highest line: a pass over the lines, the index that MarkNumbers
 * keeps for a BarList, or the sets that markChanged updates. Their searches end in
 * markAfterHighest, so they must agree on which line counts as highest.
 */
#include "barlist/marks/next_mark.h"

#include "bends/letters/bend_class.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_rounding.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/materials/coatings.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "core/text/digits.h"
#include "core/text/mark_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace torvik {
namespace {

// The mark styles that a shop can choose.
constexpr int lengthMarks = 1;
constexpr int tieMarks = 2;

/// Such marks are given by hand, and stay outside the numbering.
bool isHandMark(std::string_view mark) {
    return contains(mark, "GB") || contains(mark, "CB") || contains(mark, "EB") || contains(mark, "DB");
}

// Only the leading digits are read, so "10M" gives 10; sizes under an alternative name go by their
// index instead.
int sizeNumberOf(const BarlineRecord& line) {
    if (lineSizeIsAltName(line)) return barSizeIndex(line.szGr);
    const std::string_view size = trimmedView(line.szGr.raw());
    return leadingWholeNumber(size.substr(0, size.find_first_not_of("0123456789")));
}

std::string sizeOf(const BarlineRecord& line) {
    return std::to_string(sizeNumberOf(line));
}

std::string zeros(int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), '0');
}

int widthBeforeDash(std::string_view mark) {
    return static_cast<int>(markDashPrefixLen(mark));
}

// The limit of 100 feet keeps the feet to the two places that lengthMark pads them to.
bool takesLengthMark(const BarlineRecord& line, Units units, const Shop& shop) {
    return units.imperial() && line.tagLen > 0 && line.tagLen < 100 * quartersPerFoot && !lineIsBent(line) &&
           lineIsRebar(line, shop) && !lineSizeIsAltName(line);
}

// A size 5 bar whose length reads 6-03 has one place before the dash, so one zero is put in:
// 506-03.
std::string lengthMark(const BarlineRecord& line, Units units, const Shop& shop) {
    const std::string length = trimNulls(lenText(line.tagLen, units, shop));
    return safeLeft(sizeOf(line), 2) + zeros(2 - widthBeforeDash(length)) + length;
}

bool takesTieMark(const BarlineRecord& line) {
    return !isHandMark(line.mark) && line.dim[Dim::B] > 0 && line.dim[Dim::C] > 0 &&
           (isSortSType(line.typ) || isTOrBType(line.typ));
}

std::string tieMark(const BarlineRecord& line, Units units) {
    const auto inches = [&](Dim side) {
        // The length is rounded to whole inches while still in quarters, then divided by 4. The
        // remainder by 100 holds each side to two digits: 112 inches shows as 12.
        return roundHalfEven(roundLenToInch(lenToQuarters(line.dim[side], units), units) / 4.0) % 100;
    };
    return fmt::format("{}T{:02}{:02}", barSizeNumber(line.szGr), inches(Dim::B), inches(Dim::C));
}

// Tells whether a line's number may push the sequence up. With length marks only bent lines count;
// with tie marks, a line whose mark is just what autoMarkText makes for it does not.
bool takesPartInNumbering(const BarlineRecord& line, const ReleaseRecord& release, Units units, const Shop& shop) {
    if (isHandMark(markDropCoatingLetter(line.mark))) return false;
    if (shop.settings.markStyle == lengthMarks) return lineIsBent(line);
    if (shop.settings.markStyle != tieMarks) return true;
    // The mark is cleared on a copy because autoMarkText falls back on the present mark: with it
    // left in, a line without a tie mark would match itself and drop out of the numbering.
    BarlineRecord unmarked = line;
    unmarked.mark = "";
    return !sameText(autoMarkText(unmarked, release, units, shop), line.mark);
}

/// The highest mark so far, and what the next one is made of.
struct Sequence {
    // Without its coating letter; empty until markAfter fills it in.
    std::string highest;
    std::string number; ///< the next one
    std::string size;   ///< of the line that is to be marked
    bool perSize = false;
    // What stands before the digits of the highest mark, with the size exchanged for that of the
    // line to be marked unless numbering is per size.
    std::string prefix;
};

/// 5B05 is followed by 5B06: the number keeps its width.
std::string nextLetteredMark(const Sequence& next, Units units) {
    std::string plain = next.prefix + next.number;
    // Widths are compared without the sizes, which may differ in length. After 10B50 a size 5 line
    // gets 5B51; counting the sizes too would make it 5B051.
    if (!next.perSize &&
        countOf(gradeFromSizeGrade(plain, units)) >= widthBeforeDash(gradeFromSizeGrade(next.highest, units))) {
        return plain;
    }
    return next.prefix + zeros(widthBeforeDash(next.highest) - countOf(plain)) + next.number;
}

/// 1105 is followed by 1106, or on a size 5 line by 506.
std::string nextNumberedMark(const Sequence& next, const BarlineRecord& highestLine) {
    // What follows the digits is carried over to the next mark, except a tail that starts with a
    // dash.
    const std::string tail = markDigitRun(next.highest).tail;
    const std::string body = trimNulls(next.prefix + next.number + (tail.starts_with('-') ? "" : tail));
    const std::string highestSize = next.perSize ? next.size : std::to_string(barSizeNumber(highestLine.szGr));
    // The zeros fill the width that the highest mark has beyond its own size. For 1105 that is 4 -
    // 2 - 1 = 1 zero, which gives 1106 on size 11 and 506 on size 5.
    return next.size + zeros(widthBeforeDash(next.highest) - countOf(highestSize) - countOf(body)) + body;
}

// Takes off one letter at most, and leaves a mark of a single character as it is.
std::string withoutLast(std::string mark, std::string_view letters) {
    if (mark.size() >= 2 && contains(letters, mark.back())) mark.pop_back();
    return mark;
}

// Completes the sequence from the highest mark, then builds the next one. The coating letter has
// to go first, since the prefix, the tail and the widths are all taken from what is left.
std::string markAfter(const BarlineRecord& highestLine, Sequence next, Units units, bool coatingLetters) {
    next.highest = markDropCoatingLetter(highestLine.mark.trimmed());
    if (coatingLetters) next.highest = withoutLast(next.highest, "EGSWF");

    next.prefix = markDigitRun(next.highest).prefix;
    const std::string letters = gradeFromSizeGrade(next.prefix, units);
    if (!next.perSize && !isBlank(letters)) next.prefix = next.size + letters;

    if (markNumberStart(next.highest) > 0) return nextLetteredMark(next, units);
    const std::string mark = nextNumberedMark(next, highestLine);
    // The tail may have brought a coating letter along, and the caller adds the line's own. An F
    // at the end stays here, though it is taken off the highest mark above.
    return coatingLetters ? withoutLast(trimUpper(mark), "EGSW") : mark;
}

// With no line to follow, the numbering starts at the size and 01, such as 501. The number is held
// in 64 bits, so adding one to the largest int cannot overflow.
std::string markAfterHighest(const BarlineRecord& toMark, const BarlineRecord* highestLine, std::int64_t highest,
                             bool perSize, Units units, const Shop& shop) {
    const std::string size = sizeOf(toMark);
    if (!highestLine) return size + "01";
    const Sequence next{.number = std::to_string(highest + 1), .size = size, .perSize = perSize};
    return markAfter(*highestLine, next, units, shop.settings.marksWithCoating);
}

} // namespace

// The style's mark replaces the present one only if the line qualifies; otherwise the present mark
// is returned, so a line that has one keeps it. An empty result tells nextMarkText to number the
// line.
std::string autoMarkText(const BarlineRecord& line, const ReleaseRecord& release, Units units, const Shop& shop) {
    const int style = shop.settings.markStyle;
    // A lone dash counts as no mark.
    std::string mark = sameText(line.mark, "-") ? "" : line.mark.trimmed();
    if (style == lengthMarks && takesLengthMark(line, units, shop)) mark = lengthMark(line, units, shop);
    if (style == tieMarks && takesTieMark(line)) mark = tieMark(line, units);
    // A coating letter alone is no mark.
    if (shop.settings.marksWithCoating && !mark.empty()) mark = addCoatingToText(mark, line, release, shop);
    return trimNulls(safeLeft(mark, line.mark.width));
}

std::string nextMarkText(std::span<const BarlineRecord> lines, std::size_t index, bool perSize,
                         const ReleaseRecord& release, Units units, const Shop& shop) {
    const BarlineRecord& toMark = lines[index];
    if (shop.settings.markStyle > 0) {
        if (std::string mark = autoMarkText(toMark, release, units, shop); !mark.empty()) return mark;
    }

    const int sizeNumber = sizeNumberOf(toMark);
    const BarlineRecord* highestLine = nullptr;
    std::int64_t highest = 0;
    for (const BarlineRecord& line : lines) {
        // The line to be marked is recognised by its address, so its own old mark does not raise
        // the number.
        if (&line == &toMark || line.mark.blank() || (perSize && sizeNumberOf(line) != sizeNumber)) continue;
        const int number = gradeNumber(line.mark, units);
        // Only a strictly greater number replaces the highest, so the first of several equal ones
        // stays. Whether the line takes part is asked last, as that may mean building a whole
        // mark.
        if (number > highest && takesPartInNumbering(line, release, units, shop)) {
            highest = number;
            highestLine = &line;
        }
    }
    return markAfterHighest(toMark, highestLine, highest, perSize, units, shop);
}

// Brings the index up to the list's changes and returns a reference to it, whose contents the next
// call may change.
const std::map<int, std::vector<LineNo>, std::greater<>>& MarkNumbers::of(const BarList& list, Units units) {
    // The index serves one list and one set of units at a time. Going back to a count of 0 makes
    // the loop below take in the list afresh.
    if (list_ != &list || units_ != units) {
        list_ = &list;
        units_ = units;
        numbers_.clear();
        byNumber_.clear();
        counted_ = 0;
    }
    // Finds the line through its old number, so it must run before numbers_ is overwritten. Empty
    // entries are removed, and a line numbered 0 has none.
    const auto forget = [this](LineNo line) {
        const auto held = byNumber_.find(numbers_[line - 1]);
        if (held == byNumber_.end()) return;
        std::vector<LineNo>& lines = held->second;
        if (const auto at = std::ranges::lower_bound(lines, line); at != lines.end() && *at == line) lines.erase(at);
        if (lines.empty()) byNumber_.erase(held);
    };
    // Lines that the list has lost are forgotten before the resize throws away the numbers by
    // which they are found.
    for (auto line = static_cast<LineNo>(numbers_.size()); line > list.size(); --line) forget(line);
    numbers_.resize(list.lines().size());
    // A list repeats its marks: each text is read once.
    std::unordered_map<std::string_view, int> numberOfMark;
    for (const LineNo line : list.changedSince(counted_)) {
        forget(line);
        const std::string_view mark = list[line].mark.raw();
        const auto [known, isNew] = numberOfMark.try_emplace(mark, 0);
        if (isNew) known->second = isBlank(mark) ? 0 : gradeNumber(mark, units);
        const int number = known->second;
        if (number > 0) {
            // The changed lines come in order, so that a whole list is filled in at the ends.
            std::vector<LineNo>& lines = byNumber_[number];
            // Keeps each number's lines ascending and free of duplicates, on which the binary
            // searches and the choice of the first line rest.
            if (lines.empty() || lines.back() < line)
                lines.push_back(line);
            else if (const auto at = std::ranges::lower_bound(lines, line); at == lines.end() || *at != line)
                lines.insert(at, line);
        }
        numbers_[line - 1] = number;
    }
    counted_ = list.changeCount();
    return byNumber_;
}

std::string nextMarkText(const BarList& list, MarkNumbers& numbers, LineNo line, bool perSize,
                         const ReleaseRecord& release, Units units, const Shop& shop) {
    const BarlineRecord& toMark = list[line];
    if (shop.settings.markStyle > 0) {
        if (std::string mark = autoMarkText(toMark, release, units, shop); !mark.empty()) return mark;
    }

    // The same highest as a pass over the list finds: the first line in the list that carries the highest number.
    const int sizeNumber = sizeNumberOf(toMark);
    // Numbers come highest first and lines ascending, so the first line that passes is the answer.
    // Taking part is tested here because the index knows neither release nor shop.
    for (const auto& [highest, lines] : numbers.of(list, units)) {
        for (const LineNo number : lines) {
            const BarlineRecord& other = list[number];
            if (number == line || (perSize && sizeNumberOf(other) != sizeNumber)) continue;
            if (takesPartInNumbering(other, release, units, shop))
                return markAfterHighest(toMark, &other, highest, perSize, units, shop);
        }
    }
    return markAfterHighest(toMark, nullptr, 0, perSize, units, shop);
}

// The lines, the release and the shop are referred to, not copied, and must outlive this object.
RunningMarks::RunningMarks(std::span<const BarlineRecord> lines, const ReleaseRecord& release, Units units,
                           const Shop& shop)
    : lines_(lines), release_(release), units_(units), shop_(shop), held_(lines.size()) {
    for (std::size_t index = 0; index < lines.size(); ++index) markChanged(index);
}

// Call it after the record has changed: the old entry is removed by the size and number remembered
// in held_, and the new one is read from the line.
void RunningMarks::markChanged(std::size_t index) {
    const auto forget = [index](ByNumber& numbers, int number) {
        const auto held = numbers.find(number);
        if (held == numbers.end()) return;
        held->second.erase(index);
        if (held->second.empty()) numbers.erase(held);
    };
    Held& held = held_[index];
    if (held.number > 0) {
        forget(bySize_[held.size], held.number);
        forget(all_, held.number);
    }
    const BarlineRecord& line = lines_[index];
    const int number = line.mark.blank() ? 0 : gradeNumber(line.mark, units_);
    // A number of 0 keeps the line out of both indexes and tells the next call that there is
    // nothing to remove.
    held = {sizeNumberOf(line), number > 0 && takesPartInNumbering(line, release_, units_, shop_) ? number : 0};
    if (held.number > 0) {
        bySize_[held.size][held.number].insert(index);
        all_[held.number].insert(index);
    }
}

std::string RunningMarks::next(std::size_t index, bool perSize) const {
    const BarlineRecord& toMark = lines_[index];
    if (shop_.settings.markStyle > 0) {
        if (std::string mark = autoMarkText(toMark, release_, units_, shop_); !mark.empty()) return mark;
    }
    // The same highest as a pass over the lines finds: the first line that carries the highest number.
    const auto sized = bySize_.find(sizeNumberOf(toMark));
    // A size that was never entered has no map to walk, so this must come before sized is
    // dereferenced.
    if (perSize && sized == bySize_.end()) return markAfterHighest(toMark, nullptr, 0, perSize, units_, shop_);
    for (const auto& [highest, indexes] : perSize ? sized->second : all_) {
        for (const std::size_t other : indexes) {
            // Only the line itself is passed over; if it alone holds the highest number, the
            // search moves on to the next lower one.
            if (other != index) return markAfterHighest(toMark, &lines_[other], highest, perSize, units_, shop_);
        }
    }
    return markAfterHighest(toMark, nullptr, 0, perSize, units_, shop_);
}

bool markMatchesSize(const BarlineRecord& line, Units units, const Shop& shop) {
    if (!shop.settings.markChecking || units.estimating()) return true;
    const int size = barSizeNumber(line.szGr);
    // Sizes above 9 are compared with two digits, others with one: 1105 fits size 11, but on size
    // 5 it reads as 1 and fails. If either side gives no size, the mark passes.
    const int markedSize = leadingWholeNumber(safeLeft(fromFirstDigit(line.mark), size > 9 ? 2 : 1));
    return size <= 0 || markedSize <= 0 || size == markedSize;
}

} // namespace torvik
