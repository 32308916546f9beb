#pragma once

#include "barlist/list/release_contents.h"
#include "cad/session/drawing_settings.h"
#include "core/files/file_lock.h"

#include <functional>

namespace torvik {

class Disk;
class DrawingSession;
class FileCommit;
struct Settings;
struct Workstation;

/// What a save does with the empty lines at the end of the list.
enum class TrailingLines : std::uint8_t {
    Keep,
    Drop,
    DropUnlessBegun, ///< The first of them stays when a code or a multiplier has been typed into it.
};

/// The release that is being worked on, and its job's lock. For as long as it lives its list, header and companions
/// stand in the contents that the screen shows; destroying it empties them, saves nothing and gives up the lock.
class OpenRelease {
public:
    /// Reads the release, but for the lines, where they have been read already. What cannot be read throws, and
    /// leaves the contents alone.
    OpenRelease(std::string name, const BarListHeader& header, std::optional<FileLock> lock, ReleaseContents& contents,
                Workstation& workstation, std::optional<StoredBarList> lines = std::nullopt);
    ~OpenRelease();
    OpenRelease(const OpenRelease&) = delete;
    OpenRelease& operator=(const OpenRelease&) = delete;

    const std::string& name() const { return name_; }
    const std::string& detailingFilePath() const { return path_; }
    ReleaseContents& contents() const { return contents_; }
    BarListHeader header() const { return {contents_.job, contents_.release}; }
    void setHeader(BarListHeader header);
    DrawingSettings& drawingSettings() { return drawingSettings_; }

    /// Writes the list, its companions and their backups, and the drawing when one is given, as one: a save that
    /// throws or is cut off leaves all of them as they were, or (once all were written) is finished on opening.
    /// True when the drawing was given and saved with them. A save without the drawing writes what agrees with the
    /// drawing on disk: its links and call records as last saved with it, and no callout that it does not hold.
    bool saveBarList(TrailingLines trailing = TrailingLines::Keep, DrawingSession* drawing = nullptr);
    bool lastSaveFailed() const { return lastSaveFailed_; }
    void makeOpeningBackups();

    /// Drops the lines and companions in memory for those of the files. The drawing on disk stays as it was.
    void reload();
    /// The companions in memory are those of the drawing on disk, as when it has just been opened and checked.
    void noteCompanionsOfDrawingOnDisk();

private:
    /// With the companions of the files.
    void takeLines(StoredBarList stored);
    LineNo linesToSave(TrailingLines trailing) const;
    bool writeFiles(LineNo lineCount, DrawingSession* drawing);
    void stageBackups(FileCommit& commit, const std::string& lines);
    void backUp(const std::function<void()>& copy);

    std::string name_;
    std::string path_;
    std::optional<FileLock> lock_;
    ReleaseContents& contents_;
    Workstation& workstation_;
    DrawingSettings drawingSettings_;
    /// The links and call records of the drawing as it stands on disk.
    DrawingCompanions drawingOnDisk_;
    bool lastSaveFailed_ = false;
};

/// The lines as a save without the drawing writes them: a callout, or an entity, that the companions in memory link
/// and those of the drawing on disk do not, is not shown on them.
std::vector<BarlineRecord> linesAsDrawnOnDisk(std::span<const BarlineRecord> lines, const DrawingCompanions& inMemory,
                                              const DrawingCompanions& onDisk);

/// Where a save of the release notes what it is about to change; see FileCommit.
std::string saveRecordPath(std::string_view detailingFilePath);
/// Every file that a save of the release may write: the list, its companions, their backups and its drawing.
std::vector<std::string> filesOfSave(std::string_view detailingFilePath, std::string_view drawingPath,
                                     const Settings& settings);
/// Finishes or undoes a save of the release that was cut off, touching none but the files of its save. A damaged
/// record is undone, and the user told. False when there was none.
bool finishInterruptedSave(std::string_view detailingFilePath, std::string_view drawingPath, Workstation& workstation);

/// For a shop that has changed its F column into a release column: a list without any release takes its F values.
void convertFabToFabLongMaybe(BarList& list, const Shop& shop);

} // namespace torvik
