#pragma once

#include <string>
#include <string_view>

// Beside the job master and each job's release file, in database mode, a file of the same form (JOBMAS.JBA,
// REL\<job>.REA) keeps the side not chosen where the file's lines and their rows differed. Its time says when the file
// was last known to hold nothing that the detailer has not seen: read as agreeing with the rows, answered for, or
// written by the database's mode. A file newer than its aside may hold work done while the database was not in use.
namespace torvik {

class Disk;

std::string jobMasterAside(std::string_view jobMasterPath);
std::string releaseFileAside(std::string_view releaseFilePath);

/// True where the file has not changed since its aside was written, and where there is no file.
bool knownSinceItChanged(std::string_view path, std::string_view aside, const Disk& disk);

/// Writes the aside again, as the file stands where there is none, so that its time says that the file is known as
/// it stands now. Nothing where there is no file.
void noteFileAsKnown(std::string_view path, std::string_view aside, Disk& disk);

} // namespace torvik
