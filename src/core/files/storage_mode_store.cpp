#include "core/files/storage_mode_store.h"

#include "core/settings/settings.h"

#include <algorithm>

namespace torvik {

DataStore& StorageModeStore::reader() const {
    return settings_.edbInUse() && !settings_.edbReadFromFlatFiles ? database_ : files_;
}

template <class Write>
void StorageModeStore::write(const Write& write) {
    if (!settings_.edbInUse()) return write(files_);
    write(database_);
    if (settings_.edbDualWrite) write(files_);
}

bool StorageModeStore::alsoLocksTheFile(const LockName& lock) const {
    return settings_.edbInUse() && lock.jobNumber;
}

std::optional<StoredBarList> StorageModeStore::loadBarList(std::string_view path) {
    return reader().loadBarList(path);
}

std::optional<BarListHeader> StorageModeStore::loadBarListHeader(std::string_view path) {
    return reader().loadBarListHeader(path);
}

bool StorageModeStore::barListExists(std::string_view path) {
    // The rows are what a save would replace, also while the lists are read from the files.
    return (settings_.edbInUse() ? database_ : files_).barListExists(path);
}

void StorageModeStore::saveBarList(std::string_view path, const BarListHeader& header,
                                   std::span<const BarlineRecord> lines, ProgramMode mode) {
    write([&](DataStore& store) { store.saveBarList(path, header, lines, mode); });
}

void StorageModeStore::saveBarListInSteps(std::string_view path, const BarListHeader& header,
                                          std::span<const BarlineRecord> lines, BarListSaveSteps& steps) {
    if (!settings_.edbInUse()) return files_.saveBarListInSteps(path, header, lines, steps);
    if (!settings_.edbDualWrite) steps.fileAt.clear();
    // The file is aside before the rows are committed, so that a crash between the two finds both.
    if (!steps.fileAt.empty()) files_.saveBarList(steps.fileAt, header, lines);
    database_.saveBarListInSteps(path, header, lines, steps);
    if (!steps.fileAt.empty() && steps.rowsStanding) files_.saveBarList(steps.fileAt, header, *steps.rowsStanding);
}

std::optional<std::string> StorageModeStore::barListRowsPrint(std::string_view path) {
    return settings_.edbInUse() ? database_.barListRowsPrint(path) : std::nullopt;
}

void StorageModeStore::saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) {
    write([&](DataStore& store) { store.saveBarLines(path, lines); });
}

void StorageModeStore::writeBarListHeader(std::string_view path, const BarListHeader& header, ProgramMode mode) {
    write([&](DataStore& store) { store.writeBarListHeader(path, header, mode); });
}

std::vector<JobRecord> StorageModeStore::loadJobs(ProgramMode mode) {
    return reader().loadJobs(mode);
}

void StorageModeStore::saveJobs(std::span<const JobRecord> jobs, ProgramMode mode, Surplus surplus) {
    write([&](DataStore& store) { store.saveJobs(jobs, mode, surplus); });
}

bool StorageModeStore::updateJobWeights(const JobRecord& job, int line, ProgramMode mode) {
    if (!settings_.edbInUse()) return files_.updateJobWeights(job, line, mode);
    // The database keeps no weights of a job, so only a job master file has any to change.
    return !settings_.edbDualWrite || files_.updateJobWeights(job, line, mode);
}

std::vector<ReleaseRecord> StorageModeStore::loadReleases(std::string_view jobNumber) {
    return reader().loadReleases(jobNumber);
}

void StorageModeStore::saveReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases) {
    write([&](DataStore& store) { store.saveReleases(jobNumber, releases); });
}

std::vector<MaterialRecord> StorageModeStore::loadMaterialLines() {
    std::vector<MaterialRecord> lines = reader().loadMaterialLines();
    const bool used = std::ranges::any_of(lines, [](const MaterialRecord& line) { return !line.mat6.blank(); });
    return used || &reader() == &files_ ? lines : files_.loadMaterialLines();
}

void StorageModeStore::saveMaterials(std::span<const MaterialRecord> lines) {
    write([&](DataStore& store) { store.saveMaterials(lines); });
}

std::optional<LockHolder> StorageModeStore::lockHolder(const LockName& lock) {
    if (!settings_.edbInUse()) return files_.lockHolder(lock);
    std::optional<LockHolder> holder = database_.lockHolder(lock);
    if (!holder && alsoLocksTheFile(lock)) holder = files_.lockHolder(lock);
    return holder;
}

void StorageModeStore::clearJobLocks() {
    if (settings_.edbInUse()) database_.clearJobLocks();
}

void StorageModeStore::giveUpEveryLock() {
    files_.giveUpEveryLock();
    database_.giveUpEveryLock();
}

bool StorageModeStore::takeLock(const LockName& lock) {
    if (!settings_.edbInUse()) return files_.takeLock(lock);
    if (!database_.takeLock(lock)) return false;
    if (!alsoLocksTheFile(lock)) return true;
    bool taken = false;
    try {
        // The file that a run of this computer left with its row goes as the row does.
        taken = files_.takeLock(lock) || (files_.takeBackLeftBehind(lock) && files_.takeLock(lock));
    } catch (...) {
        // No row stays behind for a lock that was not taken, whatever stopped it.
        database_.giveUpLock(lock);
        throw;
    }
    if (!taken) database_.giveUpLock(lock);
    return taken;
}

void StorageModeStore::giveUpLock(const LockName& lock) {
    if (!settings_.edbInUse()) return files_.giveUpLock(lock);
    if (alsoLocksTheFile(lock)) files_.giveUpLock(lock);
    database_.giveUpLock(lock);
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
