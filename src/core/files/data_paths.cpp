/*
 * Builds the paths of the shared data files from a drive, a fixed folder tree and a name. The
 * functions are layered: dataFolderOn() makes the folder text, dataFolder() takes the drive from
 * the settings, and the functions for named files pass that folder to pathOfName(). The program
 * mode picks the folder or the file name, which keeps estimates apart from detailing data.
 */
#include "core/files/data_paths.h"

#include "core/files/file_names.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// A drive alone, such as "E:", does not count: something must follow the colon.
bool isWholePath(std::string_view text) {
    return text.starts_with('/') || (text.size() > 2 && text[1] == ':');
}

/// A path that the program passes on purpose stands for its file name; a name must be plain as it is.
std::string jobTablePath(std::string_view subFolder, std::string_view nameOrPath, const Settings& settings) {
    const std::string given = trimNulls(nameOrPath);
    // "C:\OLD\A1.TXT" is looked for as A1.TXT in the job table folder, not where the path points.
    return pathOfName(dataFolder(settings, subFolder), isWholePath(given) ? fileNamePart(given) : given);
}

} // namespace

std::string dataFolderOn(std::string_view drive, std::string_view subFolder) {
    std::string folder = trimUpper(drive);
    // Only a single letter gets the colon, so "E" and "E:" both lead to "E:\QUENRA\DATA\".
    if (folder.size() == 1) folder += ':';
    folder += "\\QUENRA\\DATA\\";
    return subFolder.empty() ? folder : folder.append(subFolder).append("\\");
}

std::string dataFolder(const Settings& settings, std::string_view subFolder) {
    return dataFolderOn(settings.dataDrive, subFolder);
}

std::string barListFolder(const Settings& settings, ProgramMode mode) {
    return dataFolder(settings, mode == ProgramMode::Estimating ? "ESTIMATE" : "BARLISTS");
}

std::string barListFilePath(std::string_view release, const Settings& settings, ProgramMode mode) {
    return pathOfName(barListFolder(settings, mode), release, contains(release, '.') ? "" : ".DET");
}

std::string typedBarListPath(std::string_view nameOrPath, const Settings& settings, ProgramMode mode) {
    const std::string typed = trimNulls(nameOrPath);
    if (!isWholePath(typed)) return barListFilePath(typed, settings, mode);
    // A path from "/" keeps its case, since file systems with such paths may tell cases apart; a
    // drive path is put in capitals.
    return typed.starts_with('/') ? typed : upperCase(typed);
}

std::string estimateFileName(std::string_view name, const Settings& settings, ProgramMode mode) {
    const std::string path = barListFilePath(name, settings, mode);
    // A name without an extension has become ".DET" by now and is returned so; only ".DAT" is
    // exchanged.
    return path.ends_with(".DAT") ? withExtension(path, ".EXQ") : path;
}

std::string releaseFilePath(std::string_view jobNumber, const Settings& settings) {
    return pathOfName(dataFolder(settings, "REL"), jobNumber, ".REL");
}

std::string jobMasterPath(std::string_view drive, ProgramMode mode, std::string_view extension) {
    // The extension is appended as given, so it must bring its own dot.
    return dataFolderOn(drive).append(mode == ProgramMode::Estimating ? "EJOBMAS" : "JOBMAS").append(extension);
}

std::string jobLockPath(std::string_view jobNumber, const Settings& settings, ProgramMode mode) {
    // In detailing the lock lies in the folder of the job's release file, in estimating in that of
    // the estimates.
    return pathOfName(dataFolder(settings, mode == ProgramMode::Estimating ? "ESTIMATE" : "REL"), jobNumber, ".LOC");
}

std::string materialsFilePath(const Settings& settings) {
    return dataFolder(settings, "MATERIAL") + "MATERIAL.TXT";
}

std::string runFileName(std::string_view runId, const Settings& settings) {
    return pathOfName(dataFolder(settings, "VTRUNID"), runId, ".INP");
}

std::string macroFilePath(std::string_view name, const Settings& settings) {
    return jobTablePath("MACROS", name, settings);
}

std::string stockLapFilePath(std::string_view name, const Settings& settings) {
    return jobTablePath("STOCKLAP", name, settings);
}

std::string unitPriceFilePath(std::string_view name, const Settings& settings) {
    return jobTablePath("UNITPRIC", name, settings);
}

std::string shopStockLapPath(const Settings& settings, int companyIndex) {
    // The file name is joined on directly, so `systemFolder` must end in a separator. Company 2
    // gives "Stocklap.c2".
    return settings.systemFolder + (companyIndex == 0 ? "Stocklap.TXT" : "Stocklap.c" + std::to_string(companyIndex));
}

} // namespace torvik
