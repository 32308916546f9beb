#include "jobs/job_master_permission.h"

#include "core/files/job_master.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <utility>

namespace torvik {

bool JobMasterPermission::allowsWriting() const {
    return isHeld() || !station_.shop.settings.rivavivirLocking;
}

bool JobMasterPermission::take() {
    if (!isHeld()) lock_ = FileLock::onJobMaster(station_.store);
    return isHeld();
}

bool JobMasterPermission::giveUp() {
    const std::optional<FileLock> heldForTheMerge = std::exchange(lock_, std::nullopt);
    return heldForTheMerge && mergeRivavivirUpdates(station_);
}

} // namespace torvik
