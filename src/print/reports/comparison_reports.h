#pragma once

#include "print/reports/job_weight_reports.h"

// The charts of the jobs screen that total bar lists by material and kind of bar.
namespace torvik {

/// "Fab vs.Est": fabricated tons against the job's estimate, by material or by bid-item code.
void runFabVersusEstimate(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk);

/// "Rep Sz/Bend": pieces and weights by material and kind of bar, with stock-length columns on request.
void runSizeBendChart(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk);

} // namespace torvik
