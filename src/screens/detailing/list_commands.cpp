/*
 * Carries out the commands that work on the whole list of the open release. run() asks for the
 * inputs, passes them to the rule for the command through carryOut(), and then uses the returned
 * result to redraw callouts and move the cursor. An empty result means that neither is needed,
 * which is also how a refused or declined command ends. Finding text in notes and the two printing
 * commands have their own entry points and, like run(), do nothing without an open release.
 */
#include "screens/detailing/list_commands.h"

#include "barlist/commands/f_column_codes.h"
#include "barlist/commands/insert_file.h"
#include "barlist/commands/mark_prefix.h"
#include "barlist/commands/multiply_lines.h"
#include "barlist/commands/print_selection.h"
#include "barlist/commands/selective_takeoff.h"
#include "barlist/edit/drawing_link.h"
#include "cad/release/release_session.h"
#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/workstation.h"
#include "jobs/lines_apart_from_file.h"
#include "screens/detailing/line_range_dialog.h"
#include "screens/printing/barlist_printing.h"
#include "screens/printing/detailing_printing.h"
#include "screens/sorting/sort_options_dialog.h"

namespace torvik {

void ListCommands::run(LineRangeCommand command) {
    OpenRelease* release = session_.release();
    if (!release) return;
    const auto typed =
        askLineRangeEntries(command, release->contents().job.jobNumber.trimmed(), workstation_, screen_.widget());
    // Cancel ends the command before anything in the release has been touched.
    if (!typed) return;
    const ListCommandResult result = carryOut(command, *typed, *release);
    redraw(result.callsToRedraw);
    if (result.showLine) screen_.goToLineNumber(*result.showLine);
}

ListCommandResult ListCommands::carryOut(LineRangeCommand command, const LineRangeEntries& typed,
                                         OpenRelease& release) {
    ReleaseContents& open = release.contents();
    Prompter& prompter = workstation_.prompter;
    // The meaning of a text depends on the command's row in the dialog: the third is a factor, a
    // mark prefix or the characters for the F column.
    const auto& texts = typed.texts;
    switch (command) {
    case LineRangeCommand::InsertFile: return insertFile(typed, release);
    // The dialog checks the order of the two numbers but not the length of the list, so the range
    // is fitted to the list before the question about deleting is put.
    case LineRangeCommand::DeleteLines: return deleteLines(limitedTo(open.list, typed.lines()));
    case LineRangeCommand::MultiplyOrDivide: return multiplyOrDivide(typed, open.list);
    case LineRangeCommand::MarkPrefix:
        return markPrefixAsk(open.list, {typed.lines(), texts[2], typed.firstChoice, typed.checked}, open.units(),
                             prompter);
    case LineRangeCommand::SetFColumn:
        return setFColumnAsk(open.list, {typed.lines(), texts[2], typed.firstChoice}, workstation_.shop, prompter);
    case LineRangeCommand::CopyToOrFromDrive:
        if (!session_.copyToOrFromDrive({trimNulls(texts[0]), typed.firstChoice, typed.checked})) return {};
        return {.showLine = screen_.topLine()};
    case LineRangeCommand::SelectiveTakeoff:
        detailingSelectiveTakeoff(
            open, release.detailingFilePath(), {texts[0], texts[1], texts[2], typed.firstChoice, typed.checked},
            [this](std::string_view job) {
                // Handed over as a callback, so that the takeoff decides when, and for which job,
                // the releases are settled.
                return settleReleasesApartFromFile(job, workstation_, "the takeoff's new releases");
            },
            workstation_);
        // Leads to the empty result below: the takeoff asks for no redraw and no move of the
        // cursor.
        break;
    }
    return {};
}

ListCommandResult ListCommands::insertFile(const LineRangeEntries& typed, OpenRelease& release) {
    if (isBlank(typed.texts[0])) return {};
    // The boxes follow the dialog's order: file, target line, first and last line to copy. The
    // first choice is the one that does not erase, hence the negation.
    const InsertFileRequest request{.file = typed.texts[0],
                                    .at = typed.number(1),
                                    .lines = {typed.number(2), typed.number(3)},
                                    .eraseFromFile = !typed.firstChoice,
                                    .eraseFFields = typed.checked};
    // The callback holds the release by reference, so it must not outlive this call.
    const OpenListFile own{release.detailingFilePath(), [&release] { release.saveBarList(); }};
    return insertFileAtLine(release.contents().list, request, own, release.contents().units(), workstation_);
}

ListCommandResult ListCommands::deleteLines(LineRange lines) {
    // The question comes first; a refusal leaves list and drawing as they were.
    if (!confirmDeleteLines(lines, workstation_.prompter)) return {};
    // Goes through the drawing link so that the callouts are deleted along with their lines.
    drawing_.deleteLinesAndCallouts(lines);
    return {.showLine = lines.first};
}

ListCommandResult ListCommands::multiplyOrDivide(const LineRangeEntries& typed, BarList& list) {
    const double factor = leadingNumber(typed.texts[2]);
    // A factor that does not fit ends the command without a message, and before the rounding to a
    // whole number. Rounding half to even makes 2.5 a 2 and 3.5 a 4.
    if (!fitsInt16(factor)) return {};
    return multiplyDivideLinesAsk(list, {typed.lines(), roundHalfEven(factor), typed.firstChoice},
                                  multiplyDivideChoice_, workstation_.prompter);
}

void ListCommands::redraw(const std::set<int>& calls) {
    // The calls are a set, so a callout shared by several changed lines is redone once. The sound
    // follows after the last of them and is left out when nothing was redrawn.
    if (calls.empty() || !drawing_.offers(DrawingCommand::RedrawChangedCallouts)) return;
    for (const int call : calls) drawing_.redoCallout(call, 0, 0);
    workstation_.prompter.playNoticeSound();
}

void ListCommands::findTextInNotes() {
    if (!session_.release()) return;
    // The search reaches the screen through these two callbacks; the calls it returns go to
    // redraw() like those of the other commands.
    const FindTextScreen screen{[this] { screen_.listChanged(); }, [this](LineNo line) { screen_.goToLine(line); }};
    redraw(noteSearch_.run(session_.release()->contents().list, screen, workstation_.prompter));
}

bool ListCommands::printBarList() {
    // False is reserved for a stop caused by marks, so having nothing to print counts as true.
    if (!session_.release()) return true;
    const ReleaseContents& open = session_.release()->contents();
    QWidget* parent = &screen_.widget();
    const auto sort = [&](std::vector<BarlineRecord>& lines) {
        return sortWithChosenOptions(lines, open.units(), workstation_, parent);
    };
    LinesToPrint chosen = chooseLinesToPrint(open.list, open.units(), workstation_.shop, workstation_.prompter, sort);
    // The qualifier is needed because this method hides the free function of the same name. No
    // lines means that nothing is printed, whatever the reason; stoppedByMarks tells the caller
    // which it was.
    if (chosen.lines) torvik::printBarList({open.job, open.release, std::move(*chosen.lines)}, workstation_, parent);
    return !chosen.stoppedByMarks;
}

void ListCommands::printDetailingList(bool bendingDetails) {
    if (!session_.release()) return;
    const ReleaseContents& open = session_.release()->contents();
    const DetailingRelease release{open.job, open.release, open.list.lines(), open.units()};
    // The choices kept in detailingMemory_ go to the detailing lists alone; bending details are
    // printed without them.
    if (bendingDetails)
        printBendingDetails(release, workstation_, &screen_.widget());
    else
        printDetailingLists(release, workstation_, &screen_.widget(), &detailingMemory_);
}

} // namespace torvik
