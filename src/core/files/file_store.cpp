#include "core/files/file_store.h"

#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/doors/processes.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/daily_backup.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_lock.h"
#include "core/files/file_names.h"
#include "core/files/record_file.h"
#include "core/files/shared_file.h"
#include "core/files/shop_tables.h"
#include "core/records/record_rules.h"
#include "core/shop.h"

#include <algorithm>
#include <utility>

namespace torvik {
namespace {

/// The 100 and 900 lines of the earlier materials tables.
constexpr std::size_t olderMaterialFileSizes[] = {15'000, 135'000};

std::vector<ReleaseRecord> normalized(std::vector<ReleaseRecord> releases) {
    std::ranges::for_each(releases, normalizeRelease);
    return releases;
}

std::string withoutDrive(const std::string& path) {
    return path.substr(path.find(':') + 1);
}

} // namespace

FileStore::FileStore(const Shop& shop, Disk& disk, Prompter& prompter, const Clock& clock)
    : shop_(shop), settings_(shop.settings), disk_(disk), prompter_(prompter), clock_(clock) {}

SharedFile FileStore::sharedFile(std::string path) const {
    return {std::move(path), settings_, disk_, prompter_};
}

/// Beside an archive the plain file is stale, and must not push out a good backup.
void FileStore::backUp(const SharedFile& file, std::string_view secondExtension) {
    if (!file.zipped() && !settings_.readOnlyMode)
        makeDailyBackups(file.path(), secondExtension, clock_.now(), disk_, prompter_);
}

/// With the server away every file looks missing. A list taken for a new one would be saved over the real one as soon
/// as the server is back.
void FileStore::requireDataFolder(std::string_view missingPath) const {
    const std::string folder = dataFolder(settings_);
    if (upperCase(missingPath).starts_with(folder) && !disk_.info(folder.substr(0, folder.size() - 1)))
        throw Error(missingPath, "the data folder cannot be reached; is its drive connected?");
}

std::vector<ReleaseRecord> FileStore::loadReleases(std::string_view jobNumber) {
    backUp(sharedFile(releaseFilePath(jobNumber, settings_)));
    return loadReleasesFrom(settings_.dataDrive, jobNumber);
}

std::vector<ReleaseRecord> FileStore::loadReleasesFrom(std::string_view drive, std::string_view jobNumber) {
    const SharedFile file = sharedFile(pathOfName(dataFolderOn(drive, "REL"), jobNumber, ".REL"));
    const std::optional<std::string> bytes = file.read();
    if (bytes) return normalized(recordsOfFile<ReleaseRecord>(file.path(), *bytes));
    requireDataFolder(file.path());
    return {};
}

void FileStore::saveReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases) {
    if (settings_.readOnlyMode) return;
    requirePlainName(jobNumber);
    ensureFolder(dataFolder(settings_, "REL"), disk_);
    const SharedFile file = sharedFile(releaseFilePath(jobNumber, settings_));
    if (file.zipped()) return file.write(fileOfRecords(file.path(), releases));
    file.write(releaseFileBytes(file.path(), releases, fileLength(file.path(), disk_)));
}

std::string releaseFileBytes(std::string_view path, std::span<const ReleaseRecord> releases, std::int64_t oldLength) {
    return fileOfRecords<ReleaseRecord>(path, normalized({releases.begin(), releases.end()}), oldLength);
}

std::vector<MaterialRecord> FileStore::loadMaterialLines() {
    const SharedFile file = sharedFile(materialsFilePath(settings_));
    std::optional<std::string> bytes = file.read();
    if (!bytes) throw Error(file.path(), "the materials file is missing");
    if (!bytes->empty()) backUp(file, ".BAC");
    if (file.zipped() || std::ranges::count(olderMaterialFileSizes, bytes->size()) == 0)
        bytes->resize(materialLineCount * recordSize<MaterialRecord>);
    return decodeRecords<MaterialRecord>(*bytes);
}

void FileStore::saveMaterials(std::span<const MaterialRecord> lines) {
    if (settings_.readOnlyMode) return;
    const SharedFile file = sharedFile(materialsFilePath(settings_));
    if (std::ranges::all_of(lines, [](const MaterialRecord& line) { return line.mat6.blank(); }))
        throw Error(file.path(), "a table without materials is not saved");
    file.write(encodeRecords(lines));
}

std::string FileStore::lockPath(const LockName& lock) const {
    if (lock.jobNumber) return jobLockPath(*lock.jobNumber, settings_, lock.mode);
    return jobMasterPath(settings_.dataDrive, lock.mode, ".LOC");
}

std::optional<LockHolder> FileStore::lockHolder(const LockName& lock) {
    const std::string path = lockPath(lock);
    if (!fileIsThere(path, disk_)) return std::nullopt;
    LockHolder holder;
    if (processes_ && !heldLocks_.contains(withoutDrive(path))) {
        // The suite's programs leave their own text, or none; only a lock that names this computer is judged.
        std::optional<LockSignature> signature;
        try {
            signature = readLockSignature(disk_.readHead(path, 256));
        } catch (const Error&) {
            // Given back while it was looked at, or unreadable: nothing says that its run has ended.
        }
        holder.leftBehind = signature && signature->computer == processes_->computerName() &&
                            signature->process != processes_->ownId() && !processes_->runs(signature->process);
    }
    return holder;
}

bool FileStore::takeLock(const LockName& lock) {
    if (lock.jobNumber) requirePlainName(*lock.jobNumber);
    const std::string path = lockPath(lock);
    if (lock.jobNumber) ensureFolder(folderPart(path), disk_);

    // Also when this run holds it: the file may have been cleared away, or renamed with its job.
    const std::string signature =
        processes_ ? lockSignatureText({processes_->computerName(), processes_->ownId()}) : std::string();
    const bool created = disk_.createExclusively(path, signature);
    if (!created && !heldLocks_.contains(withoutDrive(path))) return false;
    ++heldLocks_.try_emplace(withoutDrive(path), HeldLock{path}).first->second.takes;
    return true;
}

bool FileStore::takeBackLeftBehind(const LockName& lock) {
    const std::optional<LockHolder> holder = lockHolder(lock);
    if (!holder || !holder->leftBehind) return false;
    try {
        disk_.remove(lockPath(lock));
    } catch (const Error&) {
        // It stays, and locks as it did.
        return false;
    }
    return true;
}

void FileStore::giveUpEveryLock() {
    for (auto& [name, held] : std::exchange(heldLocks_, {})) removeLockFile(held.path, disk_, prompter_);
}

void FileStore::giveUpLock(const LockName& lock) {
    const auto held = heldLocks_.find(withoutDrive(lockPath(lock)));
    if (held == heldLocks_.end() || --held->second.takes > 0) return;
    removeLockFile(heldLocks_.extract(held).mapped().path, disk_, prompter_);
}

} // namespace torvik
