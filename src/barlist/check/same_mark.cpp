/*
 * Keeps lines that share a mark in agreement after one of them is edited. agreeWithMark gathers
 * the other lines with nextLineWithMark, asks the detailer, and then either copies the edited bar
 * over them with barInPlaceOf or renames the edited line. The two public apply functions differ in
 * whether the question offers Cancel. chooseMatchingMarkNote is a separate step that picks a note
 * from those of the mark. Line numbers count from 1 throughout, so the code takes 1 off to index
 * the span, and 0 means no line.
 */
#include "barlist/check/same_mark.h"

#include "barlist/marks/mark_conflicts.h"
#include "barlist/marks/next_mark.h"
#include "core/doors/prompter.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"

#include <fmt/core.h>
#include <unordered_set>

namespace torvik {
namespace {

constexpr double renamedNoticeSeconds = 3;

Answer askToChangeAll(const BarlineRecord& line, LineNo number, Units units, const Shop& shop, Prompter& prompter,
                      Buttons buttons) {
    const bool suitsSize = markMatchesSize(line, units, shop);
    // With mark consistency off, a mark that does not match its size counts as declined without a
    // question, and the caller then renames the line. In the other cases the detailer is asked,
    // with No as the default when mark and size disagree.
    if (!suitsSize && !shop.settings.markConsistency) return Answer::No;
    const std::string mark = line.mark.trimmed();
    std::string text = fmt::format("Note: This will alter ALL matching lines!\n\n"
                                   "Change ALL data on EVERY OTHER LINE matching mark {} to match LINE {}?",
                                   mark, number);
    if (!suitsSize)
        text += fmt::format("\n\nMark does Not Match the Size on Line {}! -- Suggest you CHOOSE NO!!", number);
    // Asked with Cancel, by a command outside the grid, Cancel gives that command up.
    return prompter.ask({"Change ALL Matching Mark Lines -- Mark " + mark, text, Icon::Warning, buttons,
                         suitsSize ? Answer::Yes : Answer::No, Asked::OnData,
                         buttons == Buttons::YesNoCancel ? droppedAt(Answer::Cancel, buttons) : TypedOnAnswers{}});
}

/// The different notes of a mark: the line's own, then those above it from the nearest, then those below.
std::vector<std::string> notesOfMark(std::span<const BarlineRecord> lines, LineNo own) {
    std::vector<std::string> notes;
    std::unordered_set<std::string> seen;
    const auto visit = [&](const BarlineRecord& line) {
        if (!sameText(line.mark, lines[own - 1].mark) || line.comment.blank()) return;
        // Notes that differ in case or outer blanks count as one, and the spelling met first is
        // kept. That makes the visiting order matter: the line's own wording wins over that of its
        // neighbours.
        if (seen.insert(trimUpper(line.comment)).second) notes.push_back(line.comment.trimmed());
    };
    for (LineNo number = own; number >= 1; --number) visit(lines[number - 1]);
    // Dropping the first own entries starts this at the line after own, so the line itself is not
    // visited twice.
    for (const BarlineRecord& line : lines.subspan(own)) visit(line);
    return notes;
}

// Notes are numbered from 1, which leaves 0 free to mean no note. The number comes back as typed,
// and the caller must check its range.
int askWhichNote(const std::vector<std::string>& notes, Prompter& prompter) {
    std::string text;
    for (std::size_t i = 0; i < notes.size(); ++i) text += fmt::format("{}    {}\n", i + 1, notes[i]);
    text += "\n\nMatching mark lines have different Notes\n\nPress Enter to accept the default choice below.\n"
            "For No Note, enter 0 or click Cancel.\n\nPlease Enter your choice of Note below:";
    prompter.playNoticeSound();
    return leadingWholeNumber(prompter.inputOrEmpty({"Select Note for Matching Mark", text, "1"}));
}

} // namespace

// This shows the message and changes nothing; giving the line another mark is left to the caller.
void demandNewMark(std::string_view mark, LineNo number, Prompter& prompter) {
    prompter.tell({fmt::format("Line {} -- You MUST Change Mark {}", number, mark),
                   fmt::format("Other line(s) with Mark {} now have DIFFERENT DATA!\n\n"
                               "You must change the mark on LINE {} NOW!!",
                               mark, number),
                   Icon::Error});
}

BarlineRecord barInPlaceOf(const BarlineRecord& source, const BarlineRecord& target) {
    // Starting from a full copy of the source means that a field not put back below is taken from
    // the source. A new field that belongs to a line's place, and not to the bar, must be added to
    // this list or it will be overwritten in the matching lines.
    BarlineRecord line = source;
    line.line = target.line;
    line.fab = target.fab;
    line.fColumnRelease = target.fColumnRelease;
    line.qty = target.qty;
    line.req = target.req;
    line.times = target.times;
    line.estMult = target.estMult;
    line.comment = target.comment;
    line.callNo = target.callNo;
    line.functionGroup = target.functionGroup;
    line.calloutOnDrawing = target.calloutOnDrawing;
    line.cadEntityHandle = target.cadEntityHandle;
    line.detLabel = target.detLabel;
    return line;
}

LineNo nextLineWithMark(std::string_view mark, LineNo excluded, std::span<const BarlineRecord> lines, LineNo start) {
    // Without this test a blank mark would match the other lines that have none.
    if (isBlank(mark)) return 0;
    const std::string_view wanted = trimmedView(mark);
    const LineNo last = countOf(lines);
    // A start below 1 is raised to 1, and a start past the last line skips the loop and gives 0.
    for (LineNo number = std::max(start, 1); number <= last; ++number) {
        if (number != excluded && trimmedView(lines[number - 1].mark) == wanted) return number;
    }
    return 0;
}

namespace {

/// Nothing when the detailer gives the change up at the question, which only Buttons::YesNoCancel lets them do.
std::optional<std::vector<LineNo>> agreeWithMark(std::span<BarlineRecord> lines, LineNo edited, Units units,
                                                 const Shop& shop, Prompter& prompter, Buttons buttons) {
    BarlineRecord& source = lines[edited - 1];
    // A mark still to be given names no bar: the lines that wait for one each keep their own.
    if (sameText(source.mark, renamedMark)) return std::vector<LineNo>{};
    std::vector<LineNo> others;
    for (LineNo other = 0; (other = nextLineWithMark(source.mark, edited, lines, other + 1)) != 0;)
        others.push_back(other);
    if (others.empty()) return others;

    const Answer answer = askToChangeAll(source, edited, units, shop, prompter, buttons);
    // This return comes before the first write to the lines, so a caller that gets nothing back
    // finds them unchanged. An empty list is a different answer: no other line was overwritten,
    // but the edited one may have been renamed.
    if (answer == Answer::Cancel) return std::nullopt;
    if (answer != Answer::Yes) {
        // With consistency on, the detailer is told to change the mark. With it off, a mark that
        // does not fit its size gets a short notice, and a plain No to the question gets no
        // further message.
        if (shop.settings.markConsistency)
            demandNewMark(source.mark.trimmed(), edited, prompter);
        else if (!markMatchesSize(source, units, shop))
            // Renamed with no question: the shop asks nothing here, but the detailer still sees what became of it.
            prompter.showTimedMessage(fmt::format("Mark {0} does Not Match the Size on Line {1}: Line {1} now reads "
                                                  "'{2}', and the other line(s) with Mark {0} keep their data",
                                                  source.mark.trimmed(), edited, renamedMark),
                                      renamedNoticeSeconds);
        // The rename must follow the messages, which still read the old mark from the same record.
        source.mark = renamedMark;
        return std::vector<LineNo>{};
    }
    // The edited line is not among the others, so the source stays the same while it is copied.
    for (const LineNo other : others) lines[other - 1] = barInPlaceOf(source, lines[other - 1]);
    return others;
}

} // namespace

std::vector<LineNo> applyToMatchingMarks(std::span<BarlineRecord> lines, LineNo edited, Units units, const Shop& shop,
                                         Prompter& prompter) {
    // A question with Yes and No has no Cancel to give, so the empty list here is a fallback for
    // the optional.
    return agreeWithMark(lines, edited, units, shop, prompter, Buttons::YesNo).value_or(std::vector<LineNo>{});
}

std::optional<std::vector<LineNo>> applyToMatchingMarksOrGiveUp(std::span<BarlineRecord> lines, LineNo edited,
                                                                Units units, const Shop& shop, Prompter& prompter) {
    return agreeWithMark(lines, edited, units, shop, prompter, Buttons::YesNoCancel);
}

MatchingMarkNote chooseMatchingMarkNote(std::span<const BarlineRecord> lines, LineNo line, Prompter& prompter) {
    const std::vector<std::string> notes = notesOfMark(lines, line);
    if (notes.empty()) return {};
    // One note is settled if the line itself has it. If the line's own note is blank, the detailer
    // is asked even about a single note found on another line.
    const bool settled = notes.size() == 1 && !lines[line - 1].comment.blank();
    const int choice = settled ? 1 : askWhichNote(notes, prompter);
    // A number outside the list counts as wanting no note: with three notes, 0 and 4 both return
    // an empty note with the flag set.
    if (choice < 1 || choice > countOf(notes)) return {"", true};
    return {notes[choice - 1]};
}

} // namespace torvik
