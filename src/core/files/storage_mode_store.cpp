#include "core/files/storage_mode_store.h"

#include "core/files/data_paths.h"
#include "core/files/file_aside.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/files/rows_beside_files.h"
#include "core/lines/line_lists.h"
#include "core/numbers/rounding.h"
#include "core/records/record_rules.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

#include <algorithm>
#include <utility>

namespace torvik {
using namespace rowsBesideFiles;
namespace {

template <class Record, class Number>
void noteNumbers(std::set<std::string>& known, std::span<const Record> records, Number number) {
    for (const Record& record : records)
        if (!(record.*number).blank()) known.insert(trimUpper((record.*number).raw()));
}

/// The list that a save writes into a file that the database's list was not read with: the list, and after it each
/// record of the file that neither the list nor the database read or written here has heard of.
template <class Record, class Number, class LastUsed>
std::vector<Record> withWhatOnlyTheFileHolds(std::span<const Record> written, const std::vector<Record>& filed,
                                             const std::set<std::string>& known, Number number, LastUsed lastUsed) {
    std::vector<Record> onlyFiled;
    for (const Record& record : filed) {
        const bool listed = std::ranges::any_of(
            written, [&](const Record& each) { return sameText((each.*number).raw(), (record.*number).raw()); });
        if (!(record.*number).blank() && !listed && !known.contains(trimUpper((record.*number).raw())))
            onlyFiled.push_back(record);
    }
    return joined(std::vector<Record>(written.begin(), written.end()), onlyFiled, number, lastUsed);
}

} // namespace

bool StorageModeStore::writesFilesUnread() const {
    return settings_.edbInUse() && settings_.edbDualWrite && !settings_.edbReadFromFlatFiles;
}

bool StorageModeStore::readsBoth() const {
    return settings_.edbInUse() && settings_.edbReadFromFlatFiles;
}

DataStore& StorageModeStore::reader() const {
    return settings_.edbInUse() && !settings_.edbReadFromFlatFiles ? database_ : files_;
}

template <class Write>
void StorageModeStore::write(const Write& write) {
    if (!settings_.edbInUse()) return write(files_);
    write(database_);
    if (settings_.edbDualWrite) write(files_);
}

template <class Write>
void StorageModeStore::writtenBesideTheRows(const std::string& path, const std::string& aside, bool withTheRows,
                                            const Write& write) {
    const bool known = knownSinceItChanged(path, aside, disk_);
    write();
    if (!withTheRows && !known) return;
    try {
        noteFileAsKnown(path, aside, disk_);
    } catch (const Error&) {
        // The write is made. An aside that keeps its older time only has the file's lines set beside the rows once
        // more at the next opening.
    }
}

template <class Write>
void StorageModeStore::writtenBesideTheRows(std::string_view jobNumber, bool withTheRows, const Write& write) {
    const std::string path = releaseFilePath(jobNumber, settings_);
    if (path.empty()) return write();
    writtenBesideTheRows(path, releaseFileAside(path), withTheRows, write);
}

template <class Write>
void StorageModeStore::writtenBesideTheRows(ProgramMode mode, bool withTheRows, const Write& write) {
    // Only the detailing job master is set beside its rows.
    if (mode != ProgramMode::Detailing) return write();
    const std::string path = jobMasterPath(settings_.dataDrive, mode);
    writtenBesideTheRows(path, jobMasterAside(path), withTheRows, write);
}

std::optional<StoredBarList> StorageModeStore::loadBarList(std::string_view path) {
    if (!readsBoth()) return reader().loadBarList(path);
    std::optional<StoredBarList> stored = database_.loadBarList(path);
    const std::optional<StoredBarList> filed = files_.loadBarList(path);
    if (!filed) return stored;
    if (!stored) return filed;
    // Every save writes the rows, and the file only with line 470: where the rows hold lines, they are the newer.
    stored->header = withWhatOnlyTheFileKeeps(stored->header, filed->header);
    if (holdsNoLines(*stored)) stored->lines = filed->lines;
    return stored;
}

std::optional<BarListHeader> StorageModeStore::loadBarListHeader(std::string_view path) {
    if (!readsBoth()) return reader().loadBarListHeader(path);
    const std::optional<BarListHeader> filed = files_.loadBarListHeader(path);
    const std::optional<BarListHeader> stored = database_.loadBarListHeader(path);
    if (!filed) return stored;
    return stored ? withWhatOnlyTheFileKeeps(*stored, *filed) : filed;
}

bool StorageModeStore::barListExists(std::string_view path) {
    // The rows are what a save would replace; while the lists are read or written in the files as well, so is a file
    // that no row stands for, which the list is read from or written over.
    if (readsBoth() || writesFilesUnread()) return database_.barListExists(path) || files_.barListExists(path);
    return (settings_.edbInUse() ? database_ : files_).barListExists(path);
}

std::optional<StorageModeStore::RowsBefore>
StorageModeStore::giveRowsToFiledRelease(std::string_view path, const BarListHeader& header, ProgramMode mode) {
    if (!readsBoth() || header.job.jobNumber.blank() || database_.barListExists(path)) return std::nullopt;
    const std::string job = header.job.jobNumber.trimmed();
    const std::vector<ReleaseRecord> releases = loadReleases(job);
    const std::string release = releaseNameFromBarListPath(path);
    if (std::ranges::none_of(
            releases, [&](const ReleaseRecord& each) { return sameText(each.releaseNumber.trimmed(), release); }))
        return std::nullopt;
    RowsBefore before{.job = job, .mode = mode, .releases = database_.loadReleases(job)};
    std::vector<JobRecord> stored = database_.loadJobs(mode);
    if (std::ranges::none_of(stored, [&](const JobRecord& each) { return sameText(each.jobNumber.trimmed(), job); })) {
        database_.saveJobs(loadJobs(mode), mode);
        before.jobs = std::move(stored);
    }
    database_.saveReleases(job, releases);
    return before;
}

template <class Save>
void StorageModeStore::savedWithRowsOfFiledRelease(std::string_view path, const BarListHeader& header, ProgramMode mode,
                                                   const Save& save) {
    std::optional<RowsBefore> before = giveRowsToFiledRelease(path, header, mode);
    try {
        save();
    } catch (const Error&) {
        if (!before) throw;
        try {
            database_.saveReleases(before->job, before->releases);
            // A job master without jobs is saved as one cleared job.
            if (before->jobs && before->jobs->empty()) before->jobs->emplace_back();
            if (before->jobs) database_.saveJobs(*before->jobs, before->mode);
        } catch (const Error&) {
            // The rows given stay, as a save of the list would have left them: what is told is the save's failure.
        }
        throw;
    }
}

void StorageModeStore::saveBarList(std::string_view path, const BarListHeader& header,
                                   std::span<const BarlineRecord> lines, ProgramMode mode) {
    if (!settings_.edbInUse()) return files_.saveBarList(path, header, lines, mode);
    savedWithRowsOfFiledRelease(
        path, header, mode, [&] { write([&](DataStore& store) { store.saveBarList(path, header, lines, mode); }); });
}

void StorageModeStore::saveBarListInSteps(std::string_view path, const BarListHeader& header,
                                          std::span<const BarlineRecord> lines, BarListSaveSteps& steps) {
    if (!settings_.edbInUse()) return files_.saveBarListInSteps(path, header, lines, steps);
    savedWithRowsOfFiledRelease(path, header, ProgramMode::Detailing, [&] {
        if (!settings_.edbDualWrite) steps.fileAt.clear();
        // The file is aside before the rows are committed, so that a crash between the two finds both.
        if (!steps.fileAt.empty()) files_.saveBarList(steps.fileAt, header, lines);
        database_.saveBarListInSteps(path, header, lines, steps);
        if (!steps.fileAt.empty() && steps.rowsStanding) files_.saveBarList(steps.fileAt, header, *steps.rowsStanding);
    });
}

std::optional<std::string> StorageModeStore::barListRowsPrint(std::string_view path) {
    return settings_.edbInUse() ? database_.barListRowsPrint(path) : std::nullopt;
}

void StorageModeStore::saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) {
    write([&](DataStore& store) { store.saveBarLines(path, lines); });
}

int StorageModeStore::storedLineCount(std::string_view path) {
    if (!settings_.edbInUse()) return 0;
    const std::optional<StoredBarList> stored = database_.loadBarList(path);
    if (!stored || holdsNoLines(*stored)) return 0;
    return countOf(stored->lines);
}

int StorageModeStore::storedLinesOfRelease(std::string_view path) {
    return storedLineCount(path) + storedLineCount(withExtension(path, ".DAT"));
}

void StorageModeStore::deleteStoredRelease(std::string_view jobNumber, std::string_view release) {
    if (settings_.edbInUse()) database_.deleteStoredRelease(jobNumber, release);
}

void StorageModeStore::renameFiledRelease(std::string_view jobNumber, std::string_view from, std::string_view to) {
    // With line 470 the save of the releases writes the file itself, and the headers go with the releases'.
    if (!settings_.edbInUse() || settings_.edbDualWrite) return;
    for (const char* extension : {".DET", ".DAT"}) {
        const std::string path = barListFilePath(std::string(to) + extension, settings_);
        if (path.empty()) continue;
        std::optional<BarListHeader> header = files_.loadBarListHeader(path);
        // Only a header of the old number: the files under the old one, which an undoing meets, stay as they are.
        if (!header || !sameText(header->release.releaseNumber.trimmed(), from)) continue;
        giveReleaseNumber(header->release, to);
        files_.writeBarListHeader(path, *header);
    }
    std::vector<ReleaseRecord> filed = files_.loadReleases(jobNumber);
    const auto renamed = std::ranges::find_if(
        filed, [&](const ReleaseRecord& each) { return sameText(each.releaseNumber.trimmed(), from); });
    if (renamed == filed.end()) return;
    giveReleaseNumber(*renamed, to);
    writtenBesideTheRows(jobNumber, false, [&] { files_.saveReleases(jobNumber, filed); });
}

StoredRename StorageModeStore::renameStoredRelease(std::string_view jobNumber, std::string_view from,
                                                   std::string_view to) {
    return settings_.edbInUse() ? database_.renameStoredRelease(jobNumber, from, to) : StoredRename::NoneStored;
}

StoredRename StorageModeStore::renumberStoredJob(std::string_view from, std::string_view to) {
    return settings_.edbInUse() ? database_.renumberStoredJob(from, to) : StoredRename::NoneStored;
}

StoredRowsOfJob StorageModeStore::storedRowsOfJob(std::string_view jobNumber) {
    StoredRowsOfJob stored;
    if (!settings_.edbInUse()) return stored;
    for (const ReleaseRecord& release : database_.loadReleases(jobNumber)) {
        if (release.releaseNumber.blank()) continue;
        ++stored.releases;
        const std::string path = barListFilePath(release.releaseNumber.trimmed(), settings_);
        if (!path.empty()) stored.lines += storedLinesOfRelease(path);
    }
    return stored;
}

void StorageModeStore::deleteStoredJob(std::string_view jobNumber) {
    if (settings_.edbInUse()) database_.deleteStoredJob(jobNumber);
}

void StorageModeStore::writeBarListHeader(std::string_view path, const BarListHeader& header, ProgramMode mode) {
    write([&](DataStore& store) { store.writeBarListHeader(path, header, mode); });
}

std::vector<JobRecord> StorageModeStore::loadJobs(ProgramMode mode) {
    if (writesFilesUnread()) {
        std::vector<JobRecord> jobs = database_.loadJobs(mode);
        jobsKnown_[mode].clear();
        noteNumbers(jobsKnown_[mode], std::span<const JobRecord>(jobs), &JobRecord::jobNumber);
        return jobs;
    }
    if (!readsBoth()) return reader().loadJobs(mode);
    std::vector<JobRecord> filed = files_.loadJobs(mode);
    return joined(std::move(filed), database_.loadJobs(mode), &JobRecord::jobNumber, lastUsedJobLine);
}

void StorageModeStore::saveJobs(std::span<const JobRecord> jobs, ProgramMode mode, Surplus surplus) {
    if (settings_.edbInUse()) database_.saveJobs(jobs, mode, surplus);
    saveJobFiles(jobs, mode, surplus);
}

void StorageModeStore::saveJobFiles(std::span<const JobRecord> jobs, ProgramMode mode, Surplus surplus) {
    if (!settings_.edbInUse()) return files_.saveJobs(jobs, mode, surplus);
    if (!settings_.edbDualWrite) return;
    if (jobs.empty()) return files_.saveJobs(jobs, mode, surplus);
    if (!writesFilesUnread()) return writtenBesideTheRows(mode, true, [&] { files_.saveJobs(jobs, mode, surplus); });
    std::set<std::string>& known = jobsKnown_[mode];
    noteNumbers(known, jobs, &JobRecord::jobNumber);
    writtenBesideTheRows(mode, true, [&] {
        files_.saveJobs(
            withWhatOnlyTheFileHolds(jobs, files_.loadJobsIfKept(mode), known, &JobRecord::jobNumber, lastUsedJobLine),
            mode, surplus);
    });
}

bool StorageModeStore::updateJobWeights(const JobRecord& job, int line, ProgramMode mode) {
    if (!settings_.edbInUse()) return files_.updateJobWeights(job, line, mode);
    // The database keeps no weights of a job, so only a job master file has any to change.
    if (!settings_.edbDualWrite) return true;
    bool changed = false;
    writtenBesideTheRows(mode, false, [&] { changed = files_.updateJobWeights(job, line, mode); });
    return changed;
}

std::vector<ReleaseRecord> StorageModeStore::loadReleases(std::string_view jobNumber) {
    if (!settings_.edbInUse()) return files_.loadReleases(jobNumber);
    std::vector<ReleaseRecord> releases =
        readsBoth() ? joined(files_.loadReleases(jobNumber), database_.loadReleases(jobNumber),
                             &ReleaseRecord::releaseNumber, lastUsedRelLine)
                    : database_.loadReleases(jobNumber);
    std::set<std::string>& known = releasesKnown_[trimUpper(jobNumber)];
    known.clear();
    noteNumbers(known, std::span<const ReleaseRecord>(releases), &ReleaseRecord::releaseNumber);
    return releases;
}

void StorageModeStore::saveReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases) {
    savedReleases(jobNumber, releases, [&] { database_.saveReleases(jobNumber, releases); });
}

void StorageModeStore::saveRenamedRelease(std::string_view jobNumber, std::span<const ReleaseRecord> releases,
                                          std::string_view from, std::string_view to) {
    savedReleases(jobNumber, releases, [&] { database_.saveRenamedRelease(jobNumber, releases, from, to); });
}

void StorageModeStore::saveRenumberedJob(const RenumberedJob& job) {
    if (!settings_.edbInUse()) return files_.saveRenumberedJob(job);
    // The files first, as the mode writes them, the job's releases under the new number and the job master, and the
    // rows last: where these refuse, the files are put back by the renumbering, and neither has changed.
    if (job.mode != ProgramMode::Estimating) savedReleases(job.to, job.releases, [] {});
    saveJobFiles(job.jobs, job.mode, Surplus::Cleared);
    database_.saveRenumberedJob(job);
    releasesKnown_.erase(trimUpper(job.from));
}

template <class SaveRows>
void StorageModeStore::savedReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases,
                                     const SaveRows& saveRows) {
    if (!settings_.edbInUse()) return files_.saveReleases(jobNumber, releases);
    saveRows();
    if (settings_.edbDualWrite && settings_.edbReadFromFlatFiles)
        return writtenBesideTheRows(jobNumber, true, [&] { files_.saveReleases(jobNumber, releases); });
    std::set<std::string>& known = releasesKnown_[trimUpper(jobNumber)];
    if (writesFilesUnread()) {
        noteNumbers(known, releases, &ReleaseRecord::releaseNumber);
        return writtenBesideTheRows(jobNumber, true, [&] {
            files_.saveReleases(jobNumber, withWhatOnlyTheFileHolds(releases, files_.loadReleases(jobNumber), known,
                                                                    &ReleaseRecord::releaseNumber, lastUsedRelLine));
        });
    }
    // The files are not written in this mode, but a release removed here goes from the job's release file as well:
    // left there, it would be listed again from it, with line 471 or once line 468 is off.
    std::vector<ReleaseRecord> filed = files_.loadReleases(jobNumber);
    const auto removedHere = [&](const ReleaseRecord& release) {
        return !release.releaseNumber.blank() && known.contains(trimUpper(release.releaseNumber.raw())) &&
               std::ranges::none_of(releases, [&](const ReleaseRecord& each) {
                   return sameText(each.releaseNumber.raw(), release.releaseNumber.raw());
               });
    };
    const bool anyRemoved = std::erase_if(filed, removedHere) > 0;
    noteNumbers(known, releases, &ReleaseRecord::releaseNumber);
    // The other lines stay as the file held them: a file known before is known after.
    if (anyRemoved) writtenBesideTheRows(jobNumber, false, [&] { files_.saveReleases(jobNumber, filed); });
}

std::vector<MaterialRecord> StorageModeStore::loadMaterialLines() {
    // The table is written whole, so it is the database's where that has any, whatever line 471 says.
    if (!settings_.edbInUse()) return files_.loadMaterialLines();
    std::vector<MaterialRecord> lines = database_.loadMaterialLines();
    const bool used = std::ranges::any_of(lines, [](const MaterialRecord& line) { return !line.mat6.blank(); });
    return used ? lines : files_.loadMaterialLines();
}

void StorageModeStore::saveMaterials(std::span<const MaterialRecord> lines) {
    write([&](DataStore& store) { store.saveMaterials(lines); });
}

void StorageModeStore::savePreferencePrompts(std::span<const std::string> lines) {
    if (settings_.edbInUse() && !settings_.edbReadFromFlatFiles) database_.savePreferencePrompts(lines);
}

std::optional<std::vector<std::string>> StorageModeStore::loadPreferenceLines(std::string_view user) {
    return reader().loadPreferenceLines(user);
}

bool StorageModeStore::savePreferenceValues(std::string_view user, std::span<const std::string> lines) {
    if (!settings_.edbInUse()) return false;
    return database_.savePreferenceValues(user, lines) && !settings_.edbDualWrite;
}

} // namespace torvik
