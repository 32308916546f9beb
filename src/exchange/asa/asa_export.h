#pragma once

#include <string_view>

namespace torvik {

struct AsaFileRequest;
struct ReleaseContents;
struct Workstation;

/// Writes the release's bar list, as last saved in `barListFile`, as an exchange file, asking what the file needs on
/// the way. False when no file was written: the user stopped, or the file could not be made (which is told).
/// `release` takes the bar list's header and, when the user stores the file's name in a note, that release.
bool asaFileCreate(const AsaFileRequest& request, std::string_view barListFile, ReleaseContents& release,
                   Workstation& workstation);

} // namespace torvik
