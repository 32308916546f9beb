#include "jobs/releases/deletes_without_rows.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_lock.h"
#include "core/files/file_names.h"
#include "core/files/file_store.h"
#include "core/files/text_file.h"
#include "core/shop.h"
#include "core/text/pieces.h"
#include "core/text/text.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>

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

std::vector<std::string> notedNumbers(const std::string& path, const Disk& disk) {
    std::vector<std::string> numbers;
    for (const std::string& line : readLines(path, disk).value_or(std::vector<std::string>{})) {
        const std::string number = trimUpper(line);
        if (!number.empty() && std::ranges::find(numbers, number) == numbers.end()) numbers.push_back(number);
    }
    return numbers;
}

void addToNote(const std::string& path, std::string_view number, Workstation& station) {
    const Settings& settings = station.shop.settings;
    if (settings.edbInUse() || settings.readOnlyMode || path.empty() || isBlank(number)) return;
    std::vector<std::string> numbers = notedNumbers(path, station.disk);
    if (std::ranges::find(numbers, trimUpper(number)) != numbers.end()) return;
    numbers.push_back(trimUpper(number));
    writeLines(path, numbers, station.disk);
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
    addToNote(notePath(trimUpper(jobNumber), station.shop.settings), release, station);
}

void noteJobDeletedWithoutRows(std::string_view jobNumber, Workstation& station) {
    addToNote(jobNotePath(station.shop.settings), jobNumber, station);
}

std::string storedRowsOfJobText(const StoredRowsOfJob& stored) {
    std::string text = fmt::format("{} release{} of this job", stored.releases, pluralSuffix(stored.releases));
    if (stored.lines > 0)
        text += fmt::format(" and {} line{} of {} bar list{}", stored.lines, pluralSuffix(stored.lines),
                            stored.releases == 1 ? "its" : "their", pluralSuffix(stored.releases));
    return text;
}

void settleDeletesWithoutRows(std::string_view jobNumber, Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string path = notePath(trimUpper(jobNumber), settings);
    if (!settings.edbInUse() || settings.readOnlyMode || path.empty() || !fileIsThere(path, station.disk)) return;
    std::vector<ReleaseRecord> releases = station.store.loadReleases(trimUpper(jobNumber));
    bool releasesChanged = false;
    for (const std::string& release : notedNumbers(path, station.disk)) {
        const std::string list = barListFilePath(release, settings);
        // Numbered again since, with files of its own: it is a release of its job once more.
        if (!isPlainName(release) || fileIsThere(list, station.disk)) continue;
        const auto row = std::ranges::find_if(
            releases, [&](const ReleaseRecord& each) { return sameText(each.releaseNumber.trimmed(), release); });
        const int lines = station.store.storedLinesOfRelease(list);
        if (row == releases.end() && lines == 0) continue;
        const bool hasRow = row != releases.end();
        const char* const they = themOrIt((hasRow ? 1 : 0) + lines);
        if (!station.prompter.askYes({.title = "Deleted Release " + release,
                                      .text = fmt::format("Release {} was deleted while the database was not in use, "
                                                          "and the database still holds {}.\n\nDelete {} as well? No "
                                                          "keeps {}, and lists the release again.",
                                                          release, whatStays(hasRow, lines), they, they),
                                      .defaultAnswer = Answer::No}))
            continue;
        // Refused where another workstation has changed them since they were counted: the note stays.
        if (lines > 0) station.store.deleteStoredLines(list);
        if (hasRow) {
            releases.erase(row);
            releasesChanged = true;
        }
    }
    if (releasesChanged) station.store.saveReleases(trimUpper(jobNumber), releases);
    station.disk.remove(path);
}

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
    for (const std::string& job : notedNumbers(path, station.disk)) {
        const auto sameJob = [&](const JobRecord& each) { return sameText(each.jobNumber.trimmed(), job); };
        // Numbered again in the files since: it is a job of the shop once more.
        if (!isPlainName(job) || std::ranges::any_of(filed, sameJob)) continue;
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
    settleJobDeletesWithoutRows(station);
    const std::string folder = dataFolder(settings, "REL");
    for (const FileInfo& file : station.disk.list(folder + "*" + std::string(noteExtension))) {
        if (file.isFolder) continue;
        settleDeletesWithoutRows(file.name.substr(0, file.name.size() - noteExtension.size()), station);
    }
}

} // namespace torvik
