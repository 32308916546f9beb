/*
 * Keeps the choices proposed in the next session, each on the first line of a small text file, and
 * reads saved grid layouts. One path lookup serves reading, writing and replacing, so a choice is
 * found where it was stored. Reading and writing a choice turn an Error into a message and return
 * normally, while the grid reader catches nothing and leaves a failure to its caller.
 */
#include "core/files/last_used.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/file_names.h"
#include "core/files/text_file.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

namespace torvik {
namespace {

/// In the order of LastUsed.
constexpr std::array lastUsedFiles{"lastlist.TXT", "lastcptf.TXT",   "lastimpo.TXT",   "controlcodelast.TXT",
                                   "lastjob.TXT",  "lastest.TXT",    "laststklap.TXT", "lastcad.TXT",
                                   "lastpdf.TXT",  "lastdwgwin.TXT", "lastscrwin.TXT"};

/// The jobs grid's column that layouts saved before its time lack.
constexpr std::size_t estimateColumn = 39;

std::string pathOf(LastUsed what, const Settings& settings) {
    const std::string folder = what == LastUsed::ControlCode ? dataFolder(settings) : forceDriveC(settings.miscFolder);
    // The enum value is the index, so both lists must stay in step: Job is 4 and gives
    // lastjob.TXT. A new value without a file name throws here instead of reading past the array.
    return folder + lastUsedFiles.at(static_cast<std::size_t>(what));
}

/// Up to the first comma, or what stands in double quotes.
std::string firstField(std::string_view line) {
    const std::string field = lTrimNulls(line);
    // Quotes let a value hold commas: "A, B",3 splits at the quotes into an empty piece, then A, B
    // and then ,3, of which the second is taken.
    if (field.starts_with('"')) return split(field, '"').at(1);
    return field.substr(0, field.find(','));
}

void tellNotKept(const Error& error, Prompter& prompter) {
    prompter.tell({"Last Choice Not Kept",
                   std::string(error.what()) + "\n\nThe earlier choice will be proposed next time.", Icon::Warning});
}

} // namespace

std::string readLastUsed(LastUsed what, const Settings& settings, const Disk& disk, Prompter& prompter) {
    try {
        return firstField(readLinesPadded(pathOf(what, settings), 1, disk).front());
    } catch (const Error& error) {
        prompter.tell(
            {"Last Choice Not Read", std::string(error.what()) + "\n\nNothing is proposed from it.", Icon::Warning});
        return {};
    }
}

void writeLastUsed(LastUsed what, std::string_view value, const Settings& settings, Disk& disk, Prompter& prompter) {
    if (isBlank(value)) return;
    try {
        writeLines(pathOf(what, settings), {what == LastUsed::ControlCode ? std::string(value) : trimNulls(value)},
                   disk);
    } catch (const Error& error) {
        tellNotKept(error, prompter);
    }
}

void replaceLastUsed(LastUsed what, std::string_view from, std::string_view to, const Settings& settings, Disk& disk,
                     Prompter& prompter) {
    const std::string path = pathOf(what, settings);
    try {
        // A blank `from` has to leave before the comparison: an empty first line gives a blank
        // field too, which would match it.
        if (isBlank(from) || !sameText(trimNulls(firstField(readLinesPadded(path, 1, disk).front())), trimNulls(from)))
            return;
    } catch (const Error&) {
        return;
    }
    // writeLastUsed ignores a blank value, so clearing a choice needs the removal below.
    if (!isBlank(to)) return writeLastUsed(what, to, settings, disk, prompter);
    try {
        disk.remove(path);
    } catch (const Error& error) {
        tellNotKept(error, prompter);
    }
}

GridLayoutFile readGridLayout(std::string_view path, std::size_t columnCount, const Disk& disk) {
    GridLayoutFile layout{"", std::vector<GridLayoutItems>(columnCount)};
    const auto lines = readLines(path, disk);
    if (!lines || lines->empty()) return layout;

    auto next = lines->begin();
    layout.name = *next++;
    for (std::size_t column = 1; column <= columnCount; ++column) {
        GridLayoutItems& items = layout.columns[column - 1];
        for (std::string& item : items) {
            if (next == lines->end()) {
                // A name and 38 columns make 1 + 38 * 7 = 267 lines, so such a file runs out at
                // the first item of column 39. One that ends within column 39 has its partial
                // items replaced too; one that ends earlier leaves that column empty.
                if (column == estimateColumn) items = {"EstCompar", "39", "8", "ON", "39", "8", "ON"};
                return layout;
            }
            item = *next++;
        }
    }
    return layout;
}

} // namespace torvik
