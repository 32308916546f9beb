#pragma once

#include "print/reports/job_weight_reports.h"
#include "print/reports/report_basics.h"

#include <optional>
#include <string>

// The questions that the comparison charts of the jobs screen share: which job lines, and which window of dates.
namespace torvik {

struct DateTime;

/// The job lines to report, asked as a start (or "S") and an end. Nothing when the report ends.
struct ReportedJobLines {
    bool picked = false;
    int first = 0;
    int last = 0;

    bool takes(const JobRecord& job, const ProductionChoices& choices) const {
        return !picked || choices.hasJob(job.jobNumber.trimmed());
    }
};

std::optional<ReportedJobLines> askJobLines(const std::string& title, int firstProposal, bool endFromStart,
                                            const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk);

/// What the report is for: all jobs, the selected ones, one job or a range of lines.
std::string jobLinesHeading(const ReportedJobLines& lines, const JobsInHand& jobs, const ProductionChoices& choices);

/// "For Job", the number, the name and the customer.
std::string jobHeading(const JobRecord& job);

/// A window of one release date: "ALL" leaves it open. Nothing when an end is no date.
std::optional<std::optional<DateWindow>> askDateWindow(const std::string& title, const std::string& startText,
                                                       const std::string& endText, std::string& heading,
                                                       const std::string& allText, const std::string& rangeText,
                                                       const DateTime& today, Prompter& prompter);

} // namespace torvik
