#include "core/doors/disk.h"
#include "core/files/bar_list_files.h"
#include "core/files/companion_files.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/file_store.h"
#include "core/files/last_used.h"
#include "core/records/record_rules.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "screens/jobs/jobs_screen.h"
#include "storage/record_columns.h"
#include "storage/sql_store.h"
#include "support/bent_line.h"
#include "support/fixed_clock.h"
#include "support/job_lines.h"
#include "support/junk_bytes.h"
#include "support/postgres_server.h"
#include "support/qt/drawing_points.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"
#include "support/scripted_prompter.h"
#include "support/straight_line.h"

#include <fmt/core.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <map>
#include <set>

// Lines and entities that come into a release from elsewhere, worked out by hand from the rules of each road in, and
// followed through the real windows: brought in, edited, saved and opened again, the list, its links, its call records
// and the drawing read back from the files must tell the same story. A file that a road reads and finds damaged is
// told of, and nothing of it comes in, nor goes of what was there.
namespace torvik {
namespace {

/// An entity of the saved drawing as python3-ezdxf reads it: the least x and y of a polyline's vertices, whole, or
/// the text of a text.
struct Entity {
    std::string type;
    long minX = 0;
    long minY = 0;
    std::string text;
};

std::map<std::string, Entity> entitiesOf(const QString& path) {
    QProcess python;
    python.start("/usr/bin/python3", {"-c", R"(
import ezdxf, sys
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    kind = e.dxftype()
    if kind == 'POLYLINE':
        points = [v.dxf.location for v in e.vertices]
        print(e.dxf.handle, kind, round(min(p.x for p in points)), round(min(p.y for p in points)))
    elif kind == 'LWPOLYLINE':
        points = list(e.vertices())
        print(e.dxf.handle, kind, round(min(p[0] for p in points)), round(min(p[1] for p in points)))
    elif kind == 'TEXT':
        print(e.dxf.handle, kind, round(e.dxf.insert.x), round(e.dxf.insert.y), e.dxf.text.strip())
    else:
        print(e.dxf.handle, kind, 0, 0)
)",
                                      path});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::map<std::string, Entity> read;
    for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(' ');
        if (parts.size() < 4) continue;
        read[parts[0].toUpper().toStdString()] = {parts[1].toStdString(), parts[2].toLong(), parts[3].toLong(),
                                                  parts.mid(4).join(' ').toStdString()};
    }
    return read;
}

class WorkedRoads : public RunningProgram {
protected:
    void SetUp() override { typePointsWhenAsked(hand, points); }

    Disk& disk() { return application->workstation().disk; }
    QTableView& grid() { return widgetNamed<QTableView>(window(), "zgrid"); }
    std::string drawingFile(std::string_view release) {
        return shop().cad.drawingFolder + std::string(release) + ".DXF";
    }
    QString drawingPath(std::string_view release) {
        return home.filePath(QString::fromStdString("C/QUENRA/DATA/CADDWGS/" + std::string(release) + ".DXF"));
    }
    std::string libraryFile(std::string_view extension) {
        return shop().cad.drawingFolder + "DWGLIBRARY\\ABC" + std::string(extension);
    }

    void opens(const std::string& release) {
        picks(release);
        keepsTextHeight().type("Browse for Prototype", "n");
        window().chooseFirstRelease();
    }
    void reopens(const std::string& release) {
        start();
        picks(release);
        keepsTextHeight();
        window().chooseFirstRelease();
    }

    /// Draws the line's bar in section from `at`, along X.
    void drawsBar(LineNo line, const QString& at) {
        points = {at, "@10,0"};
        dialogs.type("Draw bar in", "{Enter}");
        doubleClicks(grid(), line, "Typ");
        EXPECT_TRUE(points.empty());
    }

    /// Types `text` into the cell and leaves it with Enter, as a detailer changes what came in.
    void typesInto(LineNo line, const QString& header, const std::string& text) {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), line, header));
        typeKeys(text + "{Enter}");
    }

    /// The first line of the releases that the library comes from: 17, hooks of 1-00 on 4-00, marked 501, of 6-00.
    static BarlineRecord markedHook() {
        BarlineRecord bar = bentLine("17", dimsOf("B48 C192 D48"));
        bar.mark = "501";
        bar.tagLen = 4 * 72;
        return bar;
    }

    /// The bar list that the files hold at `path`.
    std::optional<StoredBarList> filed(const std::string& path) {
        FixedClock clock;
        return FileStore(shop(), disk(), application->workstation().prompter, clock).loadBarList(path);
    }

    /// Adds the line to the end of the library ABC's .DET, as the files can be changed outside the program.
    void addsToTheLibrary(const BarlineRecord& line) {
        FixedClock clock;
        FileStore files(shop(), disk(), application->workstation().prompter, clock);
        std::optional<StoredBarList> library = files.loadBarList(libraryFile(".DET"));
        ASSERT_TRUE(library);
        library->lines.push_back(line);
        setLineNumbers(library->lines);
        files.saveBarList(libraryFile(".DET"), library->header, library->lines);
    }

    void exportsLibrary() {
        dialogs.type("Export or Import", "1{Enter}")
            .type("Torvik Library Export", "{Ctrl+A}ABC{Enter}")
            .type("Successful Library Export", "{Enter}");
        clickButton(window(), "cmdLibrary");
    }

    /// Takes the library ABC in at `at`; `ending` answers what the import ends with.
    void importsLibrary(const QString& at, const std::function<void()>& ending) {
        points = {at};
        dialogs.type("Export or Import", "2{Enter}")
            .type("Browse for Library Drawing to Import?", "y")
            .expect("winseek",
                    [](QDialog& search) {
                        auto& files = widgetNamed<QListWidget>(search, "filList");
                        files.setCurrentItem(files.findItems("ABC.DXF", Qt::MatchFixedString).value(0));
                        clickButton(search, "cmdExit");
                    })
            .type("Import Library Drawing File ABC ?", "y");
        ending();
        clickButton(window(), "cmdLibrary");
    }

    /// The handles of the entities that the links tie to each call.
    static std::map<int, std::set<std::string>> linkedHandles(const DrawingCompanions& companions) {
        std::map<int, std::set<std::string>> calls;
        for (const EntityLinkRecord& link : companions.entityLinks)
            if (link.callNumber > 0) calls[link.callNumber].insert(link.entityHandle.trimmed());
        return calls;
    }

    /// Copies from the detailing file of release `from` by the misc. menu, as the dialog's boxes are filled.
    /// `answers` says what the user does in the questions that follow.
    void copiesLines(const std::string& from, int at, int first, int last, bool eraseFromFile, bool eraseFFields,
                     const std::function<void()>& answers) {
        choosesFromMenu("cmdInsertfile").expect("CADfrmCustomdialog1", [=](QDialog& dialog) {
            const QString texts[] = {QString::fromStdString(from), QString::number(at), QString::number(first),
                                     QString::number(last)};
            for (int box = 0; box < 4; ++box)
                widgetNamed<QLineEdit>(dialog, QString("Text%1").arg(box + 1)).setText(texts[box]);
            if (eraseFromFile) clickButton(dialog, "Option2");
            if (eraseFFields != widgetNamed<QCheckBox>(dialog, "Check1").isChecked()) clickButton(dialog, "Check1");
            clickButton(dialog, "cmdOkay");
        });
        answers();
        clickButton(window(), "cmdMiscmenu");
    }

    /// Writes a detailing file into the import folder C:\IMPORT, as another office sends it.
    std::string sends(const std::string& release, std::string_view usage, std::vector<BarlineRecord> lines) {
        Workstation& station = application->workstation();
        ensureFolder("C:\\IMPORT", station.disk);
        setLineNumbers(lines);
        FixedClock clock;
        const std::string path = "C:\\IMPORT\\" + release + ".DET";
        FileStore(shop(), station.disk, station.prompter, clock)
            .saveBarList(path, headerOfRelease(release, usage), lines);
        return path;
    }

    /// Import/Merge from C:\IMPORT on the jobs screen; `answers` says what the user does in the run's questions.
    void importsAndMerges(int files, const std::function<void()>& answers) {
        Workstation& station = application->workstation();
        writeLastUsed(LastUsed::ImportFolder, "C:\\IMPORT", shop().settings, station.disk, station.prompter);
        dialogs
            .expect("frmRivavivir",
                    [&](QDialog& jobs) {
                        clickButton(jobs, "cmdImportmergedatdetfiles");
                        typeKeys("{Esc}");
                    })
            .type("Browse for Import", "n")
            .type("Enter Drive letter", "{Enter}")
            .type("Files to be Imported = " + std::to_string(files), "{Enter}");
        answers();
        JobsScreenMemory memory;
        showJobsScreen(station, memory, &window());
    }

    std::string summaryOf(const std::string& text) { return summary_ = text; }

    QStringList points;
    QTimer hand;
    std::string summary_;
};

// The library: release 1234-1 holds line 1, one #5 bar of type 17 with B 1'-0" (48), C 4'-0" (192), D 1'-0", mark 501,
// tag 6'-0" (288), drawn in section from 0,0 as call 1 (its section spans x 0 to 48 and y -12 to 0; its call record's
// point is 0,0), and line 2, four straight #5 bars of 10'-0" without a call. The export saves the list first, so the
// library's line 2 has no call and takes the one after the library's highest, 2.
//
// Release 1234-2 holds one straight line of 3 #4 bars of 20'-0", which the import gives call 1. Two imports:
//
// | picked     | call offset (highest call, calls held) | bar's call | straight's call | call point of the bar |
// section x, y | | 200,-100   | max(1, 1) = 1                          | 2          | 3               | 200,-100 | 200,
// -112    | | 0,-300     | max(3, 3) = 3                          | 4          | 5               | 0,-300 | 0, -312 |
//
// The list then reads 3 #4, the bar, 4 #5, the bar, 4 #5, and an empty line. The first imported bar, line 2, gets Qty
// 6 and the second, line 4, Qty 2: each is drawn again where it stands, labelled "6-#5 MK 501" and "2-#5 MK 501".
TEST_F(WorkedRoads, ALibraryComesInTwiceUnderCallsAboveTheListsAndEachCopyStaysWhereItWasPut) {
    const BarlineRecord bar = markedHook();
    openRelease({bar, straightLine(4, "5", 480)});
    drawsBar(1, "0,0");
    exportsLibrary();
    ASSERT_TRUE(window().close());

    start();
    storeRelease("1234-2", {straightLine(3, "4", 960)}, application->workstation());
    opens("1234-2");
    for (const QString& at : {QString("200,-100"), QString("0,-300")})
        importsLibrary(at, [&] { dialogs.type("Successful Library Import", "{Enter}"); });
    ASSERT_TRUE(points.empty());

    struct Expected {
        LineNo line;
        int call;
        double x, y;
        int qty;
    };
    const Expected bars[] = {{2, 2, 200, -100, 6}, {4, 4, 0, -300, 2}};
    EXPECT_EQ(quantities(), (Quantities{3, 1, 4, 1, 4, 0}));
    std::vector<int> calls;
    for (const BarlineRecord& line : list().lines()) calls.push_back(line.callNo);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4, 5, 0}));

    for (const Expected& each : bars) typesInto(each.line, "Qty", std::to_string(each.qty));
    clickButton(window(), "cmdSavefile");
    ASSERT_TRUE(window().close());

    reopens("1234-2");
    const DrawingCompanions companions = loadCompanions(barListFilePath("1234-2", shop().settings), disk());
    EXPECT_EQ(companions, window().contents().companions);
    const std::map<std::string, Entity> drawn = entitiesOf(drawingPath("1234-2"));
    const auto linked = linkedHandles(companions);
    for (const Expected& each : bars) {
        SCOPED_TRACE(each.call);
        const BarlineRecord& line = list()[each.line];
        EXPECT_EQ(line.qty, each.qty);
        EXPECT_EQ(line.callNo, each.call);
        const CallRecord* call = companions.findCall(each.call);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->calloutFormat, 11);
        EXPECT_EQ(call->referenceX, each.x);
        EXPECT_EQ(call->referenceY, each.y);
        ASSERT_TRUE(linked.contains(each.call));
        EXPECT_TRUE(linked.at(each.call).contains(line.cadEntityHandle.trimmed()));
        std::vector<std::string> found;
        for (const std::string& handle : linked.at(each.call)) {
            ASSERT_TRUE(drawn.contains(handle)) << handle << " is linked but not drawn";
            const Entity& entity = drawn.at(handle);
            if (entity.type.ends_with("POLYLINE"))
                found.push_back(fmt::format("bar {},{}", entity.minX, entity.minY));
            else
                found.push_back(entity.text);
        }
        std::ranges::sort(found);
        const std::vector<std::string> expected{
            fmt::format("{}-#5 MK 501", each.qty),
            fmt::format("bar {},{}", static_cast<long>(each.x), static_cast<long>(each.y) - 12)};
        EXPECT_EQ(found, expected);
    }
    // The original of the library stands nowhere in this drawing: nothing was drawn at 0,-12.
    for (const auto& [handle, entity] : drawn)
        EXPECT_FALSE(entity.type.ends_with("POLYLINE") && entity.minX == 0 && entity.minY == -12) << handle;
}

// The library of 1234-1 as above, its bar under call 1 and its 4 #5 without a call, with a third line added to its
// .DET, 3 #6 of 8'-0" (384), without a call, comes into the new release 1234-2, which opens with one empty line. The
// library's lines take that line's place, as typed lines would: they are lines 1 to 3, under calls 1, 2 (after the
// library's highest, 1) and 3, shifted by nothing, as the new release has no call; the list ends with one empty line.
// Saved, its .DET holds the three, numbered 1 to 3.
TEST_F(WorkedRoads, ALibraryBroughtIntoANewReleaseIsItsFirstLines) {
    openRelease({markedHook(), straightLine(4, "5", 480)});
    drawsBar(1, "0,0");
    exportsLibrary();
    ASSERT_TRUE(window().close());
    addsToTheLibrary(straightLine(3, "6", 384));
    if (HasFatalFailure()) return;

    start();
    storeRelease("1234-2", {}, application->workstation());
    opens("1234-2");
    ASSERT_EQ(quantities(), (Quantities{0}));
    importsLibrary("200,-100", [&] { dialogs.type("Successful Library Import", "{Enter}"); });
    EXPECT_EQ(quantities(), (Quantities{1, 4, 3, 0}));
    std::vector<int> calls;
    for (const BarlineRecord& line : list().lines()) calls.push_back(line.callNo);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 0}));
    clickButton(window(), "cmdSavefile");
    ASSERT_TRUE(window().close());

    const std::optional<StoredBarList> saved = filed(barListFilePath("1234-2", shop().settings));
    ASSERT_TRUE(saved);
    EXPECT_EQ(quantitiesOf(saved->lines), (Quantities{1, 4, 3}));
    std::vector<int> numbers;
    for (const BarlineRecord& line : saved->lines) numbers.push_back(line.line);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

// Each file of the library damaged in turn, the others whole: the .DET and the .DXF cut in half, the .DET junk of its
// own length, of a header's (3000 bytes) and of a header and 100 bytes, the .DEE and the .DEC junk of two records'
// length (2 x 40 and 2 x 258 bytes). The import says it did not take the library, and the list,
// its links and call records and the drawing stay as they were: line 1 and its bar at 0,-12, call 1.
TEST_F(WorkedRoads, ALibraryWithADamagedFileIsRefusedAndNothingOfItComesIn) {
    const BarlineRecord bar = markedHook();
    openRelease({bar, straightLine(4, "5", 480)});
    drawsBar(1, "0,0");
    exportsLibrary();
    clickButton(window(), "cmdSavefile");
    const std::map<std::string, Entity> before = entitiesOf(drawingPath("1234-1"));
    const BarList list = window().contents().list;
    const DrawingCompanions companions = window().contents().companions;

    struct Damage {
        const char* file;
        std::function<std::string(const std::string&)> damaged;
        const char* cause = nullptr; ///< Told in the refusal, beside the file's name, where it could not be read.
    };
    const auto cut = [](const std::string& whole) { return whole.substr(0, whole.size() / 2); };
    const Damage damages[] = {{".DET", cut, "cut short"},
                              {".DET", [](const std::string& whole) { return junkBytes(whole.size(), 7); }},
                              {".DET", [](const std::string&) { return junkBytes(3000, 7); }},
                              {".DET", [](const std::string&) { return junkBytes(3100, 7); }},
                              {".DXF", cut, "the drawing is cut off here"},
                              {".DEE", [](const std::string&) { return junkBytes(2 * 40, 5); }},
                              {".DEC", [](const std::string&) { return junkBytes(2 * 258, 6); }}};
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.file);
        const std::string path = libraryFile(damage.file);
        const std::string whole = disk().read(path);
        disk().replace(path, damage.damaged(whole));
        bool told = false;
        importsLibrary("300,300", [&] {
            dialogs.expect("NOT IMPORTED", [&](QDialog& message) {
                told = true;
                const std::string text = shownText(message);
                if (damage.cause) {
                    EXPECT_TRUE(contains(text, path) && contains(text, damage.cause)) << text;
                }
                typeKeys("{Enter}");
            });
        });
        EXPECT_TRUE(told);
        EXPECT_EQ(window().contents().list, list);
        EXPECT_EQ(window().contents().companions, companions);
        disk().replace(path, whole);
    }
    clickButton(window(), "cmdSavefile");
    EXPECT_EQ(entitiesOf(drawingPath("1234-1")).size(), before.size());
    for (const auto& [handle, entity] : entitiesOf(drawingPath("1234-1")))
        EXPECT_LT(entity.minX, 300) << handle << " came in from a damaged library";
}

// Copy Barlist/Detlist File. Release 1234-2 holds four lines, each of which the copy takes as a line of the open list
// that nothing in the drawing stands for: no call, no handle, no callout drawn, function groups after the list's own.
//
// | line of 1234-2 | qty, size, length       | F | call, handle | function group |
// | 1              | 2 #4 20'-0" (960)       | T | 7, 2A        | 0              |
// | 2              | 5 #5 10'-0" (480)       | S | 8, 2B        | 1              |
// | 3              | 6 #6 8'-0" (384)        |   | 0            | 2              |
// | 4              | 9 #4 4'-0" (192)        |   | 0            | 0              |
//
// 1234-1 holds the bar of 1 #5 type 17 drawn as call 1 at 0,0, and 8 #6 of 8'-0" with function group 5.
//  - All lines at line 2: the list reads 1, 2, 5, 6, 9, 8; groups 0, 0, 6, 7, 0, 5; the F column T and S kept.
//  - Then lines 2 thru 3 at line 1, erased from 1234-2 and their F column blanked: the list reads 5, 6, 1, 2, 5, 6,
//    9, 8, groups 8 and 9 for the new two; 1234-2 keeps lines 1 and 4 as lines 1 and 2, then two empty lines.
// The first copy of 9 #4 (line 9 after both) becomes 3; saved and opened again, the links and call records hold the
// bar of call 1 alone, which the drawing still shows at 0,-12, and no copy names a call or an entity of 1234-2.
TEST_F(WorkedRoads, CopiedLinesComeInWithoutTheOtherReleasesDrawingAndTheErasedOnesLeaveItsFile) {
    start();
    const auto line = [](int qty, std::string_view size, Length length, std::string_view f, int call,
                         std::string_view handle, int group) {
        BarlineRecord record = straightLine(qty, size, length);
        record.fab = f;
        record.callNo = static_cast<std::int16_t>(call);
        record.cadEntityHandle = handle;
        record.functionGroup = static_cast<std::int16_t>(group);
        return record;
    };
    const std::string source = storeRelease("1234-2",
                                            {line(2, "4", 960, "T", 7, "2A", 0), line(5, "5", 480, "S", 8, "2B", 1),
                                             line(6, "6", 384, "", 0, "", 2), line(9, "4", 192, "", 0, "", 0)},
                                            application->workstation());
    const BarlineRecord bar = markedHook();
    storeRelease("1234-1", {bar, line(8, "6", 384, "", 0, "", 5)}, application->workstation());
    opens("1234-1");
    drawsBar(1, "0,0");

    copiesLines("1234-2", 2, 1, 9999, false, false,
                [&] { dialogs.type("Copy All Lines from File 1234-2 at Line 2", "y"); });
    EXPECT_EQ(quantities(), (Quantities{1, 2, 5, 6, 9, 8}));
    copiesLines("1234-2", 1, 2, 3, true, true,
                [&] { dialogs.type("Copy Lines 2 thru 3 from File 1234-2 at Line 1", "y"); });
    EXPECT_EQ(quantities(), (Quantities{5, 6, 1, 2, 5, 6, 9, 8}));

    typesInto(7, "Qty", "3");
    clickButton(window(), "cmdSavefile");
    ASSERT_TRUE(window().close());
    reopens("1234-1");

    EXPECT_EQ(quantities(), (Quantities{5, 6, 1, 2, 5, 6, 3, 8}));
    std::vector<std::string> fs;
    std::vector<int> groups;
    for (const BarlineRecord& each : list().lines()) {
        fs.push_back(each.fab.trimmed());
        groups.push_back(each.functionGroup);
        if (each.line == 3) continue;
        EXPECT_TRUE(each.cadEntityHandle.blank()) << each.line;
        EXPECT_FALSE(each.calloutOnDrawing) << each.line;
        EXPECT_NE(each.callNo, 7) << each.line;
        EXPECT_NE(each.callNo, 8) << each.line;
    }
    EXPECT_EQ(fs, (std::vector<std::string>{"", "", "", "T", "S", "", "", ""}));
    EXPECT_EQ(groups, (std::vector<int>{8, 9, 0, 0, 6, 7, 0, 5}));
    const DrawingCompanions companions = loadCompanions(barListFilePath("1234-1", shop().settings), disk());
    const auto linked = linkedHandles(companions);
    ASSERT_EQ(linked.size(), 1u);
    ASSERT_TRUE(linked.contains(list()[3].callNo));
    const std::map<std::string, Entity> drawn = entitiesOf(drawingPath("1234-1"));
    std::vector<std::string> found;
    for (const std::string& handle : linked.begin()->second) {
        ASSERT_TRUE(drawn.contains(handle)) << handle;
        found.push_back(drawn.at(handle).type.ends_with("POLYLINE")
                            ? fmt::format("bar {},{}", drawn.at(handle).minX, drawn.at(handle).minY)
                            : drawn.at(handle).text);
    }
    std::ranges::sort(found);
    EXPECT_EQ(found, (std::vector<std::string>{"1-#5 MK 501", "bar 0,-12"}));
    EXPECT_EQ(drawn.size(), 2u);

    const std::vector<BarlineRecord> left = loadBarLines(source, application->workstation().store);
    EXPECT_EQ(quantitiesOf(left), (Quantities{2, 9, 0, 0}));
}

// A source of junk bytes, as long as a file of four lines, as its header alone (which reads as one cleared line), or
// as a header and 100 bytes of a line: the copy says it cannot take the file, and the list stays as it was.
TEST_F(WorkedRoads, ACopyFromAFileOfJunkIsRefused) {
    start();
    const std::string source = storeRelease("1234-2", countingLines(4), application->workstation());
    const std::size_t wholeFile = disk().read(source).size();
    storeRelease("1234-1", countingLines(2), application->workstation());
    opens("1234-1");
    const BarList before = list();
    for (const std::size_t size : {wholeFile, std::size_t{3000}, std::size_t{3100}}) {
        SCOPED_TRACE(size);
        disk().replace(source, junkBytes(size, 8));
        bool told = false;
        copiesLines("1234-2", 3, 1, 9999, false, false, [&] {
            dialogs.type("Copy All Lines from File 1234-2 at Line 3", "y")
                .expect("1234-2 - File could not be read", [&](QDialog& message) {
                    told = contains(shownText(message), "damaged. No Lines Copied");
                    EXPECT_TRUE(told) << shownText(message);
                    typeKeys("{Enter}");
                });
        });
        EXPECT_TRUE(told);
        EXPECT_EQ(list(), before);
    }
}

// Import/Merge, file mode. The job master holds job 100. Release 1234-1 is here with 1 and 2 #5 bars of 10'-0";
// C:\IMPORT holds 1234-1.DET, material usage WALLS, with 4 #5 of 10'-0" and 3 #6 of 8'-0" (384), and 1234-2.DET, SLABS,
// with 6 #4 of 20'-0" (960). 1234-1 exists, and R replaces it; 1234-2 is new. Job 1234 is new to the job master (one
// new job line), and neither release has a line in its release file (two new release lines). The copies are the lists
// that open: 1234-2's 6 becomes 5, saved, and it opens again as 5, with no links, no call records and an empty drawing.
TEST_F(WorkedRoads, ImportMergeReplacesAnExistingListAndAddsANewOne) {
    start();
    Workstation& station = application->workstation();
    station.store.saveJobs(std::vector{jobNumbered("100")});
    storeRelease("1234-1", countingLines(2), station);
    sends("1234-1", "WALLS", {straightLine(4, "5", 480), straightLine(3, "6", 384)});
    sends("1234-2", "SLABS", {straightLine(6, "4", 960)});

    importsAndMerges(2, [&] {
        dialogs.type("Importing File 1234-1", "R{Enter}")
            .type("Importing NEW File 1234-2", "{Enter}")
            .expect("Files Imported",
                    [&](QDialog& summary) {
                        summaryOf(shownText(summary));
                        typeKeys("{Enter}");
                    })
            .type("EMPTY", "n");
    });
    EXPECT_TRUE(contains(summary_, "Files on Import Drive = 2\n\nFiles Imported = 2\n\nFiles Skipped = 0\n\n"
                                   "Job Screen: new lines added = 1\n\nRelease Screen: new lines added = 2"))
        << summary_;
    std::vector<std::string> jobs, releases;
    for (const JobRecord& job : station.store.loadJobs()) jobs.push_back(job.jobNumber.trimmed());
    for (const ReleaseRecord& release : station.store.loadReleases("1234"))
        releases.push_back(release.releaseNumber.trimmed() + " " + release.materialUsage.trimmed());
    EXPECT_EQ(jobs, (std::vector<std::string>{"100", "1234"}));
    EXPECT_EQ(releases, (std::vector<std::string>{"1234-1 WALLS", "1234-2 SLABS"}));

    opens("1234-2");
    EXPECT_EQ(quantities(), (Quantities{6}));
    typesInto(1, "Qty", "5");
    clickButton(window(), "cmdSavefile");
    ASSERT_TRUE(window().close());
    reopens("1234-2");
    EXPECT_EQ(quantities(), (Quantities{5}));
    EXPECT_EQ(list()[1].tagLen, 960);
    EXPECT_TRUE(linkedHandles(window().contents().companions).empty());
    EXPECT_TRUE(entitiesOf(drawingPath("1234-2")).empty());
    ASSERT_TRUE(window().close());
    start();
    opens("1234-1");
    EXPECT_EQ(quantities(), (Quantities{4, 3}));
}

// A file of junk bytes sent in place of 1234-1, which is here with 1 and 2 bars: before anything is asked of it, the
// run says the file could not be imported, counts it skipped, and 1234-1 keeps its two lines.
TEST_F(WorkedRoads, ImportMergeOfAFileOfJunkKeepsTheListThatIsHere) {
    start();
    Workstation& station = application->workstation();
    const std::string here = storeRelease("1234-1", countingLines(2), station);
    const std::string before = station.disk.read(here);
    const std::string sent = sends("1234-1", "WALLS", countingLines(3));
    station.disk.replace(sent, junkBytes(station.disk.read(sent).size(), 9));

    importsAndMerges(1, [&] {
        dialogs
            .expect("could not be imported",
                    [&](QDialog& message) {
                        EXPECT_TRUE(contains(shownText(message), "the file is damaged")) << shownText(message);
                        typeKeys("{Enter}");
                    })
            .type("Files Imported = 0", "{Enter}")
            .type("EMPTY", "n");
    });
    EXPECT_EQ(station.disk.read(here), before);
    opens("1234-1");
    EXPECT_EQ(quantities(), (Quantities{1, 2}));
}

/// The shop in database mode, lines 468 and 470 set, the lists read from the database.
class WorkedDatabaseRoads : public WorkedRoads {
protected:
    void SetUp() override {
        WorkedRoads::SetUp();
        if (!PostgresServer::programs() && !databaseRequired()) GTEST_SKIP() << "no PostgreSQL server is installed";
        server.emplace();
        server->sql(schemaScript(SqlDialect::PostgreSql));
        start();
        Workstation& station = application->workstation();
        station.disk.replace(shop().settings.miscFolder + "EDBconnectstring.txt", server->connectionText());
        changePreference(station, &Settings::edbUsing, "EDBUSING");
    }

    /// Another workstation of the shop puts the job, the release (1234-1 unless told) and its lines there.
    void storeInDatabase(std::vector<BarlineRecord> lines, const std::string& release = "1234-1") {
        Settings settings = shop().settings;
        ScriptedPrompter prompter;
        FixedClock clock;
        SqlStore other(settings, application->workstation().disk, prompter, clock);
        BarListHeader header = headerOfRelease(release);
        const std::string job = release.substr(0, release.find('-'));
        header.job.jobNumber = job;
        other.saveJobs(std::vector{header.job});
        other.saveReleases(job, std::vector{header.release});
        setLineNumbers(lines);
        other.saveBarLines(barListFilePath(release, shop().settings), lines);
    }

    /// Every column of every row of the lists, the releases and the jobs, as psql prints them.
    std::string allRows() const {
        return server->sql("SELECT * FROM Barlines ORDER BY releasenumber, line; SELECT * FROM Releases ORDER BY "
                           "jobnumber, line; SELECT * FROM Jobs ORDER BY line;");
    }

    std::string rows() const {
        return server->sql("SELECT string_agg(qty || ' ' || szgr || ' ' || taglen || ' ' || callno, ',' ORDER BY "
                           "line) FROM Barlines;");
    }

    std::optional<PostgresServer> server;
};

// Import/Merge of 1234-1.DET, 4 #5 of 10'-0" (480) and 3 #6 of 8'-0" (384), writes its two rows; the release opens
// from them. The grid takes no typing in database mode, so 5 typed over line 2's 3 is not taken; the click on line 2
// leaves line 1, which takes call 1 as it goes. Leaving the release stores 4 and 3 again, line 1 under call 1, which
// open again, with no links and an empty drawing.
TEST_F(WorkedDatabaseRoads, AnImportedListOpensFromItsRowsAndIsStoredAgainAsEdited) {
    sends("1234-1", "WALLS", {straightLine(4, "5", 480), straightLine(3, "6", 384)});
    importsAndMerges(1, [&] {
        dialogs.type("Importing NEW File 1234-1", "{Enter}").type("Files Imported = 1", "{Enter}").type("EMPTY", "n");
    });
    EXPECT_EQ(rows(), "4 5 480 0,3 6 384 0\n");

    opens("1234-1");
    EXPECT_EQ(quantities(), (Quantities{4, 3}));
    EXPECT_EQ(window().contents().release.materialUsage.trimmed(), "WALLS");
    typesInto(2, "Qty", "5");
    EXPECT_EQ(quantities(), (Quantities{4, 3}));
    ASSERT_TRUE(window().close());
    EXPECT_EQ(rows(), "4 5 480 1,3 6 384 0\n");

    reopens("1234-1");
    EXPECT_EQ(quantities(), (Quantities{4, 3}));
    EXPECT_TRUE(linkedHandles(window().contents().companions).empty());
    EXPECT_TRUE(entitiesOf(drawingPath("1234-1")).empty());
}

// The bar of line 1 in the rows that another workstation wrote, 1 #5 of type 17 with B 1'-0", C 4'-0", D 1'-0", mark
// 501, is drawn from 0,0 as call 1; leaving the release stores call 1 and the handle of its label in the row. Opened
// again from the rows, the line, its links, its call record (format 11 at 0,0) and the drawing (the section at 0,-12,
// the label "1-#5 MK 501") agree.
TEST_F(WorkedDatabaseRoads, ABarDrawnOverRowsKeepsItsCallInTheRowsAndItsPlaceInTheDrawing) {
    const BarlineRecord bar = markedHook();
    storeInDatabase({bar});
    start();
    opens("1234-1");
    drawsBar(1, "0,0");
    ASSERT_TRUE(window().close());
    EXPECT_EQ(rows(), "1 5 288 1\n");
    const std::string handle = server->sql("SELECT cadentityhandle FROM Barlines;");

    reopens("1234-1");
    const BarlineRecord& line = list()[1];
    EXPECT_EQ(line.callNo, 1);
    EXPECT_EQ(line.cadEntityHandle.trimmed() + "\n", handle);
    const DrawingCompanions& companions = window().contents().companions;
    ASSERT_NE(companions.findCall(1), nullptr);
    EXPECT_EQ(companions.findCall(1)->calloutFormat, 11);
    EXPECT_EQ(companions.findCall(1)->referenceX, 0);
    EXPECT_EQ(companions.findCall(1)->referenceY, 0);
    const auto linked = linkedHandles(companions);
    ASSERT_TRUE(linked.contains(1));
    EXPECT_TRUE(linked.at(1).contains(line.cadEntityHandle.trimmed()));
    const std::map<std::string, Entity> drawn = entitiesOf(drawingPath("1234-1"));
    std::vector<std::string> found;
    for (const std::string& each : linked.at(1)) {
        ASSERT_TRUE(drawn.contains(each)) << each;
        const Entity& entity = drawn.at(each);
        found.push_back(entity.type.ends_with("POLYLINE") ? fmt::format("bar {},{}", entity.minX, entity.minY)
                                                          : entity.text);
    }
    std::ranges::sort(found);
    EXPECT_EQ(found, (std::vector<std::string>{"1-#5 MK 501", "bar 0,-12"}));
}

// The call records beside a release of the database, two records of junk: the opening tells of them, the list comes
// from the rows whole, and no callout is drawn from them.
TEST_F(WorkedDatabaseRoads, JunkCallRecordsBesideRowsAreToldAndDrawNothing) {
    storeInDatabase(countingLines(3));
    start();
    const std::string records = withExtension(barListFilePath("1234-1", shop().settings), ".DEC");
    disk().replace(records, junkBytes(2 * 258, 10));
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    dialogs.expect("Call Records Mended", [](QDialog& message) {
        EXPECT_TRUE(contains(shownText(message), "2 call record(s) could not be read")) << shownText(message);
        typeKeys("{Enter}");
    });
    window().chooseFirstRelease();
    EXPECT_EQ(quantities(), (Quantities{1, 2, 3}));
    ASSERT_TRUE(window().close());
    EXPECT_EQ(rows(), "1 5 480 0,2 5 480 0,3 5 480 0\n");
    EXPECT_TRUE(entitiesOf(drawingPath("1234-1")).empty());
}

// A detailing file of junk bytes brought in by Import/Merge in database mode: told as damaged before anything is
// asked of it, and no row is written.
TEST_F(WorkedDatabaseRoads, AnImportedFileOfJunkWritesNoRows) {
    const std::string sent = sends("1234-1", "WALLS", countingLines(3));
    disk().replace(sent, junkBytes(disk().read(sent).size(), 11));
    importsAndMerges(1, [&] {
        dialogs
            .expect("could not be imported",
                    [&](QDialog& message) {
                        EXPECT_TRUE(contains(shownText(message), "the file is damaged")) << shownText(message);
                        typeKeys("{Enter}");
                    })
            .type("Files Imported = 0", "{Enter}")
            .type("EMPTY", "n");
    });
    EXPECT_EQ(server->sql("SELECT count(*) FROM Barlines;"), "0\n");
    EXPECT_FALSE(fileIsThere(barListFilePath("1234-1", shop().settings), disk()));
}

// Lines 468 and 470. Release 501-3 of job 501 holds rows of 1, 2 and 3 #5 of 10'-0" (480). Into C:\IMPORT comes
// 501-3.DET, 3000 bytes of junk (a header's length, no line), and in a second run 3100 (a header and 100 of a line's
// 500 bytes). Each is judged before any question: its header's texts hold bytes that no text holds, so it is told as
// not imported, and the run counts 1 file on the drive, 0 imported and 1 skipped. The file stays in the folder as it
// came, none goes into the bar-list folder, and every row of Barlines, Releases and Jobs is as it was.
TEST_F(WorkedDatabaseRoads, AJunkFileOfAHeaderOrALittleMoreIsSkippedAndLeftInTheFolder) {
    changePreference(application->workstation(), &Settings::edbDualWrite, "EDBDUALWRITEMODE");
    storeInDatabase(countingLines(3), "501-3");
    ASSERT_EQ(rows(), "1 5 480 0,2 5 480 0,3 5 480 0\n");
    const std::string before = allRows();
    for (const std::size_t size : {std::size_t{3000}, std::size_t{3100}}) {
        SCOPED_TRACE(size);
        ensureFolder("C:\\IMPORT", disk());
        const std::string sent = "C:\\IMPORT\\501-3.DET";
        disk().replace(sent, junkBytes(size, 12));
        const std::string bytes = disk().read(sent);
        importsAndMerges(1, [&] {
            dialogs
                .expect("could not be imported",
                        [&](QDialog& message) {
                            EXPECT_TRUE(contains(shownText(message), "its header holds what no bar list holds"))
                                << shownText(message);
                            EXPECT_TRUE(contains(shownText(message), "it was skipped")) << shownText(message);
                            typeKeys("{Enter}");
                        })
                .expect("Files Imported",
                        [&](QDialog& summary) {
                            summaryOf(shownText(summary));
                            typeKeys("{Enter}");
                        })
                .type("EMPTY", "n");
        });
        EXPECT_TRUE(contains(summary_, "Files on Import Drive = 1\n\nFiles Imported = 0\n\nFiles Skipped = 1"))
            << summary_;
        EXPECT_EQ(disk().read(sent), bytes);
        EXPECT_FALSE(fileIsThere(barListFilePath("501-3", shop().settings), disk()));
        EXPECT_EQ(allRows(), before);
    }
}

// Release 1234-1 is rows of the database, material usage FOOTINGS, with 1, 2 and 3 bars; 1234-1.DET comes in with
// usage WALLS and 4 #5 of 10'-0". The question about the release that is here shows the server's FOOTINGS and, under
// "Import File", the file's own WALLS. Skipped, the rows stay as they were.
TEST_F(WorkedDatabaseRoads, TheConflictQuestionShowsTheImportFilesOwnMaterialUsage) {
    storeInDatabase(countingLines(3));
    const std::string before = allRows();
    sends("1234-1", "WALLS", {straightLine(4, "5", 480)});
    std::string asked;
    importsAndMerges(1, [&] {
        dialogs
            .expect("Importing File 1234-1",
                    [&](QDialog& question) {
                        asked = shownText(question);
                        typeKeys("S{Enter}");
                    })
            .type("SKIP Importing File 1234-1", "{Enter}")
            .type("Files Imported = 0", "{Enter}")
            .type("EMPTY", "n");
    });
    EXPECT_TRUE(contains(asked, "File server Material Usage: FOOTINGS\nImport File Material Usage: WALLS\n")) << asked;
    EXPECT_EQ(allRows(), before);
}

// The library in database mode, with line 468 alone and with 470. Release 1234-1 is rows: line 1, one #5 bar of type 17
// with B 1'-0", C 4'-0", D 1'-0" (48, 192, 48), mark 501, tag 6'-0" (288), drawn from 0,0 as call 1, and line 2, 4 #5
// of 10'-0" (480). The export writes the library ABC as four files side by side, its .DET holding those two lines as
// the save left them in the rows. The detailer then gives the library's line 2 the note 12" O.C. and adds the comment
// line TIES AT 12" O.C. to it. Release 1234-2 is rows of 3 #4 of 20'-0" (960). The import at 200,-100 gives its line
// call 1; the library's line 2 takes call 2, after the library's highest, and both are shifted by max(1, 1) = 1, to 2
// and 3. The lines come in as lines 2 to 4, and the import names line 4 as not stored and line 3 as stored without its
// quotes; the save that leaves the release says nothing more of them. It stores three rows, 3 #4 960 under call 1,
// 1 #5 288 under 2 and 4 #5 480 under 3, the note as 12 O.C.; with 470 the release's .DET holds the four lines.
class DatabaseLibrary : public WorkedDatabaseRoads {
protected:
    void exportsAndImports(bool filesToo) {
        Workstation& station = application->workstation();
        if (filesToo) changePreference(station, &Settings::edbDualWrite, "EDBDUALWRITEMODE");
        storeReleases({{"1234-1", {markedHook(), straightLine(4, "5", 480)}}, {"1234-2", {straightLine(3, "4", 960)}}});
        start();
        opens("1234-1");
        drawsBar(1, "0,0");
        exportsLibrary();
        FixedClock clock;
        FileStore files(shop(), disk(), application->workstation().prompter, clock);
        for (const char* extension : {".DXF", ".DET", ".DEE", ".DEC"})
            EXPECT_TRUE(fileIsThere(libraryFile(extension), disk())) << extension;
        const std::optional<StoredBarList> library = files.loadBarList(libraryFile(".DET"));
        ASSERT_TRUE(library);
        EXPECT_EQ(quantitiesOf(library->lines), (Quantities{1, 4}));
        EXPECT_EQ(library->lines[0].callNo, 1);
        ASSERT_TRUE(window().close());
        std::vector<BarlineRecord> edited = library->lines;
        edited[1].comment = "12\" O.C.";
        edited.emplace_back().comment = "TIES AT 12\" O.C.";
        setLineNumbers(edited);
        files.saveBarList(libraryFile(".DET"), library->header, edited);

        start();
        opens("1234-2");
        std::string imported;
        importsLibrary("200,-100", [&] {
            dialogs.expect("Successful Library Import", [&](QDialog& box) {
                imported = shownText(box);
                typeKeys("{Enter}");
            });
        });
        EXPECT_TRUE(contains(imported, "Library drawing successfully imported 3 Lines\n\nThe database keeps no line "
                                       "without a size, comment lines among them: line(s) 4 are not stored."))
            << imported;
        EXPECT_TRUE(contains(imported, "the texts of line(s) 3 are stored without them")) << imported;
        EXPECT_EQ(quantities(), (Quantities{3, 1, 4, 0, 0}));
        ASSERT_TRUE(window().close());
        EXPECT_EQ(server->sql("SELECT string_agg(qty || ' ' || szgr || ' ' || taglen || ' ' || callno || ' ' || "
                              "comment, ',' ORDER BY line) FROM Barlines WHERE releasenumber = '1234-2';"),
                  "3 4 960 1 ,1 5 288 2 ,4 5 480 3 12 O.C.\n");
        const std::optional<StoredBarList> release = files.loadBarList(barListFilePath("1234-2", shop().settings));
        EXPECT_EQ(release.has_value(), filesToo);
        if (release) {
            EXPECT_EQ(quantitiesOf(release->lines), (Quantities{3, 1, 4, 0}));
            EXPECT_EQ(release->lines[3].comment.trimmed(), "TIES AT 12\" O.C.");
        }
    }

    /// Another workstation of the shop puts job 1234, these releases of it and their lines there.
    void storeReleases(const std::vector<std::pair<std::string, std::vector<BarlineRecord>>>& releases) {
        Settings settings = shop().settings;
        ScriptedPrompter prompter;
        FixedClock clock;
        SqlStore other(settings, disk(), prompter, clock);
        std::vector<ReleaseRecord> records;
        for (const auto& [name, lines] : releases) records.push_back(headerOfRelease(name).release);
        BarListHeader header = headerOfRelease(releases.front().first);
        other.saveJobs(std::vector{header.job});
        other.saveReleases("1234", records);
        for (auto [name, lines] : releases) {
            setLineNumbers(lines);
            other.saveBarLines(barListFilePath(name, shop().settings), lines);
        }
    }
};

// A new release: 1234-3 has its row of Releases and no line, so it opens with one empty line. The library of the
// release 1234-1 above, 1 #5 of 6'-0" (288) under call 1 and 4 #5 of 10'-0" (480) under call 2, with 3 #6 of 8'-0"
// (384) added to its .DET without a call, takes that line's place: its lines are lines 1 to 3 under calls 1, 2 and 3
// (3 after the library's highest; no shift, as the release has none), every one of them with a size, so the import
// names no line as not stored. Leaving stores rows 1 to 3; with 470 the release's .DET holds those three lines.
class DatabaseLibraryIntoANewRelease : public DatabaseLibrary {
protected:
    void importsIntoANewRelease(bool filesToo) {
        Workstation& station = application->workstation();
        if (filesToo) changePreference(station, &Settings::edbDualWrite, "EDBDUALWRITEMODE");
        storeReleases({{"1234-1", {markedHook(), straightLine(4, "5", 480)}}, {"1234-3", {}}});
        start();
        opens("1234-1");
        drawsBar(1, "0,0");
        exportsLibrary();
        ASSERT_TRUE(window().close());
        addsToTheLibrary(straightLine(3, "6", 384));
        if (HasFatalFailure()) return;
        ASSERT_EQ(server->sql("SELECT count(*) FROM Barlines WHERE releasenumber = '1234-3';"), "0\n");

        start();
        opens("1234-3");
        ASSERT_EQ(quantities(), (Quantities{0}));
        std::string imported;
        importsLibrary("200,-100", [&] {
            dialogs.expect("Successful Library Import", [&](QDialog& box) {
                imported = shownText(box);
                typeKeys("{Enter}");
            });
        });
        EXPECT_TRUE(imported.ends_with("Library drawing successfully imported 3 Lines")) << imported;
        EXPECT_EQ(quantities(), (Quantities{1, 4, 3, 0}));
        ASSERT_TRUE(window().close());
        EXPECT_EQ(server->sql("SELECT string_agg(line || ' ' || qty || ' ' || szgr || ' ' || taglen || ' ' || callno, "
                              "',' ORDER BY line) FROM Barlines WHERE releasenumber = '1234-3';"),
                  "1 1 5 288 1,2 4 5 480 2,3 3 6 384 3\n");
        const std::optional<StoredBarList> release = filed(barListFilePath("1234-3", shop().settings));
        EXPECT_EQ(release.has_value(), filesToo);
        if (release) {
            EXPECT_EQ(quantitiesOf(release->lines), (Quantities{1, 4, 3}));
            EXPECT_EQ(release->lines.back().line, 3);
        }
    }
};

TEST_F(DatabaseLibraryIntoANewRelease, WithTheRowsAlone) {
    importsIntoANewRelease(false);
}

TEST_F(DatabaseLibraryIntoANewRelease, WithTheRowsAndTheFiles) {
    importsIntoANewRelease(true);
}

TEST_F(DatabaseLibrary, ALibraryGoesOutOfRowsAndComesIntoRows) {
    exportsAndImports(false);
}

TEST_F(DatabaseLibrary, ALibraryGoesOutOfRowsAndFilesAndComesIntoBoth) {
    exportsAndImports(true);
}

} // namespace
} // namespace torvik
