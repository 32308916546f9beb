#include <gmock/gmock.h>

#include <map>

#include "barlist/commands/print_selection.h"
#include "barlist/list/release_contents.h"
#include "cad/adapter/tags.h"
#include "cad/calls/call_index.h"
#include "cad/pickers/drawing_library.h"
#include "core/doors/folder_browser.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/records/record_rules.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "support/junk_bytes.h"
#include "support/scripted_link.h"
#include "support/starter_shop.h"
#include "support/straight_line.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

constexpr const char* detailingFile = "C:\\DATA\\R1.DET";
constexpr const char* library = "C:\\DWG\\DWGLIBRARY\\WALLS";

struct ChosenFile : FolderBrowser {
    std::string browse(const FolderSearch&) override { return {}; }
    std::string chooseFile(const FolderSearch&) override { return file; }
    std::string file = std::string(library) + ".DXF";
};

struct Library : testing::Test {
    Library() {
        station.shop = starterShop();
        station.shop.cad.drawingFolder = "C:\\DWG\\";
        station.workstation.folderBrowser = &browser;
        drawing.setActiveTextStyle({"STANDARD", "txt", 4});
        BarlineRecord first = straightLine(4, "5", 480);
        first.callNo = 1;
        contents.list = BarList({first, straightLine(2, "6", 240)});

        CallIndex calls(contents.companions);
        Drafting drafting{drawing, calls, station.shop.cad, station.prompter};
        text = addTagged(drafting, TextShape{.text = "4 #5", .at = {0, 0}}, {1, true});
        outline = addTagged(drafting, LineShape{{0, 5}, {10, 5}}, {1, false});
        drawing.add(LineShape{{50, 50}, {60, 60}}); // the user's own
        contents.list[1].cadEntityHandle = outline;
        CallRecord& call = contents.companions.call(1);
        call.outlineHandle = outline;
        call.calloutX = 5;
        station.disk.makeFolder("C:\\DATA");
        station.store.saveBarList(detailingFile, {}, contents.list.lines());
    }

    LibraryPlace place() { return {drawing, link, contents, station, detailingFile}; }

    bool marked() const {
        for (const Handle& handle : drawing.entities())
            for (const std::string& each : drawing.extendedData(handle))
                if (each.find("HANDLE =") != std::string::npos) return true;
        return false;
    }

    void exportWalls() {
        station.prompter.type("Torvik Library Export", "walls");
        LibraryPlace here = place();
        ASSERT_TRUE(exportLibraryDrawing(here));
    }

    TestWorkstation station;
    ChosenFile browser;
    ScriptedPicker picker;
    DxfDrawing drawing{(station.disk.put("C:\\PLAN.DXF", emptyDxfDrawing()), "C:\\PLAN.DXF"), false, station.disk,
                       picker};
    ReleaseContents contents;
    ScriptedLink link{contents.list};
    Handle text, outline;
};

TEST_F(Library, ExportTheDrawingWithItsListAndTablesAndTakeTheMarksOffAgain) {
    exportWalls();
    EXPECT_EQ(station.prompter.inputs.back().proposal, "R1");
    for (const char* extension : {".DXF", ".DET", ".DEE", ".DEC"})
        EXPECT_TRUE(station.disk.info(std::string(library) + extension)) << extension;
    EXPECT_TRUE(station.prompter.told(std::string(library) + "\n\nLibrary drawing successfully Exported"));
    EXPECT_FALSE(marked());
    EXPECT_EQ(contents.list[2].callNo, 2) << "a line without a call gets one";
}

// With the release in the database (line 468 alone) there is no detailing file to copy: the library's .DET is written
// from the lines that the save gave the rows, under the release's header. In file mode a missing detailing file is
// named, and no file is written.
TEST_F(Library, ExportTheListFromTheLinesWhereTheDatabaseKeepsThem) {
    station.disk.remove(detailingFile);
    contents.release.materialUsage = "WALLS";
    contents.list.resetTotalLines(4); // the empty lines that end the list are not kept
    station.shop.settings.edbUsing = true;
    exportWalls();
    const std::optional<StoredBarList> walls = station.store.loadBarList(std::string(library) + ".DET");
    ASSERT_TRUE(walls);
    EXPECT_EQ(walls->header.release.materialUsage.trimmed(), "WALLS");
    ASSERT_EQ(walls->lines.size(), 2U);
    EXPECT_EQ(walls->lines[0].qty, 4);
    EXPECT_EQ(walls->lines[0].callNo, 1);
    EXPECT_EQ(walls->lines[1].qty, 2);
    EXPECT_EQ(walls->lines[1].callNo, 0) << "the lines as saved, before the export numbered them";
    EXPECT_TRUE(station.disk.info(std::string(library) + ".DXF"));

    for (const char* extension : {".DXF", ".DET", ".DEE", ".DEC"})
        station.disk.remove(std::string(library) + extension);
    station.shop.settings.edbUsing = false;
    station.prompter.type("Torvik Library Export", "walls");
    LibraryPlace here = place();
    EXPECT_FALSE(exportLibraryDrawing(here));
    EXPECT_TRUE(station.prompter.told(std::string(detailingFile) + ": the release's detailing file is not there"));
    for (const char* extension : {".DXF", ".DET", ".DEE", ".DEC"})
        EXPECT_FALSE(station.disk.info(std::string(library) + extension)) << extension;
}

// A file that cannot be written, the drawing among them, leaves the library of that title as it stood, whole, with
// nothing of the export beside it; without one there, no drawing stands without its list.
TEST_F(Library, AFailedWriteLeavesTheLibraryAsItStood) {
    const auto libraryFiles = [this] {
        std::map<std::string, std::string> files;
        for (const auto& [path, bytes] : station.disk.files())
            if (path.starts_with(library)) files[path] = bytes;
        return files;
    };
    for (const bool existed : {true, false}) {
        if (existed) exportWalls();
        const std::map<std::string, std::string> before = libraryFiles();
        ASSERT_EQ(before.size(), existed ? 4U : 0U);
        contents.list[1].qty = 7;
        contents.companions.call(1).calloutX = 9;
        drawing.add(LineShape{{70, 70}, {80, 80}});
        for (const char* failing : {"WALLS.DET", "WALLS.DEE", "WALLS.DEC", "WALLS.DXF"}) {
            SCOPED_TRACE(std::string(failing) + (existed ? " over a library" : " alone"));
            station.disk.failWritesTo(failing);
            station.prompter.type("Torvik Library Export", "walls");
            LibraryPlace here = place();
            EXPECT_FALSE(exportLibraryDrawing(here));
            EXPECT_EQ(station.prompter.messages.back().title, "Library Drawing NOT EXPORTED");
            station.disk.fails = nullptr;
            EXPECT_EQ(libraryFiles(), before);
            EXPECT_FALSE(marked());
        }
        for (const char* extension : {".DXF", ".DET", ".DEE", ".DEC"})
            station.disk.remove(std::string(library) + extension);
    }
}

TEST_F(Library, RefuseAnEmptyTitleOrDrawing) {
    station.prompter.type("Torvik Library Export", std::nullopt);
    LibraryPlace here = place();
    EXPECT_FALSE(exportLibraryDrawing(here));
    for (const Handle& handle : drawing.entities()) drawing.erase(handle);
    station.prompter.type("Torvik Library Export", "walls");
    EXPECT_FALSE(exportLibraryDrawing(here));
    EXPECT_TRUE(station.prompter.told("No Drawing Objects found!"));
    EXPECT_FALSE(station.disk.info(std::string(library) + ".DXF"));
}

// A library whose links or call records are junk brings nothing in, and says why.
TEST_F(Library, RefuseALibraryWhoseTablesAreDamaged) {
    exportWalls();
    const std::string dee = std::string(library) + ".DEE";
    const std::string dec = std::string(library) + ".DEC";
    const std::string goodDec = station.disk.read(dec);
    struct Case {
        const char* name;
        std::string links, calls;
        const char* told;
    };
    for (const Case& each : {Case{"both", junkBytes(2 * 34, 5), junkBytes(2 * 258, 6), "2 call record(s) of its .DEC"},
                             Case{"links", junkBytes(34, 7), goodDec, "1 entity link(s) of its .DEE"}}) {
        SCOPED_TRACE(each.name);
        station.disk.put(dee, each.links);
        station.disk.put(dec, each.calls);
        const DrawingCompanions tables = contents.companions;
        const LineNo lines = contents.list.size();
        const std::size_t entities = drawing.entities().size();
        station.prompter.answer("Browse for Library Drawing to Import?", Answer::Yes)
            .answer("Import Library Drawing File WALLS ?", Answer::Yes);
        picker.click({100, 200});
        LibraryPlace here = place();
        EXPECT_EQ(importLibraryDrawing(here), std::nullopt);
        EXPECT_TRUE(station.prompter.told(each.told));
        EXPECT_EQ(station.prompter.messages.back().title, "Library Drawing NOT IMPORTED");
        EXPECT_FALSE(station.prompter.told("successfully imported"));
        EXPECT_EQ(contents.companions, tables);
        EXPECT_EQ(contents.list.size(), lines);
        EXPECT_EQ(drawing.entities().size(), entities);
    }
}

// The library's mark 501 is 10-00 where the release's is now 12-06. Yes renames the line that came in "Changeme" and
// the list prints; No, and Esc (which ends the scan after the lines came in), leave 501 standing for two bars, and the
// list does not print.
TEST_F(Library, AMarkThatCameInAsAnotherBarIsRenamedOrKeepsTheListFromPrinting) {
    contents.list[1].mark = "501";
    exportWalls();
    BarlineRecord own = contents.list[1];
    own.tagLen = own.cutLen = 600;
    struct Case {
        Answer answer;
        const char* importedMark;
        bool prints;
    };
    for (const Case& c :
         {Case{Answer::Yes, "Changeme", true}, Case{Answer::No, "501", false}, Case{Answer::Cancel, "501", false}}) {
        SCOPED_TRACE(c.importedMark + std::string(c.prints ? " prints" : " not printed"));
        contents.list = BarList({own});
        contents.companions = {};
        station.prompter.answer("Browse for Library Drawing to Import?", Answer::Yes)
            .answer("Import Library Drawing File WALLS ?", Answer::Yes)
            .answer("Mark Conflict 501", c.answer);
        picker.click({100, 200});
        LibraryPlace here = place();
        ASSERT_TRUE(importLibraryDrawing(here));
        EXPECT_EQ(contents.list[1].mark.trimmed(), "501");
        EXPECT_EQ(contents.list[2].mark.trimmed(), c.importedMark);

        station.prompter.messages.clear();
        if (c.prints) station.prompter.answer("Sort", Answer::No);
        const auto printed =
            chooseLinesToPrint(contents.list, imperialUnits, station.shop, station.prompter, [](auto&) {
                return true;
            }).lines;
        EXPECT_EQ(printed.has_value(), c.prints);
        EXPECT_EQ(station.prompter.told("Barlist NOT Printed"), !c.prints);
    }
}

TEST_F(Library, ImportAtThePickedPointUnderNewCallsWithTheNewHandles) {
    exportWalls();
    const std::size_t before = drawing.entities().size();
    station.prompter.answer("Browse for Library Drawing to Import?", Answer::Yes)
        .answer("Import Library Drawing File WALLS ?", Answer::Yes);
    picker.click({100, 200});
    LibraryPlace here = place();
    EXPECT_EQ(importLibraryDrawing(here), 5);
    EXPECT_TRUE(station.prompter.told("Library drawing successfully imported 2 Lines"));

    // Only what the library holds comes in, at the point and at its own size; none of it keeps a mark.
    ASSERT_EQ(drawing.entities().size(), before + 3);
    EXPECT_FALSE(marked());
    // It followed the cursor as it came in.
    ASSERT_EQ(picker.pointRequests.size(), 1U);
    ASSERT_TRUE(picker.pointRequests[0].ghost);
    const std::vector<Handle> all = drawing.entities();
    EXPECT_TRUE(
        drawnAlike(ghostAt(*picker.pointRequests[0].ghost, {100, 200}), drawing.figuresOf({all.end() - 3, all.end()})));

    // Calls 1 and 2 of the library follow call 2 of the list.
    ASSERT_EQ(contents.list.size(), 5);
    EXPECT_EQ(contents.list[3].callNo, 3);
    EXPECT_EQ(contents.list[4].callNo, 4);
    const Handle copied = contents.list[3].cadEntityHandle.trimmed();
    ASSERT_FALSE(copied.empty());
    EXPECT_NE(copied, outline);
    EXPECT_THAT(std::get<LineShape>(drawing.find(copied)->shape).start, IsAt(100, 205));

    const CallRecord& call = *contents.companions.findCall(3);
    EXPECT_EQ(call.outlineHandle.trimmed(), copied);
    EXPECT_DOUBLE_EQ(call.calloutX, 105);
    int links = 0;
    for (const EntityLinkRecord& each : contents.companions.entityLinks) {
        if (each.callNumber != 3) continue;
        ++links;
        EXPECT_TRUE(drawing.find(each.entityHandle.trimmed())) << "every link names an entity that came in";
        EXPECT_EQ(callNoOfEntity(drawing, each.entityHandle.trimmed()), 3) << "and the entity names the link's call";
    }
    EXPECT_EQ(links, 2);
}

// In database mode the library's own files are files still, and the import names, by their numbers in the release,
// the lines that the rows will not keep: the comment line 5 and line 6, whose size is an inch mark alone, are left
// out, and the note of line 4 is kept without its double quotes. The release has not yet told of its own line 2,
// read from a file with a double quote in its note, so that is named too: the save after says nothing more.
TEST_F(Library, ImportInTheDatabaseNamesTheLinesThatAreNotStored) {
    contents.list[2].comment = "EACH WAY 6\"";
    exportWalls();
    const std::string libraryList = std::string(library) + ".DET";
    std::optional<StoredBarList> walls = station.store.loadBarList(libraryList);
    ASSERT_TRUE(walls);
    walls->lines[1].comment = "TIES AT 12\" O.C.";
    BarlineRecord& comment = walls->lines.emplace_back();
    comment.comment = "TOP MAT";
    BarlineRecord& quoted = walls->lines.emplace_back(straightLine(1, "5", 480));
    quoted.szGr = "\"";
    setLineNumbers(walls->lines);
    station.store.saveBarList(libraryList, walls->header, walls->lines);
    station.shop.settings.edbUsing = true;
    station.prompter.answer("Browse for Library Drawing to Import?", Answer::Yes)
        .answer("Import Library Drawing File WALLS ?", Answer::Yes);
    picker.click({100, 200});
    LibraryPlace here = place();
    ASSERT_TRUE(importLibraryDrawing(here));
    const std::string told = station.prompter.messages.back().text;
    EXPECT_TRUE(contains(told, "successfully imported 4 Lines\n\nThe database keeps no line without a size, comment "
                               "lines among them: line(s) 5, 6 are not stored."))
        << told;
    EXPECT_TRUE(contains(told, "the texts of line(s) 2, 4 are stored without them")) << told;
    EXPECT_TRUE(contents.linesNotKeptTold);
}

// A new release opens with one empty line, which the library's lines take the place of, as typed lines would: the
// library's 4 #5 under call 1 and 2 #6 without one (after the library's highest, 2) come in as lines 1 and 2, under
// those calls, as the new release holds none, and the list ends with one empty line. In the database nothing is told
// of a line not stored: both are. An empty line after the list's last is likewise taken by what comes in. A new
// release saved once has read back its empty call-record table as the one blank record that its file holds, which is
// no call and shifts nothing; a call record that holds something does: behind a blank one and a drawn one the
// library's calls are 3 and 4.
TEST_F(Library, ALibraryTakesThePlaceOfTheEmptyLinesThatEndTheList) {
    exportWalls();
    CallRecord drawn;
    drawn.calloutX = 10;
    const struct {
        const char* road;
        bool database;
        std::vector<BarlineRecord> lines;
        std::vector<CallRecord> callRecords;
        std::vector<int> quantities, calls;
    } cases[] = {
        {"a new release, files", false, {}, {}, {4, 2, 0}, {1, 2, 0}},
        {"a new release, database", true, {}, {}, {4, 2, 0}, {1, 2, 0}},
        {"a new release saved once", false, {}, {CallRecord{}}, {4, 2, 0}, {1, 2, 0}},
        {"a release with a call record drawn", false, {}, {CallRecord{}, drawn}, {4, 2, 0}, {3, 4, 0}},
        {"a list and an empty line", false, {straightLine(7, "4", 960), {}}, {}, {7, 4, 2, 0}, {1, 2, 3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        station.shop.settings.edbUsing = c.database;
        contents.list = BarList(c.lines);
        contents.companions = {};
        contents.companions.callRecords = c.callRecords;
        contents.linesNotKeptTold = false;
        station.prompter.messages.clear();
        station.prompter.answer("Browse for Library Drawing to Import?", Answer::Yes)
            .answer("Import Library Drawing File WALLS ?", Answer::Yes);
        picker.click({100, 200});
        LibraryPlace here = place();
        EXPECT_EQ(importLibraryDrawing(here), std::ssize(c.quantities));
        std::vector<int> quantities, calls, numbers, expectedNumbers;
        for (const BarlineRecord& line : contents.list.lines()) {
            quantities.push_back(line.qty);
            calls.push_back(line.callNo);
            numbers.push_back(line.line);
            expectedNumbers.push_back(std::ssize(numbers));
        }
        EXPECT_EQ(quantities, c.quantities);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(numbers, expectedNumbers);
        ASSERT_FALSE(station.prompter.messages.empty());
        EXPECT_TRUE(station.prompter.messages.back().text.ends_with("Library drawing successfully imported 2 Lines"))
            << station.prompter.messages.back().text;
        EXPECT_FALSE(contents.linesNotKeptTold);
    }
}

// Not imported, whether the user gives no point or the library has no lines, the release is as it was: not even its
// lines without a call number have one.
TEST_F(Library, TakeBackWhatCameInWhenTheLibraryHasNoLinesOrNoPointIsPicked) {
    exportWalls();
    station.store.saveBarList(std::string(library) + ".DET", {}, std::vector<BarlineRecord>{});
    contents.list[2].callNo = 0; // as the export numbered it
    const std::string before = drawing.bytesToSave();
    const DrawingCompanions tables = contents.companions;
    const BarList lines = contents.list;
    LibraryPlace here = place();
    for (const bool picked : {true, false}) {
        SCOPED_TRACE(picked ? "no lines" : "no point");
        station.prompter.answer("Browse for Library Drawing to Import?", Answer::Yes)
            .answer("Import Library Drawing File WALLS ?", Answer::Yes);
        if (picked)
            picker.click({100, 200});
        else
            picker.escape();
        EXPECT_FALSE(importLibraryDrawing(here));
        EXPECT_TRUE(station.prompter.told("Library drawing NOT IMPORTED"));
        EXPECT_EQ(drawing.bytesToSave(), before);
        EXPECT_EQ(contents.companions, tables);
        EXPECT_EQ(contents.list, lines);
    }

    // A file from elsewhere is refused before anything comes in.
    browser.file = "C:\\OTHER\\WALLS.DXF";
    station.prompter.answer("Browse for Library Drawing to Import?", Answer::Yes).answer("Try again?", Answer::No);
    EXPECT_FALSE(importLibraryDrawing(here));
}

// A file box left without a file of the library asks whether to choose again: what was typed on before it could be
// read was for the import of the file refused, which Yes drops, as No drops all that waits, and the question's line
// says so.
TEST_F(Library, AskedToChooseAgainTheQuestionSaysThatYesDropsWhatWasTypedBeforeItCouldBeRead) {
    exportWalls();
    const struct {
        std::string chosen;
        std::string asked;
    } cases[] = {
        {"C:\\OTHER\\WALLS.DXF", "must be from this folder"},
        {"", "You did not click to choose a particular Library Drawing"},
    };
    LibraryPlace here = place();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        browser.file = c.chosen;
        station.prompter.questions.clear();
        station.prompter.answer("Browse for Library Drawing to Import?", Answer::Yes).answer(c.asked, Answer::No);
        EXPECT_FALSE(importLibraryDrawing(here));
        ASSERT_EQ(station.prompter.questions.size(), 2U);
        EXPECT_EQ(station.prompter.questions.back().typedOn, yesChoosesAgain());
    }
}

TEST(LibraryFaults, AFailedExportLeavesNoMarkInTheDrawing) {
    struct FailingExport : DxfDrawing {
        using DxfDrawing::DxfDrawing;
        void exportEntities(const std::vector<Handle>&, const std::string& path) const override {
            throw Error(path, "the disk is full");
        }
    };
    TestWorkstation station;
    station.shop = starterShop();
    station.shop.cad.drawingFolder = "C:\\DWG\\";
    ScriptedPicker picker;
    station.disk.put("C:\\PLAN.DXF", emptyDxfDrawing());
    FailingExport drawing("C:\\PLAN.DXF", false, station.disk, picker);
    ReleaseContents contents;
    BarlineRecord line = straightLine(4, "5", 480);
    line.callNo = 1;
    contents.list = BarList({line});
    CallIndex calls(contents.companions);
    Drafting drafting{drawing, calls, station.shop.cad, station.prompter};
    const Handle text = addTagged(drafting, TextShape{.text = "4 #5", .at = {0, 0}}, {1, true});
    ASSERT_EQ(callNoOfEntity(drawing, text), 1) << "so that the export marks it";
    ScriptedLink link{contents.list};
    LibraryPlace place{drawing, link, contents, station, detailingFile};
    station.disk.makeFolder("C:\\DATA");
    station.store.saveBarList(detailingFile, {}, contents.list.lines());

    station.prompter.type("Torvik Library Export", "walls");
    EXPECT_FALSE(exportLibraryDrawing(place));
    EXPECT_TRUE(station.prompter.told("the disk is full\n\nLibrary drawing NOT EXPORTED"));
    for (const std::string& each : drawing.extendedData(text)) EXPECT_EQ(each.find("HANDLE ="), std::string::npos);
}

} // namespace
} // namespace torvik
