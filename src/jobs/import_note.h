#pragma once

#include <string>

namespace torvik {

struct Settings;
struct Workstation;

// While Import/Merge takes a file, this workstation's note names it: first that it is being copied, then that the
// copy is in, until its release line is written. A run cut off in between leaves the note for the next one, which
// listFileOfCutOffImport() (job_import.h) finishes.

enum class ImportStage { Copying, Copied };

/// Names the file that the run takes, at its stage.
void noteImport(ImportStage stage, const std::string& target, Workstation& station);
/// The file is listed, or told as this run's failure.
void dropImportNote(Workstation& station);

/// Whether the mode keeps bar lists in files: outside a database, and in one whose writers write the files as well
/// or whose readers read them. A database alone keeps the lines in its rows, and nothing writes the files then.
bool keepsBarListFiles(const Settings& settings);

} // namespace torvik
