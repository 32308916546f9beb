#pragma once

#include "print/reports/job_weight_reports.h"

// Text reports of the jobs screen that go by the stored weights of jobs and releases.
namespace torvik {

/// "Job Weight": the stored weights by size of the job of the cursor, then of all jobs.
void runJobWeightPerSize(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk);

/// "Rel Report": a line for each release of a range of jobs, narrowed by dates and by detailer.
void runReleaseListing(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk);

} // namespace torvik
