#pragma once

#include "core/doors/disk.h"
#include "support/fixed_clock.h"

#include <functional>
#include <map>

namespace torvik {

/// A disk in memory with the one drive C:, which can be made to fail.
class MemoryDisk : public Disk {
public:
    MemoryDisk() { addDrive('C'); }

    /// Asked before each operation ("info", "list", "read", "replace", "create", "copy", "rename", "remove",
    /// "makeFolder") with the upper-cased path, the target's where there are two. True makes it throw.
    std::function<bool(std::string_view operation, const std::string& path)> fails;
    /// The date that written files get.
    DateTime today = FixedClock().date;
    std::int64_t room = 1'000'000'000;

    void addDrive(char letter);
    /// Lays a file down, with its folders and its drive.
    void put(std::string_view path, std::string_view bytes, std::optional<DateTime> modified = {});
    bool has(std::string_view path) const;
    /// Every file's bytes by its upper-cased path.
    std::map<std::string, std::string> files() const;
    /// From now on, every change to a path that holds `part` fails.
    void failWritesTo(std::string_view part);

    bool driveExists(char letter) const override;
    std::int64_t freeBytes(std::string_view) const override { return room; }
    std::optional<FileInfo> info(std::string_view path) const override;
    std::vector<FileInfo> list(std::string_view pattern) const override;
    std::string read(std::string_view path) const override;
    std::string readHead(std::string_view path, std::size_t count) const override;
    void replace(std::string_view path, std::string_view bytes) override;
    bool createExclusively(std::string_view path, std::string_view bytes) override;
    void copy(std::string_view from, std::string_view to) override;
    void rename(std::string_view from, std::string_view to) override;
    void remove(std::string_view path) override;
    void makeFolder(std::string_view path) override;

private:
    struct Entry {
        std::string bytes;
        DateTime modified;
        bool isFolder = false;
    };

    std::string begin(std::string_view operation, std::string_view path) const;
    const Entry& fileAt(const std::string& key) const;
    void store(const std::string& key, Entry entry);
    void addFolders(const std::string& key);
    static FileInfo infoOf(const std::string& key, const Entry& entry);

    std::map<std::string, Entry> entries_;
};

} // namespace torvik
