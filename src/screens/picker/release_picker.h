#pragma once

#include "jobs/picker/recent_releases.h"
#include "screens/jobs/jobs_screen.h"

#include <exception>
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
    /// Asks now, before the screen that wants the answer has been made. Its next pick, if of the same proposal, has
    /// this answer, or fails as this one did, without asking again.
    void pickAhead(std::string_view proposal);
    /// The program ends, as the user chose somewhere else while the picker stood: the picker that is open, and every
    /// pick after it, is the choice to exit Torvik.
    void endProgram() { ending_ = true; }

private:
    struct Picked {
        std::string proposal;
        std::optional<std::string> answer;
        std::exception_ptr failure;
    };

    std::optional<std::string> ask(std::string_view proposal, QWidget* parent);

    Workstation& workstation_;
    RecentReleases recent_;
    JobsScreenMemory jobsScreen_;
    std::optional<Picked> ahead_;
    bool ending_ = false;
    bool closedEmpty_ = false;
};

} // namespace torvik
