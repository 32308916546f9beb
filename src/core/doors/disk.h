#pragma once

#include "core/dates/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

struct FileInfo {
    std::string name; ///< Without its folder.
    std::int64_t size = 0;
    DateTime modified;
    bool isFolder = false;
    bool readOnly = false;
};

/// The drives, by paths such as C:\QUENRA\DATA\JOBMAS.TXT, in which case does not matter. A path that begins with "/"
/// is a place that the user browsed to, and is taken as it is. Whatever fails throws an Error that names the path.
class Disk {
public:
    virtual ~Disk() = default;

    virtual bool driveExists(char letter) const = 0;
    virtual std::int64_t freeBytes(std::string_view path) const = 0;

    /// Nothing when there is no such file, folder or drive; it throws when it cannot tell.
    virtual std::optional<FileInfo> info(std::string_view path) const = 0;
    /// The files and folders whose names match the last component of `pattern` ("*" and "?"), in name order.
    /// A folder that does not exist holds none.
    virtual std::vector<FileInfo> list(std::string_view pattern) const = 0;
    virtual std::string read(std::string_view path) const = 0;
    /// The first `count` bytes, or all of a shorter file.
    virtual std::string readHead(std::string_view path, std::size_t count) const = 0;

    /// Afterwards the file is the old one whole or the new one whole, whatever happens. Its folder must exist.
    virtual void replace(std::string_view path, std::string_view bytes) = 0;
    /// False when the file is there already; of several processes that try at once, one gets true.
    virtual bool createExclusively(std::string_view path, std::string_view bytes) = 0;
    /// Replaces the target as replace() does, and gives it the source's date.
    virtual void copy(std::string_view from, std::string_view to) = 0;
    /// Takes the place of a target that exists.
    virtual void rename(std::string_view from, std::string_view to) = 0;
    /// A file that is not there counts as removed.
    virtual void remove(std::string_view path) = 0;
    /// Makes the folder and those above it, as far as they are missing. It never makes a drive.
    virtual void makeFolder(std::string_view path) = 0;

    /// Waits before a file that was missing is looked for again, the longer the more looks it had: a shared drive
    /// can be away for a moment. A disk that is always there does not wait.
    virtual void waitBeforeLookingAgain([[maybe_unused]] int looks) const {}
};

/// Whether a file name matches a pattern with "*" and "?", case aside. As on Windows, "*.*" matches every name.
bool matchesWildcards(std::string_view name, std::string_view pattern);

} // namespace torvik
