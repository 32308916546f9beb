/*
 * Reads a picture file whole and sorts it by its first bytes, whatever its extension says. Bytes
 * with a known image start are kept as they are, and all others go to readMetafile(). Drawing then
 * follows the kind that reading settled on.
 */
#include "print/pictures/picture_file.h"

#include "core/error.h"
#include "core/files/file_access.h"

#include <algorithm>

namespace torvik {
namespace {

// "GIF8" is the common start of GIF87a and GIF89a.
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
    // The file can go or be locked after the check, so a failed read also counts as missing.
    try {
        return readFileBytes(path, disk);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<PictureFile> readPictureFile(std::string_view path, const Disk& disk) {
    std::optional<std::string> bytes = readPictureBytes(path, disk);
    if (!bytes) return std::nullopt;
    if (isImage(*bytes)) return std::make_shared<const std::string>(std::move(*bytes));
    return readMetafile(*bytes);
}

void drawPictureFile(Canvas& canvas, const PictureFile& picture, const PageBox& box) {
    if (const auto* metafile = std::get_if<Metafile>(&picture))
        playMetafile(canvas, *metafile, box);
    else
        canvas.drawImage(box, std::get<std::shared_ptr<const std::string>>(picture));
}

} // namespace torvik
