#pragma once

#include "core/records/barline_record.h"

#include <span>
#include <vector>

namespace torvik {

/// The lines of a release, by the numbers that the user sees. It is never without a line (an empty list is one blank
/// line) and every line carries its own number. A change that would pass maxBarLines throws and changes nothing.
class BarList {
public:
    BarList();
    explicit BarList(std::vector<BarlineRecord> lines);

    /// The number of the last line.
    LineNo size() const { return static_cast<LineNo>(lines_.size()); }
    bool has(LineNo line) const { return line >= 1 && line <= size(); }

    BarlineRecord& operator[](LineNo line) { return lines_.at(line - 1); }
    const BarlineRecord& operator[](LineNo line) const { return lines_.at(line - 1); }

    std::span<BarlineRecord> lines() { return lines_; }
    std::span<const BarlineRecord> lines() const { return lines_; }
    /// Lines `first` to `last`, as far as there are any.
    std::span<BarlineRecord> range(LineNo first, LineNo last);
    std::span<const BarlineRecord> range(LineNo first, LineNo last) const;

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

    bool operator==(const BarList&) const = default;

private:
    std::vector<BarlineRecord> lines_;
};

} // namespace torvik
