#include "cad/release/file_commit.h"

#include "core/doors/disk.h"
#include "core/error.h"
#include "core/text/text.h"

#include <algorithm>
#include <optional>
#include <span>

namespace torvik {
namespace {

constexpr std::string_view staged = "STAGED";
constexpr std::string_view committed = "COMMITTED";
constexpr std::string_view recordEnd = "END";
constexpr std::string_view rowsMark = "ROWS ";
constexpr std::string_view lineEnd = "\r\n";

struct Record {
    bool committed = false;
    std::vector<std::string> paths;
    std::optional<std::string> rows; ///< The print of the rows that went with the files.
};

/// "F:" of "F:\QUENRA\...", nothing of a path without a drive letter.
std::string_view driveOf(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string_view{};
}

/// A file on the record's own drive is named without its letter, so that a workstation that maps the shared drive
/// under another letter finishes the save as well.
std::string recordedPath(std::string_view path, std::string_view record) {
    const std::string_view drive = driveOf(path);
    return std::string(!drive.empty() && sameText(drive, driveOf(record)) ? path.substr(2) : path);
}

std::string pathOfRecorded(std::string_view line, std::string_view record) {
    const bool driveless = line.starts_with('\\') && !line.starts_with("\\\\");
    return driveless ? std::string(driveOf(record)) + std::string(line) : std::string(line);
}

/// Nothing when the record does not end as written, or begins with neither state: another program may have written
/// it, or a crash cut it off, and its lines may name anything.
std::optional<Record> readRecord(const std::string& path, const Disk& disk) {
    std::vector<std::string> lines;
    for (std::string line : split(disk.read(path), '\n')) {
        if (line.ends_with('\r')) line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
    }
    if (lines.size() < 2 || lines.back() != recordEnd || (lines.front() != committed && lines.front() != staged))
        return std::nullopt;
    Record record;
    record.committed = lines.front() == committed;
    for (auto line = lines.begin() + 1; line < lines.end() - 1; ++line) {
        if (line->starts_with(rowsMark))
            record.rows = line->substr(rowsMark.size());
        else
            record.paths.push_back(pathOfRecorded(*line, path));
    }
    return record;
}

bool isOneOf(const std::string& path, std::span<const std::string> paths) {
    return std::ranges::any_of(paths, [&](const std::string& each) { return sameText(each, path); });
}

} // namespace

FileCommit::FileCommit(std::string record, std::vector<std::string> paths, Disk& disk)
    : record_(std::move(record)), paths_(std::move(paths)), disk_(disk) {
    finishOrUndoCommit(record_, paths_, disk_);
    writeRecord(staged, paths_);
    recorded_ = true;
}

FileCommit::~FileCommit() {
    if (!recorded_) return;
    try {
        for (const std::string& path : written_) disk_.remove(aside(path));
        disk_.remove(record_);
    } catch (const Error&) { // NOLINT(bugprone-empty-catch): the record has them removed when next found
    }
}

std::string FileCommit::aside(std::string_view path) {
    return std::string(path) + ".NEW";
}

void FileCommit::write(const std::string& path, std::string_view bytes) {
    note(path);
    disk_.replace(aside(path), bytes);
}

void FileCommit::copy(const std::string& from, const std::string& to) {
    note(to);
    disk_.copy(from, aside(to));
}

void FileCommit::leaveOut(const std::string& path) {
    const auto found = std::ranges::find_if(written_, [&](const std::string& each) { return sameText(each, path); });
    if (found == written_.end()) return;
    disk_.remove(aside(path));
    written_.erase(found);
}

void FileCommit::note(const std::string& path) {
    const auto same = [&](const std::string& each) { return sameText(each, path); };
    if (!std::ranges::any_of(paths_, same)) throw Error(path, "the save did not plan to write this file");
    if (!std::ranges::any_of(written_, same)) written_.push_back(path);
}

void FileCommit::noteRows(std::string_view print) {
    writeRecord(staged, written_, print);
}

void FileCommit::commit() {
    writeRecord(committed, written_);
    // From here on the new files are the release's, whatever happens: the record stays until all stand in place.
    recorded_ = false;
    try {
        for (const std::string& path : written_) disk_.rename(aside(path), path);
        disk_.remove(record_);
    } catch (const Error& error) {
        // A drive that failed for a moment takes the rest at once.
        try {
            finishOrUndoCommit(record_, written_, disk_);
            return;
        } catch (const Error&) { // NOLINT(bugprone-empty-catch): the first failure is the one that is told
        }
        throw Error(error.thing(), error.cause() + "\n\nThe save is finished when the release is next opened.");
    }
}

void FileCommit::writeRecord(std::string_view state, const std::vector<std::string>& paths, std::string_view rows) {
    std::string text(state);
    text += lineEnd;
    for (const std::string& path : paths) text += recordedPath(path, record_) + std::string(lineEnd);
    if (!rows.empty()) text += std::string(rowsMark) + std::string(rows) + std::string(lineEnd);
    text += recordEnd;
    text += lineEnd;
    disk_.replace(record_, text);
}

CommitFound finishOrUndoCommit(const std::string& record, std::span<const std::string> own, Disk& disk,
                               const RowsHold& rowsHold) {
    if (!disk.info(record)) return CommitFound::Nothing;
    const std::optional<Record> found = readRecord(record, disk);
    if (!found) {
        // Undone with the files that a save of this set writes aside, whatever the record's lines say.
        for (const std::string& path : own)
            if (disk.info(FileCommit::aside(path))) disk.remove(FileCommit::aside(path));
        disk.remove(record);
        return CommitFound::Unreadable;
    }
    // Rows noted with the files were committed, or not, after all of them had been written aside: what they hold
    // says which.
    const bool committed = found->committed || (found->rows && rowsHold && rowsHold(*found->rows));
    for (const std::string& path : found->paths) {
        if (!isOneOf(path, own)) continue;
        const std::string aside = FileCommit::aside(path);
        if (!disk.info(aside)) continue;
        if (committed)
            disk.rename(aside, path);
        else
            disk.remove(aside);
    }
    disk.remove(record);
    return committed ? CommitFound::Finished : CommitFound::Undone;
}

} // namespace torvik
