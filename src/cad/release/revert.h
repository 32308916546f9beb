#pragma once

namespace torvik {

class DrawingSession;
class OpenRelease;
struct Workstation;

/// What a command that replaces the open release's files has left behind.
enum class FilesReplaced {
    No,
    Reloaded,
    /// The drawing is closed and the list in memory is stale: the release must be dropped unsaved and opened anew.
    WithDrawing,
};

/// Offers the release's four backups, and puts the chosen one in place.
FilesReplaced revertToBackupFile(OpenRelease& release, DrawingSession& drawing, Workstation& workstation);

/// Opens the release's drawing again after it was closed for a copy, and leaves the opening copy alone.
void reopenDrawing(OpenRelease& release, DrawingSession& drawing);

} // namespace torvik
