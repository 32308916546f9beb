#pragma once

#include "core/tables/macro_table.h"

namespace torvik {

class Disk;
struct Settings;

/// The job's own macros, else those of DEFAULT (also for a blank name). A file that is missing or not in full form is
/// written back, unless that would lose something or the session is read-only.
MacroTable loadMacroFile(std::string_view name, const Settings& settings, Disk& disk);

/// Writes the macros up to the last one in use. Of a whole path only the file name counts.
void saveMacroFile(std::string_view name, const MacroTable& macros, const Settings& settings, Disk& disk);

} // namespace torvik
