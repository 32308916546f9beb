#pragma once

#include "print/reports/report_basics.h"

class QWidget;

namespace torvik {

/// The releases of the job's release file in a grid, to be clicked into a list. Nothing after Cancel; the close box
/// counts as Okay.
std::optional<ReleaseSelection> pickReleasesOnScreen(const std::string& caption, const std::string& jobNumber,
                                                     Workstation& workstation, QWidget* parent);

} // namespace torvik
