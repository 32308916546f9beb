#pragma once

#include "print/pictures/label_table.h"
#include "print/pictures/metafile.h"
#include "print/pictures/pcs_picture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace torvik {

struct Settings;
class Disk;

/// The shop's picture files, each read once. Keep one for a printout or a window, and no longer: files change.
/// A file that cannot be read counts as missing, and a missing one is null.
class PictureLibrary {
public:
    PictureLibrary(const Settings& settings, const Disk& disk) : settings_(settings), disk_(disk) {}

    const Metafile* metafileAt(const std::string& path);
    /// What the screen shows for a line: the variant for its labour code, else the type's own.
    const Metafile* screenPicture(const BendCode& code, std::string_view laborCode);
    const Metafile* customTypePicture(const BendCode& code);

    const PcsPicture* dotSketch(const BendCode& code);
    /// The box that stands in for a type without a picture.
    const PcsPicture* defaultDotSketch();
    const BendLabelTable& labelTable();

    /// The sketch's dots, shared between all lines that show the same.
    std::shared_ptr<const std::vector<PageBox>> dotsOf(const PcsPicture& sketch, double scale);

private:
    struct SharedDots {
        PcsPicture sketch;
        double scale;
        std::shared_ptr<const std::vector<PageBox>> dots;
    };

    std::optional<PcsPicture> readDotSketch(std::string_view folder, std::string_view name) const;

    const Settings& settings_;
    const Disk& disk_;
    std::map<std::string, std::optional<Metafile>> metafiles_;
    std::map<std::string, std::optional<PcsPicture>> dotSketches_;
    std::optional<BendLabelTable> labels_;
    std::vector<SharedDots> sharedDots_;
};

} // namespace torvik
