/*
 * Reads a job's macro table from its text file, falling back on DEFAULT, and saves it. Loading and
 * saving share one text form, so loading can compare a file's bytes with what saving would write,
 * and tidy the file where they differ.
 */
#include "core/files/macro_files.h"

#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"

#include <algorithm>

namespace torvik {
namespace {

// A macro's number is its line's place in the file, so the loop also writes the numbers in between
// that are not in use.
std::string macroFileText(const MacroTable& macros) {
    std::vector<std::string> lines;
    const int last = macros.lastUsedMacroLine();
    for (int number = 1; number <= last; ++number) lines.push_back(macros.find(number)->line());
    return textFromLines(lines);
}

// Guards the rewrite: lines beyond the table's size, or text beyond an entry's width, would be
// lost by it.
bool fitsTheTable(const std::vector<std::string>& lines) {
    return lines.size() <= MacroTable::size && std::ranges::all_of(lines, [](const std::string& line) {
               return isBlank(safeMid(line, MacroEntry::width + 1));
           });
}

} // namespace

MacroTable loadMacroFile(std::string_view name, const Settings& settings, Disk& disk) {
    std::string path = pathOfName(dataFolder(settings, "MACROS"), name);
    std::optional<std::string> stored = readFileBytes(path, disk);
    if (!stored) {
        // The path changes with the bytes, so the tidying below goes to DEFAULT and gives the job
        // no file of its own.
        path = macroFilePath("DEFAULT", settings);
        stored = readFileBytes(path, disk);
    }

    MacroTable macros;
    macros.macroFileName = fileNamePart(path);
    const std::vector<std::string> lines = textLines(stored.value_or(""));
    for (std::size_t i = 0; i < std::min(lines.size(), macros.entries.size()); ++i)
        macros.entries[i] = MacroEntry(lines[i]);

    const std::string fullForm = macroFileText(macros);
    // Without a file `stored` holds nothing, which differs even from an empty text, so a missing
    // DEFAULT is written.
    if (settings.readOnlyMode || !fitsTheTable(lines) || stored == fullForm) return macros;
    try {
        writeFileBytes(path, fullForm, disk);
    } catch (const Error&) {
        // Only tidying: the macros were read, and the file is as good as it was.
    }
    return macros;
}

void saveMacroFile(std::string_view name, const MacroTable& macros, const Settings& settings, Disk& disk) {
    const std::string path = macroFilePath(name, settings);
    if (path.empty()) requirePlainName(name);
    writeFileBytes(path, macroFileText(macros), disk);
}

} // namespace torvik
