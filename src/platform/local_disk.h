#pragma once

#include "core/doors/disk.h"
#include "platform/drive_map.h"

#include <set>

namespace torvik {

/// The real drives. What fails is tried a few more times, since another workstation may hold the file for a moment.
class LocalDisk : public Disk {
public:
    /// Makes the folder of drive C: when it is missing; no other drive is ever made.
    explicit LocalDisk(const QString& home = torvikHome());

    /// The path as this system's other programs know it. Throws when the drive is missing.
    QString nativePath(std::string_view path) const;

    bool driveExists(char letter) const override;
    std::int64_t freeBytes(std::string_view path) const override;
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
    void waitBeforeLookingAgain(int looks) const override;

    /// Removes what killed writes have left in the folder and every folder under it, as start-up does for the data
    /// folders: a folder that no read or write reaches would keep them for ever.
    void sweepDraftsUnder(std::string_view folder) const;

private:
    QString existingFile(std::string_view path) const;
    QString placeToWrite(std::string_view path) const;
    void replaceDated(std::string_view path, std::string_view bytes, const QDateTime& date);
    void sweepDrafts(const QString& folder) const;

    DriveMap drives_;
    /// Those swept of drafts already; reading a file sweeps its folder too.
    mutable std::set<QString> sweptFolders_;
};

} // namespace torvik
