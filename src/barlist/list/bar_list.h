#pragma once

#include "core/records/barline_record.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// Lines by a key of theirs, as a BarList keeps them up with its changes.
template <class Key>
struct LinesByKey {
    std::map<Key, std::vector<LineNo>, std::less<>> lines; ///< Each in order.
    std::vector<std::optional<Key>> keys;                  ///< By line: under which key `lines` has it.
    std::uint64_t keptAt = 0;
};

/// The lines of a release, by the numbers that the user sees. It is never without a line (an empty list is one blank
/// line) and every line carries its own number. A change that would pass maxBarLines throws and changes nothing.
///
/// The list tells which lines may have changed: each line handed out for writing, and each line that an insertion or
/// a deletion moves, is stamped with a count of changes that only ever grows in one list, also when another list is
/// assigned to it. A caller writes through what it was handed before anyone asks what changed.
class BarList {
public:
    BarList();
    explicit BarList(std::vector<BarlineRecord> lines);
    BarList(const BarList& other);
    BarList(BarList&& other) noexcept;
    BarList& operator=(const BarList& other);
    BarList& operator=(BarList&& other) noexcept;
    ~BarList() = default;

    /// The number of the last line.
    LineNo size() const { return static_cast<LineNo>(lines_.size()); }
    bool has(LineNo line) const { return line >= 1 && line <= size(); }

    BarlineRecord& operator[](LineNo line);
    const BarlineRecord& operator[](LineNo line) const { return lines_.at(line - 1); }

    std::span<const BarlineRecord> lines() const { return lines_; }
    /// Every line, to be written.
    std::span<BarlineRecord> linesToChange();
    /// Lines `first` to `last`, as far as there are any.
    std::span<const BarlineRecord> range(LineNo first, LineNo last) const;
    std::span<BarlineRecord> rangeToChange(LineNo first, LineNo last);

    /// Cuts the list, or fills it up with blank lines, so that `last` is its last line.
    void resetTotalLines(LineNo last);
    /// The first of `lines` becomes line `at`, which may be one past the end.
    void insertLines(LineNo at, std::vector<BarlineRecord> lines);
    /// Deleting up to the end leaves one blank line in the place of `first`. A range outside the list deletes nothing.
    void deleteLines(LineNo first, LineNo last);
    /// Puts `lines` in the place of `first` to `last`; with `last` one before `first` it only inserts.
    void replaceRange(LineNo first, LineNo last, std::vector<BarlineRecord> lines);
    /// For a caller that has reordered or overwritten lines in place.
    void renumberLines(LineNo from = 1);

    bool operator==(const BarList& other) const { return lines_ == other.lines_; }

    /// The count of changes so far, to be handed back to changedSince().
    std::uint64_t changeCount() const { return changes_; }
    /// The lines that may have changed since changeCount() gave `count`, in order. Every line, for a count that this
    /// list has not given.
    std::vector<LineNo> changedSince(std::uint64_t count) const;

    /// The lines whose mark, its blanks trimmed, is `mark`'s, in order; none for a blank mark.
    std::vector<LineNo> linesWithMark(std::string_view mark) const;
    /// The lines that carry call number `callNo`, in order; none for a number below 1.
    std::vector<LineNo> linesWithCall(int callNo) const;
    /// The lines with a mark whose tag length is `tagLen`, in order.
    std::vector<LineNo> markedLinesOfTagLength(Length tagLen) const;

private:
    /// Stamps lines `first` to the end, whose place or text is about to change.
    void stampFrom(LineNo first);

    std::vector<BarlineRecord> lines_;
    std::vector<std::uint64_t> stamps_; ///< By line: the count of changes at which it last changed.
    std::uint64_t changes_ = 0;

    /// Brings `index` up to the present lines; `keyOf` gives a line's key, or none.
    template <class Key, class KeyOf>
    const std::map<Key, std::vector<LineNo>, std::less<>>& keptUp(LinesByKey<Key>& index, KeyOf keyOf) const;

    // Kept up with the changes when they are asked for.
    mutable LinesByKey<std::string> byMark_;
    mutable LinesByKey<int> byCall_;
    mutable LinesByKey<Length> markedByTagLength_;
};

} // namespace torvik
