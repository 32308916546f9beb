#pragma once

#include "print/reports/report_basics.h"

class QWidget;

namespace torvik {

/// The jobs with a number in a grid, to be clicked into a sorted list, and outside `jobsOnly` the production
/// report's other choices. The choices are written back however the dialog closes; false after Cancel.
bool pickJobsOnScreen(ProductionChoices& choices, const std::vector<JobRecord>& jobs, bool jobsOnly,
                      Workstation& workstation, QWidget* parent);

} // namespace torvik
