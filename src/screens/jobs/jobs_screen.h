#pragma once

#include "jobs/job_sort.h"
#include "print/reports/report_basics.h"

#include <QRect>

class QWidget;

namespace torvik {

struct Workstation;

/// What the jobs screen keeps from one opening to the next. Its owner lives as long as the program runs.
struct JobsScreenMemory {
    QRect geometry; ///< Null until the screen has first been closed.
    QRect releasesGeometry;
    JobSortOrder sortOrder = JobSortOrder::None;
    /// The jobs and choices of the job selection dialog, kept while the program runs.
    ProductionChoices production;
};

/// Shows the job master, from which the user reaches each job's releases, and returns when it has been closed.
void showJobsScreen(Workstation& workstation, JobsScreenMemory& memory, QWidget* parent);

} // namespace torvik
