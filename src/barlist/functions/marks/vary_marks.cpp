/*
 * Makes the marks of a group of varying bars by interpolating between two typed ends.
 * varyMarkInterpolate() builds one MarkSeries and asks it for the marks from 1 to count. mark()
 * tries plain counting in numericMark() first; when that gives nothing, it takes off the common
 * ending and generalMark() steps the leading number, the letters and the trailing number
 * separately. Both ways may rewrite first_ or last_ when the range does not suit the number of
 * lines, and later calls start from the rewritten ends.
 */
#include "barlist/functions/marks/vary_marks.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "core/text/digits.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr std::string_view digits = "0123456789";
constexpr std::size_t markWidth = decltype(BarlineRecord::mark)::width;

std::int64_t valueOf(std::string_view text) {
    return narrowToInt32(floorToInt64(leadingNumber(text)));
}

/// At least `width` digits.
std::string zeroFilled(std::int64_t number, std::size_t width) {
    // The min keeps the unsigned difference from wrapping when the number has more digits than the
    // width; such a number stays whole.
    const std::string text = std::to_string(number);
    return std::string(width - std::min(width, text.size()), '0') + text;
}

/// A mark as a number, letters and a number: 5, "A-" and 12 of 5A-12.
struct MarkParts {
    std::string lead, middle, tail;
};

MarkParts varyMarkParts(const std::string& mark) {
    const std::size_t first = mark.find_first_not_of(digits);
    // A mark of digits alone counts as a leading number, so 601 is compared and stepped through
    // `lead` and its tail is empty.
    if (first == std::string::npos) return {mark, "", ""};
    const std::size_t end = mark.find_last_not_of(digits) + 1;
    return {mark.substr(0, first), mark.substr(first, end - first), mark.substr(end)};
}

/// The marks of one group. Fitting the range to the number of lines rewrites the two ends for the lines that follow.
class MarkSeries {
public:
    MarkSeries(std::string_view first, std::string_view last, int count, int requested, Units units)
        : first_(trimNulls(first)), last_(trimNulls(last)), count_(count), requested_(requested), units_(units) {}

    std::string mark(int k) {
        if (const std::optional<std::string> numbered = numericMark(k)) return *numbered;
        // The ending comes off both ends so that only the differing part is interpolated. It must
        // go back on before returning, because the next call reads the whole ends again, with any
        // change that generalMark() made to them.
        const std::string ending = commonEnding();
        first_.resize(first_.size() - ending.size());
        last_.resize(last_.size() - ending.size());
        const std::string core = generalMark(k);
        first_ += ending;
        last_ += ending;
        // A core wider than the mark field gives way to its place in the group, XX-7 for the
        // seventh, which still tells the lines apart.
        return (core.size() > markWidth ? "XX-" + std::to_string(k) : core) + ending;
    }

private:
    // Counts both ends, so 601 to 612 is 12, in whichever direction the marks run.
    std::int64_t range() const { return std::abs(valueOf(first_) - valueOf(last_)) + 1; }
    bool rising() const { return valueOf(last_) > valueOf(first_); }
    std::int64_t towardsLast(std::int64_t start, int k) const { return rising() ? start + (k - 1) : start - (k - 1); }
    std::size_t countDigits() const { return std::to_string(count_).size(); }

    /// Marks of digits alone, or of a bar size, digits and a closing letter, count up or down by one.
    std::optional<std::string> numericMark(int k) {
        const bool sameSize = barSizeNumber(first_) == barSizeNumber(last_);
        // Ends of different bar sizes leave both rests empty, which rules out a sized mark below.
        std::string firstRest = sameSize ? trimNulls(gradeFromSizeGrade(first_, units_)) : "";
        std::string lastRest = sameSize ? trimNulls(gradeFromSizeGrade(last_, units_)) : "";
        const std::string size = trimNulls(safeLeft(first_, countOf(first_) - countOf(firstRest)));
        const bool sized = !firstRest.empty() && !lastRest.empty() &&
                           sameText(size, safeLeft(last_, countOf(last_) - countOf(lastRest)));
        // This shortens both rests by their letter, so the size, which is measured by the length
        // of the rests, has to be cut out before it.
        const std::string suffix = takeLetterSuffix(firstRest, lastRest);
        if (suffix.empty() && !(isAllDigits(first_) && isAllDigits(last_))) return std::nullopt;
        if (sized) return sizedMark(k, size, firstRest, lastRest, suffix);

        // Only the higher end moves. 601 to 612 for five lines becomes 601 to 605, and 612 to 601
        // becomes 605 to 601. A range that is a multiple of the count is left alone.
        if (range() % count_ != 0) {
            (rising() ? last_ : first_) = std::to_string(std::min(valueOf(first_), valueOf(last_)) + count_ - 1);
        }
        // 601 to 612 for six lines ends here, since 12 is twice 6, and generalMark() spreads the
        // marks over the range instead.
        if (range() != count_) return std::nullopt;
        return std::to_string(towardsLast(valueOf(first_), k));
    }

    // Takes the closing letter off both rests, or off neither when they are not digits and one
    // same letter. Capitals do not matter, and the first mark's spelling is the one returned.
    static std::string takeLetterSuffix(std::string& firstRest, std::string& lastRest) {
        const auto endsNumber = [](const std::string& rest) {
            return isAllDigits(safeLeft(rest, countOf(rest) - 1)) && !isDigit(rest.back());
        };
        if (!endsNumber(firstRest) || !endsNumber(lastRest) ||
            upperCase(firstRest.back()) != upperCase(lastRest.back()))
            return {};
        std::string suffix(1, firstRest.back());
        firstRest.pop_back();
        lastRest.pop_back();
        return suffix;
    }

    std::string sizedMark(int k, const std::string& size, const std::string& firstRest, const std::string& lastRest,
                          const std::string& suffix) {
        const std::string& lowRest = valueOf(lastRest) > valueOf(firstRest) ? firstRest : lastRest;
        const std::int64_t highest = valueOf(lowRest) + count_ - 1;
        // From 8, five marks reach 12, which has more digits than the rest had. Zeros are then
        // left out altogether: going down, the rewritten first mark has two digits and would
        // otherwise turn 8 into 08.
        const bool outgrowsWidth = std::to_string(highest).size() > lowRest.size();
        if (range() % count_ != 0) (rising() ? last_ : first_) = size + zeroFilled(highest, lowRest.size()) + suffix;

        const std::int64_t number = towardsLast(valueOf(gradeFromSizeGrade(first_, units_)), k);
        return size + zeroFilled(number, outgrowsWidth ? 0 : first_.size() - size.size() - suffix.size()) + suffix;
    }

    /// What both marks end in, unless that is only digits.
    std::string commonEnding() const {
        if (first_.size() != last_.size()) return {};
        // Tries the longest ending first and starts after the first character, so something is
        // left to interpolate. B1T and B5T share T; 1A1 and 1E1 share only a digit, which stays
        // with the number.
        for (std::size_t from = 1; from < first_.size(); ++from) {
            const std::string ending = first_.substr(from);
            if (sameText(ending, last_.substr(from))) return isAllDigits(ending) ? "" : ending;
        }
        return {};
    }

    std::string generalMark(int k) {
        if (first_.empty() && last_.empty()) return {};
        fillMissingEnd();
        // One mark for the whole group is told apart by a counter as wide as the count: B5 for 12
        // lines gives B5-01 to B5-12.
        if (first_ == last_) return first_ + "-" + zeroFilled(k, countDigits());
        // Has to come before the first mark is returned, because in a falling range it is the
        // first mark that is rewritten.
        widenNarrowRange();
        // This also keeps a group of one away from the divisions by count_ - 1 below.
        if (k == 1) return first_;

        const MarkParts from = varyMarkParts(first_);
        const MarkParts to = varyMarkParts(last_);
        // Marks meant for one bar each stay consecutive when some of the bars share a line.
        const bool consecutive = requested_ != count_ && requested_ == valueOf(to.lead) - valueOf(from.lead) + 1;
        // Whole steps can fall short of the end. 601 to 612 for six lines steps by 2 and would
        // stop at 611, so the last line takes 612 itself.
        if (k == count_ && !consecutive) return last_;

        // If 601 to 612 was meant for 12 bars that now share six lines, the target becomes 606 and
        // the marks run from 601 to 606 without gaps.
        const std::string lead =
            varyMarkStep(valueOf(from.lead), consecutive ? valueOf(from.lead) + count_ - 1 : valueOf(to.lead), k);
        const std::string letters = varyMarkLetters(from.middle, to.middle, k);
        const std::string tail = varyMarkStep(valueOf(from.tail), valueOf(to.tail), k);
        // Keeps the leading zeros of plain numbers: 010 to 109 for ten lines steps by 11, and 21
        // is written as 021.
        if (isAllDigits(first_) && !lead.empty() && lead.size() < first_.size())
            return zeroFilled(valueOf(lead), first_.size());
        const std::size_t length = lead.size() + letters.size() + tail.size();
        // Zeros fill the mark up to the length of the last one. From B5-001 to B5-012 the second
        // tail is 02, which makes five characters, so one more zero gives B5-002.
        return lead + letters + std::string(last_.size() - std::min(last_.size(), length), '0') + tail;
    }

    void fillMissingEnd() {
        for (const std::string_view one : {"-001", "-01"}) {
            const std::size_t width = one.size() - 1;
            // B5-001 alone for 12 lines gets B5-012 as its last mark. A count with more digits
            // than the typed number has is not filled in this way.
            if (last_.empty() && first_.size() > one.size() && first_.ends_with(one) && countDigits() <= width) {
                last_ = first_.substr(0, first_.size() - width) + zeroFilled(count_, width);
            }
        }
        if (first_.empty()) first_ = last_;
        if (last_.empty()) last_ = first_;
    }

    /// A1 to A3 has too few numbers for five lines, and bars that differ must not share a mark: it becomes A1 to A5.
    void widenNarrowRange() {
        MarkParts from = varyMarkParts(first_);
        MarkParts to = varyMarkParts(last_);
        // Goes on only when the letters agree and just one of the two numbers differs, so that it
        // is clear which number to widen.
        if (!sameText(from.middle, to.middle) || (from.lead == to.lead) == (from.tail == to.tail)) return;
        const auto differing = from.lead != to.lead ? &MarkParts::lead : &MarkParts::tail;
        const std::int64_t low = std::min(valueOf(from.*differing), valueOf(to.*differing));
        const std::int64_t high = std::max(valueOf(from.*differing), valueOf(to.*differing));
        if (low == 0 || high - low + 1 >= count_) return;

        // A falling range grows at its start: A3 to A1 for five lines becomes A5 to A1.
        const bool lastIsHigher = valueOf(to.*differing) == high;
        MarkParts& higher = lastIsHigher ? to : from;
        higher.*differing = zeroFilled(low + count_ - 1, (higher.*differing).size());
        (lastIsHigher ? last_ : first_) = higher.lead + higher.middle + higher.tail;
    }

    /// Empty unless both ends have the number.
    std::string varyMarkStep(std::int64_t from, std::int64_t to, int k) const {
        if (from <= 0 || to <= 0) return {};
        // The division is done first and drops the remainder, so the steps are equal. A number
        // that does not move gets no zeros, and a leading 5 stays 5 in a group of 12.
        const std::int64_t moved = (to - from) / (count_ - 1) * (k - 1);
        return zeroFilled(from + moved, moved == 0 ? 0 : countDigits());
    }

    std::string varyMarkLetters(const std::string& from, const std::string& to, int k) const {
        // The loop runs over the first mark's letters, so a shorter last mark is padded with
        // blanks to give each of them a partner.
        const std::string padded = padRight(to, countOf(from));
        std::string letters;
        for (std::size_t i = 0; i < from.size(); ++i) {
            const int start = static_cast<unsigned char>(from[i]);
            // From A to E in five lines the step is 4 / 4 = 1, giving A, B, C, D and then the last
            // mark itself.
            const int step = (static_cast<unsigned char>(padded[i]) - start) / (count_ - 1);
            if (const int letter = start + step * (k - 1); letter != ' ') letters += static_cast<char>(letter);
        }
        return letters;
    }

    // The ends as typed until a call fits them to count_; between calls to mark() they are whole,
    // with their common ending.
    std::string first_;
    std::string last_;
    int count_;
    int requested_;
    Units units_;
};

} // namespace

std::vector<std::string> varyMarkInterpolate(std::string_view firstMark, std::string_view lastMark, int count,
                                             int requested, Units units) {
    MarkSeries series(firstMark, lastMark, count, requested, units);
    std::vector<std::string> marks;
    for (int k = 1; k <= count; ++k) marks.push_back(series.mark(k));
    return marks;
}

} // namespace torvik
