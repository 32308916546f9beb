/*
 * Finds lines that share a mark but describe different bars, and offers to rename them.
 * ConflictScan takes the lines of the range in turn and first counts how many lines of the same
 * mark agree with each; only when some do not does it compare pair by pair and ask. A difference
 * in notes or cut length, once accepted, is excused for the rest of the scan. A renamed line
 * leaves every index at once, so later lines are not held against it. The two searches at the end
 * ask nothing: one reports lines that differ from their mark, the other checks newly generated
 * bars against the list.
 */
#include "barlist/marks/mark_conflicts.h"

#include "barlist/marks/lines_by_mark.h"
#include "barlist/marks/marked_bars.h"
#include "core/doors/prompter.h"
#include "core/lines/line_compare.h"
#include "core/numbers/rounding.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>

namespace torvik {
namespace {

// Takes a copy, so the line in the list keeps its cut length. It serves the wording of the rename
// question, which is to name some other difference.
BarlineRecord withoutCutLength(BarlineRecord line) {
    line.cutLen = 0;
    return line;
}

/// A difference that the detailer may accept for the rest of the scan.
struct Leniency {
    std::string_view title;
    std::string_view subject;
    // Two lines whose keys agree after this differ in that field at most.
    KindKey (*without)(KindKey); ///< leaves that field out
    std::optional<Kinds> kinds;  ///< of the lines without that field, once a question needs them
    bool accepted = false;
};

class ConflictScan : private MarkedBars {
public:
    ConflictScan(std::span<BarlineRecord> lines, bool ignoreNotes, Units units, Prompter& prompter)
        : MarkedBars(lines, ignoreNotes, units), renamable_(lines),
          prompter_(prompter), notes_{"Notes", "NOTES", keyWithoutNote}, cutLengths_{"CUTLENGTHS", "CUTLENGTHS",
                                                                                     keyWithoutCutLength} {}

    std::vector<LineNo> run(LineNo first, LineNo last) {
        std::vector<LineNo> renamed;
        // The range is clamped to the list: a first line of 0 begins at 1, and a last line past
        // the end stops at the end.
        for (LineNo line = std::max(first, 1); line <= std::min(last, countOf(lines_)); ++line) {
            const std::span<const LineNo> sameMark = byMark_.sameMarkAs(line);
            // Empty for a line without a mark or one left out; otherwise the span includes the
            // line itself.
            if (sameMark.empty()) continue;
            const Answer answer = holdAgainst(line, sameMark);
            // Cancelling ends the scan but undoes nothing: lines renamed before it stay renamed
            // and are returned.
            if (answer == Answer::Cancel) {
                prompter_.tell({"Mark Conflict Scan", "Cancelling Mark Conflict Scan"});
                break;
            }
            if (answer == Answer::Yes) {
                // Must come after holdAgainst() is done with sameMark, because taking the line out
                // shifts entries in the memory that the span looks into.
                rename(line);
                renamed.push_back(line);
            }
        }
        return renamed;
    }

private:
    /// The lines of the marks that are held against each other and have not been renamed. These are read again
    /// only once a question has been asked.
    Kinds& kindsOf(Leniency& leniency) {
        // Built at first need and then kept; from there on rename() keeps it up to date.
        if (leniency.kinds) return *leniency.kinds;
        Kinds& kinds = leniency.kinds.emplace(lines_.size());
        for (const LineNo line : byMark_.heldLines()) {
            // A line renamed before this was built is still among the held lines, since
            // LinesByMark::remove() only shortens its mark's group. Its text is what shows that it
            // must be passed over.
            if (!sameText(lines_[line - 1].mark, renamedMark))
                kinds.add(line, leniency.without(keyOf(line, byMark_.markOfLine(line))));
        }
        return kinds;
    }

    /// How many lines of its mark raise no question. Only when some do are they walked, so that a mark on
    /// thousands of lines costs no more than thousands of marks.
    int linesInAgreement(LineNo line) {
        const int same = bars_.linesLike(line);
        // Of 10 lines, say 6 are alike in full, 3 more differ only in notes and 1 only in cut
        // length. With both differences accepted that gives 6 + (9 - 6) + (7 - 6) = 10. No line is
        // added twice, as one that differs only in notes cannot also differ only in cut length.
        int count = same;
        for (Leniency* leniency : {&notes_, &cutLengths_}) {
            if (leniency->accepted) count += kindsOf(*leniency).linesLike(line) - same;
        }
        return count;
    }

    /// Yes when the line is to be renamed.
    Answer holdAgainst(LineNo line, std::span<const LineNo> sameMark) {
        if (linesInAgreement(line) == countOf(sameMark)) return Answer::No;
        for (const LineNo other : sameMark) {
            // The order matters, since excuses() may put a question: full likeness is tried first,
            // then notes, then cut lengths. A line that differs in both notes and cut length is
            // excused by neither.
            if (bars_.alike(line, other) || excuses(notes_, line, other) || excuses(cutLengths_, line, other)) continue;
            // No moves on to the next line of the mark, so one line can raise several questions;
            // Yes or Cancel ends the walk.
            if (const Answer answer = askToRename(line, other); answer != Answer::No) return answer;
        }
        return Answer::No;
    }

    bool excuses(Leniency& leniency, LineNo line, LineNo other) {
        // The caller has already ruled out full likeness, so being alike without the field means
        // that this field is the only difference.
        if (!kindsOf(leniency).alike(line, other)) return false;
        if (leniency.accepted) return true;
        // Only a yes is remembered. After a no, this pair goes on to the rename question, and the
        // next such pair is asked about again.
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
        // Yes renames `line`, the one being scanned, and never `other`.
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

    void rename(LineNo line) {
        renamable_[line - 1].mark = renamedMark;
        byMark_.remove(line);
        bars_.remove(line);
        // Kinds not yet built need no removal, because kindsOf() passes over renamed lines when it
        // builds them.
        for (Leniency* leniency : {&notes_, &cutLengths_}) {
            if (leniency->kinds) leniency->kinds->remove(line);
        }
    }

    std::span<BarlineRecord> renamable_; ///< the lines read, to be renamed
    Prompter& prompter_;
    Leniency notes_;
    Leniency cutLengths_;
};

} // namespace

bool sameBarOfMark(const BarlineRecord& a, const BarlineRecord& b, bool ignoreNotes, Units units) {
    return linesAreEqual(markedBar(a, ignoreNotes), markedBar(b, ignoreNotes), units).equal;
}

std::vector<LineNo> markConflictScan(std::span<BarlineRecord> lines, LineNo firstLine, LineNo lastLine,
                                     bool ignoreNotes, Units units, Prompter& prompter) {
    return ConflictScan(lines, ignoreNotes, units, prompter).run(firstLine, lastLine);
}

std::vector<LineNo> linesOfMarksWithTwoBars(std::span<const BarlineRecord> lines, bool ignoreNotes, Units units) {
    const MarkedBars bars(lines, ignoreNotes, units);
    std::vector<LineNo> found;
    // Each line is judged by itself, so the result is in list order and holds the lines on both
    // sides of a conflict.
    for (LineNo line = 1; line <= countOf(lines); ++line) {
        if (bars.differsFromItsMark(line)) found.push_back(line);
    }
    return found;
}

std::optional<std::string> varyMarkConflict(std::span<const BarlineRecord> generated,
                                            std::span<const BarlineRecord> lines, LineNo editedLine) {
    const LinesByMark byMark(lines);
    for (const BarlineRecord& bar : generated) {
        // linesMarked() expects the mark trimmed and in capitals. The span it returns looks into
        // byMark, not into this temporary text.
        for (const LineNo number : byMark.linesMarked(trimUpper(bar.mark))) {
            const BarlineRecord& line = lines[number - 1];
            const bool isTheEntry = number >= editedLine - 2 && number <= editedLine;
            // Only type and dimensions are compared here, so a line that differs in its notes
            // alone is no conflict. The first conflict found ends the search.
            if (isTheEntry || (sameText(line.typ, bar.typ) && dimsAreEqual(line, bar))) continue;
            return fmt::format("{} on line {}", line.mark.trimmed(), number);
        }
    }
    return std::nullopt;
}

} // namespace torvik
