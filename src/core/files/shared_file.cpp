/*
 * Reads and writes a shared file whole, plain or as a zip archive beside it; the constructor
 * settles which, once. A read prefers the archive and falls back to the plain file, from which it
 * then makes the archive unless in read-only mode. Once zipped, a write replaces the archive
 * alone, so the plain file falls behind.
 */
#include "core/files/shared_file.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/zip_archive.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

namespace torvik {
namespace {

bool zipSpeedupApplies(std::string_view path) {
    const std::string name = upperCase(fileNamePart(path));
    return name.ends_with(".REL") ||
           sameAsAny(name, {"JOBMAS.TXT", "EJOBMAS.TXT", "MATERIAL.TXT", "CERTFILE", "PARMS.TXT"});
}

} // namespace

// Returns normally when the user declines, so the caller must still deal with the failure.
void quitOnFileError(std::string_view title, std::string_view trouble, Prompter& prompter) {
    const std::string text =
        std::string(trouble) + "\n\n\nIt is suggested you now quit Quenra and investigate.\n\nQuit Quenra?\n\n";
    if (prompter.askYes({std::string(title), text, Icon::Error})) throw QuitRequested(title);
}

// path_ is declared before zipped_ and so is initialised first. The test must use the member, as
// the parameter has been moved from by then.
SharedFile::SharedFile(std::string path, const Settings& settings, Disk& disk, Prompter& prompter)
    : path_(std::move(path)), zipped_(settings.zipSpeedup && zipSpeedupApplies(path_)),
      readOnly_(settings.readOnlyMode), disk_(disk), prompter_(prompter) {}

std::optional<std::string> SharedFile::read() const {
    if (zipped_) {
        // An archive that is there but cannot be unpacked ends in an error, not in the plain file,
        // which may be older.
        if (const std::optional<std::string> archive = readFileBytes(archivePath(), disk_)) return unpack(*archive);
    }
    std::optional<std::string> bytes = readFileBytes(path_, disk_);
    try {
        if (bytes && zipped_ && !readOnly_) write(*bytes);
    } catch (const Error& failure) {
        // Until there is an archive the plain file is the current one, so the reader has what it came for.
        prompter_.tell({"Zip Copy Not Made", failure.what(), Icon::Warning});
    }
    return bytes;
}

// With looks = 3 it reads three times and waits twice, after the first and second look. It reads
// once even when looks is 0.
std::optional<std::string> SharedFile::readOnceThere(int looks) const {
    for (int look = 1;; ++look) {
        if (std::optional<std::string> bytes = read()) return bytes;
        if (look >= looks) return std::nullopt;
        disk_.waitBeforeLookingAgain(look);
    }
}

void SharedFile::write(std::string_view bytes) const {
    if (zipped_)
        replaceFile(archivePath(), pack(bytes), disk_);
    else
        replaceFile(path_, bytes, disk_);
}

/// The archive is the only current copy, so the new one is tested before it takes its place.
std::string SharedFile::pack(std::string_view bytes) const {
    const std::string name = upperCase(fileNamePart(path_));
    try {
        std::string archive = zipBytes(name, bytes);
        // The unpacked bytes are dropped; the call is here to throw before replaceFile can touch
        // the current archive.
        unzipBytes(archive, name);
        return archive;
    } catch (const Error& failure) {
        throw Error(path_ + " to " + archivePath(), "Zip Unsuccessful. " + failure.cause());
    }
}

/// Another program may have been writing the archive, so it is read once more when the user stays.
std::string SharedFile::unpack(std::string_view archive) const {
    const std::string name = fileNamePart(path_);
    try {
        return unzipBytes(archive, name);
    } catch (const Error& failure) {
        prompter_.tell(
            {"", "Unzipping " + archivePath() + " to " + name + "\n\nUnzip Unsuccessful. " + failure.cause()});
    }
    const std::string trouble = "File error " + archivePath();
    quitOnFileError(trouble, trouble, prompter_);
    // An archive that has vanished meanwhile is tried as empty bytes. This second attempt is the
    // last: its failure goes to the caller.
    const std::string secondReading = readFileBytes(archivePath(), disk_).value_or("");
    try {
        return unzipBytes(secondReading, name);
    } catch (const Error& failure) {
        throw Error(archivePath(), "Unzip Unsuccessful. " + failure.cause());
    }
}

} // namespace torvik
