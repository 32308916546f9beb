/*
 * Steps through the list from the first line, stopping at each match to ask whether to go on, stay
 * there or finish. What to look for is fixed once in a Sought, which the search, the total and the
 * renaming share, so all three agree on what matches. Totalling and renaming are offered only when
 * the user ends the search with an answer other than Yes or No.
 */
#include "barlist/grid/matching_lines.h"

#include "core/doors/prompter.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

/// The bars that are looked for.
struct Sought {
    // A copy, not a reference: renaming changes the marks in the list, the origin's included, and
    // the test must go on comparing with the old mark.
    BarlineRecord origin;
    bool byMark = false;
    std::string description;

    // The size must agree in both kinds of search, so a line with the same mark but another size
    // is neither counted nor renamed.
    bool matches(const BarlineRecord& line) const {
        return (byMark ? sameText(line.mark, origin.mark) : line.tagLen == origin.tagLen) &&
               sameText(line.szGr, origin.szGr);
    }
};

Answer askAtMatch(const std::string& title, LineNo match, LineNo origin, Prompter& prompter) {
    const std::string text =
        fmt::format("Match found on Line {0}\n\n\n"
                    "YES = CONTINUE searching for additional matches\n\n"
                    "NO = End this search, Highlighting this Matching LINE {0}\n\n"
                    "CANCEL = End this search, optionally total matching bars or change mark, then return to your "
                    "ORIGINAL LINE {1}\n\n",
                    match, origin);
    return prompter.ask({title, text, Icon::None, Buttons::YesNoCancel});
}

// No is the default answer, so neither the total nor the renaming starts by a careless key press.
bool offer(const std::string& title, Prompter& prompter) {
    return prompter.askYes({title, title, Icon::None, Buttons::YesNo, Answer::No});
}

void offerTotal(const BarList& list, const Sought& sought, Prompter& prompter) {
    const std::string subject = "total Quantity of bars with " + sought.description;
    if (!offer("Add " + subject, prompter)) return;
    double total = 0;
    // Runs over the whole list, so the origin line is counted as well. The sum is rounded to a
    // whole number, half to even, after each line is added.
    for (const BarlineRecord& line : list.lines())
        if (sought.matches(line)) total = static_cast<double>(roundHalfEven64(total + lineTotalPieces(line)));
    prompter.tell({"Add " + subject, "The " + subject + " follows:\n\nTotal Quantity =" + signedNumberText(total)});
}

// Takes its records by value, because it blanks the fields that may differ before comparing. Two
// lines that differ only in quantity, comment or mark are the same bar.
bool isSameBar(BarlineRecord a, BarlineRecord b, Units units) {
    for (BarlineRecord* line : {&a, &b}) {
        line->req = line->times = line->qty = 0;
        line->comment = "";
        line->mark = "";
    }
    return linesEqual(a, b, units);
}

/// The number of lines that got the new mark: none when another bar has it already.
int renameMark(BarList& list, const Sought& sought, LineNo sample, const std::string& newMark, const std::string& title,
               Units units, Prompter& prompter) {
    // The whole list is checked before any mark is changed, so a refusal leaves every line as it
    // was. A line that already has the new mark is no obstacle if it is the same bar as the
    // sample, even with another quantity.
    for (const BarlineRecord& line : list.lines()) {
        if (!sameText(line.mark, newMark) || isSameBar(line, list[sample], units)) continue;
        prompter.playErrorSound();
        prompter.tell({title,
                       fmt::format("Renaming Canceled!\n\nOn line {}, Mark {} was found, but the barline is different "
                                   "from Mark {}",
                                   line.line, newMark, list[sample].mark.trimmed()),
                       Icon::Error});
        return 0;
    }
    int renamed = 0;
    for (BarlineRecord& line : list.linesToChange()) {
        // This still finds the lines that follow after the origin itself has been renamed, since
        // it compares with the copy in sought.
        if (!sought.matches(line)) continue;
        line.mark = newMark;
        ++renamed;
    }
    return renamed;
}

void offerRename(BarList& list, const Sought& sought, LineNo sample, Units units, Prompter& prompter) {
    const std::string title = "For all matching mark lines, Rename the following mark:  " + sought.description;
    if (!offer(title, prompter)) return;
    const std::string request = "Rename mark " + list[sample].mark.trimmed() + ": Enter new mark below";
    const std::string typed =
        prompter.inputOrEmpty({request,
                               request + "\n\nCareful! This will rename ALL occurrences of this mark\n"
                                         "throughout this barlist\n\nClick Cancel if you're not sure!",
                               "", Asked::ByCommand});
    // The mark is cut to the width of the record's field before it is compared, so the check for
    // other bars sees the text that will be stored. Empty input renames nothing.
    const std::string newMark = trimNulls(safeLeft(trimUpper(typed), sought.origin.mark.width));
    const int renamed = newMark.empty() ? 0 : renameMark(list, sought, sample, newMark, title, units, prompter);
    prompter.tell({title, fmt::format("Total Lines with Mark Renamed to {} = {}", newMark, renamed)});
}

} // namespace

LineNo searchMatchingLines(BarList& list, Cell origin, const std::function<void(LineNo)>& show, Units units,
                           const Shop& shop, Prompter& prompter) {
    // Any field other than Mark starts a search by tag length and size.
    Sought sought{list[origin.line], origin.field == Field::Mark};
    // A blank mark would match every unmarked line of the same size.
    if (sought.byMark && sought.origin.mark.blank()) {
        prompter.playErrorSound();
        return origin.line;
    }
    sought.description = sought.byMark ? "Mark " + sought.origin.mark.trimmed()
                                       : "bar size = " + sought.origin.szGr.trimmed() +
                                             " and Length = " + trimNulls(lenText(sought.origin.tagLen, units, shop));
    const std::string title = "Search for matching " + sought.description;

    bool found = false;
    for (LineNo line = 1; line <= list.size(); ++line) {
        // Lines above the origin are visited as well as those below; only the origin itself is
        // passed over.
        if (line == origin.line || !sought.matches(list[line])) continue;
        found = true;
        prompter.play(Sound::Beep);
        show(line);
        const Answer answer = askAtMatch(title, line, origin.line, prompter);
        // No ends the search on the match. Yes at the last match leaves the loop without offers or
        // message, and the origin is returned.
        if (answer == Answer::No) return line;
        if (answer == Answer::Yes) continue;
        offerTotal(list, sought, prompter);
        // The match on the screen serves as the sample whose shape and mark the renaming uses.
        if (sought.byMark && list.has(line)) offerRename(list, sought, line, units, prompter);
        break;
    }
    if (!found) prompter.tell({title, "No Match Found"});
    return origin.line;
}

} // namespace torvik
