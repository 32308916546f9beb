#include "screens/releases/releases_screen.h"

#include "platform/dialog_runner.h"
#include "screens/releases/releases_window.h"

namespace torvik {

void showReleasesScreen(const JobRecord& job, int jobLine, Workstation& workstation, QWidget* parent) {
    ReleasesWindow window(job, jobLine, workstation, parent);
    runDialog(window);
}

} // namespace torvik
