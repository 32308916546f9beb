/*
 * Gathers the lists of releases and adds their totals into one table, beside small helpers for job
 * records and heading texts. ListsToTotal::take only notes pointers and a path; the lists are
 * totalled when addInto is called for the whole batch.
 */
#include "print/reports/weight_summary_lists.h"

#include "core/files/data_store.h"
#include "core/files/file_names.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

namespace torvik {

std::string signedCount(std::int64_t count) {
    return (count >= 0 ? " " : "") + std::to_string(count);
}

// The result refers into `jobs`, which must outlive it.
const JobRecord& jobOf(std::string_view number, const JobsInHand& jobs) {
    for (const JobRecord& job : jobs.jobs)
        if (sameText(job.jobNumber, number)) return job;
    return jobs.current;
}

std::vector<ReleaseRecord> releasesOf(std::string_view jobNumber, DataStore& store) {
    std::vector<ReleaseRecord> releases =
        isPlainName(jobNumber) ? store.loadReleases(trimNulls(jobNumber)) : std::vector<ReleaseRecord>{};
    if (releases.empty()) releases.emplace_back();
    return releases;
}

std::string jobListText(const std::vector<std::string>& jobs) {
    if (jobs.empty()) return {};
    std::string text = jobs.size() == 1 ? "Job: " : "Jobs: ";
    for (const std::string& job : jobs) text += job + "  ";
    return text;
}

// Only the last entry is compared, so 101, 101, 102, 101 gives 101, 102, 101.
void noteJob(std::vector<std::string>& jobs, const std::string& number) {
    if (jobs.empty() || !sameText(jobs.back(), number)) jobs.push_back(number);
}

void ListsToTotal::take(const ReleaseRecord& release, const JobRecord& job) {
    const std::string name = trimUpper(release.releaseNumber);
    if (name.empty()) return;
    // The addresses are kept until addInto, so the caller must not destroy or move the release and
    // the job before then.
    lists_.push_back({&release, &job, releaseListPath(name, kind_, desk_.workstation.shop.settings)});
}

void ListsToTotal::addInto(BarlistTotals& totals, const SummaryRules& rules, MissingLists& missing) {
    Workstation& workstation = desk_.workstation;
    const std::vector<std::optional<BarlistTotals>> results =
        totalLists(lists_, elementLinesOnly_, rules, workstation.store, workstation.shop);
    // Result n belongs to list n, which is how a missing one finds its release.
    for (std::size_t n = 0; n < results.size(); ++n) {
        if (results[n])
            totals.addTotals(*results[n]);
        else
            missing.note(lists_[n].release->releaseNumber.trimmed());
    }
    // Emptied so that a second call does not add the same lists again.
    lists_.clear();
}

} // namespace torvik
