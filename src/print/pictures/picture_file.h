#pragma once

#include "print/page/canvas.h"

#include <optional>
#include <string>
#include <string_view>

namespace torvik {

class Disk;

/// Stretches a picture file (WMF, BMP, PNG, JPEG or GIF), such as a company's logo, into the box.
/// False, with nothing drawn, when the file is missing or is no picture.
bool drawPictureFile(Canvas& canvas, std::string_view path, const PageBox& box, const Disk& disk);

/// Nothing when the file is missing or cannot be read: no printout fails for the want of a picture.
std::optional<std::string> readPictureBytes(std::string_view path, const Disk& disk);

} // namespace torvik
