#include <list>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "barlist/functions/marks/auto_marks.h"
#include "core/lines/line_compare.h"
#include "core/numbers/whole_numbers.h"

namespace torvik {
namespace {

/// The same for all lines of one bar, whatever their marks, notes and quantities.
std::string barKey(BarlineRecord line, Units units) {
    line.fab = "";
    line.mark = "";
    line.plusMinus = "";
    line.comment = "";
    line.commentExpanded = "";
    line.code = "";
    line.req = line.times = line.qty = line.cutLen = 0;
    line.estMult = 0;
    return lineIdentity(line, units);
}

/// B5 is followed by B6, C by C1 and 501 by 502.
std::string followingMark(const std::string& mark) {
    const std::size_t numberAt = mark.find_last_not_of("0123456789") + 1;
    return mark.substr(0, numberAt) + std::to_string(leadingWholeNumber(mark.substr(numberAt)) + 1);
}

/// For each mark in use, the different bars that carry it.
class MarkRegister {
public:
    /// Counts a line in (+1) or out (-1).
    void count(const std::string& mark, const std::string& bar, int change) {
        Holders& holders = holders_[upperCase(mark)];
        const auto [entry, isNew] = holders.byBar.try_emplace(bar);
        if (isNew) entry->second = holders.inOrder.insert(holders.inOrder.end(), {bar, mark});
        linesOfBar_[bar] += change;
        if ((entry->second->lines += change) != 0) return;
        holders.inOrder.erase(entry->second);
        holders.byBar.erase(entry);
    }

    /// The first mark from `wanted` on that is free or the bar's own; `wanted` itself when the marks run out of room.
    std::string freeMark(const std::string& wanted, const std::string& bar, std::size_t width) {
        // Thousands of bars may want one mark. One that has no mark of its own on the way goes on where the last
        // stopped.
        std::string& reached = reached_.try_emplace(upperCase(wanted), wanted).first->second;
        const bool goesOn = linesOfBar_[bar] == 0 && takenAs(wanted, bar);
        std::string mark = goesOn ? reached : wanted;
        std::vector<std::string> passed;
        while (const std::optional<std::string> taken = takenAs(mark, bar)) {
            passed.push_back(*taken);
            mark = followingMark(*taken);
            if (mark.size() > width || deadEnds_.contains(*taken)) {
                deadEnds_.insert(passed.begin(), passed.end());
                return wanted;
            }
            if (goesOn) reached = mark;
        }
        return mark;
    }

private:
    struct Holder {
        std::string bar;
        std::string spelling;
        int lines = 0;
    };
    struct Holders {
        std::list<Holder> inOrder;
        std::unordered_map<std::string, std::list<Holder>::iterator> byBar;
    };

    /// The mark as another bar spells it; nothing when it is free or this bar's own.
    std::optional<std::string> takenAs(const std::string& mark, const std::string& bar) const {
        const auto found = holders_.find(upperCase(mark));
        if (found == holders_.end()) return std::nullopt;
        for (const Holder& holder : found->second.inOrder) {
            if (holder.bar != bar) return holder.spelling;
        }
        return std::nullopt;
    }

    std::unordered_map<std::string, Holders> holders_;
    std::unordered_map<std::string, int> linesOfBar_;
    std::unordered_map<std::string, std::string> reached_;
    /// The marks from which no free one was found, so that a full series is walked only once.
    std::unordered_set<std::string> deadEnds_;
};

} // namespace

void renumberConflictingMarks(std::vector<BarlineRecord>& generated, std::span<const BarlineRecord> list, Units units) {
    MarkRegister marks;
    for (const auto lines : {list, std::span<const BarlineRecord>(generated)}) {
        for (const BarlineRecord& line : lines) {
            if (!line.mark.blank()) marks.count(line.mark.trimmed(), barKey(line, units), +1);
        }
    }
    for (BarlineRecord& line : generated) {
        if (line.mark.blank()) continue;
        const std::string wanted = line.mark.trimmed();
        const std::string bar = barKey(line, units);
        marks.count(wanted, bar, -1);
        const std::string mark = marks.freeMark(wanted, bar, line.mark.width);
        marks.count(mark, bar, +1);
        if (mark != wanted) line.mark = mark;
    }
}

} // namespace torvik
