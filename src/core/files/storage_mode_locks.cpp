#include "core/files/storage_mode_store.h"

#include "core/settings/settings.h"

// The locks of the store that the database switches choose: kept where the data is, and a job's as its lock file too.

namespace torvik {

bool StorageModeStore::alsoLocksTheFile(const LockName& lock) const {
    return settings_.edbInUse() && lock.jobNumber;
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

} // namespace torvik
