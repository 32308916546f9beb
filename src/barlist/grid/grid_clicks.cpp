/*
 * Turns mouse clicks into cursor moves, drawing commands and questions to the user. A left click
 * is first offered to the drawing link, may then count as one of a pair on call numbers, and last
 * moves the cursor. A double click runs the single click and adds an action for its column. A
 * right click runs its command before the cursor moves, because the command may settle on another
 * line. Between clicks only the first of a pair is remembered.
 */
#include "barlist/grid/grid_clicks.h"

#include "barlist/edit/drawing_link.h"
#include "barlist/grid/matching_lines.h"
#include "barlist/list/call_numbers.h"
#include "barlist/list/release_contents.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/lines/function_codes.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <utility>

namespace torvik {
namespace {

constexpr double secondsForSecondClick = 10;

bool holdsLength(Field field) {
    return field == Field::TagLen || field == Field::CutLen || dimOf(field);
}

} // namespace

GridClicks::GridClicks(EntryController& controller, ReleaseContents& release, Workstation& workstation,
                       DrawingLink& drawing, Commands commands)
    : controller_(controller), release_(release), workstation_(workstation), drawing_(drawing),
      actions_(release, drawing, workstation.shop, workstation.prompter), commands_(std::move(commands)) {}

void GridClicks::click(Cell cell) {
    if (workstation_.shop.settings.readOnlyMode) return;
    // A click that the drawing takes ends here: the cursor stays and no pair is begun.
    if (drawing_.takeCalloutClick(cell.line)) return;
    if (cell.field == Field::CallNo && !controller_.unitView().reversedLengths) clickCallNumber(cell.line);
    controller_.clickTo(cell);
}

void GridClicks::clickCallNumber(LineNo line) {
    workstation_.prompter.play(Sound::Beep);
    if (!release_.list.has(line)) return;
    const auto callout = linesOfCallout(release_.list, release_.list[line].callNo);
    // Leaves before the pair is touched, so a miss does not lose a first click that is still
    // waiting.
    if (!callout) return workstation_.prompter.playErrorSound();

    const double now = workstation_.clock.monotonicSeconds();
    // Empties the memory whatever follows, so a completed pair cannot be reused by a third click.
    const auto first = std::exchange(firstClick_, std::nullopt);
    if (first && now - first->seconds < secondsForSecondClick && release_.list.has(first->line))
        drawing_.makeCallout({std::min(first->line, callout->last), std::max(first->line, callout->last)});
    else
        firstClick_ = {callout->first, now};
}

void GridClicks::doubleClick(Cell cell) {
    if (workstation_.shop.settings.readOnlyMode) return;
    // The click that began the double click was a first one, so on a call number this completes the pair.
    click(cell);
    commands_.showCursor();
    if (!release_.list.has(cell.line)) return;

    const BarlineRecord& line = release_.list[cell.line];
    const UnitView view = controller_.unitView();
    const Units units = release_.units();
    if (cell.field == Field::LineNumber) {
        askLineToJumpTo();
    } else if (cell.field == Field::Code && lineHasFcnCode(line)) {
        commands_.showFunctionCodeGuide(line.code.trimmed());
    } else if (holdsLength(cell.field)) {
        // With reversed lengths the cell shows the other unit, so the text has to be read in that
        // unit too.
        showLengthConversion(cellText(line, cell.field, units, workstation_.shop, view),
                             view.reversedLengths ? units.inOtherUnit() : units, workstation_.shop,
                             workstation_.prompter);
    } else if (cell.field == Field::Type) {
        if (view.reversedLengths) return workstation_.prompter.playErrorSound();
        actions_.drawBarAsCallout(cell.line);
    }
}

void GridClicks::askLineToJumpTo() {
    const LineNo line = longFromText(workstation_.prompter.inputOrEmpty(
        {"Go Directly to a Line Number", fmt::format("Enter Line Number to Jump To (1 to {})", release_.list.size()),
         "", Asked::ByCommand}));
    // A number that the list does not hold leaves the cursor where it is.
    if (release_.list.has(line)) controller_.moveTo({line, controller_.layout().entryField()});
}

void GridClicks::rightClick(Cell cell) {
    if (!controller_.unitView().reversedLengths) cell.line = runRightClick(cell);
    controller_.moveTo(cell);
}

/// Returns the line that the cursor goes to afterwards.
LineNo GridClicks::runRightClick(Cell cell) {
    if (cell.field == Field::Note || cell.field == Field::Comment) {
        const Cell before = controller_.cursor();
        commands_.findTextInNotes();
        // The search may have moved the cursor to a line it found; going back to the clicked line
        // would undo that.
        return controller_.cursor().line == before.line ? cell.line : controller_.cursor().line;
    }
    if (!release_.list.has(cell.line)) {
        if (cell.field == Field::Type) workstation_.prompter.playErrorSound();
        return cell.line;
    }

    // Lets the search bring each match into view, in the column that was clicked.
    const auto show = [&](LineNo line) {
        controller_.moveTo({line, cell.field});
        commands_.showCursor();
    };
    switch (cell.field) {
    case Field::TagLen:
    case Field::Mark:
        return searchMatchingLines(release_.list, cell, show, release_.units(), workstation_.shop,
                                   workstation_.prompter);
    case Field::Type: actions_.drawBar(cell.line); break;
    case Field::Code: actions_.moveCallout(cell.line); break;
    case Field::CallNo: actions_.blinkCallout(cell.line); break;
    case Field::Fab: actions_.colorByFValue(cell.line); break;
    case Field::Callout: actions_.eraseTextCallout(cell.line); break;
    default: break;
    }
    return cell.line;
}

void showLengthConversion(std::string_view shown, Units shownIn, const Shop& shop, Prompter& prompter) {
    const Length length = lengthOfText(shown, shownIn, shop);
    // An empty cell or a zero length has nothing to convert, so no box appears.
    if (length == 0) return;
    const std::string converted = lenTextDualUnits(length, true, shownIn, shop);
    prompter.tell({"Conversion Utility",
                   std::string(shown) + (shownIn.imperial() ? "  =  " + converted + "  mm" : " mm  =  " + converted)});
}

} // namespace torvik
