#include "print/pictures/picture_file.h"

#include "core/error.h"
#include "core/files/file_access.h"
#include "print/pictures/metafile.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr std::string_view imageSignatures[] = {"BM", "\x89PNG", "\xFF\xD8\xFF", "GIF8"};
/// No image file is shorter than its own headers.
constexpr std::size_t smallestImage = 26;

bool isImage(std::string_view bytes) {
    return bytes.size() >= smallestImage &&
           std::ranges::any_of(imageSignatures, [&](std::string_view start) { return bytes.starts_with(start); });
}

} // namespace

std::optional<std::string> readPictureBytes(std::string_view path, const Disk& disk) {
    if (!fileExists(path, disk)) return std::nullopt;
    try {
        return readFileBytes(path, disk);
    } catch (const Error&) {
        return std::nullopt;
    }
}

bool drawPictureFile(Canvas& canvas, std::string_view path, const PageBox& box, const Disk& disk) {
    std::optional<std::string> bytes = readPictureBytes(path, disk);
    if (!bytes) return false;
    if (isImage(*bytes)) {
        canvas.drawImage(box, std::make_shared<const std::string>(std::move(*bytes)));
        return true;
    }
    const std::optional<Metafile> picture = readMetafile(*bytes);
    if (picture) playMetafile(canvas, *picture, box);
    return picture.has_value();
}

} // namespace torvik
