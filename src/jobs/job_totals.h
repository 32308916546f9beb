#pragma once

#include "core/records/job_record.h"
#include "core/records/release_record.h"

#include <span>

namespace torvik {

struct Shop;
struct Workstation;

/// The job with the weights of its releases added up. Estimates do not count.
JobRecord sumReleaseTotalsIntoJob(JobRecord job, std::span<const ReleaseRecord> releases, const Shop& shop);

/// Adds up the job's release file and puts the weights into the job master, or queues them while another user is
/// changing it. `jobLine` is where the job is thought to stand, 0 when unknown. Returns the job with its new weights.
JobRecord updateJobTotals(const JobRecord& job, int jobLine, Workstation& station);

} // namespace torvik
