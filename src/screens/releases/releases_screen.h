#pragma once

class QWidget;

namespace torvik {

struct JobRecord;
struct Workstation;

/// Shows a job's releases, and returns when the user has left them. `jobLine` is the job's line in the job master,
/// from 1. The caller holds the job's lock meanwhile, and reloads the jobs afterwards: deleting a release changes the
/// job's weights. Throws, showing nothing, when the release file cannot be read.
void showReleasesScreen(const JobRecord& job, int jobLine, Workstation& workstation, QWidget* parent);

} // namespace torvik
