#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Disk;

/// Files that change together or not at all, even when the program is killed half-way. Each new file is first
/// written aside, beside its place; then a small record says that all of them are there; then each takes its place.
/// The record stays until the last has, so whoever finds it can finish the work (finishOrUndoCommit).
///
/// Until commit() the files are as they were, and destroying the commit leaves them so.
class FileCommit {
public:
    /// Notes every file that the commit may change, before anything is written aside.
    FileCommit(std::string record, std::vector<std::string> paths, Disk& disk);
    ~FileCommit();
    FileCommit(const FileCommit&) = delete;
    FileCommit& operator=(const FileCommit&) = delete;

    /// Where the new bytes of a file stand until the commit.
    static std::string aside(std::string_view path);

    /// The file's new bytes. The path must be one of those noted.
    void write(const std::string& path, std::string_view bytes);
    /// Its new bytes are those of `from`, which may be a file written aside, and so is its date.
    void copy(const std::string& from, const std::string& to);
    /// The file stays as it is after all.
    void leaveOut(const std::string& path);

    /// Once every file is written aside, just before rows of a database that go with them are committed: the record
    /// notes their print, and whoever finds it finishes the save when the rows have that print.
    void noteRows(std::string_view print);

    /// Puts every file written aside in its place. Once the record is written, a failure leaves it for the next
    /// finishOrUndoCommit() to complete.
    void commit();

private:
    void note(const std::string& path);
    void writeRecord(std::string_view state, const std::vector<std::string>& paths, std::string_view rows = {});

    std::string record_;
    std::vector<std::string> paths_;
    std::vector<std::string> written_;
    Disk& disk_;
    bool recorded_ = false;
};

enum class CommitFound : std::uint8_t {
    Nothing,
    Finished,   ///< Every file had been written aside: each now stands in its place.
    Undone,     ///< Not all were: each stays as it was.
    Unreadable, ///< The record does not end as a commit writes it: undone, as far as the files of `own` go.
};

/// Whether the rows of a database have the print that a commit noted.
using RowsHold = std::function<bool(std::string_view print)>;

/// What a commit that was cut off left behind at `record`: finished when every file had been written aside (and the
/// rows that went with them, when there were any, committed), and otherwise undone. Only files of `own`, those that
/// a commit of this record may write, are ever touched, whatever the record names: it may have been cut off, or
/// written by another program.
CommitFound finishOrUndoCommit(const std::string& record, std::span<const std::string> own, Disk& disk,
                               const RowsHold& rowsHold = {});

} // namespace torvik
