#include "platform/local_disk.h"

#include "core/error.h"
#include "core/text/text.h"
#include "platform/qt_text.h"
#include "platform/system_clock.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <filesystem>
#include <functional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace torvik {
namespace {

constexpr int attempts = 4;
constexpr int firstWaitMs = 25;
constexpr int longestWaitMs = 400;

// The wait between tries of a disk step: a share or a virus scanner can hold a file for a moment. It doubles from
// 25 ms and is never longer than 0.4 s, so that a file that stays locked still fails in good time.
void waitAfter(int tries) {
    QThread::msleep(std::min(firstWaitMs << std::clamp(tries - 1, 0, 8), longestWaitMs));
}

/// What went wrong, or nothing.
using Failure = std::optional<QString>;

/// A file on a shared drive can be held for a moment by another copy's save or a virus scanner, so a failed step is
/// tried again after a growing wait. No events run while it waits, so neither a key nor the autosave can start a
/// second save inside this one.
void persist(std::string_view path, std::string_view what, const std::function<Failure()>& attempt) {
    for (int tried = 1;; ++tried) {
        const Failure failure = attempt();
        if (!failure) return;
        if (tried == attempts) throw Error(path, std::string(what) + " (" + fromQString(*failure) + ")");
        waitAfter(tried);
    }
}

std::filesystem::path systemPath(const QString& place) {
    return place.toStdU16String();
}

Failure failureOf(const std::error_code& code) {
    return code ? Failure(QString::fromLocal8Bit(code.message().c_str())) : std::nullopt;
}

FileInfo infoOf(const QFileInfo& file) {
    return {fromQString(file.fileName()), file.isDir() ? 0 : file.size(), toDateTime(file.lastModified()), file.isDir(),
            !file.isWritable()};
}

/// A rename outlasts a power cut only once its folder is on the disk too. Not every network drive can do that.
void flushFolderOf([[maybe_unused]] const QString& place) {
#ifdef Q_OS_UNIX
    const int folder = ::open(QFile::encodeName(QFileInfo(place).path()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
#endif
}

bool writeWhole(QFileDevice& file, std::string_view bytes) {
    if (file.write(bytes.empty() ? "" : bytes.data(), std::ssize(bytes)) != std::ssize(bytes) || !file.flush())
        return false;
#ifdef Q_OS_UNIX
    // A full network drive may own up only now.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP) return false;
#endif
    return true;
}

QString writeFailureOf(const QFileDevice& file) {
    return file.error() == QFileDevice::NoError ? qt_error_string() : file.errorString();
}

/// The new bytes of a file stand beside it under such a name until they are whole. QSaveFile does the same, but what
/// it leaves behind when the program is killed cannot be told from a file of the user's.
QString draftName(const QString& middle) {
    return ".torvik-" + middle + ".draft";
}

Failure writeDraftAndRename(const QString& place, std::string_view bytes, const QDateTime& date) {
    const QFileInfo old(place);
    if (old.exists() && !old.isWritable()) return "the file is read-only";
    const QString target = old.exists() ? old.canonicalFilePath() : place;

    QFile draft(QFileInfo(target).dir().filePath(draftName(QUuid::createUuid().toString(QUuid::Id128))));
    if (!draft.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return draft.errorString();
    auto discard = qScopeGuard([&draft] { draft.remove(); });
    if (old.exists()) draft.setPermissions(old.permissions());
    if (!writeWhole(draft, bytes)) return writeFailureOf(draft);
    if (date.isValid()) draft.setFileTime(date, QFileDevice::FileModificationTime);
    draft.close();
    if (draft.error() == QFileDevice::WriteError) return draft.errorString();

    std::error_code code;
    std::filesystem::rename(systemPath(draft.fileName()), systemPath(target), code);
    if (!code) discard.dismiss();
    return failureOf(code);
}

} // namespace

LocalDisk::LocalDisk(const QString& home) : drives_(home) {
    if (!driveExists('C')) QDir().mkpath(home + "/C");
}

QString LocalDisk::nativePath(std::string_view path) const {
    const std::optional<QString> place = drives_.locate(path);
    if (!place) throw Error(path, "the drive is not there");
    return *place;
}

QString LocalDisk::existingFile(std::string_view path) const {
    const QString place = nativePath(path);
    const std::optional<FileInfo> found = info(path);
    if (!found || found->isFolder) throw Error(path, "there is no such file");
    return place;
}

QString LocalDisk::placeToWrite(std::string_view path) const {
    const QString place = nativePath(path);
    if (!QFileInfo(QFileInfo(place).path()).isDir()) throw Error(path, "its folder is not there");
    return place;
}

void LocalDisk::replaceDated(std::string_view path, std::string_view bytes, const QDateTime& date) {
    const QString place = placeToWrite(path);
    sweepDrafts(QFileInfo(place).path());
    persist(path, "it could not be written", [&] { return writeDraftAndRename(place, bytes, date); });
    flushFolderOf(place);
}

/// Removes what killed runs have left, once for each folder, when a file of it is first read or written: a drawing
/// that is only opened leaves none behind. Another workstation that loses a draft in mid-save merely takes its next
/// attempt.
void LocalDisk::sweepDrafts(const QString& folder) const {
    if (!sweptFolders_.insert(folder).second) return;
    QDir dir(folder);
    for (const QString& name : dir.entryList({draftName("*")}, QDir::Files | QDir::Hidden, QDir::Unsorted))
        dir.remove(name);
}

void LocalDisk::sweepDraftsUnder(std::string_view folder) const {
    const std::optional<QString> place = drives_.locate(folder);
    if (!place || !QFileInfo(*place).isDir()) return;
    sweepDrafts(QFileInfo(*place).absoluteFilePath());
    QDirIterator below(*place, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (below.hasNext()) sweepDrafts(below.next());
}

bool LocalDisk::driveExists(char letter) const {
    const std::optional<QString> root = drives_.locate(std::string{letter, ':', '\\'});
    return root && QFileInfo(*root).isDir();
}

std::int64_t LocalDisk::freeBytes(std::string_view path) const {
    QString place = nativePath(path);
    while (!QFileInfo::exists(place) && QFileInfo(place).path() != place) place = QFileInfo(place).path();
    const qint64 bytes = QStorageInfo(place).bytesAvailable();
    if (bytes < 0) throw Error(path, "the drive does not tell its free space");
    return bytes;
}

std::optional<FileInfo> LocalDisk::info(std::string_view path) const {
    const std::optional<QString> place = drives_.locate(path);
    if (!place) return std::nullopt;
    bool missing = false;
    persist(path, "it could not be reached", [&]() -> Failure {
        std::error_code code;
        missing = std::filesystem::status(systemPath(*place), code).type() == std::filesystem::file_type::not_found;
        return missing ? std::nullopt : failureOf(code);
    });
    if (missing) return std::nullopt;
    return infoOf(QFileInfo(*place));
}

std::vector<FileInfo> LocalDisk::list(std::string_view pattern) const {
    pattern = trimmedView(pattern);
    const std::size_t nameStart = pattern.find_last_of("\\/:") + 1;
    const std::string_view folder = pattern.substr(0, nameStart);
    const std::optional<FileInfo> found = info(folder);
    if (!found || !found->isFolder) return {};

    const QString place = nativePath(folder);
    std::vector<FileInfo> matches;
    persist(folder, "it could not be listed", [&] {
        matches.clear();
        std::error_code code;
        for (std::filesystem::directory_iterator entry(systemPath(place), code), end; entry != end;
             entry.increment(code)) {
            const QString name = QFileInfo(entry->path()).fileName();
            if (!matchesWildcards(fromQString(name), pattern.substr(nameStart))) continue;
            if (const QFileInfo file(place + '/' + name); file.exists()) matches.push_back(infoOf(file));
        }
        return failureOf(code);
    });
    std::ranges::sort(matches, {}, [](const FileInfo& file) { return upperCase(file.name); });
    return matches;
}

std::string LocalDisk::read(std::string_view path) const {
    return readHead(path, std::string::npos);
}

std::string LocalDisk::readHead(std::string_view path, std::size_t count) const {
    const QString place = existingFile(path);
    sweepDrafts(QFileInfo(place).path());
    std::string bytes;
    persist(path, "it could not be read", [&]() -> Failure {
        QFile file(place);
        if (!file.open(QIODevice::ReadOnly)) return file.errorString();
        bytes.resize(std::min(count, static_cast<std::size_t>(file.size())));
        bytes.resize(std::max<qint64>(file.read(bytes.data(), std::ssize(bytes)), 0));
        // A file may hold more than its size said.
        if (bytes.size() < count) bytes += file.readAll().toStdString().substr(0, count - bytes.size());
        return file.error() == QFileDevice::NoError ? std::nullopt : Failure(file.errorString());
    });
    return bytes;
}

void LocalDisk::replace(std::string_view path, std::string_view bytes) {
    replaceDated(path, bytes, {});
}

bool LocalDisk::createExclusively(std::string_view path, std::string_view bytes) {
    const QString place = placeToWrite(path);
    bool created = false;
    persist(path, "it could not be created", [&]() -> Failure {
        QFile file(place);
        created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (!created) return QFileInfo::exists(place) ? std::nullopt : Failure(file.errorString());
        if (writeWhole(file, bytes)) return std::nullopt;
        const QString failure = writeFailureOf(file);
        file.remove();
        return failure;
    });
    return created;
}

void LocalDisk::copy(std::string_view from, std::string_view to) {
    const QDateTime date = QFileInfo(existingFile(from)).lastModified();
    replaceDated(to, read(from), date);
}

void LocalDisk::rename(std::string_view from, std::string_view to) {
    const QString source = existingFile(from);
    const QString target = placeToWrite(to);
    std::error_code code;
    persist(from, "it could not be renamed to " + std::string(to), [&]() -> Failure {
        std::filesystem::rename(systemPath(source), systemPath(target), code);
        return code == std::errc::cross_device_link ? std::nullopt : failureOf(code);
    });
    if (code == std::errc::cross_device_link) {
        copy(from, to);
        remove(from);
    }
    flushFolderOf(target);
}

void LocalDisk::remove(std::string_view path) {
    if (!info(path)) return;
    persist(path, "it could not be deleted", [&] {
        std::error_code code;
        std::filesystem::remove(systemPath(nativePath(path)), code);
        return failureOf(code);
    });
}

void LocalDisk::makeFolder(std::string_view path) {
    const QString place = nativePath(path);
    persist(path, "the folder could not be made", [&] {
        std::error_code code;
        std::filesystem::create_directories(systemPath(place), code);
        return failureOf(code);
    });
}

void LocalDisk::waitBeforeLookingAgain(int looks) const {
    waitAfter(looks);
}

} // namespace torvik
