#include "core/files/file_renaming.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/file_access.h"
#include "core/text/text.h"
#include "core/workstation.h"

namespace torvik {

void FileRenaming::run(const std::function<void()>& copyAndEnter) {
    try {
        copyAndEnter();
    } catch (const Error&) {
        takeBack();
        throw;
    }
    removeOldFiles();
}

bool FileRenaming::copyIfPresent(const std::string& from, const std::string& to) {
    const auto displaced = oldFiles_.find(upperCase(to));
    std::optional<std::string> displacedBytes;
    if (displaced != oldFiles_.end()) displacedBytes = station_.disk.read(to);
    if (!copyFileIfPresent(from, to, station_.disk)) return false;

    if (displacedBytes)
        displaced->second = std::move(displacedBytes);
    else
        copies_.push_back(to);
    oldFiles_[upperCase(from)];
    return true;
}

void FileRenaming::holdAsItStands(const std::string& path) {
    const bool there = fileIsThere(path, station_.disk);
    // The copy keeps the file's time, by which the database's mode tells whether it was changed since its aside.
    if (there) station_.disk.copy(path, heldCopy(path));
    held_.emplace_back(path, there);
}

/// It stops at a failure: as long as a displaced file is not back, its copy is all there is of it.
void FileRenaming::takeBack() {
    try {
        for (const auto& [path, there] : held_) {
            if (!there) {
                if (fileIsThere(path, station_.disk)) station_.disk.remove(path);
                continue;
            }
            station_.disk.copy(heldCopy(path), path);
            station_.disk.remove(heldCopy(path));
        }
        for (const auto& [path, bytes] : oldFiles_)
            if (bytes) station_.disk.replace(path, *bytes);
        for (const std::string& copy : copies_) station_.disk.remove(copy);
    } catch (const Error& failure) {
        station_.prompter.tell({"Renaming Failed",
                                std::string("Copies under the new number could not be removed.\n\n") + failure.what(),
                                Icon::Error});
    }
}

void FileRenaming::removeOldFiles() {
    try {
        for (const auto& [path, there] : held_)
            if (there) station_.disk.remove(heldCopy(path));
        for (const auto& [path, bytes] : oldFiles_)
            if (!bytes) station_.disk.remove(path);
    } catch (const Error& failure) {
        station_.prompter.tell(
            {"Old Files Not Removed",
             std::string("The renaming is done, but files under the old number are left.\n\n") + failure.what(),
             Icon::Warning});
    }
}

} // namespace torvik
