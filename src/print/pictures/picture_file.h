#pragma once

#include "print/pictures/metafile.h"

#include <optional>
#include <string>
#include <string_view>

namespace torvik {

class Disk;

/// A WMF, or the bytes of a BMP, PNG, JPEG or GIF, which all the pages that show it share.
using PictureFile = std::variant<Metafile, std::shared_ptr<const std::string>>;

/// Nothing when the file is missing or is no picture.
std::optional<PictureFile> readPictureFile(std::string_view path, const Disk& disk);

/// Stretches the picture into the box.
void drawPictureFile(Canvas& canvas, const PictureFile& picture, const PageBox& box);

/// Nothing when the file is missing or cannot be read: no printout fails for the want of a picture.
std::optional<std::string> readPictureBytes(std::string_view path, const Disk& disk);

} // namespace torvik
