#pragma once

#include "core/lengths/units.h"

#include <string>
#include <string_view>

// Where the shared files lie. Folders end in a backslash. A name that is not plain (isPlainName) gives an empty path:
// a look-up then finds nothing and a write is refused.
namespace torvik {

struct Settings;

/// \QUENRA\DATA\ on `drive` ("E" or "E:"), or the folder `subFolder` in it.
std::string dataFolderOn(std::string_view drive, std::string_view subFolder = {});
/// The same on the data drive: dataFolder(settings, "BENDING").
std::string dataFolder(const Settings& settings, std::string_view subFolder = {});
std::string barListFolder(const Settings& settings, ProgramMode mode = ProgramMode::Detailing);

/// The bar list of a release; ".DET" is added unless the name has an extension. A whole path is not a name: the store
/// takes it as it is, and typedBarListPath() is for text that may be either.
std::string barListFilePath(std::string_view release, const Settings& settings,
                            ProgramMode mode = ProgramMode::Detailing);
std::string typedBarListPath(std::string_view nameOrPath, const Settings& settings,
                             ProgramMode mode = ProgramMode::Detailing);
/// The estimate that goes with a bar list: ".DAT" becomes ".EXQ".
std::string estimateFileName(std::string_view name, const Settings& settings, ProgramMode mode);

std::string releaseFilePath(std::string_view jobNumber, const Settings& settings);
/// `extension` picks the job master itself, its update file (".UPD") or its lock (".LOC").
std::string jobMasterPath(std::string_view drive, ProgramMode mode, std::string_view extension = ".TXT");
std::string jobLockPath(std::string_view jobNumber, const Settings& settings,
                        ProgramMode mode = ProgramMode::Detailing);
std::string materialsFilePath(const Settings& settings);
std::string runFileName(std::string_view runId, const Settings& settings);

/// A job's own tables. Of a whole path only the file name counts.
std::string macroFilePath(std::string_view name, const Settings& settings);
std::string stockLapFilePath(std::string_view name, const Settings& settings);
std::string unitPriceFilePath(std::string_view name, const Settings& settings);
/// The default stock and lap file, or that of a company from 1.
std::string shopStockLapPath(const Settings& settings, int companyIndex = 0);

} // namespace torvik
