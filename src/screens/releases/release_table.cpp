/*
 * Stands between the record grid and a job's ReleaseList: it answers the grid's questions from the
 * list and turns typing, keys, clicks and cursor moves into calls of the release rules. Arriving
 * on an empty release number may start a new release, whose prefix is then shown but not yet
 * stored. An entry in the number column can store, refuse or delete a release, while entries in
 * other columns go straight to the list. Stored changes are passed on to the job tracker if there
 * is one.
 */
#include "screens/releases/release_table.h"

#include "cad/dxf/built_in_cad.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/doors/tracker_link.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/job_list.h"
#include "jobs/releases/release_columns.h"
#include "jobs/releases/release_entry.h"
#include "jobs/releases/release_list.h"
#include "jobs/releases/release_number.h"
#include "jobs/releases/release_offers.h"
#include "platform/qt_text.h"
#include "screens/common/record_grid.h"
#include "screens/jobs/vertical_view_window.h"

#include <QLabel>

namespace torvik {

ReleaseTable::ReleaseTable(ReleaseList& list, Workstation& workstation, QLabel& countLabel, QWidget& window)
    : list_(list), workstation_(workstation), countLabel_(countLabel) {
    const Settings& settings = workstation.shop.settings;
    // Without a custom layout this is empty. Whether there was one is remembered, because
    // cursorMoved() judges moves to the right by it.
    const auto layout = loadCustomLayout("rmrel.dat", ReleaseField::count, settings, workstation.disk);
    hasCustomLayout_ = layout.has_value();
    grid_ = new RecordGrid(*this, releaseGridColumns(layout, settings, workstation.clock.now()),
                           {.rowsPerPage = settings.screenGridRows,
                            .frozenColumns = 4,
                            .grows = true,
                            .plusStartsNextLine = true,
                            .plusIsTextIn = ReleaseField::MaterialUsage,
                            .cellColor = colors::releaseCell},
                           workstation.prompter, &window);
    grid_->setObjectName("Zgrid");
    grid_->setTypingAppends(true);
    if (!settings.releasesRowHighlightOff) grid_->setRowShade(settings.releasesRowShade);
}

bool ReleaseTable::isReadOnly() const {
    return workstation_.shop.settings.readOnlyMode;
}

int ReleaseTable::lineCount() const {
    return list_.count();
}

std::string ReleaseTable::cellText(GridCell cell) const {
    const std::string text = releaseCellText(list_.at(cell.line), cell.field, workstation_.shop);
    const bool awaitsNumber = showsPrefix_ && text.empty() && cell == GridCell{list_.count(), ReleaseField::Number};
    return awaitsNumber ? list_.releasePrefix() : text;
}

void ReleaseTable::gridChanged() {
    countLabel_.setText(toQString(numberedCountText(list_.numberedCount(), "Release")));
}

// The cursor moves first, as startReleaseMaybe() works on the current cell. The refresh comes
// last, so that a prefix switched on there is drawn.
void ReleaseTable::goToLine(int line) {
    grid_->moveTo({line, ReleaseField::Number});
    startReleaseMaybe();
    grid_->refresh();
}

void ReleaseTable::showFromTop() {
    showsPrefix_ = false;
    grid_->setTopRow(0);
    grid_->moveTo({1, ReleaseField::Number});
}

void ReleaseTable::startReleaseMaybe() {
    const GridCell cell = grid_->currentCell();
    // A prefix already on show makes the cell text non-empty, so a second call does not start the
    // release again.
    if (cell.field != ReleaseField::Number || !cellText(cell).empty() || isReadOnly()) return;
    showsPrefix_ = addRelSubNew(list_, cell.line, workstation_.prompter);
}

void ReleaseTable::editCell(GridCell cell, const std::string& typed) {
    if (cell.field != ReleaseField::Number) {
        enterReleaseCell(list_, cell, typed, workstation_);
        return sendRelease(cell.line);
    }
    // From here the cell shows what the list holds. The cursor's next arrival on an empty number
    // decides anew about the prefix.
    showsPrefix_ = false;
    // Only a stored number goes to the tracker from here. After a deletion the same line is
    // entered afresh, and after a refusal the cursor is put back on the cell.
    switch (enterReleaseNumber(list_, cell.line, typed, dxfExtension, workstation_)) {
    case ReleaseNumberOutcome::Deleted: return goToLine(cell.line);
    case ReleaseNumberOutcome::Refused: return grid_->moveTo(cell);
    case ReleaseNumberOutcome::Stored: return sendRelease(cell.line);
    }
}

void ReleaseTable::sendRelease(int line) {
    // The line is checked against the count because at() must not be asked for a line beyond the
    // end.
    if (workstation_.tracker && line <= list_.count())
        workstation_.tracker->releaseChanged(list_.at(line), list_.job().jobNumber);
}

void ReleaseTable::passedLastLine() {
    // The list grows only behind a numbered line, so going past the end again and again does not
    // pile up empty lines.
    if (!list_.at(list_.count()).releaseNumber.blank()) list_.extendTo(list_.count() + 1);
}

void ReleaseTable::insertPressed(int line) {
    if (isReadOnly()) return;
    list_.insertEmptyLine(line);
    workstation_.prompter.play(Sound::Beep);
}

void ReleaseTable::deletePressed(int line) {
    Prompter& prompter = workstation_.prompter;
    // A numbered release is not deleted by this key, but by erasing its number, which goes through
    // enterReleaseNumber() in editCell().
    if (!list_.at(line).releaseNumber.blank())
        return prompter.tell({"Delete Release", "To delete this release, hit spacebar, then erase its release number"});
    if (!prompter.askYes({.title = "Delete Line " + signedNumberText(line),
                          .text = "Are you SURE",
                          .defaultAnswer = Answer::No,
                          .asked = Asked::Always}))
        return;
    showsPrefix_ = false;
    list_.erase(line);
    goToLine(line);
}

void ReleaseTable::leavingPage(GridCell cell) {
    repeatReleaseCautions(list_, cell, workstation_);
}

bool ReleaseTable::mayMove(const CursorMove& move) {
    const bool leavesNumber = move.from.field == ReleaseField::Number && move.to.line == move.from.line;
    if (!leavesNumber || !list_.at(move.from.line).releaseNumber.blank()) return true;
    workstation_.prompter.tell({"", "Release Number must not be empty"});
    startReleaseMaybe();
    return false;
}

void ReleaseTable::cursorMoved(const CursorMove& move) {
    showsPrefix_ = false;
    // A default is offered to a user who works along the line. In the standard layout that is a
    // step of exactly one column; in a custom layout a jump of, say, three columns to the right
    // counts too.
    const bool cameFromLeft = hasCustomLayout_ ? move.columnsRight > 0 : move.columnsRight == 1;
    if (cameFromLeft && move.to.line == move.from.line && !isReadOnly())
        offerReleaseDefault(list_, move.to, workstation_);
    startReleaseMaybe();
}

/// A release is opened from the picker, behind the jobs screen; there is no way to its list from here.
bool ReleaseTable::doubleClicked(int) {
    workstation_.prompter.playErrorSound();
    return true;
}

void ReleaseTable::rightClicked(int line) {
    if (line > list_.count()) return workstation_.prompter.playErrorSound();
    // Set before the view opens, so that ReleasesWindow::event() passes over the activation that
    // follows its closing.
    grid_->window()->setProperty(quietActivation, true);
    showVerticalView(VerticalViewOf::Release, *this, line, *grid_, workstation_);
}

} // namespace torvik
