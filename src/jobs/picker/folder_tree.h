#pragma once

#include <string>
#include <string_view>
#include <vector>

// Folders as the file search names them: "C:\QUENRA" or "/media/stick". Only a root ends in its separator.
namespace torvik {

class Disk;

std::string pathInFolder(std::string_view folder, std::string_view name);
/// The root, each folder on the way down, and the folder itself.
std::vector<std::string> foldersDownTo(std::string_view folder);

struct FolderContents {
    std::vector<std::string> subfolders; ///< Whole paths.
    std::vector<std::string> files;      ///< The names that match.
};
FolderContents folderContents(std::string_view folder, std::string_view pattern, const Disk& disk);

/// A search below a folder that goes one folder at a time, so that it can be given up at any point.
/// Subfolders are visited from the last to the first, and before the folder's own files.
class FolderTreeSearch {
public:
    FolderTreeSearch(std::string folder, std::string pattern, const Disk& disk);

    bool finished() const { return way_.empty(); }
    /// Enters or leaves one folder, and gives the paths of the files that this found.
    std::vector<std::string> step();

private:
    struct Visit {
        std::string folder;
        FolderContents remaining;
    };
    void enter(std::string folder);

    std::string pattern_;
    const Disk& disk_;
    std::vector<Visit> way_;
};

} // namespace torvik
