/*
 * Tells where a type's picture lies and what its file is called, from the settings and from what
 * is on the disk. folderOfPicture() chooses the folder for metafiles and dot sketches alike,
 * bendPictureFile() swaps a name for its labour-code variant, and distinctBendPictures() does so
 * for a whole run of lines. bendListPictureFolder() may also create folders and copy a file, so it
 * needs a Disk that is not const.
 */
#include "print/pictures/picture_paths.h"

#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/lines/line_kinds.h"
#include "core/records/barline_record.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

#include <set>

namespace torvik {
namespace {

constexpr std::string_view listSubFolder = "BENDING\\LISTWMF";

bool holds(const std::string& folder, std::string_view name, std::string_view extension, const Disk& disk) {
    return fileExists(pathOfName(folder, name, extension), disk);
}

/// Newer pictures lie in "new", but a shop with the alternate bend set never takes those.
std::string folderOfPicture(const std::string& base, std::string_view alternateName, std::string_view name,
                            std::string_view extension, const Settings& settings, const Disk& disk) {
    if (settings.alternateBendSet) {
        const std::string alternate = base + std::string(alternateName) + '\\';
        // When the alternate folder lacks the picture, the base folder is the answer, whether or
        // not it has one.
        return holds(alternate, name, extension, disk) ? alternate : base;
    }
    const std::string newer = base + "new\\";
    // The base folder wins when both have the picture, and is also named when neither has.
    return !holds(base, name, extension, disk) && holds(newer, name, extension, disk) ? newer : base;
}

std::string variantPath(std::string_view path, const std::string& suffix) {
    std::string variant = upperCase(path);
    // The suffix goes in front of the extension: "c:\p\12.wmf" with "-AB" becomes
    // "C:\P\12-AB.WMF". A path with neither extension comes back without the suffix, though in
    // capitals.
    const std::size_t extension = variant.find(contains(variant, ".WMF") ? ".WMF" : ".DWG");
    return extension == std::string::npos ? variant : variant.insert(extension, suffix);
}

} // namespace

std::string fullPictureFolder(const Settings& settings) {
    return settings.miscFolder + "bendswmf\\";
}

std::string listPictureFolder(const Settings& settings) {
    return dataFolder(settings, listSubFolder);
}

std::string sketchFolder(const Settings& settings) {
    return settings.systemFolder + "pix\\";
}

std::string metafilePath(std::string_view folder, const BendCode& code) {
    return pathOfName(folder, code.text(), ".wmf");
}

std::string bendPictureFolder(const BendCode& code, const Settings& settings, const Disk& disk) {
    return folderOfPicture(fullPictureFolder(settings), "bendswa2", code.text(), ".wmf", settings, disk);
}

std::string bendListPictureFolder(const BendCode& code, const Settings& settings, Disk& disk) {
    const std::string onData = listPictureFolder(settings);
    const std::string onSystem = dataFolderOn(settings.systemDrive, listSubFolder);
    ensureFolder(onData, disk);
    ensureFolder(onSystem, disk);
    if (fileExists(metafilePath(onData, code), disk)) return onData;
    if (!fileExists(metafilePath(onSystem, code), disk)) return bendPictureFolder(code, settings, disk);
    try {
        copyFileIfPresent(metafilePath(onSystem, code), metafilePath(onData, code), disk);
    } catch (const Error&) {
        // The copy is a favour to other workstations; this one has its picture.
    }
    // The system drive's file was found above, so this answer holds even if the copy failed. After
    // a copy that worked, the next call answers with the data drive.
    return onSystem;
}

std::string bendPicturePcsPath(const BendCode& code, const Settings& settings, const Disk& disk) {
    return folderOfPicture(sketchFolder(settings), "pixa2", 'T' + code.text(), ".PCS", settings, disk);
}

std::string bendPictureFile(std::string_view name, std::string_view laborCode, PictureName kind,
                            const Settings& settings, const Disk& disk) {
    std::string plain(name);
    // The labour code becomes part of a file name, so one that is no plain name is not tried.
    if (!settings.picturePerSize || !isPlainName(laborCode) || isBlank(name) || sameText(name, "STR")) return plain;
    const std::string suffix = '-' + trimUpper(laborCode);
    if (kind == PictureName::Path) {
        const std::string variant = variantPath(name, suffix);
        return fileExists(variant, disk) ? variant : plain;
    }
    // Here the name is a type code: "12" with labour code "ab" is looked for as 12-AB.WMF or
    // 12-AB.DWG, and comes back as "12-AB", without folder or extension.
    const bool found = kind == PictureName::ListPicture
                           ? holds(listPictureFolder(settings), plain + suffix, ".WMF", disk)
                           : holds(settings.miscFolder + "bendsblx\\", plain + suffix, ".DWG", disk);
    return found ? plain + suffix : plain;
}

std::vector<std::string> distinctBendPictures(std::span<const BarlineRecord> lines, PictureName kind,
                                              const Settings& settings, const Disk& disk) {
    // This set saves disk lookups for a type and labour code already met. The next one catches
    // different labour codes that lead to one name: 12 with AB and 12 with CD both give "12" when
    // neither has a variant.
    std::set<std::pair<std::string, std::string>> lookedUp;
    std::set<std::string> listed;
    std::vector<std::string> names;
    for (const BarlineRecord& line : lines) {
        if (!lineIsBent(line) || line.qty <= 0) continue;
        const std::string type = trimUpper(line.typ);
        if (!lookedUp.insert({type, trimUpper(line.lab)}).second) continue;
        std::string name = bendPictureFile(type, line.lab, kind, settings, disk);
        if (listed.insert(name).second) names.push_back(std::move(name));
    }
    return names;
}

std::string typeOfPictureName(std::string_view name) {
    return trimNulls(replaceAll(upperCase(name), ".WMF", ""));
}

} // namespace torvik
