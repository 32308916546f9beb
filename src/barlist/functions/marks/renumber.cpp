#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "barlist/functions/marks/auto_marks.h"
#include "core/lines/line_compare.h"
#include "core/numbers/whole_numbers.h"

namespace torvik {
namespace {

/// For each mark in use, the different bars that carry it.
class MarkRegister {
public:
    explicit MarkRegister(Units units) : units_(units) {}

    /// Counts a line in (+1) or out (-1).
    void count(const BarlineRecord& line, int change) {
        if (line.mark.blank()) return;
        std::vector<Holder>& holders = holders_[trimUpper(line.mark)];
        const BarlineRecord bar = barAlone(line);
        const auto same = std::ranges::find_if(
            holders, [&](const Holder& holder) { return linesSameExceptFab(holder.bar, bar, units_); });
        if (same == holders.end()) {
            holders.push_back({bar, change});
        } else if ((same->lines += change) == 0) {
            holders.erase(same);
        }
    }

    /// The line's mark as another bar spells it; nothing when the mark is free or this bar's own.
    std::optional<std::string> takenAs(const BarlineRecord& line) const {
        const auto found = holders_.find(trimUpper(line.mark));
        if (found == holders_.end()) return std::nullopt;
        const BarlineRecord bar = barAlone(line);
        for (const Holder& holder : found->second) {
            if (!linesSameExceptFab(holder.bar, bar, units_)) return holder.bar.mark.trimmed();
        }
        return std::nullopt;
    }

private:
    struct Holder {
        BarlineRecord bar;
        int lines = 0;
    };

    static BarlineRecord barAlone(BarlineRecord line) {
        line.plusMinus = "";
        line.comment = "";
        line.commentExpanded = "";
        line.code = "";
        line.req = line.times = line.qty = line.cutLen = 0;
        line.estMult = 0;
        return line;
    }

    Units units_;
    std::unordered_map<std::string, std::vector<Holder>> holders_;
};

/// B5 is followed by B6, C by C1 and 501 by 502.
std::string followingMark(const std::string& mark) {
    const std::size_t numberAt = mark.find_last_not_of("0123456789") + 1;
    return mark.substr(0, numberAt) + std::to_string(leadingWholeNumber(mark.substr(numberAt)) + 1);
}

/// `deadEnds` holds the marks from which no free one was found, so that a full series is walked only once.
void moveToFreeMark(BarlineRecord& line, const MarkRegister& marks, std::unordered_set<std::string>& deadEnds) {
    BarlineRecord moved = line;
    std::vector<std::string> passed;
    while (const std::optional<std::string> taken = marks.takenAs(moved)) {
        const std::string next = followingMark(*taken);
        passed.push_back(*taken);
        if (next.size() > moved.mark.width || deadEnds.contains(*taken))
            return deadEnds.insert(passed.begin(), passed.end());
        moved.mark = next;
    }
    line.mark = moved.mark;
}

} // namespace

void renumberConflictingMarks(std::vector<BarlineRecord>& generated, std::span<const BarlineRecord> list, Units units) {
    MarkRegister marks(units);
    for (const BarlineRecord& line : list) marks.count(line, +1);
    for (const BarlineRecord& line : generated) marks.count(line, +1);
    std::unordered_set<std::string> deadEnds;
    for (BarlineRecord& line : generated) {
        marks.count(line, -1);
        moveToFreeMark(line, marks, deadEnds);
        marks.count(line, +1);
    }
}

} // namespace torvik
