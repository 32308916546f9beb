#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_store.h"
#include "core/files/record_file.h"
#include "core/files/shared_file.h"
#include "core/numbers/rounding.h"
#include "core/settings/settings.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

/// The first and the last job of a complete file carry this mark and the number of jobs. The suite writes the file in
/// place and clears both counts first, so that a reader can tell when it has caught it half-way.
constexpr std::int16_t completenessMark = 2468;

void stamp(std::vector<JobRecord>& jobs) {
    for (JobRecord* end : {&jobs.front(), &jobs.back()}) {
        end->saveMark = completenessMark;
        end->saveCount = narrowToInt16(std::ssize(jobs));
    }
}

/// 0 for a file without the stamp.
int stampedCount(const std::vector<JobRecord>& jobs) {
    return jobs.front().saveMark == completenessMark ? std::max<int>(jobs.front().saveCount, 0) : 0;
}

/// The suite writes whole jobs: a file that ends inside one was cut short, or is being written at this moment.
bool endsInsideAJob(std::string_view bytes) {
    return bytes.size() % recordSize<JobRecord> != 0;
}

/// An empty file is a job master that holds no job yet. One that ends inside a job was cut short: read as the whole
/// jobs before the cut, it would show a list without the cut job and those after it, and the next save would write
/// that over the jobs that were lost.
std::vector<JobRecord> decodeJobs(std::string_view path, std::string_view bytes) {
    if (endsInsideAJob(bytes))
        throw Error(path, fmt::format("the file ends after {} bytes, inside job {} (each job takes {} bytes): it "
                                      "was cut short, so its jobs cannot be read, and nothing is saved over it",
                                      bytes.size(), bytes.size() / recordSize<JobRecord> + 1, recordSize<JobRecord>));
    if (bytes.empty()) return {JobRecord{}};
    return recordsOfFile<JobRecord>(path, bytes);
}

/// Reads a file that looks half-written once more, and takes the stamp off. One that still holds fewer jobs than its
/// stamp says was cut short after a whole job: padded with cleared jobs, the next save would clear those that were
/// lost.
std::vector<JobRecord> checkedAgainstStamp(std::vector<JobRecord> jobs, const SharedFile& file) {
    const int expected = stampedCount(jobs);
    if (expected > countOf(jobs) || (expected > 0 && jobs[expected - 1].saveCount != expected)) {
        const std::optional<std::string> bytes = file.read();
        if (!bytes) throw Error(file.path(), "the job file went away while it was read");
        jobs = decodeJobs(file.path(), *bytes);
        if (const int stamped = stampedCount(jobs); stamped > countOf(jobs))
            throw Error(file.path(),
                        fmt::format("the file ends after job {}, while it was saved with {} jobs: it was cut short, "
                                    "so its jobs cannot be read, and nothing is saved over it",
                                    countOf(jobs), stamped));
    }
    for (JobRecord& job : jobs) job.saveMark = job.saveCount = 0;
    return jobs;
}

/// Shops on a slow line do without the backups and the check of the stamp.
bool sparesTheNetwork(const Settings& settings) {
    return settings.customerStyle101 || settings.localCopyMode || settings.edbUsing;
}

bool isDataDrive(std::string_view drive, const Settings& settings) {
    return dataFolderOn(drive) == dataFolder(settings);
}

std::string dataDriveTrouble(std::string_view drive, ProgramMode mode) {
    return fmt::format("Your {0} File is not available\n\n\n"
                       "Your Datadrive (line 2 of Setup preferences) is currently set to {1}\n\n\n"
                       "This Datadrive may be on a file server which is not working, or\n\n"
                       "Your 'mapping' to this Datadrive might be temporarily broken\n\n"
                       "You may need to be reestablish this 'mapping' to Datadrive {1}",
                       mode == ProgramMode::Estimating ? "Estimating Job" : "RivAvivir", drive);
}

bool holdsJobs(const SharedFile& file) {
    const std::vector<JobRecord> jobs = decodeJobs(file.path(), file.read().value_or(""));
    return std::ranges::any_of(jobs, [](const JobRecord& job) { return !job.jobNumber.blank(); });
}

} // namespace

std::vector<JobRecord> FileStore::loadJobs(ProgramMode mode) {
    return loadJobsFrom(settings_.dataDrive, mode);
}

std::vector<JobRecord> FileStore::loadJobsIfKept(ProgramMode mode) {
    const std::string path = jobMasterPath(settings_.dataDrive, mode);
    if (!fileExists(path, disk_) && !fileExists(path + ".zip", disk_)) return {};
    return loadJobs(mode);
}

std::vector<JobRecord> FileStore::loadJobsFrom(std::string_view drive, ProgramMode mode) {
    const std::string path = jobMasterPath(drive, mode);
    if (!isDataDrive(drive, settings_) && !fileExists(path, disk_) && !fileExists(path + ".zip", disk_)) return {};

    unreadJobMasters_.insert(path);
    std::vector<JobRecord> jobs = readJobMaster(drive, mode);
    unreadJobMasters_.erase(path);
    return jobs;
}

std::vector<JobRecord> FileStore::readJobMaster(std::string_view drive, ProgramMode mode) {
    constexpr int looksBeforeAsking = 10;
    const SharedFile file = sharedFile(jobMasterPath(drive, mode));
    std::optional<std::string> bytes = file.readOnceThere(looksBeforeAsking);
    if (!bytes) {
        quitOnFileError(fmt::format("Job File Not Available on Datadrive {}", drive),
                        isDataDrive(drive, settings_) ? dataDriveTrouble(drive, mode) : std::string(drive), prompter_);
        bytes = file.read();
    }
    if (!bytes) throw Error(file.path(), "the job file is not available");
    // The suite may be writing it at this moment.
    if (endsInsideAJob(*bytes)) {
        if (std::optional<std::string> again = file.read()) bytes = std::move(again);
    }

    std::vector<JobRecord> jobs = decodeJobs(file.path(), *bytes);
    // A file that is refused is no backup.
    if (!file.zipped() && !sparesTheNetwork(settings_)) jobs = checkedAgainstStamp(std::move(jobs), file);
    if (!sparesTheNetwork(settings_) || settings_.rivavivirBackupAlways) backUp(file, ".bac");
    return jobs;
}

void FileStore::saveJobs(std::span<const JobRecord> jobs, ProgramMode mode, Surplus surplus) {
    saveJobsTo(settings_.dataDrive, jobs, mode, surplus);
}

void FileStore::saveJobsTo(std::string_view drive, std::span<const JobRecord> jobs, ProgramMode mode, Surplus surplus) {
    if (settings_.readOnlyMode || jobs.empty()) return;
    const SharedFile file = sharedFile(jobMasterPath(drive, mode));
    if (unreadJobMasters_.contains(file.path()) && holdsJobs(file))
        throw Error(file.path(), "its jobs could not be read, so it is not saved over; open the jobs again");
    if (!isDataDrive(drive, settings_)) ensureFolder(dataFolderOn(drive), disk_);

    const bool keepsLength = surplus == Surplus::Cleared && !file.zipped();
    file.write(jobMasterFileBytes(file.path(), jobs, keepsLength ? fileLength(file.path(), disk_) : 0));
}

std::string jobMasterFileBytes(std::string_view path, std::span<const JobRecord> jobs, std::int64_t oldLength) {
    if (jobs.empty()) return fileOfRecords<JobRecord>(path, jobs, oldLength);
    std::vector<JobRecord> stamped(jobs.begin(), jobs.end());
    stamp(stamped);
    return fileOfRecords<JobRecord>(path, stamped, oldLength);
}

bool FileStore::updateJobWeights(const JobRecord& job, int line, ProgramMode mode) {
    const SharedFile file = sharedFile(jobMasterPath(settings_.dataDrive, mode));
    if (settings_.readOnlyMode || file.zipped() || job.jobNumber.blank() || line < 1) return false;
    std::string bytes = file.read().value_or("");
    const std::size_t offset = static_cast<std::size_t>(line - 1) * recordSize<JobRecord>;
    if (bytes.size() < offset + recordSize<JobRecord>) return false;

    auto stored = decodeRecord<JobRecord>(bytes, offset);
    if (!sameText(stored.jobNumber, job.jobNumber) || !sameText(stored.jobName, job.jobName)) return false;
    stored.weightTotals = job.weightTotals;
    file.write(bytes.replace(offset, recordSize<JobRecord>, encodeRecord(stored)));
    return true;
}

} // namespace torvik
