/*
 * Keeps a queue of changed job records in an .UPD file named after the job master, and merges it
 * into the master. Records are queued, renumbered or dropped there until mergeRivavivirUpdates
 * applies them in order and deletes the file. Each record's saveMark decides whether it replaces
 * the whole job or only its weight totals. Apart from the queue, the code drops duplicate jobs
 * from a list in memory and copies the bar lists of all jobs' releases into one folder.
 */
#include "core/files/job_master.h"

#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/record_file.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace torvik {
namespace {

/// Stands where the job master has its completeness mark, which means nothing in the update file and which every save
/// of the job master sets anew. The suite merges such a record like any other.
constexpr std::int16_t weightsOnlyMark = 1357;

std::string updateFilePath(const Workstation& station, ProgramMode mode) {
    return jobMasterPath(station.shop.settings.dataDrive, mode, ".UPD");
}

std::vector<std::string> releasesOfAllJobs(DataStore& store) {
    std::vector<std::string> names;
    for (const JobRecord& job : store.loadJobs())
        for (const ReleaseRecord& release : store.loadReleases(job.jobNumber))
            if (!release.releaseNumber.blank()) names.push_back(release.releaseNumber.trimmed());
    return names;
}

} // namespace

// A missing update file is read as empty bytes, so callers need not tell it from an empty one.
std::vector<JobRecord> loadJobUpdates(Workstation& station, ProgramMode mode) {
    return decodeRecords<JobRecord>(readFileBytes(updateFilePath(station, mode), station.disk).value_or(""));
}

void saveJobUpdates(std::span<const JobRecord> updates, Workstation& station, ProgramMode mode) {
    if (station.shop.settings.readOnlyMode) return;
    const std::string path = updateFilePath(station, mode);
    replaceFile(path, fileOfRecords(path, updates), station.disk);
}

void queueJobUpdate(JobRecord job, Workstation& station) {
    job.saveMark = weightsOnlyMark;
    std::vector<JobRecord> updates = loadJobUpdates(station);
    // A blank first record is an empty slot and is overwritten. Otherwise the job is appended,
    // even if it is queued already: the merge runs in file order, so the later weights win.
    if (!updates.empty() && updates.front().jobNumber.blank())
        updates.front() = job;
    else
        updates.push_back(job);
    saveJobUpdates(updates, station);
}

void renumberJobUpdates(std::string_view oldJob, std::string_view newJob, Workstation& station) {
    std::vector<JobRecord> updates = loadJobUpdates(station);
    const auto isOfOldJob = [&](const JobRecord& update) { return sameText(update.jobNumber, oldJob); };
    // Without a match nothing is written, so no update file comes into being here.
    if (std::ranges::none_of(updates, isOfOldJob)) return;
    // A blank new number drops the job's updates, and the loop below then finds none to rename.
    if (isBlank(newJob)) std::erase_if(updates, isOfOldJob);
    for (JobRecord& update : updates)
        if (isOfOldJob(update)) update.jobNumber = newJob;
    saveJobUpdates(updates, station);
}

bool mergeRivavivirUpdates(Workstation& station, ProgramMode mode) {
    if (station.shop.settings.readOnlyMode) return false;
    const std::string path = updateFilePath(station, mode);
    // The bytes are kept as read, to be compared with the file after the save.
    const std::optional<std::string> queued = readFileBytes(path, station.disk);
    if (!queued) return false;

    std::vector<JobRecord> jobs = station.store.loadJobs(mode);
    bool changed = false;
    for (const JobRecord& update : decodeRecords<JobRecord>(*queued)) {
        const auto job = std::ranges::find_if(
            jobs, [&](const JobRecord& candidate) { return sameText(candidate.jobNumber, update.jobNumber); });
        // A merge never adds a job: an update without a number, or whose job is not in the list,
        // is passed over.
        if (update.jobNumber.blank() || job == jobs.end()) continue;
        if (update.saveMark == weightsOnlyMark)
            job->weightTotals = update.weightTotals;
        else
            *job = update;
        changed = true;
    }
    // Saved before the queue is deleted, so that a save that throws leaves the updates for the
    // next merge.
    station.store.saveJobs(jobs, mode);
    // If the file has changed since it was read, it holds updates that were not merged, so it
    // stays and is applied as a whole next time.
    if (readFileBytes(path, station.disk) == queued) deleteFiles(path, station.disk);
    return changed;
}

void eraseDuplicateJobs(std::vector<JobRecord>& jobs) {
    std::set<std::string> seen;
    std::vector<JobRecord> kept;
    // The first job of a number is kept. Numbers are compared trimmed and in upper case, so "a12"
    // and "A12 " count as one.
    for (const JobRecord& job : jobs)
        if (!job.jobNumber.blank() && seen.insert(trimUpper(job.jobNumber)).second) kept.push_back(job);
    // A list with only blank jobs is left as it is, so that a filled list never becomes empty
    // here.
    if (!kept.empty()) jobs = std::move(kept);
}

void copyValidBarLists(Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string folder = dataFolder(settings, "VALIDFIL");
    if (!station.prompter.askYes({"", "Copy all valid .dat and .det files to folder " + folder, Icon::None,
                                  Buttons::YesNo, Answer::No, Asked::Always}))
        return;

    ensureFolder(folder, station.disk);
    const std::vector<std::string> releases = releasesOfAllJobs(station.store);
    const auto copyAll = [&](std::string_view extension) {
        // The count is of copies reported as made; a release number that two jobs share is copied
        // and counted twice.
        return std::ranges::count_if(releases, [&](const std::string& release) {
            const std::string path = pathOfName(barListFolder(settings), release, extension);
            return copyFileIfPresent(path, folder + fileNamePart(path), station.disk);
        });
    };
    const auto productionLists = copyAll(".DAT");
    const auto detailingLists = copyAll(".DET");
    station.prompter.tell({"", fmt::format("all done copying{} valid dat files and{} valid det files to {}",
                                           productionLists, detailingLists, folder)});
}

} // namespace torvik
