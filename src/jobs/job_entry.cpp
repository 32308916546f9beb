/*
 * Carries out what is typed or deleted in the jobs grid, with the questions, refusals and file
 * changes that follow. Typed text enters through commitJobCell: a job number can name, rename or
 * delete a job, while other fields go straight to the record. Renaming and deleting ask first,
 * then look for a lock, and change the JobList only after the files, so that a failure on the way
 * leaves the line as it was. The other functions guard a line's number and its size and length
 * modes, and word the messages about locked jobs.
 */
#include "jobs/job_entry.h"

#include "core/doors/prompter.h"
#include "core/files/file_lock.h"
#include "core/files/file_names.h"
#include "core/files/job_deletion.h"
#include "core/files/job_master.h"
#include "core/files/job_renumbering.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/job_fields.h"
#include "jobs/lines_apart_from_file.h"
#include "jobs/picker/recent_releases.h"
#include "jobs/releases/deletes_without_rows.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

// Used for steps that are hard to take back, so it passes No as the preset answer and
// Asked::Always, which the plain offers further down leave out.
bool isSure(const std::string& title, const std::string& text, Icon icon, Prompter& prompter) {
    return prompter.askYes({title, text, icon, Buttons::YesNo, Answer::No, Asked::Always});
}

/// `action` is "Renaming" or "Deleting".
bool refusedAsInUse(const JobRecord& job, const std::string& action, Workstation& station) {
    // Where the settings have job locking off, no lock is looked up and the job is never refused
    // here.
    if (!station.shop.settings.rivavivirLocking || !jobLocked(job.jobNumber.trimmed(), station.store)) return false;
    station.prompter.tell({fmt::format("{} Failed: Job {} Is In Use", action, trimUpper(job.jobNumber)),
                           action + " NOT Allowed! " + jobInUseText(job.jobNumber), Icon::Warning});
    return true;
}

bool confirmRename(const JobRecord& job, const std::string& newNumber, Prompter& prompter) {
    const std::string title = "Rename Job # - Are you Sure ??";
    const std::string text = fmt::format("Rename Job # from {} to {}\n\n"
                                         "This will rename all associated files (except the Torvik Dwg file)\n"
                                         "(Releases screen, Barlists, Detailing lists, Macros, Bundling, Unit Pricing)"
                                         "\n\n",
                                         job.jobNumber.trimmed(), newNumber);
    // Asks twice, and the second question appears only after a yes to the first.
    return isSure(title, text, Icon::Warning, prompter) &&
           isSure(title, text + "Are you SURE you are sure??", Icon::Warning, prompter);
}

// Each check that can stop the rename stands before changeJobNumber, and each either tells the
// user why or follows the user's own choice. From that call on, the files, the database notes, the
// line in the grid and the job updates take the new number in turn.
void renameJob(JobList& jobs, int line, const std::string& newNumber, std::string_view drawingExtension,
               Workstation& station) {
    // A reference into the list, so assigning to it at the end changes the grid's line.
    JobRecord& job = jobs[line];
    if (!confirmRename(job, newNumber, station.prompter)) return;
    if (jobs.lineOf(newNumber)) return station.prompter.tell({"", "Duplicate Job Name: " + newNumber});
    if (refusedAsInUse(job, "Renaming", station)) return;

    // Copied now, because the record is overwritten before renumberJobUpdates, which still needs
    // the old number.
    const std::string oldNumber = trimUpper(job.jobNumber);
    if (const auto reason = checkReleaseNames(oldNumber, newNumber, station))
        return station.prompter.tell({"Job Renaming Failed", "Job Renaming failed: " + *reason});
    // The releases are written under the new number: work in their file that the rows do not hold is chosen first.
    if (!settleReleasesApartFromFile(oldNumber, station, "the job's new number")) return;
    // The job master as its save would write it, without the empty lines at its end.
    JobList renamed = jobs;
    // Only the copy takes the new number at this point. If changeJobNumber throws, the list on
    // screen still has the old one.
    renamed[line].jobNumber = newNumber;
    // A view into the copy, which therefore has to live until changeJobNumber is done. With 12
    // lines of which the ninth is the last used, 9 are passed.
    const std::span<const JobRecord> jobMaster = renamed.jobs().first(static_cast<std::size_t>(renamed.lastUsedLine()));
    changeJobNumber(oldNumber, newNumber, drawingExtension, jobMaster, station);
    // Without the database its rows keep the old number until it is in use.
    noteJobRenumberedWithoutRows(oldNumber, newNumber, station);
    job.jobNumber = newNumber;
    renumberJobUpdates(oldNumber, newNumber, station);
}

// Deletes in the order database rows, files, recent releases, job updates, line. Returns Stays
// when the user declines or the job is locked, and Deleted once the line is gone, after which the
// lines below it no longer have their old numbers.
JobLineFate deleteJob(JobList& jobs, int line, Workstation& station) {
    const std::string number = jobs[line].jobNumber.trimmed();
    // The releases whose files go with the job, read before their rows go; in database mode their rows go too.
    const std::vector<ReleaseRecord> releases =
        isPlainName(number) ? station.store.loadReleases(number) : std::vector<ReleaseRecord>{};
    // A number that is not a plain name gets an empty list and a zero count here, and skips
    // deleteJobFiles below, so no files are sought under it. Its line can still be removed.
    const StoredRowsOfJob stored = isPlainName(number) ? station.store.storedRowsOfJob(number) : StoredRowsOfJob{};
    std::string text = "Are you SURE";
    if (stored.releases > 0)
        text += "\n\nThe database holds " + storedRowsOfJobText(stored) + ": they are deleted with it.";
    if (!isSure("Delete Job " + number + " and ALL of its Releases?", text, Icon::Question, station.prompter))
        return JobLineFate::Stays;
    // Asked only where a detailer drive is set. A no here keeps the archive but does not stop the
    // deletion of the job.
    const bool archiveToo = !isBlank(station.shop.settings.detailerDrive) &&
                            isSure("Job Deletion", "Delete Parcelo Archive Too", Icon::Question, station.prompter);
    // Looked up after the questions, so a lock taken while they stood open still stops the
    // deletion.
    if (refusedAsInUse(jobs[line], "Deleting", station)) return JobLineFate::Stays;

    // Refused where another workstation has changed the rows since they were counted: then nothing of the job goes.
    if (stored.releases > 0) station.store.deleteStoredJob(number);
    // Follows the deletion of the stored rows, so that a refusal there, which leaves by an
    // exception, finds the files still in place.
    if (isPlainName(number)) deleteJobFiles(number, releases, archiveToo ? Archived::Delete : Archived::Keep, station);
    // Without the database its rows stay, and are seen to once it is in use.
    noteJobDeletedWithoutRows(number, station);
    // Uses the releases read at the start, since by now their rows and files may be gone.
    RecentReleases recent(station);
    for (const ReleaseRecord& release : releases)
        if (!release.releaseNumber.blank()) recent.forget(release.releaseNumber.trimmed());
    // The same call as for a rename, with an empty new number because the job has none any more.
    renumberJobUpdates(number, "", station);
    // The line goes last: if a step above throws, the job still stands in the grid and can be
    // deleted again.
    jobs.removeLine(line);
    return JobLineFate::Deleted;
}

// Gives a number to a line that has none, so there are no files or releases to carry along.
void numberNewJob(JobList& jobs, int line, std::string number, Workstation& station) {
    // NEXT asks for one more than the highest number that maxValJobs finds under the limit: 1207
    // gives 1208.
    if (number == "NEXT") number = std::to_string(jobs.maxValJobs(station.shop.settings.jobNumberLimit) + 1);
    // Cut to the width of the field before the duplicate test, so that two long numbers which
    // differ only past that width count as the same job.
    number = safeLeft(number, decltype(JobRecord::jobNumber)::width);
    if (jobs.lineOf(number)) return station.prompter.tell({"", "Duplicate Job Name"});
    jobs[line].jobNumber = number;
}

JobLineFate enterJobNumber(JobList& jobs, int line, std::string_view typed, std::string_view drawingExtension,
                           Workstation& station) {
    const bool isNew = jobs[line].jobNumber.blank();
    // Erasing the number of an existing job is the request to delete it; on a line without a
    // number there is nothing to delete.
    if (isBlank(typed)) return isNew ? JobLineFate::Stays : deleteJob(jobs, line, station);

    // Only an erased number deletes: one that the cleaning leaves nothing of is simply refused.
    const std::string number = cleanFileName(typed, station.prompter);
    if (number.empty()) return JobLineFate::Stays;
    // Three cases remain: a first number, the same number typed again, and a real rename. The
    // second is written straight back, since renameJob would find the job's own line and call it a
    // duplicate.
    if (isNew)
        numberNewJob(jobs, line, number, station);
    else if (sameText(number, jobs[line].jobNumber))
        jobs[line].jobNumber = number;
    else
        renameJob(jobs, line, number, drawingExtension, station);
    // Also the result of a refused or cancelled rename, because the line is still there.
    return JobLineFate::Stays;
}

// Offers the shop's usual letter, made a capital, only while the mode is blank and the letter is
// among those allowed. A set mode is never replaced, and a no leaves it blank.
void offerLetter(FixedText<1>& mode, std::string_view name, char usual, std::string_view letters, Prompter& prompter) {
    const std::string letter(1, upperCase(usual));
    if (mode.blank() && contains(letters, letter) &&
        prompter.askYes({"Default Value", fmt::format("{} Mode: Use {}", name, letter), Icon::None}))
        mode = letter;
}

/// A box that lists hundreds of lines would push its buttons off the screen.
std::string listOfLines(const std::vector<int>& lines) {
    constexpr std::size_t mostListed = 25;
    std::string list;
    // Lists at most 25 lines: with 30 missing a mode, 25 are named and "..." stands for the other
    // 5.
    for (const int line : std::span(lines).first(std::min(lines.size(), mostListed)))
        list += fmt::format("Line {}\n", line);
    return lines.size() > mostListed ? list + "...\n" : list;
}

} // namespace

JobLineFate commitJobCell(JobList& jobs, GridCell cell, std::string_view typed, std::string_view drawingExtension,
                          Workstation& station) {
    // Tested before the list is indexed, so text for a line past the end is dropped.
    if (cell.line > jobs.lineCount()) return JobLineFate::Stays;
    if (cell.field == jobNumberField) return enterJobNumber(jobs, cell.line, typed, drawingExtension, station);
    cellTextToJob(jobs[cell.line], cell.field, typed, station);
    return JobLineFate::Stays;
}

bool confirmLineDeletion(int line, Prompter& prompter) {
    return isSure(fmt::format("Delete Line  {}", line), "Are you SURE", Icon::Question, prompter);
}

// Removes only lines without a number. A numbered job has releases and files that must go with it,
// so the user is sent to erase the number, which leads to deleteJob.
void deleteEmptyJobLine(JobList& jobs, int line, Prompter& prompter) {
    if (!jobs[line].jobNumber.blank())
        prompter.tell({"Delete Job", "To delete this job, hit spacebar, then erase its job number"});
    else if (confirmLineDeletion(line, prompter))
        jobs.removeLine(line);
}

// Returns false for a blank number, after telling the user, so that the caller can keep the cursor
// there.
bool mayLeaveJobNumber(const JobRecord& job, Prompter& prompter) {
    if (job.jobNumber.blank()) prompter.tell({"", "Job Number must not be empty"});
    return !job.jobNumber.blank();
}

// Acts on the size and length mode fields and does nothing for others.
void offerDefaultMode(JobRecord& job, int field, Workstation& station) {
    const Settings& settings = station.shop.settings;
    if (field == jobSizeModeField)
        offerLetter(job.szIsh, "Size", settings.defaultSizeMode, sizeModeLetters, station.prompter);
    if (field == jobLengthModeField)
        offerLetter(job.lenIm, "Length", settings.defaultLengthMode, lengthModeLetters, station.prompter);
}

std::optional<int> lineToMendModesOn(JobList& jobs, Prompter& prompter) {
    const std::vector<int> lines = jobs.linesMissingModes();
    if (lines.empty()) return std::nullopt;
    const std::string text =
        "Please enter the MISSING SZ (Size code) and/or LN (Length code) at Line(s)\n" + listOfLines(lines) +
        "\nEnter I, S, or H for SIZE mode (I=Imp(#3-#11,#14,#18) / S=Soft (10,13,etc)/ H=Hard (10,15,20,etc)\n"
        "SET SIZE MODE WHEN CREATING A JOB AND NEVER CHANGE IT!!!\n\n"
        "How will you enter LENGTHS? type I for FT-IN (Imperial) or M for Metric (millimeters).\n"
        "SET LENGTH MODE WHEN YOU CREATE THE JOB; NEVER CHANGE IT!!!\n\n";
    // Gives the full count, even where the list in the text stops at 25.
    const std::string title = fmt::format("WARNING: {} Job(s) Missing SZ and/or LN code", lines.size());
    if (prompter.ask({title, text, Icon::None, Buttons::OkCancel, Answer::Cancel}) == Answer::Ok) return std::nullopt;
    return lines.front();
}

std::string jobInUseText(std::string_view jobNumber) {
    return trimNulls(jobNumber) + ": Job File is Being Used by Someone Else - Please Try Later\n" +
           std::string(71, '_') + "\n\n";
}

std::string jobLockedText(std::string_view jobNumber, bool leftBehind, const Settings& settings) {
    // One sentence, wrapped by the box: breaks of its own would leave a word or two alone on a line. The setup
    // menu stands on the detailing screen, which the picker reaches only with a release open; in database mode it is
    // off, and the preference file is changed while the program is closed.
    const std::string wayOut =
        settings.edbInUse()
            ? std::string("close Torvik; in the file SYSTEM\\PARMS.TXT put Y in column 41 of line 74 'Clear all file "
                          "locks, once'") +
                  (settings.rivavivirLocking ? "" : " and of line 73") +
                  ", start Torvik again, then open the jobs screen with the release picker's button 'Job and "
                  "Releases Screens'."
            : "open a release of another job; in its Setup Menu > Quenra Setup Preferences, set line 74 "
              "'Clear all file locks, once' to Y (line 73 must be Y as well), then open the jobs screen with the "
              "release picker's button 'Job and Releases Screens'.";
    // Here the lock's owner is known to have ended, so the text can say that nobody is in the job
    // from this computer. In the other case the user has to be sure of that first.
    if (leftBehind)
        return trimNulls(jobNumber) +
               ": Job File was left locked by a run of Torvik on this computer that has ended\n" +
               std::string(71, '_') + "\n\nNobody is in this job from here. To clear the lock, " + wayOut;
    return jobInUseText(jobNumber) +
           "Note: If you are SURE nobody else is in this job, then you can clear this condition:\n" + wayOut;
}

} // namespace torvik
