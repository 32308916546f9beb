#include "core/files/file_aside.h"

#include "core/doors/disk.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"

#include <optional>

namespace torvik {

std::string jobMasterAside(std::string_view jobMasterPath) {
    return withExtension(jobMasterPath, ".JBA");
}

std::string releaseFileAside(std::string_view releaseFilePath) {
    return withExtension(releaseFilePath, ".REA");
}

bool knownSinceItChanged(std::string_view path, std::string_view aside, const Disk& disk) {
    const std::optional<FileInfo> file = disk.info(path);
    const std::optional<FileInfo> setAside = disk.info(aside);
    return !file || (setAside && setAside->modified >= file->modified);
}

void noteFileAsKnown(std::string_view path, std::string_view aside, Disk& disk) {
    const bool kept = disk.info(aside).has_value();
    const std::optional<std::string> bytes = readFileBytes(kept ? aside : path, disk);
    if (bytes) writeFileBytes(aside, *bytes, disk);
}

} // namespace torvik
