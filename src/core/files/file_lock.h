#pragma once

#include "core/files/data_store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvik {

class Disk;
class Prompter;
struct Workstation;

/// A lock that this run holds, until it is destroyed. Whether the shop locks at all is for the caller to ask.
class FileLock {
public:
    /// Nothing when another user holds it; throws when it cannot be made. A lock that this run holds already can be
    /// taken again, and is given up with the last of its holders.
    static std::optional<FileLock> onJob(std::string_view jobNumber, DataStore& store,
                                         ProgramMode mode = ProgramMode::Detailing);
    static std::optional<FileLock> onJobMaster(DataStore& store, ProgramMode mode = ProgramMode::Detailing);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();

private:
    FileLock(LockName name, DataStore& store) : name_(std::move(name)), store_(&store) {}
    static std::optional<FileLock> take(LockName name, DataStore& store);

    LockName name_;
    DataStore* store_; ///< Null once moved from.
};

/// Whether anybody, this run included, holds the job's lock. To get the lock, just try to take it.
bool jobLocked(std::string_view jobNumber, DataStore& store, ProgramMode mode = ProgramMode::Detailing);
/// Whether the job's lock was left by a run of this computer that has ended.
bool lockLeftBehind(std::string_view jobNumber, DataStore& store, ProgramMode mode = ProgramMode::Detailing);

/// The run that took a lock file, as it wrote itself into it.
struct LockSignature {
    std::string computer;
    std::int64_t process = 0;
};
/// The process number and the computer's name, a line each.
std::string lockSignatureText(const LockSignature& signature);
/// Nothing for a lock file that another program made, or that does not say both.
std::optional<LockSignature> readLockSignature(std::string_view bytes);

/// Tells the user of a lock that stays behind, and does not throw.
void removeLockFile(std::string_view path, Disk& disk, Prompter& prompter);

/// When the preferences ask for it, removes every lock that a crash may have left, and switches that request off.
void clearAllLocks(Workstation& station);

} // namespace torvik
