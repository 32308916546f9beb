// A library drawing brought into an open release: its list (.DET), links (.DEE), call records (.DEC) and drawing
// (.DXF) together. The first line gives the sizes of the first three, which follow one after the other, and the
// drawing is the rest. The user picks the library and a point. The release has two lines, a drawn callout and an entity
// of the user's own. An import that brings nothing in, or fails, leaves the list, its tables and the drawing as they
// were; one that goes through gives the new last line of the list, and no call past the highest call number.
#include "barlist/list/call_numbers.h"
#include "barlist/list/release_contents.h"
#include "cad/adapter/drafting.h"
#include "cad/adapter/tags.h"
#include "cad/calls/call_index.h"
#include "cad/dxf/dxf_drawing.h"
#include "cad/dxf/empty_drawing.h"
#include "cad/pickers/drawing_library.h"
#include "core/doors/folder_browser.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/targets.h"
#include "support/scripted_link.h"
#include "support/scripted_picker.h"
#include "support/straight_line.h"

#include <algorithm>
#include <utility>

namespace torvik {
namespace {

constexpr const char* library = R"(C:\DWG\DWGLIBRARY\WALLS)";
constexpr const char* detailingFile = R"(C:\QUENRA\DATA\BARLISTS\1234-1.DET)";
constexpr const char* plan = R"(C:\DWG\1234-1.DXF)";

struct ChosenFile : FolderBrowser {
    std::string browse(const FolderSearch&) override { return {}; }
    std::string chooseFile(const FolderSearch&) override { return std::string(library) + ".DXF"; }
};

/// An open release whose drawing has a callout of its first line and a line of the user's own.
struct OpenRelease {
    OpenRelease(std::string_view answers, const TestWorkstation& starter) : station(answers, starter) {
        station.shop.cad.drawingFolder = R"(C:\DWG\)";
        station.workstation.folderBrowser = &browser;
        drawing.setActiveTextStyle({"STANDARD", "txt", 4});
        BarlineRecord first = straightLine(4, "5", 480);
        first.callNo = 1;
        contents.list = BarList({first, straightLine(2, "6", 240)});
        CallIndex calls(contents.companions);
        Drafting drafting{drawing, calls, station.shop.cad, station.script};
        addTagged(drafting, TextShape{.text = "4 #5", .at = {0, 0}}, {1, true});
        const Handle outline = addTagged(drafting, LineShape{{0, 5}, {10, 5}}, {1, false});
        drawing.add(LineShape{{50, 50}, {60, 60}});
        contents.list[1].cadEntityHandle = outline;
        contents.companions.call(1).outlineHandle = outline;
        station.store.saveBarList(detailingFile, {}, contents.list.lines());
    }

    LibraryPlace place() { return {drawing, link, contents, station.workstation, detailingFile}; }

    FuzzedWorkstation station;
    ChosenFile browser;
    ScriptedPicker picker;
    DxfDrawing drawing{(station.disk.put(plan, emptyDxfDrawing()), plan), false, station.disk, picker};
    ReleaseContents contents;
    ScriptedLink link{contents.list};
};

void run(std::string_view input, const TestWorkstation& starter) {
    std::string_view sizes = takeUpTo('\n', input);
    OpenRelease release(">y\n>y\n", starter);
    for (const char* extension : {".DET", ".DEE", ".DEC"}) {
        const auto size = static_cast<std::size_t>(std::max(0, leadingWholeNumber(takeUpTo(' ', sizes))));
        release.station.disk.put(std::string(library) + extension, input.substr(0, size));
        input.remove_prefix(std::min(size, input.size()));
    }
    release.station.disk.put(std::string(library) + ".DXF", input);
    release.picker.click({100, 200});
    // Every line has its call before anything comes in.
    assignMissingCallNumbers(release.contents.list);

    const DrawingCompanions tables = release.contents.companions;
    const std::span<const BarlineRecord> held = std::as_const(release.contents.list).lines();
    const std::vector<BarlineRecord> lines(held.begin(), held.end());
    const std::vector<Handle> entities = release.drawing.entities();
    std::optional<LineNo> last;
    LibraryPlace place = release.place();
    unlessRefused([&] { last = importLibraryDrawing(place); });
    if (!last) {
        requireInvariant(release.contents.companions == tables &&
                             std::ranges::equal(std::as_const(release.contents.list).lines(), lines) &&
                             release.drawing.entities() == entities,
                         "an import that does not go through leaves the release as it was");
        return;
    }
    requireInvariant(*last == release.contents.list.size(), "an import gives the new last line");
    requireInvariant(release.contents.companions.callRecords.size() <= static_cast<std::size_t>(highestCallNumber),
                     "no call goes past the highest call number");
}

/// Libraries as an export writes them: of the release as it stands, and of one with a second callout and no tables.
std::vector<std::string> seeds(const TestWorkstation& starter) {
    std::vector<std::string> inputs;
    for (const bool emptyTables : {false, true}) {
        OpenRelease release(">WALLS\n", starter);
        if (emptyTables) release.contents.companions = {};
        // Of the list, only the line of the callout, to keep the input short.
        release.station.store.saveBarList(detailingFile, {}, release.contents.list.lines().first(1));
        LibraryPlace place = release.place();
        exportLibraryDrawing(place);
        std::string sizes;
        std::string files;
        for (const char* extension : {".DET", ".DEE", ".DEC"}) {
            const std::string bytes = release.station.disk.read(std::string(library) + extension);
            sizes += std::to_string(bytes.size()) + ' ';
            files += bytes;
        }
        inputs.push_back(sizes + '\n' + files + release.station.disk.read(std::string(library) + ".DXF"));
    }
    return inputs;
}

} // namespace

FuzzTarget libraryTarget() {
    return {"library", run, seeds};
}

} // namespace torvik
