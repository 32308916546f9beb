#pragma once

#include "bends/catalogue/bend_code.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Where a shop keeps pictures of its own. Folders end in a backslash, and are named whether or not the picture is
// there.
namespace torvik {

struct BarlineRecord;
struct Settings;
class Disk;

/// The folder that holds a metafile for every type.
std::string fullPictureFolder(const Settings& settings);
/// The data drive's folder of the metafiles chosen for bend-type sheets.
std::string listPictureFolder(const Settings& settings);
/// The folder of the dot sketches and of the table that places values on them.
std::string sketchFolder(const Settings& settings);
/// Empty, which no file is called, for a code that cannot name a file.
std::string metafilePath(std::string_view folder, const BendCode& code);
/// "12" of "12.wmf" or of "12".
std::string typeOfPictureName(std::string_view name);

/// Where the type's metafile is.
std::string bendPictureFolder(const BendCode& code, const Settings& settings, const Disk& disk);
/// As bendPictureFolder(), but a list picture comes first. One that only the system drive has is copied to the data
/// drive.
std::string bendListPictureFolder(const BendCode& code, const Settings& settings, Disk& disk);
/// The folder of the type's dot sketch, "T" + code + ".PCS".
std::string bendPicturePcsPath(const BendCode& code, const Settings& settings, const Disk& disk);

/// What the name of a picture is.
enum class PictureName {
    Path,        ///< a whole path
    ListPicture, ///< a type code, for the pictures of bend-type sheets
    Block,       ///< a type code, for the blocks of a drawing
};

/// The name of the picture's variant for a labour code ("12-AB") where the shop has one; else `name`.
std::string bendPictureFile(std::string_view name, std::string_view laborCode, PictureName kind,
                            const Settings& settings, const Disk& disk);

/// The picture names of the bent lines that have pieces, each once, in the order of the lines.
std::vector<std::string> distinctBendPictures(std::span<const BarlineRecord> lines, PictureName kind,
                                              const Settings& settings, const Disk& disk);

} // namespace torvik
