#pragma once

class QRect;
class QWidget;

namespace torvik {

struct JobRecord;
struct Workstation;

/// Shows a job's releases, and returns when the user has left them. `jobLine` is the job's line in the job master,
/// from 1. The caller holds the job's lock meanwhile, and reloads the jobs afterwards: deleting a release changes the
/// job's weights. Throws, showing nothing, when the release file cannot be read.
/// The window opens at `geometry`, unless that is null, and leaves there where it was closed.
void showReleasesScreen(const JobRecord& job, int jobLine, QRect& geometry, Workstation& workstation, QWidget* parent);

} // namespace torvik
