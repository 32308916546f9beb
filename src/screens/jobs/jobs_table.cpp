/*
 * Stands between the record grid and the job list: the grid asks it for text, locks and alarms,
 * and tells it of edits and keys. It keeps no copy of the jobs but reads editing_ each time, so
 * the grid shows the list as it is now. makeGrid comes first, as it sets the grid and the layout
 * flag that later calls use. Lines count from 1, and the grid may also stand on a blank one after
 * the last.
 */
#include "screens/jobs/jobs_table.h"

#include "cad/dxf/built_in_cad.h"
#include "core/doors/prompter.h"
#include "core/doors/tracker_link.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/job_entry.h"
#include "jobs/job_fields.h"
#include "jobs/job_master_editing.h"
#include "screens/common/record_grid.h"
#include "screens/jobs/vertical_view_window.h"

namespace torvik {

JobsTable::JobsTable(JobMasterEditing& editing, Window window, Workstation& workstation)
    : editing_(editing), window_(std::move(window)), workstation_(workstation) {}

RecordGrid* JobsTable::makeGrid() {
    const Settings& settings = workstation_.shop.settings;
    const std::optional<CustomLayout> layout =
        loadCustomLayout("rmjob.dat", jobFieldCount, settings, workstation_.disk);
    hasCustomLayout_ = layout.has_value();
    grid_ = new RecordGrid(
        *this, jobColumns(layout, workstation_.shop),
        {.rowsPerPage = settings.screenGridRows, .frozenColumns = 2, .grows = true, .plusStartsNextLine = true},
        workstation_.prompter);
    grid_->setObjectName("zgrid");
    if (!settings.jobsRowHighlightOff) grid_->setRowShade(settings.jobsRowShade);
    return grid_;
}

int JobsTable::lineCount() const {
    return editing_.list().lineCount();
}

std::string JobsTable::cellText(GridCell cell) const {
    // The blank line after the last has no record to read.
    return cell.line > lineCount() ? "" : jobCellText(editing_.list()[cell.line], cell.field, workstation_.shop);
}

bool JobsTable::isLocked(GridCell) const {
    // The lock is the same for the whole grid, whichever cell is asked about.
    return !editing_.isEditable();
}

bool JobsTable::isAlarming(GridCell cell) const {
    return cell.field == contractTonsField && exceedsContractTons(editing_.list()[cell.line], workstation_.shop);
}

void JobsTable::editCell(GridCell cell, const std::string& typed) {
    // Read before the commit, which may delete the line and the number with it.
    const std::string jobNumber =
        cell.line <= lineCount() ? editing_.list()[cell.line].jobNumber.trimmed() : std::string();
    if (commitJobCell(editing_.list(), cell, typed, dxfExtension, workstation_) == JobLineFate::Deleted) {
        if (workstation_.tracker && !jobNumber.empty()) workstation_.tracker->jobDeleted(jobNumber);
        // The deleted job's record is gone, so this returns before the tracker is told of a
        // change.
        return grid_->moveTo(cell);
    }
    // An edit on the blank line need not have made a job of it, so the count is checked again.
    if (workstation_.tracker && cell.line <= lineCount()) workstation_.tracker->jobChanged(editing_.list()[cell.line]);
}

void JobsTable::passedLastLine() {
    editing_.list().openNextLine();
}

void JobsTable::insertPressed(int line) {
    editing_.list().insertLine(line);
    workstation_.prompter.play(Sound::Beep);
}

void JobsTable::deletePressed(int line) {
    deleteEmptyJobLine(editing_.list(), line, workstation_.prompter);
}

bool JobsTable::mayMove(const CursorMove& move) {
    // Only a single step to the right within the line is checked; other moves away from the number
    // are let through.
    const bool leavesNumber =
        move.from.field == jobNumberField && move.columnsRight == 1 && move.to.line == move.from.line;
    return !leavesNumber || mayLeaveJobNumber(editing_.list()[move.from.line], workstation_.prompter);
}

void JobsTable::cursorMoved(const CursorMove& move) {
    // A custom layout may have hidden the columns in between.
    const bool forward = move.columnsRight == 1 || (hasCustomLayout_ && move.columnsRight > 1);
    // A default is offered only on the way forward through a line that may be edited, for the
    // field just entered.
    if (forward && move.to.line == move.from.line && editing_.isEditable())
        offerDefaultMode(editing_.list()[move.to.line], move.to.field, workstation_);
}

bool JobsTable::doubleClicked(int) {
    window_.openReleases();
    return true;
}

void JobsTable::rightClicked(int line) {
    // The blank line after the last job has nothing to show.
    if (line == lineCount() + 1) return workstation_.prompter.playErrorSound();
    showVerticalView(VerticalViewOf::Job, *this, line, *grid_, workstation_);
}

void JobsTable::gridChanged() {
    window_.listChanged();
}

} // namespace torvik
