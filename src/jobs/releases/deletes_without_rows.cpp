#include "jobs/releases/deletes_without_rows.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_lock.h"
#include "core/files/file_names.h"
#include "core/files/file_store.h"
#include "core/files/text_file.h"
#include "core/settings/connect_string.h"
#include "core/shop.h"
#include "core/text/pieces.h"
#include "core/text/text.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <span>

namespace torvik {
namespace {

constexpr std::string_view noteExtension = ".DRL";

std::string jobNotePath(const Settings& settings) {
    return jobMasterPath(settings.dataDrive, ProgramMode::Detailing, ".DJL");
}

/// Empty, and so no note, for a job number that could reach another file.
std::string notePath(std::string_view jobNumber, const Settings& settings) {
    return pathOfName(dataFolder(settings, "REL"), jobNumber, noteExtension);
}

/// Only where rows could stand for what is changed in the files alone: a shop that has set up no database gets no
/// notes, which nothing would ever carry out.
bool notesNow(const std::string& path, const Workstation& station) {
    const Settings& settings = station.shop.settings;
    return !settings.edbInUse() && !settings.readOnlyMode && !path.empty() && databaseIsSetUp(settings, station.disk);
}

/// A line of a job's note: a release deleted, or renamed; in the job master's, a job.
struct NotedChange {
    std::string release;   ///< Or the job.
    std::string renamedTo; ///< Empty for a delete.

    bool operator==(const NotedChange&) const = default;
};

std::vector<NotedChange> notedChanges(const std::string& path, const Disk& disk) {
    std::vector<NotedChange> changes;
    for (const std::string& line : readLines(path, disk).value_or(std::vector<std::string>{})) {
        std::vector<std::string> numbers = split(trimUpper(line), ' ');
        std::erase(numbers, std::string());
        if (numbers.size() == 1) changes.push_back({numbers[0], {}});
        if (numbers.size() == 2) changes.push_back({numbers[0], numbers[1]});
    }
    return changes;
}

void writeChanges(const std::string& path, std::span<const NotedChange> changes, Disk& disk) {
    if (changes.empty()) return disk.remove(path);
    std::vector<std::string> lines;
    for (const NotedChange& change : changes)
        lines.push_back(change.renamedTo.empty() ? change.release : change.release + " " + change.renamedTo);
    writeLines(path, lines, disk);
}

void addToJobsNote(std::string_view jobNumber, NotedChange change, Workstation& station) {
    const std::string path = notePath(trimUpper(jobNumber), station.shop.settings);
    if (!notesNow(path, station) || !isPlainName(change.release)) return;
    if (!change.renamedTo.empty() && !isPlainName(change.renamedTo)) return;
    std::vector<NotedChange> changes = notedChanges(path, station.disk);
    change = {trimUpper(change.release), trimUpper(change.renamedTo)};
    if (!changes.empty() && changes.back() == change) return;
    changes.push_back(std::move(change));
    writeChanges(path, changes, station.disk);
}

/// Whether the Yes of the question that names them takes "them" or "it".
const char* themOrIt(int things) {
    return things > 1 ? "them" : "it";
}

std::string whatStays(bool hasRow, int lines) {
    std::string text = hasRow ? "its row of Releases" : "";
    if (hasRow && lines > 0) text += " and ";
    if (lines > 0) text += fmt::format("{} of its bar list", lines == 1 ? "1 line" : std::to_string(lines) + " lines");
    return text;
}

} // namespace

void noteDeletedWithoutRows(std::string_view jobNumber, std::string_view release, Workstation& station) {
    addToJobsNote(jobNumber, {std::string(release), {}}, station);
}

void noteRenamedWithoutRows(std::string_view jobNumber, std::string_view from, std::string_view to,
                            Workstation& station) {
    addToJobsNote(jobNumber, {std::string(from), std::string(to)}, station);
}

void noteJobDeletedWithoutRows(std::string_view jobNumber, Workstation& station) {
    const std::string path = jobNotePath(station.shop.settings);
    if (!notesNow(path, station) || isBlank(jobNumber)) return;
    std::vector<NotedChange> changes = notedChanges(path, station.disk);
    const NotedChange deleted{trimUpper(jobNumber), {}};
    if (std::ranges::find(changes, deleted) != changes.end()) return;
    changes.push_back(deleted);
    writeChanges(path, changes, station.disk);
}

void noteJobRenumberedWithoutRows(std::string_view from, std::string_view to, Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string path = jobNotePath(settings);
    if (!notesNow(path, station) || !isPlainName(from) || !isPlainName(to)) return;
    const std::string oldJob = trimUpper(from);
    const std::string newJob = trimUpper(to);
    std::vector<NotedChange> changes = notedChanges(path, station.disk);
    changes.push_back({oldJob, newJob});
    // The job's own note of its releases stays under the old number, for the rows that stand under it until the
    // renumbering is carried out.
    writeChanges(path, changes, station.disk);
}

std::string storedRowsOfJobText(const StoredRowsOfJob& stored) {
    std::string text = fmt::format("{} release{} of this job", stored.releases, pluralSuffix(stored.releases));
    if (stored.lines > 0)
        text += fmt::format(" and {} line{} of {} bar list{}", stored.lines, pluralSuffix(stored.lines),
                            stored.releases == 1 ? "its" : "their", pluralSuffix(stored.releases));
    return text;
}

namespace {

/// Tells why the rows of `old`, given a new number while the database was not in use (`given`: "Release 1-1 was
/// renamed 1-2"), keep the old one: the database holds rows of `held` ("a release 1-2") already.
void tellNumberKept(std::string title, std::string_view given, std::string_view held, std::string_view old,
                    Prompter& prompter) {
    prompter.tell({std::move(title),
                   fmt::format("{} while the database was not in use, but the database holds rows of {} already. So "
                               "what it holds of {} keeps that number, and lists {} again.",
                               given, held, old, old),
                   Icon::Warning});
}

/// Gives the rows of a release renamed without the database its new number, or tells why they keep the old one.
/// Whether they took it.
bool settleRename(const std::string& job, const NotedChange& rename, Workstation& station) {
    const StoredRename done = station.store.renameStoredRelease(job, rename.release, rename.renamedTo);
    if (done == StoredRename::NumberTaken)
        tellNumberKept("Renamed Release " + rename.release,
                       fmt::format("Release {} was renamed {}", rename.release, rename.renamedTo),
                       "a release " + rename.renamedTo, rename.release, station.prompter);
    return done == StoredRename::Moved;
}

/// Asks of the rows that a release deleted without the database left, and deletes them after a Yes. `releases` are
/// the job's as last read, read here where there are none.
void settleDelete(const std::string& job, const std::string& release, bool givenItsNumberSince,
                  std::optional<std::vector<ReleaseRecord>>& releases, Workstation& station) {
    const std::string list = barListFilePath(release, station.shop.settings);
    // Numbered again since, with files of its own: it is a release of its job once more. Files that a rename gave
    // its number since are another release's, and its rows are still the deleted one's.
    if (fileIsThere(list, station.disk) && !givenItsNumberSince) return;
    if (!releases) releases = station.store.loadReleases(job);
    const auto row = std::ranges::find_if(
        *releases, [&](const ReleaseRecord& each) { return sameText(each.releaseNumber.trimmed(), release); });
    const bool hasRow = row != releases->end();
    const int lines = station.store.storedLinesOfRelease(list);
    if (!hasRow && lines == 0) return;
    const char* const they = themOrIt((hasRow ? 1 : 0) + lines);
    if (!station.prompter.askYes({.title = "Deleted Release " + release,
                                  .text = fmt::format("Release {} was deleted while the database was not in use, and "
                                                      "the database still holds {}.\n\nDelete {} as well? No keeps "
                                                      "{}, and lists the release again.",
                                                      release, whatStays(hasRow, lines), they, they),
                                  .defaultAnswer = Answer::No}))
        return;
    // Refused where another workstation has changed them since they were counted: the note stays.
    station.store.deleteStoredRelease(job, release);
    if (hasRow) releases->erase(row);
}

} // namespace

void settleDeletesWithoutRows(std::string_view jobNumber, Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string job = trimUpper(jobNumber);
    const std::string path = notePath(job, settings);
    if (!settings.edbInUse() || settings.readOnlyMode || path.empty() || !fileIsThere(path, station.disk)) return;
    const std::vector<NotedChange> changes = notedChanges(path, station.disk);
    std::optional<std::vector<ReleaseRecord>> releases;
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        if (!isPlainName(change->release) || (!change->renamedTo.empty() && !isPlainName(change->renamedTo))) continue;
        try {
            if (change->renamedTo.empty()) {
                const bool givenItsNumberSince = std::any_of(change + 1, changes.end(), [&](const NotedChange& later) {
                    return later.renamedTo == change->release;
                });
                settleDelete(job, change->release, givenItsNumberSince, releases, station);
            } else if (settleRename(job, *change, station)) {
                releases.reset();
            }
        } catch (...) {
            // This change and those after it, which may rest on it, wait for the next time.
            writeChanges(path, std::span(change, changes.end()), station.disk);
            throw;
        }
    }
    station.disk.remove(path);
}

namespace {

/// Gives the rows of a job renumbered without the database its new number, or tells why they keep the old one.
void settleRenumber(const NotedChange& renumber, Workstation& station) {
    if (station.store.renumberStoredJob(renumber.release, renumber.renamedTo) != StoredRename::NumberTaken) return;
    tellNumberKept("Renumbered Job " + renumber.release,
                   fmt::format("Job {} was given the number {}", renumber.release, renumber.renamedTo),
                   "a job " + renumber.renamedTo + " or of its releases", renumber.release, station.prompter);
}

} // namespace

void settleJobDeletesWithoutRows(Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string path = jobNotePath(settings);
    if (!settings.edbInUse() || settings.readOnlyMode || !fileIsThere(path, station.disk)) return;
    // The job master's rows are written, which another workstation may hold: then the note waits for the next start.
    const std::optional<FileLock> jobMaster = FileLock::onJobMaster(station.store);
    if (!jobMaster) return;
    const std::vector<JobRecord> filed =
        FileStore(station.shop, station.disk, station.prompter, station.clock).loadJobsIfKept();
    std::vector<JobRecord> jobs = station.store.loadJobs();
    bool jobsChanged = false;
    const std::vector<NotedChange> changes = notedChanges(path, station.disk);
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        const std::string& job = change->release;
        if (!isPlainName(job) || (!change->renamedTo.empty() && !isPlainName(change->renamedTo))) continue;
        if (!change->renamedTo.empty()) {
            // In their order: the rows that the job master's save would write are those read after the renumbering.
            if (jobsChanged) station.store.saveJobs(jobs);
            jobsChanged = false;
            // What was changed of its releases before is carried out on the rows of the old number, which are the
            // job's own whether or not they can take the new one: rows that stand under the new number already are
            // another job's.
            settleDeletesWithoutRows(job, station);
            settleRenumber(*change, station);
            jobs = station.store.loadJobs();
            continue;
        }
        const auto sameJob = [&](const JobRecord& each) { return sameText(each.jobNumber.trimmed(), job); };
        // Numbered again in the files since: it is a job of the shop once more, unless a later renumbering gave
        // another job its number, whose rows are to take it.
        const bool givenItsNumberSince =
            std::any_of(change + 1, changes.end(), [&](const NotedChange& later) { return later.renamedTo == job; });
        if (std::ranges::any_of(filed, sameJob) && !givenItsNumberSince) continue;
        const auto row = std::ranges::find_if(jobs, sameJob);
        const bool hasRow = row != jobs.end();
        const StoredRowsOfJob stored = station.store.storedRowsOfJob(job);
        if (!hasRow && stored.releases == 0) continue;
        std::string stays = hasRow ? "its row of Jobs" : "";
        if (hasRow && stored.releases > 0) stays += stored.lines > 0 ? ", " : " and ";
        if (stored.releases > 0) stays += storedRowsOfJobText(stored);
        const char* const they = themOrIt((hasRow ? 1 : 0) + stored.releases + stored.lines);
        if (!station.prompter.askYes({.title = "Deleted Job " + job,
                                      .text = fmt::format("Job {} was deleted while the database was not in use, and "
                                                          "the database still holds {}.\n\nDelete {} as well? No "
                                                          "keeps {}, and lists the job again.",
                                                          job, stays, they, they),
                                      .defaultAnswer = Answer::No}))
            continue;
        // Refused where another workstation has changed them since they were counted: the note stays.
        if (stored.releases > 0) station.store.deleteStoredJob(job);
        if (hasRow) {
            jobs.erase(row);
            jobsChanged = true;
        }
    }
    // A job master without jobs is saved as one cleared job.
    if (jobs.empty()) jobs.emplace_back();
    if (jobsChanged) station.store.saveJobs(jobs);
    station.disk.remove(path);
}

void settleEveryDeleteWithoutRows(Workstation& station) {
    const Settings& settings = station.shop.settings;
    if (!settings.edbInUse() || settings.readOnlyMode) return;
    // So that what is deleted or renamed once the database is out of use is noted, also where nothing else would
    // show that one was set up.
    const std::string mark = databaseUsedMarkPath(settings);
    try {
        if (!station.disk.info(mark))
            writeFileBytes(mark, "The rows of this data folder are kept in a database.\r\n", station.disk);
    } catch (const Error&) {
        // A data folder that cannot be written is told by the writes of the work itself; the notes are carried out.
    }
    settleJobDeletesWithoutRows(station);
    const std::string folder = dataFolder(settings, "REL");
    for (const FileInfo& file : station.disk.list(folder + "*" + std::string(noteExtension))) {
        if (file.isFolder) continue;
        settleDeletesWithoutRows(file.name.substr(0, file.name.size() - noteExtension.size()), station);
    }
}

} // namespace torvik
