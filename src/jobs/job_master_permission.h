#pragma once

#include "core/files/file_lock.h"

namespace torvik {

/// The right to write the job master, which one user of a data drive has at a time.
class JobMasterPermission {
public:
    explicit JobMasterPermission(Workstation& station) : station_(station) {}

    bool isHeld() const { return lock_.has_value(); }
    /// A shop that does not lock its job master needs no permission.
    bool allowsWriting() const;

    /// False when another user has it.
    bool take();
    /// Merges the updates that others queued meanwhile, and frees the lock even if that fails. Save first.
    /// True when the merge changed a job.
    bool giveUp();
    /// Frees the lock and writes nothing, for when the job master cannot be read.
    void withdraw() { lock_.reset(); }

private:
    Workstation& station_;
    std::optional<FileLock> lock_;
};

} // namespace torvik
