#include "jobs/job_totals.h"

#include "core/doors/tracker_link.h"
#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/job_master.h"
#include "core/files/release_names.h"
#include "core/files/text_file.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/job_master_permission.h"

#include <algorithm>

namespace torvik {
namespace {

/// Only the weights are ours to change: another user may have edited the job since our copy of it was read.
JobRecord* enterWeights(std::vector<JobRecord>& jobs, const JobRecord& job) {
    const auto stored =
        std::ranges::find_if(jobs, [&](const JobRecord& known) { return sameText(known.jobNumber, job.jobNumber); });
    if (stored == jobs.end()) return nullptr;
    stored->weightTotals = job.weightTotals;
    return &*stored;
}

void storeWeights(const JobRecord& job, int jobLine, Workstation& station) {
    JobMasterPermission permission(station);
    if (permission.allowsWriting() || permission.take()) {
        // Weights that an earlier holder left in the queue are older than these, and must not come after them.
        if (permission.isHeld()) mergeRivavivirUpdates(station);
        if (!station.store.updateJobWeights(job, jobLine)) {
            std::vector<JobRecord> jobs = station.store.loadJobs();
            if (enterWeights(jobs, job)) station.store.saveJobs(jobs);
        }
        permission.giveUp();
        return;
    }
    std::vector<JobRecord> jobs = station.store.loadJobs();
    const JobRecord* stored = enterWeights(jobs, job);
    queueJobUpdate(stored ? *stored : job, station);
}

/// The tracker's next bulk upload takes up the jobs that changed while it was switched off.
void notePendingForTracker(const JobRecord& job, Workstation& station) {
    const std::string path = dataFolder(station.shop.settings, "JOBTRACKER") + "WPZjobspending.txt";
    try {
        replaceFile(path, readTextFile(path, station.disk) + job.jobNumber.trimmed() + "\r\n", station.disk);
    } catch (const Error&) {
        // A shop without the tracker's folder keeps no such list.
    }
}

} // namespace

JobRecord sumReleaseTotalsIntoJob(JobRecord job, std::span<const ReleaseRecord> releases, const Shop& shop) {
    std::vector<std::int64_t> sums(job.weightTotals.cells.size());
    for (const ReleaseRecord& release : releases) {
        if (isEstimateRelease(shortReleaseNumber(release.releaseNumber, job.jobNumber, shop.settings), shop)) continue;
        std::ranges::transform(sums, release.weightTotals.cells, sums.begin(), std::plus{});
    }
    std::ranges::transform(sums, job.weightTotals.cells.begin(), narrowToInt32);
    return job;
}

JobRecord updateJobTotals(const JobRecord& job, int jobLine, Workstation& station) {
    if (job.jobNumber.blank()) return job;
    const JobRecord summed = sumReleaseTotalsIntoJob(job, station.store.loadReleases(job.jobNumber), station.shop);
    storeWeights(summed, jobLine, station);
    if (station.shop.settings.jobTrackerSessionOff)
        notePendingForTracker(summed, station);
    else if (station.tracker)
        station.tracker->jobChanged(summed);
    return summed;
}

} // namespace torvik
