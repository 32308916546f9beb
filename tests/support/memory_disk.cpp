/*
 * Keeps files and folders in one map from a normalised path to an entry, so that tests can run
 * file operations without touching a real disk. Reads, listings and changes asked for through the
 * Disk interface pass through begin(), which normalises the path and asks `fails` before anything
 * is changed; put(), has() and files() skip that question. A folder is an entry of its own, and
 * store() refuses a file whose folder has no entry, so addFolders() must have run first.
 */
#include "support/memory_disk.h"

#include "core/error.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// Different spellings of a path must give one key: "c:jobs/" becomes "C:JOBS\", then "C:\JOBS\",
// then "C:\JOBS". A drive's root loses its backslash too, so "C:\" and "C:" are the same entry.
std::string keyOf(std::string_view path) {
    std::string key = replaceAll(replaceAll(trimUpper(path), "/", "\\"), "\\\\", "\\");
    if (key.size() > 2 && key[1] == ':' && key[2] != '\\') key.insert(2, "\\");
    if (key.ends_with('\\')) key.pop_back();
    return key;
}

std::string folderOf(const std::string& key) {
    const std::size_t last = key.rfind('\\');
    return last == std::string::npos ? "" : key.substr(0, last);
}

std::string nameOf(const std::string& key) {
    // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so "C:" is its own name.
    return key.substr(key.rfind('\\') + 1);
}

} // namespace

void MemoryDisk::addDrive(char letter) {
    addFolders({upperCase(letter), ':'});
}

void MemoryDisk::put(std::string_view path, std::string_view bytes, std::optional<DateTime> modified) {
    const std::string key = keyOf(path);
    addFolders(folderOf(key));
    store(key, {std::string(bytes), modified.value_or(today)});
}

bool MemoryDisk::has(std::string_view path) const {
    return entries_.contains(keyOf(path));
}

std::map<std::string, std::string> MemoryDisk::files() const {
    std::map<std::string, std::string> files;
    for (const auto& [key, entry] : entries_)
        if (!entry.isFolder) files[key] = entry.bytes;
    return files;
}

void MemoryDisk::failWritesTo(std::string_view part) {
    // Takes the place of any earlier `fails`; the part is upper-cased because it is compared with
    // keys.
    fails = [part = upperCase(part)](std::string_view operation, const std::string& path) {
        return !sameAsAny(operation, {"info", "list", "read"}) && contains(path, part);
    };
}

bool MemoryDisk::driveExists(char letter) const {
    return has(std::string{letter, ':'});
}

std::optional<FileInfo> MemoryDisk::info(std::string_view path) const {
    const auto found = entries_.find(begin("info", path));
    if (found == entries_.end()) return std::nullopt;
    return infoOf(found->first, found->second);
}

std::vector<FileInfo> MemoryDisk::list(std::string_view pattern) const {
    const std::string wanted = begin("list", pattern);
    std::vector<FileInfo> matches;
    // Only direct children match: "C:\JOBS\*.TXT" finds "C:\JOBS\A.TXT" but not
    // "C:\JOBS\OLD\B.TXT".
    for (const auto& [key, entry] : entries_)
        if (folderOf(key) == folderOf(wanted) && matchesWildcards(nameOf(key), nameOf(wanted)))
            matches.push_back(infoOf(key, entry));
    return matches;
}

std::string MemoryDisk::read(std::string_view path) const {
    return fileAt(begin("read", path)).bytes;
}

std::string MemoryDisk::readHead(std::string_view path, std::size_t count) const {
    return fileAt(begin("read", path)).bytes.substr(0, count);
}

void MemoryDisk::replace(std::string_view path, std::string_view bytes) {
    store(begin("replace", path), {std::string(bytes), today});
}

bool MemoryDisk::createExclusively(std::string_view path, std::string_view bytes) {
    const std::string key = begin("create", path);
    if (entries_.contains(key)) return false;
    store(key, {std::string(bytes), today});
    return true;
}

void MemoryDisk::copy(std::string_view from, std::string_view to) {
    // The whole entry is copied, so the copy keeps the source's date instead of getting today's.
    store(begin("copy", to), fileAt(keyOf(from)));
}

void MemoryDisk::rename(std::string_view from, std::string_view to) {
    const std::string target = begin("rename", to);
    store(target, fileAt(keyOf(from)));
    // Paths that differ only in case share a key, and erasing it then would lose the file just
    // stored.
    if (target != keyOf(from)) entries_.erase(keyOf(from));
}

void MemoryDisk::remove(std::string_view path) {
    entries_.erase(begin("remove", path));
}

void MemoryDisk::makeFolder(std::string_view path) {
    const std::string key = begin("makeFolder", path);
    // A key that starts with a backslash has no drive letter to check.
    if (!key.starts_with('\\') && !has(key.substr(0, 2))) throw Error(path, "the drive is not there");
    addFolders(key);
}

std::string MemoryDisk::begin(std::string_view operation, std::string_view path) const {
    std::string key = keyOf(path);
    if (fails && fails(operation, key)) throw Error(path, "the disk failed");
    return key;
}

const MemoryDisk::Entry& MemoryDisk::fileAt(const std::string& key) const {
    const auto found = entries_.find(key);
    if (found == entries_.end() || found->second.isFolder) throw Error(key, "there is no such file");
    return found->second;
}

void MemoryDisk::store(const std::string& key, Entry entry) {
    if (!entries_.contains(folderOf(key))) throw Error(key, "its folder is not there");
    entries_[key] = std::move(entry);
}

void MemoryDisk::addFolders(const std::string& key) {
    // Climbs from "C:\JOBS\OLD" through "C:\JOBS" to "C:", whose own folder is empty and ends the
    // loop. Entries that exist already stay as they are.
    for (std::string folder = key; !folder.empty(); folder = folderOf(folder))
        entries_.try_emplace(folder, Entry{"", today, true});
}

FileInfo MemoryDisk::infoOf(const std::string& key, const Entry& entry) {
    return {nameOf(key), std::ssize(entry.bytes), entry.modified, entry.isFolder};
}

} // namespace torvik
