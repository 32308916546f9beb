/*
 * Passes the reports' requests for a choice or a view on to the screen's dialogs and file viewer,
 * adding the workstation and parent widget kept since construction.
 */
#include "screens/reports/report_desk.h"

#include "screens/preview/file_viewer.h"
#include "screens/reports/job_pick_dialog.h"
#include "screens/reports/release_pick_dialog.h"

namespace torvik {

std::optional<ReleaseSelection> ScreenReportDialogs::pickReleases(const std::string& caption,
                                                                  const std::string& jobNumber) {
    return pickReleasesOnScreen(caption, jobNumber, workstation_, parent_);
}

bool ScreenReportDialogs::pickJobs(ProductionChoices& choices, const std::vector<JobRecord>& jobs, bool jobsOnly) {
    return pickJobsOnScreen(choices, jobs, jobsOnly, workstation_, parent_);
}

void ScreenReportViewer::view(const std::vector<std::string>& lines, const ReportView& view) {
    // Only the title and the two cuts are taken over from the report's view.
    viewLines(lines, {.title = view.title, .firstCut = view.firstCut, .secondCut = view.secondCut}, workstation_,
              parent_);
}

} // namespace torvik
