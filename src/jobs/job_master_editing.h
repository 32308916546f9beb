#pragma once

#include "jobs/job_list.h"
#include "jobs/job_master_permission.h"

#include <functional>

namespace torvik {

class Prompter;

/// What the jobs screen offers at the moment.
struct JobCommandStates {
    bool gridEditable = false;
    bool modifyShown = false;
    bool modifyEnabled = false;
    bool ezEntryShown = false;
    bool unitPricingShown = false;
    bool fileCommandsEnabled = false; ///< Del Empty Ln, Import/Merge and Copy Job to.
    bool archiveEnabled = false;
    bool sortsEnabled = false;
};

/// One sitting at the jobs screen: the list, the permission to change it, and the order in which it is loaded, saved
/// and merged so that no user's changes are lost. A failure throws and leaves the list, and the permission, as they
/// were.
class JobMasterEditing {
public:
    /// Shows the list and the commands as they now are, with the cursor on a line.
    using ShowLine = std::function<void(int line)>;

    /// `rememberedSort` outlives the screen. The list is one empty line until `open`.
    JobMasterEditing(JobSortOrder& rememberedSort, Workstation& station);

    /// Loads the list, and runs the clean-ups that the preferences ask for.
    void open();

    const JobList& list() const { return list_; }
    JobList& list() { return list_; }
    /// The line of the job whose releases were last opened on this computer; else the first.
    int lastJobLine() const;

    bool holdsPermission() const { return permission_.isHeld(); }
    bool isEditable() const;
    JobCommandStates commandStates() const;

    /// The Modify Jobs button: asks for the permission, or offers to give it up.
    void requestOrGiveUpPermission(int cursorLine, const ShowLine& show);
    /// Saves if this user may, and gives up the permission if it is held.
    void saveAndGiveUp();
    /// Reads the list again: what was changed here since it was last saved is dropped.
    void reopen();
    void eraseEmptyLines();

    /// A sort button. Gives the line for the cursor.
    int sort(JobSortOrder order);

    /// Saves, and keeps other users out of the job on `line` while `showReleases` runs; then loads the list again.
    using ShowReleases = std::function<void(const JobRecord& job, int line)>;
    void openReleases(int line, const ShowReleases& showReleases);

    /// Runs Import/Merge. True when it went through all its files.
    bool importBarLists();

private:
    void save();
    void reload();
    void reloadAfter(const std::function<void()>& work);
    void applyRememberedSort();
    void giveUpOnRequest(int cursorLine, const ShowLine& show);
    void grant(int cursorLine, const ShowLine& show);
    void tellDenied();

    Workstation& station_;
    const Settings& settings_;
    JobSortOrder& rememberedSort_;
    JobList list_;
    JobMasterPermission permission_;
    bool modifyBarred_ = false;
};

/// For the commands that only the suite carries out.
void commandNotAvailable(Prompter& prompter);

} // namespace torvik
