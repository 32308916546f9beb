/*
 * Joins and splits folder paths, lists a folder, and walks a folder tree depth first, one folder
 * per step. The walk keeps a stack of visits, each holding what is left of its folder. Entering a
 * folder reads it from the disk once; its files are given out when it has no subfolders left and
 * its visit is popped.
 */
#include "jobs/picker/folder_tree.h"

#include "core/doors/disk.h"
#include "core/text/text.h"

namespace torvik {
namespace {

char separatorOf(std::string_view folder) {
    return folder.starts_with('/') ? '/' : '\\';
}

} // namespace

std::string pathInFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.ends_with(separatorOf(folder))) path += separatorOf(folder);
    return path.append(name);
}

// c:\jobs\97 gives C:\, C:\jobs and C:\jobs\97. For /media/stick the piece before the first slash
// is empty, and becomes the root.
std::vector<std::string> foldersDownTo(std::string_view folder) {
    std::vector<std::string> folders;
    for (const std::string& name : split(folder, separatorOf(folder))) {
        if (folders.empty())
            folders.push_back(upperCase(name) + separatorOf(folder));
        else if (!name.empty())
            folders.push_back(pathInFolder(folders.back(), name));
    }
    return folders;
}

FolderContents folderContents(std::string_view folder, std::string_view pattern, const Disk& disk) {
    FolderContents contents;
    for (const FileInfo& entry : disk.list(pathInFolder(folder, "*"))) {
        // The pattern is not applied to subfolders, so the search also gets below those whose
        // names do not match.
        if (entry.isFolder)
            contents.subfolders.push_back(pathInFolder(folder, entry.name));
        else if (matchesWildcards(entry.name, trimmedView(pattern)))
            contents.files.push_back(entry.name);
    }
    return contents;
}

FolderTreeSearch::FolderTreeSearch(std::string folder, std::string pattern, const Disk& disk)
    : pattern_(std::move(pattern)), disk_(disk) {
    enter(std::move(folder));
}

void FolderTreeSearch::enter(std::string folder) {
    FolderContents contents = folderContents(folder, pattern_, disk_);
    way_.push_back({std::move(folder), std::move(contents)});
}

std::vector<std::string> FolderTreeSearch::step() {
    Visit& visit = way_.back();
    if (std::vector<std::string>& subfolders = visit.remaining.subfolders; !subfolders.empty()) {
        std::string next = std::move(subfolders.back());
        // The subfolder is taken off before enter, which pushes onto way_ and may move the visits:
        // `visit` and `subfolders` must not be used after it.
        subfolders.pop_back();
        enter(std::move(next));
        return {};
    }
    std::vector<std::string> found;
    for (const std::string& name : visit.remaining.files) found.push_back(pathInFolder(visit.folder, name));
    way_.pop_back();
    return found;
}

} // namespace torvik
