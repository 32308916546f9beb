#include "cad/pickers/drawing_library.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <span>

#include "barlist/edit/drawing_link.h"
#include "barlist/list/call_numbers.h"
#include "barlist/list/release_contents.h"
#include "barlist/marks/mark_conflicts.h"
#include "cad/adapter/picks.h"
#include "cad/adapter/tags.h"
#include "cad/calls/call_remap.h"
#include "cad/calls/tentative_changes.h"
#include "cad/drawing/drawing.h"
#include "core/doors/disk.h"
#include "core/doors/folder_browser.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/companion_files.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/file_store.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_lists.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/record_codec.h"
#include "core/records/record_rules.h"
#include "core/settings/drawing_folders.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

namespace torvik {
namespace {

constexpr std::string_view notExported = "Library drawing NOT EXPORTED";
constexpr std::string_view notImported = "Library drawing NOT IMPORTED";

/// Takes the library marks off the entities again when it goes, however the export ends.
class LibraryMarks {
public:
    LibraryMarks(Drawing& drawing, std::string_view title) : drawing_(drawing) {
        for (const Handle& handle : drawing.taggedEntities()) {
            if (callNoOfEntity(drawing, handle) <= 0) continue;
            marked_.push_back(handle);
            addLibraryText(drawing, handle, title);
        }
    }
    ~LibraryMarks() {
        for (const Handle& handle : marked_) {
            try {
                removeLibraryTexts(drawing_, handle);
            } catch (const Error&) { // NOLINT(bugprone-empty-catch): one mark left is no reason to leave the others
            }
        }
    }
    LibraryMarks(const LibraryMarks&) = delete;
    LibraryMarks& operator=(const LibraryMarks&) = delete;

private:
    Drawing& drawing_;
    std::vector<Handle> marked_;
};

/// The library's own detailing file, whatever the mode: a file. In file mode it is the detailing file as saved before
/// the command, with its lines as the open drawing shows them: a save that left the drawing on disk as it was wrote
/// them as that drawing shows them, and the library takes the open drawing. A database keeps the lines of the release
/// as its rows, and they are what the save just gave it: the lines of the open drawing under the release's header.
std::string libraryListBytes(LibraryPlace& place, std::span<const BarlineRecord> lines) {
    const Workstation& station = place.workstation;
    const std::string& saved = place.detailingFile;
    if (station.shop.settings.edbInUse()) {
        const auto used = static_cast<std::size_t>(lastUsedBarLine(lines, place.contents.units()));
        return barListFileBytes(saved, {place.contents.job, place.contents.release}, lines.first(used));
    }
    if (!fileIsThere(saved, station.disk)) throw Error(saved, "the release's detailing file is not there");
    std::string bytes = station.disk.read(saved);
    const auto size = static_cast<std::int64_t>(bytes.size());
    const auto lineBytes = static_cast<std::int64_t>(recordSize<BarlineRecord>);
    if (size < barListHeaderSize || (size - barListHeaderSize) != lineBytes * std::ssize(lines)) return bytes;
    return bytes.substr(0, barListHeaderSize) + encodeRecords(lines);
}

bool exportTo(const std::string& path, LibraryPlace& place, std::span<const BarlineRecord> lines) {
    Workstation& station = place.workstation;
    const std::vector<Handle> all = place.drawing.entities();
    if (all.empty()) {
        station.prompter.playErrorSound();
        station.prompter.tell(
            {"Drawing Empty! Library Drawing NOT EXPORTED", "No Drawing Objects found!", Icon::Warning});
        return false;
    }
    // What can fail for want of the list fails before anything is written.
    const std::string list = libraryListBytes(place, lines);
    // Each file is written aside, and only once all four are written do they take the place of a library of the same
    // title, which stays whole until then. The .DXF goes in place last: an import chooses a library drawing by it.
    const auto aside = [](const std::string& file) { return file + ".NEW"; };
    const std::vector<std::string> files = {path + ".DET", path + ".DEE", path + ".DEC", path + ".DXF"};
    try {
        station.disk.replace(aside(files[0]), list);
        station.disk.replace(aside(files[1]), entityLinkFileBytes(place.contents.companions));
        station.disk.replace(aside(files[2]), callRecordFileBytes(place.contents.companions));
        place.drawing.exportEntities(all, aside(files[3]));
        for (const std::string& file : files) station.disk.rename(aside(file), file);
    } catch (const Error&) {
        for (const std::string& file : files) {
            try {
                station.disk.remove(aside(file));
            } catch (const Error&) { // NOLINT(bugprone-empty-catch): the failure that ended the export is told
            }
        }
        throw;
    }
    return true;
}

/// The old handle that an imported entity's mark gives, when the mark is of this library.
std::optional<std::string> markedHandle(std::string_view mark, std::string_view library) {
    const std::size_t lib = mark.find("LIB =");
    if (lib == std::string_view::npos || !sameText(trimNulls(mark.substr(lib + 5)), library)) return std::nullopt;
    if (lib < 12) return std::nullopt;
    return trimNulls(safeMid(mark, 10, static_cast<std::int64_t>(lib) - 11));
}

/// The library drawing that the user chooses in the library folder; empty when none.
std::string chooseLibraryFile(const std::string& folder, Workstation& station) {
    Prompter& prompter = station.prompter;
    if (!prompter.askYes({"Browse for Library Drawing to Import?",
                          "Browse for Library Drawing to Import?",
                          Icon::Question,
                          Buttons::YesNo,
                          {},
                          Asked::Always,
                          droppedAt(Answer::No, Buttons::YesNo)}))
        return {};
    if (!station.folderBrowser) throw Error("The file search", "it is not available here");
    while (true) {
        const std::string chosen = station.folderBrowser->chooseFile(
            {"Browse for Torvik Library Drawing", "*.DXF", safeLeft(folder, 2), safeMid(folder, 3)});
        const std::size_t slash = chosen.find_last_of('\\');
        const std::string chosenFolder = slash == std::string::npos ? "" : chosen.substr(0, slash);
        const std::string file = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
        if (!chosenFolder.empty() && !sameText(chosenFolder + "\\", folder)) {
            prompter.playErrorSound();
            // What was typed on before the question could be read was for the steps after the file refused, and would
            // go into the file search asked again: it goes; given up, so does all that waits.
            if (prompter.askYes(
                    {.title = "Choose file from folder: " + folder,
                     .text = "The file you choose must be from this folder: \n\n" + folder + "\n\nTry again?",
                     .icon = Icon::Warning,
                     .typedOn = yesChoosesAgain()})) {
                prompter.entryRefused();
                continue;
            }
            return {};
        }
        if (chosenFolder.empty() || isBlank(file)) {
            prompter.playErrorSound();
            if (prompter.askYes({.title = chosen,
                                 .text = "You did not click to choose a particular Library Drawing.\n\nTry again?",
                                 .typedOn = yesChoosesAgain()})) {
                prompter.entryRefused();
                continue;
            }
            return {};
        }
        if (!fileExists(chosen, station.disk)) return {};
        const std::string name = trimNulls(replaceAll(upperCase(file), ".DXF", ""));
        if (!prompter.askYes({"Import File " + name,
                              "Import Library Drawing File " + name + " ?",
                              Icon::Question,
                              Buttons::YesNo,
                              {},
                              Asked::Always,
                              droppedAt(Answer::No, Buttons::YesNo)}))
            return {};
        return chosen;
    }
}

struct Imported {
    std::vector<Handle> entities;
    HandleMap handles;
};

Imported importEntities(Drawing& drawing, const std::string& path, Point at) {
    Imported imported;
    // Only what the file brings is placed, at the picked point and at its own size.
    imported.entities = drawing.importEntities(path, at, 1.0);
    const std::string library = baseFileName(path);
    for (const Handle& handle : imported.entities) {
        if (callNoOfEntity(drawing, handle) < 1) continue;
        const EntityLinkData data = getEntityLinkData(drawing, handle);
        if (isBlank(data.libraryText)) continue;
        if (const auto old = markedHandle(data.libraryText, library)) imported.handles.add(*old, handle);
        removeLibraryTexts(drawing, handle);
    }
    return imported;
}

/// What of a library's lines, links and call records the program could not have written; empty when all are sound.
std::string libraryDamage(std::span<const BarlineRecord> lines, const DrawingCompanions& library) {
    // The reader has dropped the deleted links, and with them the blank record of an empty table.
    const auto links = std::ranges::count_if(library.entityLinks, std::not_fn(isSoundEntityLink));
    const auto calls = std::ranges::count_if(library.callRecords, std::not_fn(isSoundCallRecord));
    const auto bars = std::ranges::count_if(lines, std::not_fn(isSoundBarLine));
    std::string text;
    if (bars > 0) text += fmt::format("{} bar line(s) of its .DET could not be read\n", bars);
    if (links > 0) text += fmt::format("{} entity link(s) of its .DEE could not be read\n", links);
    if (calls > 0) text += fmt::format("{} call record(s) of its .DEC could not be read\n", calls);
    return text.empty() ? text : "The library's files are damaged:\n\n" + text;
}

/// How many lines of the list someone has written in: those after them hold nothing.
LineNo linesWrittenIn(const BarList& list) {
    const std::span<const BarlineRecord> lines = list.lines();
    LineNo written = list.size();
    while (written > 0 && !holdsSomething(lines[static_cast<std::size_t>(written - 1)])) --written;
    return written;
}

} // namespace

int askLibraryChoice(Workstation& workstation) {
    const std::string text = "\nLibrary drawing: Import or Export\n\n\n1) EXPORT this drawing, saving it to the "
                             "Library\n\n2) IMPORT from the Library into this drawing\n\n3) Cancel\n\n\nPlease enter "
                             "your choice below (1-3)\n\n";
    const InputRequest request{"Torvik Library: Export or Import", text, "", Asked::ByCommand};
    InputRequest asked = request;
    while (true) {
        const std::string typed = workstation.prompter.inputOrEmpty(asked);
        const int choice = roundHalfEven(leadingNumber(typed));
        if (choice >= 0 && choice <= 3) return choice == 3 ? 0 : choice;
        asked = askedAgain(request, noneOfChoices("1, 2 or 3", trimNulls(typed)));
    }
}

bool exportLibraryDrawing(LibraryPlace& place) {
    Workstation& station = place.workstation;
    Prompter& prompter = station.prompter;
    const std::span<const BarlineRecord> inMemory = place.contents.list.lines();
    const std::vector<BarlineRecord> saved(inMemory.begin(), inMemory.end());
    assignMissingCallNumbers(place.contents.list);
    const std::string proposal = replaceAll(upperCase(fileNamePart(place.detailingFile)), ".DET", "");
    const std::string answer =
        prompter.inputOrEmpty({"Torvik Library Export",
                               "\nLibrary drawing Export\n\n\nEXPORT this drawing, saving it to the Library\n\n"
                               "Please enter the TITLE of this Library Drawing below\n\n",
                               proposal, Asked::ByCommand});
    const std::string title = isBlank(answer) ? std::string() : validFileName(answer, prompter);
    bool done = false;
    std::string path;
    if (!title.empty()) {
        const std::string folder = drawingLibraryFolder(station.shop.cad);
        ensureFolder(folder, station.disk);
        path = upperCase(folder) + title;
        prompter.showTimedMessage("Please Wait . . .", 0.5);
        try {
            const LibraryMarks marks(place.drawing, title);
            done = exportTo(path, place, saved);
        } catch (const Error& error) {
            prompter.playErrorSound();
            prompter.tell({"Library Drawing NOT EXPORTED",
                           path + "\n\n" + error.what() + "\n\n" + std::string(notExported), Icon::Warning});
            return false;
        }
    }
    if (done) {
        prompter.playNoticeSound();
        prompter.tell({"Successful Library Export", path + "\n\nLibrary drawing successfully Exported"});
    } else {
        prompter.playErrorSound();
        prompter.tell({"Library Drawing NOT EXPORTED", std::string(notExported), Icon::Warning});
    }
    return done;
}

std::optional<LineNo> importLibraryDrawing(LibraryPlace& place) {
    Workstation& station = place.workstation;
    Prompter& prompter = station.prompter;
    ReleaseContents& contents = place.contents;
    const auto refused = [&](const std::string& cause = {}) -> std::optional<LineNo> {
        prompter.playErrorSound();
        prompter.tell({"Library Drawing NOT IMPORTED",
                       cause.empty() ? std::string(notImported) : cause + "\n\n" + std::string(notImported),
                       Icon::Warning});
        return std::nullopt;
    };

    const std::string folder = drawingLibraryFolder(station.shop.cad);
    ensureFolder(folder, station.disk);
    std::string path;
    {
        // No library chosen, what was typed for the import's point goes nowhere.
        Prompter::CommandTyping typing(prompter);
        path = upperCase(chooseLibraryFile(folder, station));
        if (path.empty()) typing.giveUp();
    }
    if (path.empty()) return refused();
    // Nothing of the release changes, not even the lines' new call numbers, unless the library comes in whole.
    TentativeChanges changes(place.drawing, contents);
    // The lines that hold nothing at the list's end, such as the one a new release opens with, give way to the
    // library's, as they do to lines typed into them: they are neither numbered nor kept ahead of what comes in.
    const LineNo written = linesWrittenIn(contents.list);
    if (written > 0) {
        contents.list.resetTotalLines(written);
        assignMissingCallNumbers(contents.list);
    }
    const std::optional<Point> at = [&] {
        std::optional<Ghost> ghost;
        try {
            ghost = Ghost{place.drawing.figuresIn(path)};
        } catch (
            const Error&) { // NOLINT(bugprone-empty-catch): the import reads the file again, and says what is wrong
        }
        const ScreenAside aside(place.screen);
        return cadPickPoint(place.drawing, "Pick the Insertion POINT", {}, std::move(ghost));
    }();
    if (!at) return refused();
    prompter.showTimedMessage("Please Wait . . .", 0.5);

    try {
        // The library's list and tables are read before anything comes in, so that a file that cannot be read
        // leaves the drawing as it was. They are files whatever the mode: a database keeps the releases' lines only.
        const std::string listPath = withExtension(path, ".DET");
        const std::optional<StoredBarList> stored =
            FileStore(station.shop, station.disk, prompter, station.clock).loadBarList(listPath);
        if (!stored) return refused(path + "\n\nThe library drawing has no .DET beside it: " + listPath);
        if (const std::string damage = barListFileDamage(listPath, station.disk); !damage.empty())
            return refused(path + "\n\nThe library's .DET: " + damage);
        std::vector<BarlineRecord> lines = stored->lines;
        const Units units = contents.units();
        while (!lines.empty() && lineIsEmpty(lines.back(), units)) lines.pop_back();
        if (lines.empty()) return refused(path + "\n\nThe library's .DET holds no bar line.");
        const LineNo read = static_cast<LineNo>(lines.size());
        const DrawingCompanions library = loadCompanions(listPath, station.disk);
        if (const std::string damage = libraryDamage(lines, library); !damage.empty())
            return refused(path + "\n\n" + damage);
        const Imported imported = importEntities(place.drawing, path, *at);

        DrawingCompanions& tables = contents.companions;
        int highestGroup = 0;
        for (const BarlineRecord& line : contents.list.lines())
            highestGroup = std::max<int>(highestGroup, line.functionGroup);
        // The file of a call-record table saved empty holds one blank record, which is no call's: the calls of a
        // release that has none start at 1, as typed lines' do. A record that holds anything keeps its number.
        const int highestCall = callNoHigh(contents.list);
        const std::string noCall = encodeRecord(CallRecord{});
        while (std::ssize(tables.callRecords) > highestCall && encodeRecord(tables.callRecords.back()) == noCall)
            tables.callRecords.pop_back();
        const int callOffset = std::max(highestCall, static_cast<int>(tables.callRecords.size()));
        tables.callRecords.resize(static_cast<std::size_t>(callOffset));
        const LibraryOffsets offsets{.callNo = callOffset, .functionGroup = highestGroup, .at = *at};
        mergeLibraryLines(lines, imported.handles, offsets);

        // What came in names its calls by their new numbers, as its links and call records do.
        for (const Handle& handle : imported.entities) shiftEntityCalls(place.drawing, handle, callOffset);
        for (const EntityLinkRecord& link : mergeLibraryLinks(library.entityLinks, imported.handles, offsets)) {
            // The file of an empty table holds one blank record.
            if (tables.entityLinks.size() == 1 && tables.entityLinks.front().entityHandle.blank())
                tables.entityLinks.clear();
            tables.entityLinks.push_back(link);
        }
        for (const CallRecord& call : mergeLibraryCalls(library.callRecords, imported.handles, offsets))
            tables.callRecords.push_back(call);
        if (tables.callRecords.size() > static_cast<std::size_t>(highestCallNumber))
            throw Error("The library's calls", "they go past the highest call number");

        const LineNo first = written + 1;
        lines.emplace_back();
        contents.list.replaceRange(first, written > 0 ? written : contents.list.size(), std::move(lines));
        markConflictScan(contents.list.linesToChange(), first, contents.list.size(), false, units, prompter);
        changes.keep();

        prompter.playNoticeSound();
        // The detailer hears, by their numbers in the release, of the library's lines that its rows will not keep;
        // until the release has told of its own, of those as well, since the save that writes them all then says
        // nothing more.
        const std::span<const BarlineRecord> heard =
            contents.linesNotKeptTold ? contents.list.range(first, first + read - 1) : contents.list.lines();
        const std::string notKept =
            station.shop.settings.edbInUse() ? linesNotKeptText(linesNotKept(heard)) : std::string();
        if (!notKept.empty()) contents.linesNotKeptTold = true;
        prompter.tell({"Successful Library Import", path + "\n\nLibrary drawing successfully imported" +
                                                        signedNumberText(read) + " Lines" +
                                                        (notKept.empty() ? std::string() : "\n\n" + notKept)});
        return contents.list.size();
    } catch (const Error& error) {
        return refused(path + "\n\n" + error.what());
    }
}

} // namespace torvik
