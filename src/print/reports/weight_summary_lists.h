#pragma once

#include "print/reports/job_weight_reports.h"
#include "print/reports/summary_totals.h"

// What the weight summaries of the jobs screen share: the releases of a job, their lists gathered and totalled
// together, and the texts of jobs and counts in their headings.
namespace torvik {

class DataStore;

/// A count as numbers are joined into texts: a blank in front of one that is not negative.
std::string signedCount(std::int64_t count);

/// The job of that number on the screen, or the one in hand.
const JobRecord& jobOf(std::string_view number, const JobsInHand& jobs);

/// One empty release for a job without a release file.
std::vector<ReleaseRecord> releasesOf(std::string_view jobNumber, DataStore& store);

/// "Job: 101  " or "Jobs: 101  102  ", or nothing for no job.
std::string jobListText(const std::vector<std::string>& jobs);

/// Adds the job unless it is the last one noted.
void noteJob(std::vector<std::string>& jobs, const std::string& number);

/// The lists of the releases taken, to be totalled together.
class ListsToTotal {
public:
    /// Function lines and notes of detailing lists are cleared unless `allLines`.
    ListsToTotal(ListKind kind, ReportDesk& desk, bool allLines = false)
        : kind_(kind), elementLinesOnly_(kind == ListKind::Detailing && !allLines), desk_(desk) {}

    /// A release without a number has no list.
    void take(const ReleaseRecord& release, const JobRecord& job);

    /// Nothing is added for a missing list; its release is noted.
    void addInto(BarlistTotals& totals, const SummaryRules& rules, MissingLists& missing);

private:
    ListKind kind_;
    bool elementLinesOnly_;
    ReportDesk& desk_;
    std::vector<ListToTotal> lists_;
};

} // namespace torvik
