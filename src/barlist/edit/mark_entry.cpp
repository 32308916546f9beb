/*
 * Carries out an entry in the mark column. Shorthand is expanded first, then the mark is held
 * against the bar's size, and a mark that passes may bring in the bar of another line that has it.
 * The order matters, since the later steps read the expanded mark, and an erased one must not go
 * on to copying. The work is done on the edit's own line; the list is written just to free the old
 * mark and to let the choice of a note see the new line.
 */
#include "barlist/check/same_mark.h"
#include "barlist/edit/columns.h"
#include "barlist/list/cell_text.h"
#include "barlist/marks/next_mark.h"
#include "core/lines/line_kinds.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "core/text/digits.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace torvik {
namespace {

/// "-" asks for the automatic mark, "N" for the next one of the bar's size and "NN" for the next of all.
void expandMarkShorthand(CellEdit& edit, EditContext& context) {
    BarlineRecord& line = edit.line;
    const Settings& settings = context.shop.settings;
    // With a mark style below 1 the dash is no shorthand and stays as typed.
    if (settings.markStyle >= 1 && sameText(line.mark, "-")) {
        line.mark = autoMarkText(line, context.release, context.units(), context.shop);
    } else if (settings.typedNextMark && sameAsAny(line.mark, {"N", "NN"})) {
        // The mark that the line gives up is free again.
        context.list[edit.number].mark = "";
        // The search reads the list, where this line's mark has just been blanked, so the number
        // it gave up can be handed out again, even to the same line.
        line.mark = nextMarkText(std::as_const(context.list), context.markNumbers, edit.number,
                                 sameText(line.mark, "N"), context.release, context.units(), context.shop);
    }
    // Applies to typed marks as well as to expanded ones. A blank mark is left alone, so that a
    // mark can still be erased.
    if (settings.marksWithCoating && !line.mark.blank())
        line.mark = autoMarkText(line, context.release, context.units(), context.shop);
}

/// N, or no answer, erases the mark and refuses the entry: what was typed for the cells after it before the question
/// could be read is dropped.
TypedOnAnswers mismatchTypedOn() {
    TypedOnAnswers typedOn;
    for (const char* goesOn : {"Y", "S", "M"}) typedOn.push_back({goesOn, TypedOnGoes::On});
    for (const char* refuses : {"N", "Cancel"}) typedOn.push_back({refuses, TypedOnGoes::UnreadDropped});
    return typedOn;
}

char askAboutMismatch(const BarlineRecord& line, Prompter& prompter) {
    const std::string text = fmt::format("Mark {} does not match size {}\n\n"
                                         "Do you want to Turn Mark Checking Off?\n\n"
                                         "N = DO NOT Turn Mark Checking Off\n\n"
                                         "Y = Turn Mark Checking Off for now\n\n"
                                         "S = Change Size to Match the Mark in this line\n\n"
                                         "M = Change Mark to Match the Size in this line",
                                         line.mark.trimmed(), line.szGr.trimmed());
    const InputRequest request{"Mark does not match size", text, "N", Asked::OnData, mismatchTypedOn()};
    // Each repeat is built from the first request and not from the last one asked, so the remarks
    // about wrong answers do not pile up.
    InputRequest asked = request;
    while (true) {
        prompter.playErrorSound();
        const std::string answer = trimUpper(prompter.inputOrEmpty(asked));
        // No answer counts as N, which erases the mark. Anything else outside the four letters is
        // asked again.
        if (answer.empty()) return 'N';
        if (sameAsAny(answer, {"N", "Y", "S", "M"})) return answer.front();
        asked = askedAgain(request, noneOfChoices("N, Y, S or M", answer));
    }
}

void takeSizeFromMark(BarlineRecord& line, Units units) {
    const std::string digits = fromFirstDigit(line.mark);
    // What gradeFromSizeGrade finds is the tail of the text, so cutting off that many characters
    // leaves the size in front.
    const std::string newSize = digits.substr(0, digits.size() - gradeFromSizeGrade(digits, units).size());
    const std::string oldSize = trimNulls(sizeFromSizeGrade(line.szGr));
    // A mark without a size, or a line without one, gives nothing to exchange, and the line stays
    // as it is.
    if (newSize.empty() || oldSize.empty()) return;
    // Just the size is replaced and what follows it is kept: a size field of 4X with a mark of
    // size 5 becomes 5X.
    line.szGr = newSize + line.szGr.trimmed().substr(oldSize.size());
    // The cut length of a bent bar was worked out for the old size, so it is cleared for the
    // recomputation that follows. One that was typed stays.
    if (lineIsBent(line) && !line.cutLenEntered) line.cutLen = 0;
}

/// False when the mark has been erased.
bool markSizeMatchCheck(CellEdit& edit, EditContext& context) {
    BarlineRecord& line = edit.line;
    const Units units = context.units();
    // The question is put just for rebar whose mark and size disagree; anything else passes at
    // once.
    if (!lineIsRebar(line, context.shop) || markMatchesSize(line, units, context.shop)) return true;
    switch (askAboutMismatch(line, context.prompter)) {
    // Switches the setting itself, so it holds beyond this line. The mark stays as typed.
    case 'Y': context.shop.settings.markChecking = false; return true;
    case 'S': takeSizeFromMark(line, units); return true;
    case 'M':
        // Keeps the tail of the mark and puts the bar's size before it: 5A1 on a size 4 bar
        // becomes 4A1, where A1 is the tail.
        line.mark = std::to_string(barSizeNumber(line.szGr)) + gradeFromSizeGrade(line.mark.trimmed(), units);
        return true;
    default:
        context.prompter.entryRefused();
        // The result of refuseEntry is not used: the entry is refused, yet the line must still be
        // stored with its mark blank.
        refuseEntry(edit, context.prompter);
        // Told before the mark is cleared, because the message quotes it.
        context.prompter.tell(
            {"WARNING: Erasing Mark", "Erasing invalid mark " + std::string(line.mark) + " You must re-enter mark!"});
        line.mark = "";
        return false;
    }
}

/// The bar of `source` in the place, count and callout of `line`.
BarlineRecord withBarOf(const BarlineRecord& line, const BarlineRecord& source) {
    BarlineRecord copy = barInPlaceOf(source, line);
    copy.estMult = source.estMult;
    return copy;
}

bool askToCopyFrom(LineNo source, EditContext& context) {
    const BarlineRecord& bar = context.list[source];
    return context.prompter.askYes(
        {"MARK " + bar.mark.trimmed(),
         fmt::format("Copy from Line # {}?\n{}", source, markData(bar, context.units(), context.shop)), Icon::Question,
         Buttons::YesNo, context.shop.settings.markCopyYesDefault ? Answer::Yes : Answer::No});
}

void offerBarOfMark(CellEdit& edit, EditContext& context) {
    const Settings& settings = context.shop.settings;
    const std::vector<LineNo> marked = std::as_const(context.list).linesWithMark(edit.line.mark);
    const auto other = std::ranges::find_if(marked, [&edit](LineNo line) { return line != edit.number; });
    if (other == marked.end()) return;
    const LineNo source = *other;
    context.prompter.playNoticeSound();
    // With the offer switched off, the bar is copied without a question, and the outcome does not
    // record it as copied.
    if (settings.markCopyOffer) {
        if (!askToCopyFrom(source, context)) {
            // A refusal leaves the bar as it is, sends the cursor to the cut length and notes the
            // mark as disputed in the pending work.
            edit.outcome.cursor = Cell{edit.number, Field::CutLen};
            context.pending.disputedMark = edit.line.mark.trimmed();
            return;
        }
        edit.outcome.copiedFromMark = true;
    }
    edit.line = withBarOf(edit.line, context.list[source]);
    if (!settings.matchingMarkNotes) return;

    // The choice of a note reads the list, so the line with its new mark and bar has to be there
    // first.
    context.list[edit.number] = edit.line;
    const MatchingMarkNote choice = chooseMatchingMarkNote(context.list.lines(), edit.number, context.prompter);
    edit.line.comment = choice.note;
    if (choice.noNoteChosen) edit.outcome.cursor = Cell{edit.number, Field::Note};
}

} // namespace

EntryEnd enterMark(CellEdit& edit, EditContext& context) {
    const std::string typed = trimUpper(edit.text);
    // Typing the same mark again does nothing, so no question about size or copying comes up a
    // second time.
    if (sameText(typed, edit.line.mark)) return EntryEnd::Drop;
    // The typed text is kept beside the field to tell later whether the mark was made up. That
    // comparison cuts it to the field's width, or an overlong mark would seem to be a made-up one.
    edit.line.mark = typed;
    expandMarkShorthand(edit, context);
    // A mark that Torvik has made up names this bar, and no other that could be copied.
    const bool namesAnother =
        context.shop.settings.marksWithCoating || sameText(edit.line.mark, safeLeft(typed, edit.line.mark.width));
    // The size check comes first and erases the mark when it gives false, so copying is not
    // offered for a blank mark.
    if (markSizeMatchCheck(edit, context) && namesAnother) offerBarOfMark(edit, context);
    return EntryEnd::Recompute;
}

} // namespace torvik
