#include <list>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "barlist/functions/marks/auto_marks.h"
#include "barlist/functions/marks/bar_alone.h"
#include "core/lines/line_compare.h"
#include "core/numbers/whole_numbers.h"

namespace torvik {
namespace {

/// The same for all lines of one bar, whatever their marks, notes and quantities.
std::string barKey(const BarlineRecord& line, Units units) {
    return lineIdentity(barAlone(line, {.withoutFab = true, .withoutEntry = true}), units);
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
        const std::string key = upperCase(mark);
        Holders& holders = holders_[key];
        const auto [entry, isNew] = holders.byBar.try_emplace(bar);
        if (isNew) {
            entry->second = holders.inOrder.insert(holders.inOrder.end(), {bar, mark});
            marksOfBar_[bar].insert(key);
        }
        linesOfBar_[bar] += change;
        if ((entry->second->lines += change) != 0) return;
        holders.inOrder.erase(entry->second);
        holders.byBar.erase(entry);
        marksOfBar_[bar].erase(key);
        if (holders.inOrder.empty()) cutSeriesAt(key);
    }

    /// The first mark from `wanted` on that is free or the bar's own; `wanted` itself when the marks run out of room.
    std::string freeMark(const std::string& wanted, const std::string& bar, std::size_t width) {
        // Thousands of bars may want one mark. One that has no mark of its own on the way goes on where the last
        // stopped.
        std::string& reached = reached_.try_emplace(upperCase(wanted), wanted).first->second;
        const bool goesOn = linesOfBar_[bar] == 0 && takenAs(wanted, bar);
        if (!goesOn && deadEnds_.empty()) return freeMarkInSeries(wanted, bar, width);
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

    /// The marks (in capitals) that the walk from one mark has passed, because each was taken. They follow one
    /// another whichever bar walks, so a bar with a mark of its own walks them again only as far as a mark that was
    /// freed since, and goes on from the last, which keeps thousands of such bars from walking thousands of marks.
    struct Series {
        std::vector<std::string> marks;
        std::unordered_map<std::string, std::size_t> placeOf;
        std::size_t standing = 0; ///< how many of `marks` are still known to be taken
    };

    /// freeMark() for a bar that has lines of its own elsewhere, while no series has run out of room.
    std::string freeMarkInSeries(const std::string& wanted, const std::string& bar, std::size_t width) {
        const std::string start = upperCase(wanted);
        Series& series = series_[start];
        series.marks.resize(series.standing);
        // Of the marks passed, the bar stops at the first that it alone holds.
        std::size_t stop = series.marks.size();
        for (const std::string& own : marksOfBar_[bar]) {
            const auto place = series.placeOf.find(own);
            if (place != series.placeOf.end() && place->second < stop && series.marks[place->second] == own &&
                holders_.at(own).inOrder.size() == 1)
                stop = place->second;
        }
        const auto spelledAt = [&](std::size_t place) {
            return place == 0 ? wanted : followingMark(*takenAs(series.marks[place - 1], bar));
        };
        if (stop < series.marks.size()) return spelledAt(stop);

        std::string mark = spelledAt(series.marks.size());
        while (const std::optional<std::string> taken = takenAs(mark, bar)) {
            const std::string passed = upperCase(mark);
            series.placeOf[passed] = series.marks.size();
            readers_[passed].push_back({start, series.marks.size()});
            series.marks.push_back(passed);
            series.standing = series.marks.size();
            mark = followingMark(*taken);
            if (mark.size() > width) {
                for (const std::string& each : series.marks) deadEnds_.insert(*takenAs(each, bar));
                return wanted;
            }
        }
        return mark;
    }

    /// A mark that no bar holds any longer may stop the walks that passed it.
    void cutSeriesAt(const std::string& key) {
        const auto found = readers_.find(key);
        if (found == readers_.end()) return;
        for (const auto& [start, place] : found->second) {
            Series& series = series_.at(start);
            series.standing = std::min(series.standing, place);
        }
        readers_.erase(found);
    }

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
    std::unordered_map<std::string, std::unordered_set<std::string>> marksOfBar_;
    std::unordered_map<std::string, std::string> reached_;
    std::unordered_map<std::string, Series> series_;
    /// For each mark, the series that have passed it and where.
    std::unordered_map<std::string, std::vector<std::pair<std::string, std::size_t>>> readers_;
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
