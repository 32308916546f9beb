#include "jobs/job_master_editing.h"

#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/file_access.h"
#include "core/files/job_master.h"
#include "core/files/last_used.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/job_entry.h"
#include "jobs/job_import.h"
#include "jobs/lines_apart_from_file.h"
#include "jobs/releases/deletes_without_rows.h"

#include <fmt/core.h>

namespace torvik {
namespace {

constexpr const char* requestTitle = "Request to Modify Job Master";

} // namespace

JobMasterEditing::JobMasterEditing(JobSortOrder& rememberedSort, Workstation& station)
    : station_(station), settings_(station.shop.settings), rememberedSort_(rememberedSort), permission_(station),
      modifyBarred_(fileExists(settings_.systemFolder + "qnrmodlk.txt", station.disk)) {}

void JobMasterEditing::open() {
    listFileOfCutOffImport(station_);
    settleJobsApartFromFile(station_);
    reload();
    applyRememberedSort();
    if (settings_.validCopyAtStart) copyValidBarLists(station_);
    clearAllLocks(station_);
}

void JobMasterEditing::reload() {
    std::vector<JobRecord> jobs = station_.store.loadJobs();
    if (settings_.eraseDuplicatesAtStart) eraseDuplicateJobs(jobs);
    list_ = JobList(std::move(jobs));
}

/// Work that fails half-way may have written the job master too, and a stale list would be saved over that.
void JobMasterEditing::reloadAfter(const std::function<void()>& work) {
    try {
        work();
    } catch (const Error&) {
        reload();
        throw;
    }
    reload();
}

void JobMasterEditing::save() {
    if (permission_.allowsWriting()) list_.save(station_.store);
}

void JobMasterEditing::saveAndGiveUp() {
    save();
    if (permission_.giveUp()) reload();
}

void JobMasterEditing::reopen() {
    reload();
    applyRememberedSort();
}

int JobMasterEditing::lastJobLine() const {
    return list_.lineOf(readLastUsed(LastUsed::Job, settings_, station_.disk, station_.prompter)).value_or(1);
}

bool JobMasterEditing::isEditable() const {
    return permission_.allowsWriting() && !settings_.readOnlyMode;
}

JobCommandStates JobMasterEditing::commandStates() const {
    // With the database there is no permission to ask for, and the import stores its job lines itself.
    const bool database = settings_.edbInUse();
    const bool unlocked = database || permission_.allowsWriting();
    return {.gridEditable = isEditable(),
            .modifyShown = database || (settings_.rivavivirLocking && !settings_.readOnlyMode),
            .modifyEnabled = !database && !modifyBarred_,
            .ezEntryShown = holdsPermission(),
            .unitPricingShown = !settings_.readOnlyMode,
            .fileCommandsEnabled = unlocked && !settings_.readOnlyMode,
            .archiveEnabled = holdsPermission() || (unlocked && settings_.alternateDataDrive.empty()),
            .sortsEnabled = !settings_.jobSortLock};
}

void JobMasterEditing::requestOrGiveUpPermission(int cursorLine, const ShowLine& show) {
    if (holdsPermission()) return giveUpOnRequest(cursorLine, show);
    if (station_.store.lockHolder({})) return tellDenied();
    if (!station_.prompter.askYes(
            {requestTitle,
             "You just requested permission to Add, Modify, or Delete Job(s)\n\nProceed with your request?",
             Icon::None,
             Buttons::YesNo,
             {},
             Asked::Always}))
        return;
    // Another user may have been quicker while the question stood.
    if (!permission_.take()) return tellDenied();
    grant(cursorLine, show);
}

void JobMasterEditing::tellDenied() {
    std::string text = "Someone else already has permission to modify the Job Master file";
    if (const auto holder = station_.store.lockHolder({}); holder && !isBlank(holder->name))
        text += "\n\n" + holder->name + " locked this file on " + holder->since;
    station_.prompter.playErrorSound();
    station_.prompter.tell({"Job Master File Modify - Permission Denied", text, Icon::Error});
}

/// Whatever others have changed since the list was read must be in it before it can be saved.
void JobMasterEditing::grant(int cursorLine, const ShowLine& show) {
    const std::string cursorJob = list_[cursorLine].jobNumber.trimmed();
    const int linesBefore = list_.lastUsedLine();
    try {
        reload();
    } catch (const Error&) {
        permission_.withdraw();
        throw;
    }
    if (list_.lastUsedLine() > linesBefore) {
        station_.prompter.playNoticeSound();
        show(list_.lineCount());
    } else {
        applyRememberedSort();
        show(list_.lineOf(cursorJob).value_or(cursorLine));
    }
    station_.prompter.tell(
        {"Job Master File Modify - Permission Granted", "You now have permission to modify the Job Master file"});
}

void JobMasterEditing::giveUpOnRequest(int cursorLine, const ShowLine& show) {
    if (!station_.prompter.askYes(
            {requestTitle,
             "You currently have Permission to Modify the Job File\n\nDo you want to Give Up this Permission?",
             Icon::None,
             Buttons::YesNo,
             {},
             Asked::Always}))
        return;
    saveAndGiveUp();
    show(cursorLine);
    station_.prompter.tell({"Job Master File Modify",
                            "You just Relinquished your Permission to modify the Job Master file", Icon::Warning});
}

void JobMasterEditing::eraseEmptyLines() {
    Prompter& prompter = station_.prompter;
    const std::string title = "Erase empty job lines";
    if (!permission_.allowsWriting()) {
        prompter.playErrorSound();
        return prompter.tell({title, "You first need to get permission to modify jobs"});
    }
    save();
    const int last = list_.lastUsedLine();
    const int onFile = countOf(station_.store.loadJobs());
    if (last == 0 || last >= onFile - 1) return prompter.tell({title, "There are no empty Job Lines to erase"});

    const std::string text = fmt::format(
        "Job Lines {} thru {} appear to be empty.\nDo you want to erase these empty lines?", last + 1, onFile);
    if (!prompter.askYes({title, text, Icon::None, Buttons::YesNo, Answer::No}))
        return prompter.tell({title, "No Job Lines have been erased"});
    list_.save(station_.store, Surplus::Dropped);
    prompter.tell({title, "Empty Job Lines have been successfully erased"});
}

void JobMasterEditing::applyRememberedSort() {
    if (!settings_.jobSortLock) list_.sort(rememberedSort_, settings_);
}

int JobMasterEditing::sort(JobSortOrder order) {
    if (order == JobSortOrder::Customer && settings_.jobSortQuestion &&
        !station_.prompter.askYes({"Sort by Customer/Company Index",
                                   "Sort by Customer rather than Company Index",
                                   Icon::None,
                                   Buttons::YesNo,
                                   {},
                                   Asked::Always}))
        order = JobSortOrder::CompanyIndex;
    // Without the permission the order cannot be saved, so it is applied anew at each opening.
    if (settings_.rivavivirLocking) rememberedSort_ = order;

    const std::string cursorJob = list_[lastJobLine()].jobNumber.trimmed();
    list_.sort(order, settings_);
    return list_.lineOf(cursorJob).value_or(1);
}

void JobMasterEditing::openReleases(int line, const ShowReleases& showReleases) {
    const JobRecord job = list_[line];
    if (job.jobNumber.blank()) return;
    writeLastUsed(LastUsed::Job, job.jobNumber, settings_, station_.disk, station_.prompter);

    std::optional<FileLock> jobLock;
    if (settings_.rivavivirLocking) {
        jobLock = FileLock::onJob(job.jobNumber.trimmed(), station_.store);
        if (!jobLock)
            return station_.prompter.tell(
                {"Job " + trimUpper(job.jobNumber) + " Is In Use",
                 jobLockedText(job.jobNumber, lockLeftBehind(job.jobNumber.trimmed(), station_.store), settings_)});
    }
    settleDeletesWithoutRows(job.jobNumber.trimmed(), station_);
    if (!settleReleasesApartFromFile(job.jobNumber.trimmed(), station_)) return;
    saveAndGiveUp();
    reloadAfter([&] { showReleases(job, line); });
}

bool JobMasterEditing::importBarLists() {
    save();
    bool completed = false;
    reloadAfter([&] { completed = importAndMergeBarLists(station_).completed; });
    return completed;
}

void commandNotAvailable(Prompter& prompter) {
    prompter.playErrorSound();
    prompter.tell(
        {"Command not available in Torvik", "This command is not available in Torvik mode", Icon::Information});
}

} // namespace torvik
