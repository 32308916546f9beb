#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Disk;
struct Shop;

/// A release's drawing and its three copies, which lie in one backup folder for all jobs.
class DrawingFiles {
public:
    DrawingFiles(std::string_view release, std::string_view extension, const Shop& shop, Disk& disk);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

    std::string openingCopyPath() const;
    /// Keeps the drawing as it is on opening the release, for a revert to go back to.
    void keepOpeningCopy() const;
    /// Nothing happens unless both the drawing and that copy exist.
    void restoreOpeningCopy() const;
    /// After the drawing was saved and closed.
    void refreshBackups() const;
    /// The copies that stand in the backup folder, the newest kind first: the last close, the last opening, and the
    /// largest.
    std::vector<std::string> backupCopies() const;

private:
    std::string backup(std::string_view extension) const { return backupStem_ + std::string(extension); }

    std::string extension_;
    std::string name_;
    std::string path_;
    std::string backupStem_;
    Disk& disk_;
};

} // namespace torvik
