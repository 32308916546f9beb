#pragma once

#include "barlist/list/bar_list.h"
#include "core/lengths/units.h"
#include "core/records/barline_record.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace torvik {

struct ReleaseRecord;
struct Shop;

/// The mark that the shop's mark style makes from the line's own data: "512-06" for a straight bar, "4T1224" for
/// a tie. The line's present mark when no rule applies.
std::string autoMarkText(const BarlineRecord& line, const ReleaseRecord& release, Units units, const Shop& shop);

/// The mark to propose for `lines[index]`: one above the highest in the list, or, with `perSize`, the highest of
/// its bar size. The caller adds the coating letter.
std::string nextMarkText(std::span<const BarlineRecord> lines, std::size_t index, bool perSize,
                         const ReleaseRecord& release, Units units, const Shop& shop);

/// The lines of a bar list by the numbers of their marks, highest first, kept up with the list's changes.
class MarkNumbers {
public:
    /// Each number's lines in order.
    const std::map<int, std::vector<LineNo>, std::greater<>>& of(const BarList& list, Units units);

private:
    const BarList* list_ = nullptr;
    std::optional<Units> units_;
    std::uint64_t counted_ = 0; ///< The list's count of changes when the numbers were last brought up to it.
    std::vector<int> numbers_;  ///< By line.
    std::map<int, std::vector<LineNo>, std::greater<>> byNumber_;
};

/// nextMarkText() of line `line` of a bar list, found through the numbers of its marks rather than a pass over its
/// lines.
std::string nextMarkText(const BarList& list, MarkNumbers& numbers, LineNo line, bool perSize,
                         const ReleaseRecord& release, Units units, const Shop& shop);

/// nextMarkText() over lines that are being marked one by one, found without a pass over them all: the caller says
/// each time that a line's mark has changed.
class RunningMarks {
public:
    RunningMarks(std::span<const BarlineRecord> lines, const ReleaseRecord& release, Units units, const Shop& shop);

    void markChanged(std::size_t index);
    std::string next(std::size_t index, bool perSize) const;

private:
    struct Held {
        int size = 0;
        int number = 0; ///< 0 for a line outside the numbering.
    };
    using ByNumber = std::map<int, std::set<std::size_t>, std::greater<>>;

    std::span<const BarlineRecord> lines_;
    const ReleaseRecord& release_;
    Units units_;
    const Shop& shop_;
    std::vector<Held> held_;
    std::map<int, ByNumber> bySize_;
    ByNumber all_;
};

/// False when the shop checks marks and this one begins with another bar size than the line's.
bool markMatchesSize(const BarlineRecord& line, Units units, const Shop& shop);

} // namespace torvik
