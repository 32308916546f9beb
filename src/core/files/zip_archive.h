#pragma once

#include "core/error.h"

#include <string>
#include <string_view>

namespace torvik {

/// The bytes of a zip archive that holds `content` under the bare name `entry`.
/// Throws an `Error` that gives the zip library's code and description.
std::string zipBytes(std::string_view entry, std::string_view content);

/// The content of `entry` (case and folders ignored) in the bytes of an archive, checked against
/// its checksum. Throws like `zipBytes`.
std::string unzipBytes(std::string_view archive, std::string_view entry);

} // namespace torvik
