#pragma once

#include "jobs/picker/recent_releases.h"
#include "screens/jobs/jobs_screen.h"

#include <optional>

class QWidget;

namespace torvik {

/// Asks which release to work on. Keep one for the whole run: it remembers its sorts and the jobs screen's.
class ReleasePicker {
public:
    explicit ReleasePicker(Workstation& workstation) : workstation_(workstation), recent_(workstation) {}

    /// What stood in the release box, trimmed and otherwise unchecked; it may be empty. Nothing when the user chose
    /// to exit Torvik.
    std::optional<std::string> pick(std::string_view proposal, QWidget* parent);

private:
    Workstation& workstation_;
    RecentReleases recent_;
    JobsScreenMemory jobsScreen_;
};

} // namespace torvik
