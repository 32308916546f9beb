/*
 * Reads the shop's pictures on demand and remembers each outcome, a miss as well as a find, until
 * the library goes. Callers get pointers into the maps, and these hold while more entries come in,
 * since a std::map does not move its nodes. Metafiles are kept by path, dot sketches by name, and
 * dot boxes by sketch and scale.
 */
#include "print/pictures/picture_library.h"

#include "core/files/file_names.h"
#include "core/settings/settings.h"
#include "print/pictures/picture_file.h"
#include "print/pictures/picture_paths.h"

namespace torvik {
namespace {

constexpr double usualDotHalfSize = 10;

template <class Picture, class Read>
const Picture* cached(std::map<std::string, std::optional<Picture>>& pictures, const std::string& key, Read read) {
    const auto [entry, isNew] = pictures.try_emplace(key);
    // A new key starts as an empty optional. If read() brings nothing it stays empty, and the next
    // call gives null without going to the disk.
    if (isNew) entry->second = read();
    return entry->second ? &*entry->second : nullptr;
}

} // namespace

const Metafile* PictureLibrary::metafileAt(const std::string& path) {
    return cached(metafiles_, path, [&] { return readMetafile(readPictureBytes(path, disk_).value_or("")); });
}

const Metafile* PictureLibrary::screenPicture(const BendCode& code, std::string_view laborCode) {
    const std::string path = metafilePath(bendPictureFolder(code, settings_, disk_), code);
    // Without a variant bendPictureFile() gives back the path itself, so the second lookup is
    // answered from the map.
    const Metafile* variant = metafileAt(bendPictureFile(path, laborCode, PictureName::Path, settings_, disk_));
    return variant ? variant : metafileAt(path);
}

const Metafile* PictureLibrary::customTypePicture(const BendCode& code) {
    for (const char* folder : {"bendswmx\\", "bendswmf\\", "bendswmf\\new\\"}) {
        if (const Metafile* picture = metafileAt(metafilePath(settings_.miscFolder + folder, code))) return picture;
    }
    return nullptr;
}

std::optional<PcsPicture> PictureLibrary::readDotSketch(std::string_view folder, std::string_view name) const {
    const std::optional<std::string> bytes = readPictureBytes(pathOfName(folder, name, ".PCS"), disk_);
    return bytes ? std::optional(PcsPicture(*bytes)) : std::nullopt;
}

const PcsPicture* PictureLibrary::dotSketch(const BendCode& code) {
    const std::string name = 'T' + code.text();
    // The key starts with T, so it cannot meet the empty key under which defaultDotSketch() keeps
    // its box in the same map.
    return cached(dotSketches_, name, [&] { return readDotSketch(bendPicturePcsPath(code, settings_, disk_), name); });
}

const PcsPicture* PictureLibrary::defaultDotSketch() {
    return cached(dotSketches_, "", [&] { return readDotSketch(sketchFolder(settings_), "TBOX"); });
}

const BendLabelTable& PictureLibrary::labelTable() {
    if (!labels_) labels_.emplace(readPictureBytes(sketchFolder(settings_) + "LABELS.TXT", disk_).value_or(""));
    return *labels_;
}

std::shared_ptr<const std::vector<PageBox>> PictureLibrary::dotsOf(const PcsPicture& sketch, double scale) {
    for (const SharedDots& shared : sharedDots_) {
        // The scales must be exactly equal; a slightly different one gets boxes of its own.
        if (shared.scale == scale && shared.sketch == sketch) return shared.dots;
    }
    const double halfSize = settings_.pictureDotSize > 0 ? settings_.pictureDotSize : usualDotHalfSize;
    sharedDots_.push_back({sketch, scale, std::make_shared<const std::vector<PageBox>>(sketch.dots(scale, halfSize))});
    return sharedDots_.back().dots;
}

} // namespace torvik
