#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torvik {

struct Workstation;

/// Gives the files of a job or a release new names. With some files under each name it could be opened under neither,
/// and a drive that has dropped out lets nothing be changed back. So the files are copied, then the list that names
/// them is saved, and only then do the old ones go.
class FileRenaming {
public:
    explicit FileRenaming(Workstation& station) : station_(station) {}

    /// `copyAndEnter` calls copyIfPresent() for each file and then saves the list. When it throws, the copies are
    /// taken away again. Once it has returned nothing is thrown, and the user is told of an old file that stays.
    void run(const std::function<void()>& copyAndEnter);

    /// False when there is no such file. `to` may be the old name of a file that has been copied already.
    bool copyIfPresent(const std::string& from, const std::string& to);
    /// A file that the list's save writes in its place, or makes, is put back as it stands now, with its time, or
    /// taken away, when a later step throws. Its copy is `<file>.OLD` meanwhile.
    void holdAsItStands(const std::string& path);

private:
    void takeBack();
    void removeOldFiles();
    static std::string heldCopy(const std::string& path) { return path + ".OLD"; }

    Workstation& station_;
    /// By upper-cased path. Bytes stand beside an old file whose place a copy has taken.
    std::map<std::string, std::optional<std::string>> oldFiles_;
    std::vector<std::string> copies_;
    /// Each path held, and whether it had a file.
    std::vector<std::pair<std::string, bool>> held_;
};

} // namespace torvik
