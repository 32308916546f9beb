#pragma once

#include "core/records/job_record.h"
#include "core/records/release_record.h"
#include "core/text/shell_sort.h"

#include <span>
#include <string>
#include <vector>

// What the two reports of the releases screen share: which releases they list, and in what order.
namespace torvik {

struct Shop;

bool hasMetricLengths(const JobRecord& job);

/// Every release with a number but the estimates.
bool isReportedRelease(const ReleaseRecord& release, const JobRecord& job, const Shop& shop);

/// The releases in the order of their keys; those without a key follow in their own order.
std::vector<ReleaseRecord> releasesInKeyOrder(std::span<const ReleaseRecord> releases, std::vector<std::string> keys,
                                              TextOrder order);

} // namespace torvik
