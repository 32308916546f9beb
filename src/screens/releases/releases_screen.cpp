/*
 * Runs the releases window as a dialog, at the caller's geometry if that is valid, and hands back
 * the place where it was left.
 */
#include "screens/releases/releases_screen.h"

#include "platform/dialog_runner.h"
#include "screens/releases/releases_window.h"

namespace torvik {

void showReleasesScreen(const JobRecord& job, int jobLine, QRect& geometry, Workstation& workstation, QWidget* parent) {
    ReleasesWindow window(job, jobLine, workstation, parent);
    if (geometry.isValid()) window.setGeometry(geometry);
    runDialog(window, Asked::ByCommand);
    geometry = window.geometry();
}

} // namespace torvik
