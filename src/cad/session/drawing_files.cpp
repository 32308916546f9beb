/*
 * Works out where a release's drawing and its backup copies lie, and copies files between those
 * places. The paths are fixed on construction; each later call looks at the disk afresh.
 */
#include "cad/session/drawing_files.h"

#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/settings/drawing_folders.h"
#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr std::string_view openingCopy = ".DWY";
constexpr std::string_view largestCopy = ".DWX";

/// The largest copy gives way only to a drawing that has grown, so an emptied drawing never takes the last good one.
constexpr int growthForLargestCopy = 200;

} // namespace

// The name is built from the extension_ member, so extension_ must stay declared before name_.
DrawingFiles::DrawingFiles(std::string_view release, std::string_view extension, const Shop& shop, Disk& disk)
    : extension_(extension), name_(trimUpper(release) + extension_),
      backupStem_(shop.cad.drawingFolder + "BACKDWG\\" + trimUpper(release)), disk_(disk) {
    requirePlainName(release);
    path_ = drawingFolderFor(release, shop, disk) + name_;
}

std::string DrawingFiles::openingCopyPath() const {
    return backup(openingCopy);
}

void DrawingFiles::keepOpeningCopy() const {
    copyFileIfPresent(path_, backup(openingCopy), disk_);
}

void DrawingFiles::restoreOpeningCopy() const {
    // Without this check the copy would bring back a drawing that is no longer there.
    if (fileIsThere(path_, disk_)) copyFileIfPresent(backup(openingCopy), path_, disk_);
}

void DrawingFiles::refreshBackups() const {
    // When the drawing could not be copied, the largest copy is left alone too.
    if (!copyFileIfPresent(path_, backup(extension_), disk_)) return;
    // With a largest copy of 50000 bytes, the drawing must exceed 50200 to replace it.
    if (fileLength(path_, disk_) > fileLength(backup(largestCopy), disk_) + growthForLargestCopy)
        copyFileIfPresent(path_, backup(largestCopy), disk_);
}

std::vector<std::string> DrawingFiles::backupCopies() const {
    std::vector<std::string> copies;
    for (const std::string_view extension : {std::string_view(extension_), openingCopy, largestCopy})
        if (fileIsThere(backup(extension), disk_)) copies.push_back(backup(extension));
    return copies;
}

} // namespace torvik
