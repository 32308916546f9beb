#include "core/files/file_access.h"

#include "core/doors/disk.h"
#include "core/error.h"
#include "core/files/file_names.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

namespace torvik {
namespace {

/// Far beyond any data file. Junk under the name of one must not fill the memory.
constexpr std::int64_t largestFile = std::int64_t{256} << 20;

/// The answer of `question`, or the empty one when the disk fails.
template <class Question>
auto quietly(Question question) -> decltype(question()) {
    try {
        return question();
    } catch (const Error&) {
        return {};
    }
}

std::optional<FileInfo> infoOf(std::string_view path, const Disk& disk) {
    return isBlank(path) ? std::nullopt : disk.info(path);
}

std::vector<std::string> matchingFiles(std::string_view pattern, const Disk& disk) {
    std::vector<std::string> names;
    if (isBlank(pattern)) return names;
    for (const FileInfo& entry : disk.list(pattern))
        if (!entry.isFolder) names.push_back(entry.name);
    return names;
}

/// An empty path is what a name that is not plain turns into.
void requirePath(std::string_view path) {
    if (isBlank(path)) requirePlainName(path);
}

std::string_view withoutFinalBackslash(std::string_view path) {
    path = trimmedView(path);
    if (path.ends_with('\\') && !path.ends_with(":\\")) path.remove_suffix(1);
    return path;
}

} // namespace

bool fileExists(std::string_view path, const Disk& disk) {
    if (contains(path, '*')) return !listFiles(path, disk).empty();
    return quietly([&] { return fileIsThere(path, disk); });
}

bool folderExists(std::string_view path, const Disk& disk) {
    path = withoutFinalBackslash(path);
    if (contains(path, '*') || contains(path, '?')) return quietly([&] { return !disk.list(path).empty(); });
    return fileExists(path, disk);
}

bool driveExists(std::string_view drive, const Disk& disk) {
    drive = trimmedView(drive);
    return !drive.empty() && quietly([&] { return disk.driveExists(upperCase(drive.front())); });
}

std::vector<std::string> listFiles(std::string_view pattern, const Disk& disk) {
    return quietly([&] { return matchingFiles(pattern, disk); });
}

std::optional<std::int64_t> diskFreeBytes(std::string_view path, const Settings& settings, const Disk& disk) {
    if (settings.customerStyle101) return 9'999'999;
    if (isBlank(path)) return std::nullopt;
    return quietly([&] { return std::optional(disk.freeBytes(path)); });
}

void ensureFolder(std::string_view path, Disk& disk) {
    if (isBlank(path) || folderExists(path, disk)) return;
    quietly([&] {
        disk.makeFolder(withoutFinalBackslash(path));
        return true;
    });
}

bool fileIsThere(std::string_view path, const Disk& disk) {
    return infoOf(path, disk).has_value();
}

std::int64_t fileLength(std::string_view path, const Disk& disk) {
    const std::optional<FileInfo> file = infoOf(path, disk);
    return file ? file->size : 0;
}

std::optional<std::string> readFileBytes(std::string_view path, const Disk& disk) {
    const std::optional<FileInfo> file = infoOf(path, disk);
    if (!file) return std::nullopt;
    if (file->size > largestFile) throw Error(path, "the file is too large to be a data file");
    return disk.read(path);
}

void writeFileBytes(std::string_view path, std::string_view bytes, Disk& disk) {
    ensureFolder(folderPart(path), disk);
    replaceFile(path, bytes, disk);
}

void replaceFile(std::string_view path, std::string_view bytes, Disk& disk) {
    requirePath(path);
    disk.replace(path, bytes);
}

bool copyFileIfPresent(std::string_view from, std::string_view to, Disk& disk) {
    if (!infoOf(from, disk)) return false;
    requirePath(to);
    ensureFolder(folderPart(to), disk);
    disk.copy(from, to);
    return true;
}

void deleteFiles(std::string_view pathOrPattern, Disk& disk) {
    requirePath(pathOrPattern);
    if (!contains(pathOrPattern, '*')) return disk.remove(pathOrPattern);
    for (const std::string& name : matchingFiles(pathOrPattern, disk)) disk.remove(folderPart(pathOrPattern) + name);
}

bool renameFileIfPresent(std::string_view from, std::string_view to, Disk& disk) {
    if (!infoOf(from, disk)) return false;
    requirePath(to);
    if (!sameText(from, to)) disk.rename(from, to);
    return true;
}

} // namespace torvik
