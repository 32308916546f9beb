#include "core/doors/disk.h"
#include "core/files/companion_files.h"
#include "core/files/data_paths.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "support/bent_line.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"
#include "support/straight_line.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <iostream>
#include <map>

// Callouts worked out by hand from the rules of the callout file and of a callout line's text, typed into the real
// windows: the callout file is read back while the drawing waits for the callout's place, and the drawing after it
// has been saved.
namespace torvik {
namespace {

constexpr Length feetAndInches(int feet, int inches, int quarters = 0) {
    return 4 * (12 * feet + inches) + quarters;
}

BarlineRecord withNote(BarlineRecord line, std::string_view note) {
    line.comment = note;
    return line;
}

BarlineRecord withReq(BarlineRecord line, std::int16_t req) {
    line.req = req;
    return line;
}

BarlineRecord ofVaryGroup(BarlineRecord line, std::int32_t group) {
    line.varyGroup = group;
    return line;
}

BarlineRecord coated(BarlineRecord line) {
    line.ep = "E";
    return line;
}

const std::string blanks50(50, ' ');

/// The choices of a callout as the detailer sets them in Callout Choices: the format's button, then each box.
struct Choices {
    const char* format;
    std::string heading;
    std::map<QString, bool> boxes;
    bool metricLengths = false;
};

class WorkedCallouts : public RunningProgram {
protected:
    void SetUp() override {
        QObject::connect(&hand, &QTimer::timeout, [this] {
            const QWidget* entry = QApplication::focusWidget();
            if (points.empty() || !entry || entry->objectName() != "drawingEntry") return;
            // The callout file stands written while its place is asked for; the drive knows names in any case.
            QDirIterator files(home.filePath("C/QUENRA/SYSTEM/ACAD"));
            while (files.hasNext()) {
                QFile file(files.next());
                if (files.fileName().compare("callout.TXT", Qt::CaseInsensitive) == 0 && file.open(QIODevice::ReadOnly))
                    calloutFile = file.readAll().toStdString();
            }
            // "{Esc}" gives a pick up, as a right click does.
            const std::string answer = points.takeFirst().toStdString();
            typeKeys(answer.starts_with('{') ? answer : answer + "{Enter}");
        });
        hand.start(1);
    }

    /// Calls out lines `first` to `last` with these choices, placed at `at`, and gives back the callout file.
    std::string callsOut(const Choices& choices, int first, int last, QStringList afterPlace = {},
                         const QString& at = "0,0") {
        calloutFile.clear();
        points = QStringList{at} + afterPlace;
        dialogs.type("Torvik Callout Lines", "n").expect("CADfrmzALinputs", [&](QDialog& dialog) {
            clickButton(dialog, choices.format);
            clickButton(dialog, choices.metricLengths ? "optLenmetric" : "optLenimperial");
            auto& heading = widgetNamed<QLineEdit>(dialog, "txtALheading");
            heading.setText(QString::fromStdString(choices.heading));
            emit heading.editingFinished();
            widgetNamed<QLineEdit>(dialog, "txtLinenumberstart").setText(QString::number(first));
            widgetNamed<QLineEdit>(dialog, "txtLinenumberend").setText(QString::number(last));
            for (const auto& [box, on] : choices.boxes) {
                if (widgetNamed<QCheckBox>(dialog, box).isChecked() != on) clickButton(dialog, box);
                EXPECT_EQ(widgetNamed<QCheckBox>(dialog, box).isChecked(), on) << box.toStdString();
            }
            clickButton(dialog, "cmdOkay");
        });
        shop().cad.calloutZoomSeconds = 0.01;
        clickButton(window(), "cmdAutocadcall");
        EXPECT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
        EXPECT_TRUE(points.empty()) << "the callout asked for no place";
        return calloutFile;
    }

    std::string savedDrawing() {
        clickButton(window(), "cmdSavefile");
        QFile file(home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }

    QStringList points;
    QTimer hand;
    std::string calloutFile;
};

/// A detailing callout offers to be moved, and then a leader: the detailer gives both up.
const QStringList movedNorLed{"{Esc}", "{Esc}"};

const std::map<QString, bool> plainBoxes{{"chkDrawboxes", false},
                                         {"chkIncludenotes", false},
                                         {"chkIncludeweight", false},
                                         {"chkSort", false},
                                         {"chkIncludecommentlines", false}};

// Format 1 with a heading: "0" for no boxes, the heading, a row of three blank cells (" , , "), the header
// "QTY,SIZE,MK/LEN", then a row a line. The quantity is the line's total pieces; the size is "#" and the size
// number; the mark cell shows the mark, with "MK" in front only when "MK before marks in all texts" is on, and
// a line without a mark shows its length. Every drawn cell is a text of the drawing.
TEST_F(WorkedCallouts, AQuantityCalloutNamesItsColumnsAndShowsAMarkOrALength) {
    openRelease({straightLine(12, "5", feetAndInches(20, 6)), straightLine(10, "5", feetAndInches(6, 0), "501")});
    const std::string file = callsOut({"optFormat1", "WALL", plainBoxes}, 1, 2);
    EXPECT_EQ(file, "0\r\nWALL\r\n , , \r\nQTY,SIZE,MK/LEN\r\n12,#5,20-06\r\n10,#5,501\r\n");
    const std::string drawn = savedDrawing();
    for (const char* text : {"WALL", "QTY", "SIZE", "MK/LEN", "12", "#5", "20-06", "10", "501"})
        EXPECT_TRUE(contains(drawn, "\n  1\r\n" + std::string(text) + "\r\n")) << text;

    shop().cad.calloutMarkPrefixAll = true;
    EXPECT_EQ(callsOut({"optFormat1", "", plainBoxes}, 2, 2), "0\r\n\r\n10,#5,MK501\r\n")
        << "no heading: an empty second line, and no blank row or header";
}

// Format 7 with Notes and weight in pounds, boxed: the header gains ",NOTE,LBS" and the blank row has five cells.
// A comma of a Note is written as a grave accent; a line without a mark or a Note has " " there. The weight cell
// is the line's weight, which is whole pounds with halves up: 12 x 20.5 ft x 1.043 = 256.578, 257; 6 x 10 ft x
// 0.668 = 40.08, 40. With boxes and weight the totals row follows: blank cells, "Total" before the weight cell,
// and 297.
TEST_F(WorkedCallouts, ASizeLengthMarkScheduleWeighsItsLinesAndTotalsThem) {
    openRelease({withNote(straightLine(12, "5", feetAndInches(20, 6)), "TOP, EW"),
                 straightLine(6, "4", feetAndInches(10, 0), "401")});
    const std::string file = callsOut({"optFormat7",
                                       "Bar Schedule",
                                       {{"chkDrawboxes", true},
                                        {"chkIncludenotes", true},
                                        {"chkIncludeweight", true},
                                        {"chkSort", false},
                                        {"chkIncludecommentlines", false}}},
                                      1, 2);
    EXPECT_EQ(file, "1\r\nBar Schedule\r\n , , , , \r\nSIZE,LENGTH,MARK,NOTE,LBS\r\n#5,20-06, ,TOP` EW,257\r\n"
                    "#4,10-00,401, ,40\r\n , , ,Total,297\r\n");
    const std::string drawn = savedDrawing();
    EXPECT_TRUE(contains(drawn, "\n  1\r\nTOP, EW\r\n")) << "the comma comes back in the drawing";
    EXPECT_TRUE(contains(drawn, "\n  1\r\n297\r\n"));
}

// Format 3 keeps the quantities as entered: REQ is " " for a requirement of 0 and the number otherwise, QTY the
// typed quantity, then size, length and mark.
TEST_F(WorkedCallouts, ARequirementScheduleKeepsTheQuantitiesAsEntered) {
    openRelease(
        {withReq(straightLine(4, "6", feetAndInches(15, 0)), 3), straightLine(2, "6", feetAndInches(8, 0), "601")});
    std::map<QString, bool> boxes = plainBoxes;
    boxes["chkIncludetimesfield"] = false;
    EXPECT_EQ(callsOut({"optFormat3", "COL", boxes}, 1, 2),
              "0\r\nCOL\r\n , , , , \r\nREQ,QTY,SIZE,LENGTH,MARK\r\n3,4,#6,15-00, \r\n ,2,#6,8-00,601\r\n");
}

// Format 6: "0" (never boxes), an empty line without a heading, then each line's callout text, 50 blanks and
// "{{{" with the line's number written with its leading blank. The callout text is the total pieces, a blank,
// then for a straight unmarked bar the size, " x " and the length; for a marked bar "MK" and the mark.
TEST_F(WorkedCallouts, ADetailingCalloutTagsEachRowWithItsLine) {
    openRelease({straightLine(12, "5", feetAndInches(20, 6)), straightLine(10, "5", feetAndInches(6, 0), "501")});
    EXPECT_EQ(callsOut({"optFormat6", "", {}}, 1, 2, movedNorLed),
              "0\r\n\r\n12 #5 x 20-06" + blanks50 + "{{{ 1\r\n10 MK501" + blanks50 + "{{{ 2\r\n");
}

// A bar schedule with the Times column: the multiplier is Times x Rq, 2 x 3 = 6, right-aligned in four
// characters and written as it stands; the quantity is the line's own 4. The header is "TIMES," and the sixteen
// columns of the schedule, F and R sharing one; a dimension of 0 is a blank cell, and the mark has no "MK".
TEST_F(WorkedCallouts, ABarScheduleWithTimesMultipliesTheRqIntoTheTimes) {
    BarlineRecord hooked = straightLine(4, "5", feetAndInches(6, 0), "501");
    hooked.typ = "17";
    hooked.dim[Dim::B] = feetAndInches(1, 0);
    hooked.dim[Dim::C] = feetAndInches(4, 0);
    hooked.dim[Dim::D] = feetAndInches(1, 0);
    hooked.times = 2;
    hooked.req = 3;
    openRelease({hooked});
    std::string blankRow;
    for (int cell = 1; cell < 17; ++cell) blankRow += " ,";
    EXPECT_EQ(callsOut({"optFormat5",
                        "BAR SCHEDULE",
                        {{"chkDrawboxes", true},
                         {"chkIncludenotes", false},
                         {"chkIncludeweight", false},
                         {"chkSort", false},
                         {"chkIncludetimesfield", true}}},
                       1, 1),
              "1\r\nBAR SCHEDULE\r\n" + blankRow +
                  " \r\nTIMES,QTY,SIZE,LENGTH,MARK,TYPE,_A_,_B_,_C_,_D_,_E_,F/R,_G_,_J_,_O_,_H_,_K_\r\n"
                  "   6,4,#5,6-00,501,17, ,1-00,4-00,1-00, , , , , , , \r\n");
}

/// A line of a detailing callout, as the callout file holds it: its text and the tag of line 1.
std::string detailingRow(const std::string& text) {
    return "0\r\n\r\n" + text + blanks50 + "{{{ 1\r\n";
}

struct LineTextCase {
    const char* what;
    BarlineRecord line;
    void (*preferences)(CadSettings&);
    bool metricLengths;
    std::string text;
};

class WorkedLineTexts : public WorkedCallouts, public testing::WithParamInterface<LineTextCase> {};

TEST_P(WorkedLineTexts, AreTheCalloutTextsOfTheirLines) {
    const LineTextCase& c = GetParam();
    openRelease({c.line});
    c.preferences(shop().cad);
    EXPECT_EQ(callsOut({"optFormat6", "", {}, c.metricLengths}, 1, 1, movedNorLed), detailingRow(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Worked, WorkedLineTexts,
    testing::Values(
        // 986 quarters are 20-06 1/2, "20-062": its quarter digit 2 gives "%%" and the 1/2 character of its
        // preference, 189, for the drawing program (the "%%" stays for IntelliCAD).
        LineTextCase{"AHalfInchTakesItsFractionCharacter", straightLine(12, "5", feetAndInches(20, 6, 2)),
                     [](CadSettings& cad) { cad.fractionHalfGlyph = '\xBD'; }, false, "12 #5 x 20-06%%\xBD"},
        // "Callouts: blank after MK" puts one blank after "MK" and two blanks before the Note.
        LineTextCase{"ABlankAfterMarkAndTwoBeforeTheNote",
                     withNote(straightLine(10, "5", feetAndInches(6, 0), "501"), "TOP"),
                     [](CadSettings& cad) { cad.markPrefixSpace = true; }, false, "10 MK 501  TOP"},
        // Epoxy ("E") adds the coating letter to the size: "#5E".
        LineTextCase{"ACoatedSizeTakesItsLetter", coated(straightLine(3, "5", feetAndInches(20, 6))),
                     [](CadSettings&) {}, false, "3 #5E x 20-06"},
        // With "[*] for coated bars" the size stays "#5" and "[*]" goes in front of the whole line.
        LineTextCase{"ACoatedLineStartsWithTheMarker", coated(straightLine(3, "5", feetAndInches(20, 6))),
                     [](CadSettings& cad) { cad.calloutSizeHelper = true; }, false, "[*]3 #5 x 20-06"},
        // Size before the mark (Req style 4) with "x before the length", the blanks closed up and the "x" written
        // as a placeholder: "12 #5`x` x `x` 20-06`x` MK501" loses its blanks, then each placeholder becomes one
        // blank.
        LineTextCase{"AClosedUpLineKeepsOneBlankForEachSeparator", straightLine(12, "5", feetAndInches(20, 6), "501"),
                     [](CadSettings& cad) {
                         cad.calloutReqStyle = 4;
                         cad.calloutLengthTimes = true;
                         cad.calloutSizeSpaces = true;
                         cad.calloutQuotedTimes = true;
                     },
                     false, "12#5 x 20-06 MK501"},
        // Metric callout lengths on an imperial job: 10-00 is 120 x 25.4 = 3048 mm; in the Note the inch value
        // 12" with the blank before it becomes 305m (304.8 rounded), and "#5" is a size, left alone.
        LineTextCase{"MetricCalloutLengthsConvertTheNote",
                     withNote(straightLine(4, "5", feetAndInches(10, 0)), "#5 @ 12\" O.C."), [](CadSettings&) {}, true,
                     "4 #5 x 3048 #5 @305m O.C."}),
    [](const testing::TestParamInfo<LineTextCase>& info) { return std::string(info.param.what); });

// Rq prefixes in the style "(x3)": the line with Rq 3 gets "(x3) " before its quantity, the line of the same
// call with Rq 1 none. Shown with Rq, the detailing callout keeps the lines' own quantities. Each quantity is
// right-aligned to the widest of the call, "12": the 4 gets a blank in front.
TEST_F(WorkedCallouts, RqPrefixesStandBeforeQuantitiesAlignedToTheWidestOfTheCall) {
    openRelease({withReq(straightLine(12, "5", feetAndInches(20, 6)), 3), straightLine(4, "5", feetAndInches(10, 0))});
    shop().cad.calloutShowReq = true;
    shop().cad.calloutReqStyle = 3;
    EXPECT_EQ(callsOut({"optFormat6", "", {}}, 1, 2, movedNorLed),
              "0\r\n\r\n(x3) 12 #5 x 20-06" + blanks50 + "{{{ 1\r\n 4 #5 x 10-00" + blanks50 + "{{{ 2\r\n");
}

/// The saved drawing as python3-ezdxf reads it: a line for each text ("TEXT" and its words, trimmed), for each
/// polyline ("BAR" and the least y of its vertices, whole) and for each leader ("LEADER").
QStringList drawingAsRead(const QString& path) {
    QProcess python;
    python.start("/usr/bin/python3", {"-c", R"(
import ezdxf, sys
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    kind = e.dxftype()
    if kind == 'TEXT': print('TEXT', e.dxf.text.strip())
    elif kind == 'LWPOLYLINE': print('BAR', round(min(y for x, y in e.vertices())))
    elif kind == 'POLYLINE': print('BAR', round(min(v.dxf.location.y for v in e.vertices)))
    elif kind == 'LEADER': print('LEADER')
)",
                                      path});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QStringList read = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    read.sort();
    return read;
}

// A callout of a line takes the place of the callout that the line has. Its bar drawn by a double click is that line's
// callout, and the bar and its label are linked as its callout: both go. Its bar drawn alone by a right click belongs
// to no call and stays, under the new callout's arrow. A second callout of a line takes the first one's place too; a
// documentation callout erases nothing and stands beside it.
TEST_F(WorkedCallouts, ACalloutTakesThePlaceOfTheCalloutItsLineHas) {
    BarlineRecord hooked = bentLine("17", dimsOf("B48 C192 D48"));
    hooked.qty = 10;
    hooked.mark = "501";
    hooked.tagLen = feetAndInches(6, 0);
    openRelease({straightLine(24, "6", feetAndInches(19, 6)), hooked});
    shop().cad.calloutZoomSeconds = 0.01;
    QTableView& grid = widgetNamed<QTableView>(window(), "zgrid");
    dialogs.type("Draw bar in", "{Enter}");
    points = {"0,-150", "@10,0"};
    doubleClicks(grid, 2, "Typ");
    dialogs.type("Draw bar in", "{Enter}");
    points = {"0,0", "@10,0"};
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cellOf(grid, 2, "Typ"));
    ASSERT_TRUE(points.empty());
    savedDrawing();
    const QString path = home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF");
    // The section of the bar: its bottom leg lies one foot below the insertion point.
    ASSERT_EQ(drawingAsRead(path), QStringList({"BAR -12", "BAR -162", "TEXT 10-#5 MK 501", "TEXT MK 501"}));

    callsOut({"optFormat6", "", {}}, 2, 2, {"{Esc}", "24,-12", "20,50", "{Esc}"}, "0,60");
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "drawingWindow") saveScreenshot(*top, "callout_over_bar");
    savedDrawing();
    EXPECT_EQ(drawingAsRead(path), QStringList({"BAR -12", "LEADER", "TEXT 10 MK501", "TEXT MK 501"}));

    std::map<QString, bool> threeBoxes = plainBoxes;
    threeBoxes["chkDrawboxes"] = true;
    callsOut({"optFormat1", "", threeBoxes}, 1, 1, {}, "100,60");
    callsOut({"optFormat1", "", threeBoxes}, 1, 1, {}, "100,120");
    savedDrawing();
    EXPECT_EQ(drawingAsRead(path).filter("TEXT 19-06"), QStringList({"TEXT 19-06"})) << "the second in its place";
    threeBoxes["chkDocumentationonly"] = true;
    callsOut({"optFormat1", "", threeBoxes}, 1, 1, {}, "100,180");
    savedDrawing();
    const QStringList read = drawingAsRead(path);
    EXPECT_EQ(read.filter("TEXT 19-06"), QStringList({"TEXT 19-06", "TEXT 19-06"})) << "beside it";
    EXPECT_EQ(read.filter("LEADER").size(), 1) << "the detailing callout of line 2 is left alone";
}

// A varying group (its lines carry one vary-group number, as a callout of this format requires): "0", an empty
// line, then one row: the heading (blank, so "Vary Group:"), a blank, the first
// line's text, " thru ", the last line's text, 50 blanks and the tag of the last line. The lines between are left
// out, and the quantities are the lines' own.
TEST_F(WorkedCallouts, AVaryingGroupIsItsFirstLineThruItsLast) {
    openRelease({ofVaryGroup(straightLine(2, "5", feetAndInches(8, 0)), 1),
                 ofVaryGroup(straightLine(2, "5", feetAndInches(9, 0)), 1),
                 ofVaryGroup(straightLine(2, "5", feetAndInches(10, 0)), 1)});
    EXPECT_EQ(callsOut({"optFormat9", "", {}}, 1, 3),
              "0\r\n\r\nVary Group: 2 #5 x 8-00 thru 2 #5 x 10-00" + blanks50 + "{{{ 3\r\n");
}

// A line of a detailing callout edited in the grid: on leaving the line its text follows it. With quantities as
// entered ("Callouts: quantity as entered") the line's own text entity is rewritten in place with the line's text
// alone, trimmed: "14 #5 x 20-06". Without it the callout is erased and drawn again from its choices and its file,
// whose rows keep the 50 blanks before their line tag. The other line keeps its text as drawn, with its blanks.
class WorkedCalloutEdits : public WorkedCallouts, public testing::WithParamInterface<bool> {};

TEST_P(WorkedCalloutEdits, RewriteTheTextOfTheirLine) {
    const bool inPlace = GetParam();
    openRelease({straightLine(12, "5", feetAndInches(20, 6)), straightLine(10, "5", feetAndInches(6, 0), "501")});
    shop().cad.calloutEntryQuantity = inPlace;
    callsOut({"optFormat6", "", {}}, 1, 2, movedNorLed);
    const std::string handle = list()[1].cadEntityHandle.trimmed();
    ASSERT_FALSE(handle.empty());
    typeKeys("{Enter}14{Enter}{Down}");
    EXPECT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(list()[1].qty, 14);
    if (inPlace) {
        EXPECT_EQ(list()[1].cadEntityHandle.trimmed(), handle) << "the same text entity";
    }
    const std::string drawn = savedDrawing();
    EXPECT_TRUE(contains(drawn, "\n  1\r\n14 #5 x 20-06" + (inPlace ? "" : blanks50) + "\r\n"));
    EXPECT_FALSE(contains(drawn, "12 #5 x 20-06"));
    EXPECT_TRUE(contains(drawn, "\n  1\r\n10 MK501" + blanks50 + "\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Worked, WorkedCalloutEdits, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "InPlace" : "DrawnAgain");
});

// The text height asked for at the opening loses its inch mark: 6" is 6, the Callout Choices offer it, and the
// callout is drawn in it.
TEST_F(WorkedCallouts, TheTextHeightTypedAtTheOpeningIsTheCalloutsHeight) {
    start();
    storeRelease("1234-1", {straightLine(12, "5", feetAndInches(20, 6))}, application->workstation());
    picks("1234-1");
    dialogs.type("Text Height", "6\"{Enter}").type("Width Scale Factor", "1{Enter}").type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    calloutFile.clear();
    points = {"0,0"};
    dialogs.type("Torvik Callout Lines", "n").expect("CADfrmzALinputs", [](QDialog& dialog) {
        EXPECT_EQ(widgetNamed<QLineEdit>(dialog, "txtTextheight").text().trimmed(), "6");
        clickButton(dialog, "optFormat1");
        widgetNamed<QLineEdit>(dialog, "txtLinenumberstart").setText("1");
        widgetNamed<QLineEdit>(dialog, "txtLinenumberend").setText("1");
        clickButton(dialog, "cmdOkay");
    });
    shop().cad.calloutZoomSeconds = 0.01;
    clickButton(window(), "cmdAutocadcall");
    EXPECT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
    const std::string drawn = savedDrawing();
    EXPECT_TRUE(contains(drawn, "\n 40\r\n6.0\r\n") || contains(drawn, "\n 40\r\n6\r\n"));
    EXPECT_FALSE(contains(drawn, "\n 40\r\n4.0\r\n"));
}

// Eleven lines, the release saved once with its empty drawing; line 11 called out in format 1 headed KX at 0,300;
// then the Misc. Menu, whose opening saves the list and leaves the drawing as it was; then a kill, which also left a
// hidden draft beside the drawing. The files saved beside the drawing on disk say what it holds, which is no callout:
// the release opens again without a word of mending, line 11 is not called out, no call record is headed KX, no link
// is left, and the draft is gone.
TEST_F(WorkedCallouts, AKillAfterTheMenusSaveFindsFilesThatAgreeWithTheDrawingOnDisk) {
    std::vector<BarlineRecord> lines;
    for (int qty = 1; qty <= 11; ++qty) lines.push_back(straightLine(qty, "5", feetAndInches(10, 0)));
    openRelease(lines);
    clickButton(window(), "cmdSavefile");
    callsOut({"optFormat1", "KX", plainBoxes}, 11, 11, {}, "0,300");
    ASSERT_TRUE(list()[11].calloutOnDrawing);
    const CallRecord* drawn = window().contents().companions.findCall(list()[11].callNo);
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->calloutHeading.trimmed(), "KX");
    choosesFromMenu("cmdMiscmenuexit");
    clickButton(window(), "cmdMiscmenu");

    const QString draft = home.filePath("C/QUENRA/DATA/CADDWGS/.torvik-5f0c2a.draft");
    QFile left(draft);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("half a drawing");
    left.close();
    start(); // the kill: nothing more is saved
    picks("1234-1");
    keepsTextHeight();
    window().chooseFirstRelease();
    ASSERT_EQ(list().size(), 11);
    EXPECT_FALSE(list()[11].calloutOnDrawing);
    for (const CallRecord& call : window().contents().companions.callRecords)
        EXPECT_NE(call.calloutHeading.trimmed(), "KX");
    for (const EntityLinkRecord& link : window().contents().companions.entityLinks) EXPECT_EQ(link.callNumber, 0);
    EXPECT_FALSE(QFile::exists(draft));
}

constexpr const char* killedHome = "TORVIK_KILLED_HOME";
constexpr const char* killedAfter = "TORVIK_KILLED_AFTER";

/// Run by the test below, in a process of its own: release 1234-1 of eleven lines saved once with its empty drawing
/// (by Save, or with line 82 by the first autosave), line 11 called out in format 1 headed KX at 0,300, then one save
/// that leaves the drawing as it was. It goes on until it is killed.
class SavedThenKilled : public WorkedCallouts {};

TEST_F(SavedThenKilled, DISABLED_SavesTheListWithoutTheDrawingUntilKilled) {
    if (!qEnvironmentVariableIsSet(killedHome)) GTEST_SKIP() << "started by KilledAfterASave only";
    application.emplace(qEnvironmentVariable(killedHome));
    ASSERT_TRUE(application->start());
    shop().cad.weightCheckOnLeave = false;
    const QString save = qEnvironmentVariable(killedAfter);
    // Line 82 on: the first autosave takes the drawing, the second does not.
    shop().cad.saveDrawingWithList = save == "second autosave";
    showWindow(window());
    std::vector<BarlineRecord> lines;
    for (int qty = 1; qty <= 11; ++qty) lines.push_back(straightLine(qty, "5", feetAndInches(10, 0)));
    storeRelease("1234-1", lines, application->workstation());
    storeRelease("1234-2", {straightLine(20, "6", feetAndInches(8, 0))}, application->workstation());
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    auto& grid = widgetNamed<QTableView>(window(), "zgrid");
    // One leave of a cell, more than a second after the last save, with autosave every 0 minutes: one autosave.
    const auto autosaves = [&] {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellOf(grid, 1, "Qty"));
        shop().settings.autosaveMinutes = 0;
        QTest::qWait(1100);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellOf(grid, 2, "Qty"));
        shop().settings.autosaveMinutes = 60;
    };
    if (save == "second autosave")
        autosaves();
    else
        clickButton(window(), "cmdSavefile");
    callsOut({"optFormat1", "KX", plainBoxes}, 11, 11, {}, "0,300");
    ASSERT_TRUE(list()[11].calloutOnDrawing);
    // Line 1 made 77, which shows that the save came.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellOf(grid, 1, "Qty"));
    typeKeys("77{Enter}");
    ASSERT_EQ(list()[1].qty, 77);

    if (save == "menu") {
        choosesFromMenu("cmdMiscmenuexit");
        clickButton(window(), "cmdMiscmenu");
    } else if (save == "library") {
        dialogs.type("Export or Import", "1{Enter}")
            .type("Torvik Library Export", "{Ctrl+A}ABC{Enter}")
            .type("Successful Library Export", "{Enter}");
        clickButton(window(), "cmdLibrary");
    } else if (save == "copy") {
        // All of 1234-2 at the end, erased from 1234-2.
        choosesFromMenu("cmdInsertfile").expect("CADfrmCustomdialog1", [](QDialog& dialog) {
            const QString texts[] = {"1234-2", "12", "1", "9999"};
            for (int box = 0; box < 4; ++box)
                widgetNamed<QLineEdit>(dialog, QString("Text%1").arg(box + 1)).setText(texts[box]);
            clickButton(dialog, "Option2");
            clickButton(dialog, "cmdOkay");
        });
        dialogs.type("Copy All Lines from File 1234-2 at Line 12", "y");
        clickButton(window(), "cmdMiscmenu");
        ASSERT_EQ(list()[12].qty, 20);
    } else {
        autosaves();
    }
    std::cout << "ready" << std::endl;
    QEventLoop().exec();
}

struct KilledCase {
    const char* name;
    const char* save;
    std::size_t lines; ///< In the list read again.
};

void PrintTo(const KilledCase& killed, std::ostream* out) {
    *out << killed.name;
}

class KilledAfterASave : public WorkedCallouts, public testing::WithParamInterface<KilledCase> {};

// The process killed after the save: the list is the one saved, with line 1 of 77; the drawing on disk is the one
// saved before the callout, which holds nothing.
// What was saved beside it says so: no link, no call record headed KX, and line 11 not called out; the release opens
// again without a word of mending, and a hidden draft left in the drawings folder is gone once it is open.
TEST_P(KilledAfterASave, ReopensWithTheListLinksCallsAndDrawingOfOneSave) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(killedHome, home.path());
    environment.insert(killedAfter, GetParam().save);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_also_run_disabled_tests", "--gtest_filter=SavedThenKilled.*"});
    ASSERT_TRUE(program.waitForStarted());
    QByteArray shown;
    while (!shown.contains("ready\n") && program.state() == QProcess::Running) {
        program.waitForReadyRead(1000);
        shown += program.readAllStandardOutput();
    }
    ASSERT_TRUE(shown.contains("ready\n")) << shown.toStdString();
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);

    const QString draft = home.filePath("C/QUENRA/DATA/CADDWGS/.torvik-5f0c2a.draft");
    QFile left(draft);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("half a drawing");
    left.close();

    // The bytes as the kill left them: the drawing read by ezdxf, the links and the call records.
    QProcess python;
    python.start("/usr/bin/python3", {"-c", "import ezdxf, sys\nprint(len(ezdxf.readfile(sys.argv[1]).modelspace()))",
                                      home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF")});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), "0") << python.readAllStandardError().toStdString();
    QFile links(home.filePath("C/QUENRA/DATA/BARLISTS/1234-1.DEE"));
    // Records of 34 bytes, the call number a 32-bit integer from byte 8: a deleted link (0) is all that may stand.
    ASSERT_TRUE(links.open(QIODevice::ReadOnly));
    const QByteArray linkBytes = links.readAll();
    EXPECT_EQ(linkBytes.size() % 34, 0);
    for (qsizetype at = 0; at + 12 <= linkBytes.size(); at += 34)
        EXPECT_EQ(linkBytes.mid(at + 8, 4), QByteArray(4, '\0')) << "a live link in record " << at / 34;
    QFile calls(home.filePath("C/QUENRA/DATA/BARLISTS/1234-1.DEC"));
    if (calls.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(calls.readAll().contains("KX"));
    }

    start();
    picks("1234-1");
    keepsTextHeight();
    window().chooseFirstRelease();
    ASSERT_EQ(list().size(), GetParam().lines);
    EXPECT_EQ(list()[1].qty, 77);
    if (GetParam().lines == 12) {
        // The copied line of 20 #6 is here and no longer in 1234-2.
        EXPECT_EQ(list()[12].qty, 20);
        const auto other = application->workstation().store.loadBarList(barListFilePath("1234-2", shop().settings));
        ASSERT_TRUE(other);
        for (const BarlineRecord& line : other->lines) EXPECT_NE(line.qty, 20);
    }
    EXPECT_FALSE(list()[11].calloutOnDrawing);
    for (const CallRecord& call : window().contents().companions.callRecords)
        EXPECT_NE(call.calloutHeading.trimmed(), "KX");
    for (const EntityLinkRecord& link : window().contents().companions.entityLinks) EXPECT_EQ(link.callNumber, 0);
    EXPECT_FALSE(QFile::exists(draft));
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, KilledAfterASave,
                         testing::Values(KilledCase{"MiscMenu", "menu", 11}, KilledCase{"Library", "library", 11},
                                         KilledCase{"CopyWithErase", "copy", 12},
                                         KilledCase{"Autosave", "autosave", 11},
                                         KilledCase{"SecondAutosaveOfLine82", "second autosave", 11}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvik
