/*
 * Decides which releases the release reports list, and sorts them by keys that the caller builds.
 */
#include "print/reports/reported_releases.h"

#include "core/files/release_names.h"
#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {

bool hasMetricLengths(const JobRecord& job) {
    return sameText(job.lenIm, "M");
}

bool isReportedRelease(const ReleaseRecord& release, const JobRecord& job, const Shop& shop) {
    if (release.releaseNumber.blank()) return false;
    // The estimate test goes by the short number, which is why the job number is needed here.
    return !isEstimateRelease(
        shortReleaseNumber(release.releaseNumber.trimmed(), job.jobNumber.trimmed(), shop.settings), shop);
}

std::vector<ReleaseRecord> releasesInKeyOrder(std::span<const ReleaseRecord> releases, std::vector<std::string> keys,
                                              TextOrder order) {
    const std::vector<std::size_t> origins = shellSortStrings(keys, order);
    std::vector<ReleaseRecord> sorted;
    sorted.reserve(releases.size());
    for (std::size_t origin : origins) sorted.push_back(releases[origin]);
    // There may be fewer keys than releases, but not more, as each origin indexes a release. With
    // 5 releases and 3 keys, the last two follow unsorted.
    for (std::size_t i = origins.size(); i < releases.size(); ++i) sorted.push_back(releases[i]);
    return sorted;
}

} // namespace torvik
