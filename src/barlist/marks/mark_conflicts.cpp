#include "barlist/marks/mark_conflicts.h"

#include "core/doors/prompter.h"
#include "core/lines/line_compare.h"
#include "core/numbers/rounding.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>

namespace torvik {
namespace {

constexpr std::string_view renamedMark = "Changeme";

using LinesByMark = std::unordered_map<std::string, std::vector<LineNo>>;

LinesByMark linesByMark(std::span<const BarlineRecord> lines) {
    LinesByMark byMark;
    for (LineNo line = 1; line <= countOf(lines); ++line) {
        if (!lines[line - 1].mark.blank()) byMark[trimUpper(lines[line - 1].mark)].push_back(line);
    }
    return byMark;
}

BarlineRecord withoutNote(BarlineRecord line) {
    line.comment = "";
    return line;
}

BarlineRecord withoutCutLength(BarlineRecord line) {
    line.cutLen = 0;
    return line;
}

/// Sorts lines into kinds of equal ones, and keeps count of each.
class Kinds {
public:
    explicit Kinds(std::size_t lineCount) : countOfLine_(lineCount + 1) {}

    void add(LineNo line, std::string identity) { ++*(countOfLine_[line] = &counts_[std::move(identity)]); }
    void remove(LineNo line) { --*countOfLine_[line]; }
    bool alike(LineNo a, LineNo b) const { return countOfLine_[a] == countOfLine_[b]; }
    int linesLike(LineNo line) const { return *countOfLine_[line]; }

private:
    std::unordered_map<std::string, int> counts_;
    std::vector<int*> countOfLine_;
};

/// A difference that the detailer may accept for the rest of the scan.
struct Leniency {
    std::string_view title;
    std::string_view subject;
    Kinds kinds; ///< of the lines without that field
    bool accepted = false;
};

class ConflictScan {
public:
    ConflictScan(std::span<BarlineRecord> lines, bool ignoreNotes, Units units, Prompter& prompter)
        : lines_(lines), ignoreNotes_(ignoreNotes), units_(units), prompter_(prompter), byMark_(linesByMark(lines)),
          bars_(lines.size()), notes_{"Notes", "NOTES", Kinds(lines.size())}, cutLengths_{"CUTLENGTHS", "CUTLENGTHS",
                                                                                          Kinds(lines.size())} {
        byMark_.erase(upperCase(renamedMark));
        std::erase_if(byMark_, [](const auto& entry) { return entry.second.size() < 2; });
        for (const auto& entry : byMark_) {
            for (const LineNo line : entry.second) sortIntoKinds(line);
        }
    }

    std::vector<LineNo> run(LineNo first, LineNo last) {
        std::vector<LineNo> renamed;
        for (LineNo line = std::max(first, 1); line <= std::min(last, countOf(lines_)); ++line) {
            const auto sameMark = byMark_.find(trimUpper(lines_[line - 1].mark));
            if (sameMark == byMark_.end()) continue;
            const Answer answer = holdAgainst(line, sameMark->second);
            if (answer == Answer::Cancel) {
                prompter_.tell({"Mark Conflict Scan", "Cancelling Mark Conflict Scan"});
                break;
            }
            if (answer == Answer::Yes) {
                rename(line, sameMark->second);
                renamed.push_back(line);
            }
        }
        return renamed;
    }

private:
    /// The line without what may differ under one mark.
    BarlineRecord barOf(LineNo line) const {
        BarlineRecord bar = lines_[line - 1];
        bar.req = bar.times = bar.qty = 0;
        bar.estMult = 0;
        bar.fab = "";
        return ignoreNotes_ ? withoutNote(bar) : bar;
    }

    void sortIntoKinds(LineNo line) {
        const BarlineRecord bar = barOf(line);
        bars_.add(line, lineIdentity(bar, units_));
        notes_.kinds.add(line, lineIdentity(withoutNote(bar), units_));
        cutLengths_.kinds.add(line, lineIdentity(withoutCutLength(bar), units_));
    }

    /// How many lines of its mark raise no question. Only when some do are they walked, so that a mark on
    /// thousands of lines costs no more than thousands of marks.
    int linesInAgreement(LineNo line) const {
        const int same = bars_.linesLike(line);
        int count = same;
        for (const Leniency* leniency : {&notes_, &cutLengths_}) {
            if (leniency->accepted) count += leniency->kinds.linesLike(line) - same;
        }
        return count;
    }

    /// Yes when the line is to be renamed.
    Answer holdAgainst(LineNo line, const std::vector<LineNo>& sameMark) {
        if (linesInAgreement(line) == countOf(sameMark)) return Answer::No;
        for (const LineNo other : sameMark) {
            if (bars_.alike(line, other) || excuses(notes_, line, other) || excuses(cutLengths_, line, other)) continue;
            if (const Answer answer = askToRename(line, other); answer != Answer::No) return answer;
        }
        return Answer::No;
    }

    bool excuses(Leniency& leniency, LineNo line, LineNo other) {
        if (!leniency.kinds.alike(line, other)) return false;
        if (leniency.accepted) return true;
        leniency.accepted =
            prompter_.askYes({fmt::format("{} Different {}", leniency.title, markOf(line)),
                              fmt::format("{0}\n\n\nThese lines are the Same except they have Different {1} \n\n\n"
                                          "Do you want to accept different {1} without asking?\n\n",
                                          warning(line, other), leniency.subject),
                              Icon::None});
        return leniency.accepted;
    }

    Answer askToRename(LineNo line, LineNo other) {
        const LineComparison difference =
            linesAreEqual(withoutCutLength(barOf(other)), withoutCutLength(barOf(line)), units_);
        return prompter_.ask({"Mark Conflict " + markOf(line),
                              fmt::format("{}\n\nyet these lines have Different Data!! ({})\n\n\n"
                                          "Do you want to Change the mark on line {}\n\nto read '{}'?\n",
                                          warning(line, other), difference.message, line, renamedMark),
                              Icon::Error, Buttons::YesNoCancel});
    }

    std::string markOf(LineNo line) const { return lines_[line - 1].mark.trimmed(); }

    std::string warning(LineNo line, LineNo other) const {
        return fmt::format("WARNING: Mark {}\n\nappears on both of these Lines: {} and {}", markOf(line), line, other);
    }

    void rename(LineNo line, std::vector<LineNo>& sameMark) {
        lines_[line - 1].mark = renamedMark;
        std::erase(sameMark, line);
        for (Kinds* kinds : {&bars_, &notes_.kinds, &cutLengths_.kinds}) kinds->remove(line);
    }

    std::span<BarlineRecord> lines_;
    bool ignoreNotes_;
    Units units_;
    Prompter& prompter_;
    LinesByMark byMark_;
    Kinds bars_;
    Leniency notes_;
    Leniency cutLengths_;
};

} // namespace

std::vector<LineNo> markConflictScan(std::span<BarlineRecord> lines, LineNo firstLine, LineNo lastLine,
                                     bool ignoreNotes, Units units, Prompter& prompter) {
    return ConflictScan(lines, ignoreNotes, units, prompter).run(firstLine, lastLine);
}

std::optional<std::string> varyMarkConflict(std::span<const BarlineRecord> generated,
                                            std::span<const BarlineRecord> lines, LineNo editedLine) {
    LinesByMark byMark = linesByMark(lines);
    for (const BarlineRecord& bar : generated) {
        for (const LineNo number : byMark[trimUpper(bar.mark)]) {
            const BarlineRecord& line = lines[number - 1];
            const bool isTheEntry = number >= editedLine - 2 && number <= editedLine;
            if (isTheEntry || (sameText(line.typ, bar.typ) && dimsAreEqual(line, bar))) continue;
            return fmt::format("{} on line {}", line.mark.trimmed(), number);
        }
    }
    return std::nullopt;
}

} // namespace torvik
