#pragma once

#include "print/reports/job_weight_reports.h"

// The contract summary of the jobs screen's "Report" button, and the millcut report that may follow it.
namespace torvik {

/// The answers of one run.
struct JobReportChoices {
    std::string reportTitle = "Job Report";
    bool useDetailingFiles = false;
    bool weightsByDelivery = false;
    bool taggedHeadings = false;
    int sortChoice = 0;
    JobRange lines;
    std::string rangeCaption;
    bool dateRangeOn = false;
    std::string dateFieldLetter;
    std::string dateFieldWord;
    bool releaseDateRangeAsked = false;
    std::string dateStart;
    std::string dateEnd;
    bool skipZeroJobs = false;
    bool sizeBreakdown = false;
    bool phoneRangeOn = false;
    std::string phoneStart;
    std::string phoneEnd;
    bool materialFilterOn = false;
    std::string materialCode;
    std::string filterCaption;
    bool unshippedOnly = false;
    bool showReleases = false;
    bool withContractorName = false;
    bool withJobName = false;
    bool inTons = false;
    bool tenthsOfTons = false;
    bool startDateColumn = false;
    bool bidDateColumn = false;
    bool releaseDatesColumns = false;
    bool noBlankLinesBetweenReleases = false;
    bool millcutReport = false;
    bool millcutOnly = false;
    bool millcutCutLengths = false;
    bool millcutCombine = false;
    int millcutMinimumWeight = 0;
};

/// The report's text from the choices, over `jobs` in their order.
/// A list that is not there is noted in `missing`.
std::string writeJobReport(std::span<const JobRecord> jobs, const JobReportChoices& choices,
                           const ProductionChoices& picked, ReportDesk& desk, MissingLists& missing);

/// The questions, the report, the viewer, the export and the printout.
void runJobReport(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk);

} // namespace torvik
