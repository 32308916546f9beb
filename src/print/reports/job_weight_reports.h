#pragma once

#include "jobs/job_sort.h"
#include "print/reports/report_basics.h"

#include <functional>

#include <span>

// The weight summaries of the jobs screen, printed by the totals page of weight_summary_printout.h.
namespace torvik {

/// What the jobs screen keeps of the reports' answers while it is open, as the defaults of their next run.
struct JobReportMemory {
    std::string weightSummaryJob;
    std::string orderReportOrder;
    std::string orderReportJobs;
    std::string trackingRangeStart;
    std::string trackingRangeEnd;
    std::string dateStart; ///< Of the job report.
    std::string dateEnd;
    std::string phoneStart;
    std::string phoneEnd;
    std::string productionClassBreaks;
    ProductionChoices production;
    struct ReleaseListing {
        int firstJobLine = 0;
        int lastJobLine = 0;
        std::string tagDateFrom, tagDateThru;
        std::string orderDateFrom, orderDateThru;
        std::string deliveryDateFrom, deliveryDateThru;
        std::string fabDateFrom, fabDateThru;
    } releaseListing;
};

/// What a report of the jobs screen works on: its lines in their order, and the job that the cursor is on.
struct JobsInHand {
    std::span<const JobRecord> jobs;
    JobRecord current;
    int cursorLine = 1; ///< Of `jobs`, from 1.
    /// Sorts the screen's lines and shows them so; the screen puts its own order back when the report is done.
    std::function<std::vector<JobRecord>(JobSortOrder)> sortScreen{};
};

/// "Job size Rep": one job's releases totalled, or on request the job tracking report.
void runJobWeightSummary(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk);

/// "Order Report": the releases of one order, found in some or all jobs.
void runOrderWeightSummary(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk);

/// A summary for each job of a range, and one of them all.
void runJobTrackingReport(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk);

/// The estimating lists of all estimating jobs, or of those whose bid or start date lies in a range.
void runEstimatingWeightSummary(const JobsInHand& jobs, ReportDesk& desk);

} // namespace torvik
