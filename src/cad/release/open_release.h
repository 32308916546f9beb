#pragma once

#include "barlist/list/release_contents.h"
#include "cad/session/drawing_settings.h"
#include "core/files/file_lock.h"

#include <functional>

namespace torvik {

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
    /// Reads the release. What cannot be read throws, and leaves the contents alone.
    OpenRelease(std::string name, const BarListHeader& header, std::optional<FileLock> lock, ReleaseContents& contents,
                Workstation& workstation);
    ~OpenRelease();
    OpenRelease(const OpenRelease&) = delete;
    OpenRelease& operator=(const OpenRelease&) = delete;

    const std::string& name() const { return name_; }
    const std::string& detailingFilePath() const { return path_; }
    ReleaseContents& contents() const { return contents_; }
    BarListHeader header() const { return {contents_.job, contents_.release}; }
    void setHeader(BarListHeader header);
    DrawingSettings& drawingSettings() { return drawingSettings_; }

    /// Writes the list and its companions, and then their backups. When it throws, list and backups are as they were.
    void saveBarList(TrailingLines trailing = TrailingLines::Keep);
    bool lastSaveFailed() const { return lastSaveFailed_; }
    void makeOpeningBackups();

    /// Drops the lines and companions in memory for those of the files.
    void reload();

private:
    LineNo linesToSave(TrailingLines trailing) const;
    void writeFiles(LineNo lineCount);
    void backUp(const std::function<void()>& copy);

    std::string name_;
    std::string path_;
    std::optional<FileLock> lock_;
    ReleaseContents& contents_;
    Workstation& workstation_;
    DrawingSettings drawingSettings_;
    bool lastSaveFailed_ = false;
};

/// For a shop that has changed its F column into a release column: a list without any release takes its F values.
void convertFabToFabLongMaybe(BarList& list, const Shop& shop);

} // namespace torvik
