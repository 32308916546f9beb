#pragma once

#include <string>
#include <string_view>

namespace torvik {

/// The tag numbers of a release's printed tags, which go up with its load list.
std::string tagNumberFile(const std::string& trackerFolder, std::string_view releaseNumber);

/// Where the tag-number files wait, under the tracker's folder.
inline constexpr const char* tagNumberFolder = "PDFLOADLISTS\\TAGNUMBERSLISTPERRELEASE\\";

} // namespace torvik
