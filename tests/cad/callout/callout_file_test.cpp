/*
 * Checks the callout file written from a bar list and the table read back from it. A test fills
 * the list, sets up a format, adjusts its flags and has the lines turned into rows of cells
 * separated by commas, each row with the call number it belongs to. The text adds a leading number
 * and a title line before the rows, and some rows end in a tag that names a line of the list.
 * Where the text is read back, the point is that rows and cells survive the trip.
 */
#include <gmock/gmock.h>

#include "cad/callout/callout_file.h"
#include "cad/callout/callout_table.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "support/bent_line.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"
#include "support/straight_line.h"

namespace torvik {
namespace {

using testing::ElementsAre;

std::vector<std::string> texts(const CalloutFile& file) {
    std::vector<std::string> rows;
    for (const CalloutFile::Row& row : file.rows) rows.push_back(row.text);
    return rows;
}

std::vector<int> calls(const CalloutFile& file) {
    std::vector<int> numbers;
    for (const CalloutFile::Row& row : file.rows) numbers.push_back(row.callNo);
    return numbers;
}

BarlineRecord called(BarlineRecord line, int callNo, std::string_view note = "") {
    line.callNo = static_cast<std::int16_t>(callNo);
    line.comment = note;
    return line;
}

// The fixture keeps its list and choices between writes. A second write in the same format
// therefore does not reset the flags, since setting up a format already chosen does nothing.
struct CalloutFileWriting : testing::Test {
    CalloutFile write(std::vector<BarlineRecord> lines, int format, std::string heading = {},
                      const std::function<void(CalloutChoices&)>& adjust = {}) {
        list = BarList(std::move(lines));
        // The order matters here. Setting up a format may replace the heading and the flags, so
        // the test's own heading and adjustments come after it, and the line range comes last so
        // that it covers the whole list.
        choices.lineCount = list.size();
        setUpCalloutFormat(choices, format, shop.cad);
        choices.heading = std::move(heading);
        if (adjust) adjust(choices);
        choices.startLine = 1;
        choices.endLine = list.size();
        const CalloutSource source{list, release, imperialUnits, shop, prompter};
        return writeCalloutFile(choices, source).value();
    }

    Shop shop = starterShop();
    ScriptedPrompter prompter;
    ReleaseRecord release;
    BarList list;
    CalloutChoices choices;
};

TEST_F(CalloutFileWriting, PlainCalloutWithoutHeading) {
    const CalloutFile file =
        write({straightLine(3, "4", 96), straightLine(12, "5", 240, "501"), straightLine(0, "6", 480)}, 1, "",
              [](CalloutChoices& c) { c.includeNotes = false; });
    EXPECT_FALSE(file.blankCells);
    // An empty title still takes up a line of its own, so the rows start at a fixed place.
    EXPECT_EQ(file.text().substr(0, 5), "1\r\n\r\n");
    // A quantity of 0 is written as a blank cell. The bar with a mark shows 501 where the others
    // show their length, 96 quarter inches being 2-00.
    EXPECT_THAT(texts(file), ElementsAre("3,#4,2-00", "12,#5,501", " ,#6,10-00"));
}

TEST_F(CalloutFileWriting, HeadingBlankCellsAndHeaderLine) {
    const CalloutFile file = write(
        {called(straightLine(2, "5", 240), 5, "EW, TOP"), called(straightLine(4, "6", 96), 7)}, 7, " Bar Schedule ");
    EXPECT_EQ(file.title, "Bar Schedule");
    EXPECT_EQ(file.blankCells, " , , , ");
    // The comma in the note becomes a backtick, since a comma would start another cell. The header
    // row belongs to no call and carries 0.
    EXPECT_THAT(texts(file), ElementsAre("SIZE,LENGTH,MARK,NOTE", "#5,5-00, ,EW` TOP", "#6,2-00, , "));
    EXPECT_THAT(calls(file), ElementsAre(0, 5, 7));
}

TEST_F(CalloutFileWriting, BendScheduleColumns) {
    BarlineRecord labelled = bentLine("17", dimsOf("B48 C240 D48"));
    labelled.qty = 3;
    labelled.lab = "AB";
    // The lengths are the sum of the legs, 48 + 240 + 48 = 336, and for the hooked bar below 48 +
    // 120 + 48 + 12 + 8 = 236.
    labelled.tagLen = labelled.cutLen = 336;
    BarlineRecord hooked = bentLine("17", dimsOf("B48 C120 D48 F12 R8"));
    hooked.qty = 2;
    hooked.tagLen = hooked.cutLen = 236;
    BarlineRecord comment;
    comment.code = "C";
    comment.commentExpanded = "ALL TOP BARS";
    const CalloutFile file = write({labelled, hooked, comment}, 2, "BENDS", [](CalloutChoices& c) {
        // Without sorting the rows stay in the order of the list, which the indexes below rely on.
        c.sortLines = false;
        c.includeCommentLines = true;
    });
    ASSERT_EQ(file.rows.size(), 4U);
    EXPECT_EQ(file.rows[0].text, "PREP,SIZE,LENGTH,MARK,TYPE,_A_,_B_,_C_,_D_,_E_,_F_,_G_,_J_,_O_,_H_,_K_,_R_");
    EXPECT_THAT(file.rows[1].text, testing::StartsWith("AB,#5,"));
    EXPECT_THAT(file.rows[2].text, testing::StartsWith(" ,#5,"));
    EXPECT_EQ(split(file.rows[3].text, ',')[1], "ALL TOP BARS" + std::string(38, ' '));
    // Five leading columns and twelve dimensions make 17 cells, so even a comment row needs 16
    // commas to keep the table in shape.
    EXPECT_EQ(std::ranges::count(file.rows[3].text, ','), 16);
    for (const CalloutFile::Row& row : file.rows) EXPECT_EQ(row.callNo, 0) << "a bend schedule has no calls";
}

// A line break that a note has picked up stays within its row.
TEST_F(CalloutFileWriting, EveryRowStaysOneLine) {
    const CalloutFile file =
        write({called(straightLine(2, "5", 240), 5, "TOP\r\nBOTTOM"), straightLine(4, "6", 96)}, 7, "WALL");
    // A line break left in a note would show up here as an extra row. The two characters of the
    // break become two blanks.
    const CalloutTable table = readCalloutTable(file.text());
    ASSERT_EQ(table.rows.size(), file.rows.size());
    EXPECT_EQ(table.rows[1].cells.back(), "TOP  BOTTOM");
}

TEST_F(CalloutFileWriting, EmptyNoteWithoutHeadingIsWide) {
    const CalloutFile file = write({called(straightLine(2, "5", 240), 5)}, 1);
    // With no header to give the column its width, an empty note is filled up with 20 blanks.
    EXPECT_THAT(texts(file), ElementsAre("2,#5,5-00," + std::string(20, ' ')));
    EXPECT_THAT(calls(file), ElementsAre(5));
}

TEST_F(CalloutFileWriting, WeightAndTotalsRow) {
    // The format is set up before the flags are chosen, because setting it up would reset them.
    setUpCalloutFormat(choices, 7, shop.cad);
    choices.includeWeight = true;
    choices.includeNotes = false;
    choices.drawBoxes = true;
    choices.heading = "W";
    list = BarList({straightLine(10, "5", 480)});
    choices.startLine = 1;
    choices.endLine = 5; // beyond the list
    const CalloutFile file = writeCalloutFile(choices, {list, release, imperialUnits, shop, prompter}).value();
    // The writer changes the choices it is given: the end line is brought back to the last line of
    // the list.
    EXPECT_EQ(choices.endLine, 1);
    ASSERT_EQ(file.rows.size(), 3U);
    EXPECT_EQ(file.rows[0].text, "SIZE,LENGTH,MARK,LBS");
    // Ten #5 bars of 10 ft at 1.043 lb/ft.
    EXPECT_EQ(file.rows[1].text, "#5,10-00, ,104");
    // The total stands under the weights, with its caption in the column just before them.
    EXPECT_EQ(file.rows[2].text, " , ,Total,104");
}

// Times taken into the quantity are not counted again in the weight: 5 x 2 bars of 10 ft at 1.043 lb/ft weigh
// 104.3 lb, shown as 104 (counted twice, 209). Without that choice the callout drops the Times: 5 bars, 52.15 lb.
TEST_F(CalloutFileWriting, TimesInTheQuantityAreWeighedOnce) {
    BarlineRecord twice = straightLine(5, "5", 480);
    twice.times = 2;
    const struct {
        const char* name;
        int format;
        bool timesInQty;
        const char* qty;
        const char* weight;
    } cases[] = {
        {"format 1, times in the quantity", 1, true, "10", "104"},
        {"format 5, times in the quantity", 5, true, "10", "104"},
        {"format 1, times left out", 1, false, "5", "52"},
    };
    for (const auto& c : cases) {
        // Fresh choices make every case go through the format's reset. Otherwise the second case
        // in format 1 could start from flags left by an earlier one.
        choices = {};
        const CalloutFile file = write({twice}, c.format, "", [&c](CalloutChoices& choice) {
            choice.includeNotes = false;
            choice.includeWeight = true;
            choice.includeTimesInQty = c.timesInQty;
            choice.drawBoxes = false;
        });
        ASSERT_EQ(file.rows.size(), 1U) << c.name;
        const std::vector<std::string> cells = split(file.rows[0].text, ',');
        EXPECT_EQ(cells.front(), c.qty) << c.name;
        EXPECT_EQ(cells.back(), c.weight) << c.name;
    }
}

// Each row's weight fits a whole number, but their total need not: 150,000,000 #5 bars of 10 ft weigh
// 1,564,500,000 lb, and two such lines 3,129,000,000.
TEST_F(CalloutFileWriting, TotalWeightPastTheLargestRowWeight) {
    // A row's 1,564,500,000 is below the 2,147,483,647 that a 32-bit integer can hold, and the sum
    // is above it, so the total needs a wider type than the rows.
    const CalloutFile file =
        write({straightLine(150'000'000, "5", 480), straightLine(150'000'000, "5", 480)}, 7, "", [](CalloutChoices& c) {
            c.includeNotes = false;
            c.includeWeight = true;
            c.drawBoxes = true;
        });
    EXPECT_THAT(texts(file), ElementsAre("#5,10-00, ,1564500000", "#5,10-00, ,1564500000", " , ,Total,3129000000"));
}

TEST_F(CalloutFileWriting, DetailingRowsEndWithTheirLineTag) {
    // Eleven empty lines come first so that line number and row number differ: the tag has to say
    // 12, although this is the first row written.
    std::vector<BarlineRecord> lines(12, straightLine(0, "", 0));
    lines[11] = called(straightLine(12, "5", 984, "501"), 3);
    choices.drawBoxes = true;
    list = BarList(lines);
    setUpCalloutFormat(choices, 6, shop.cad);
    // Setting up format 6 turned the boxes off, so they are asked for again to show that the file
    // still has none.
    choices.drawBoxes = true;
    choices.startLine = 12;
    choices.endLine = 12;
    const CalloutFile file = writeCalloutFile(choices, {list, release, imperialUnits, shop, prompter}).value();
    EXPECT_FALSE(file.boxes);
    EXPECT_EQ(file.title, "");
    EXPECT_THAT(texts(file), ElementsAre("12 MK501" + std::string(50, ' ') + "{{{ 12"));
    EXPECT_THAT(calls(file), ElementsAre(3));
}

TEST_F(CalloutFileWriting, VaryGroupIsFirstThruLast) {
    const CalloutFile file = write({called(straightLine(2, "5", 240), 4), called(straightLine(2, "5", 288), 4)}, 9);
    // The helper emptied the heading after the set-up, so it is the writer that puts this one
    // back.
    EXPECT_EQ(choices.heading, "Vary Group:");
    ASSERT_EQ(file.rows.size(), 1U);
    EXPECT_EQ(file.rows[0].text, "Vary Group: 2 #5 x 5-00 thru 2 #5 x 6-00" + std::string(50, ' ') + "{{{ 2");
    CalloutChoices single;
    setUpCalloutFormat(single, 9, shop.cad);
    list = BarList({straightLine(2, "5", 240)});
    single.startLine = single.endLine = 1;
    // A single line cannot vary. The file is still returned, but without rows, unlike the case
    // below where no file is made.
    const std::optional<CalloutFile> alone = writeCalloutFile(single, {list, release, imperialUnits, shop, prompter});
    ASSERT_TRUE(alone);
    EXPECT_TRUE(alone->rows.empty());
}

// The title of a condensed callout is escaped like any cell, so that a note holding a comma reaches the reader.
TEST_F(CalloutFileWriting, CondensedTitleKeepsItsNoteWhole) {
    BarlineRecord rang;
    rang.code = "RANG";
    rang.comment = "EW";
    BarlineRecord first = straightLine(4, "5", 240);
    first.comment = "TOP,Lap";
    const CalloutFile file = write({rang, first, straightLine(6, "5", 288)}, 8, "SLAB");
    ASSERT_GE(file.rows.size(), 3U);
    EXPECT_EQ(file.rows[0].text, std::string(51, ' '));
    EXPECT_EQ(file.rows[1].text, "#5 SLAB TOP`Lap" + std::string(50, ' '));
    // Bars of one size share a row, and the backtick stands between their lengths where a comma
    // would split the cell.
    EXPECT_EQ(file.rows[2].text, "4x 5-00` 6x 6-00" + std::string(52, ' '));
    const CalloutTable table = readCalloutTable(file.text());
    EXPECT_EQ(table.rows[1].cells[0], "#5 SLAB TOP`Lap" + std::string(50, ' '));
}

TEST_F(CalloutFileWriting, NoLinesNoFile) {
    BarlineRecord minus = straightLine(2, "5", 240);
    // A negative quantity keeps the line out of the callout, which leaves nothing to write.
    minus.qty = -1;
    list = BarList({minus});
    choices.format = 1;
    choices.startLine = choices.endLine = 1;
    // The format was assigned without its set-up, so straight bars are let in by hand. Otherwise
    // the line could be left out for that reason and not for its quantity.
    choices.includeStraightBars = true;
    EXPECT_FALSE(writeCalloutFile(choices, {list, release, imperialUnits, shop, prompter}));
}

// A copied line holds an empty F field as two blanks, a typed one as two NULs; a detailer sees both as empty, so no
// question is asked. An F field that differs after trimming still asks.
TEST_F(CalloutFileWriting, FFieldsDifferOnlyByWhatTheyHoldOnceTrimmed) {
    BarlineRecord typed = bentLine("17", dimsOf("B48 C240 D48"));
    typed.qty = 3;
    typed.tagLen = typed.cutLen = 336;
    // These two checks make sure that the fields really differ in their raw bytes, or the
    // comparison below would prove nothing.
    ASSERT_EQ(typed.fab.raw(), std::string(2, '\0'));
    BarlineRecord copied = typed;
    copied.fab = "";
    ASSERT_EQ(copied.fab.raw(), "  ");
    write({typed, copied}, 2);
    EXPECT_TRUE(prompter.inputs.empty());

    BarlineRecord padded = typed;
    padded.fab = "a";
    BarlineRecord other = typed;
    other.fab = " A";
    write({padded, other}, 2);
    // Case is ignored as well as the padding.
    EXPECT_TRUE(prompter.inputs.empty()) << "\"a\" and \" A\" are the same value";

    other.fab = "B";
    prompter.type("more than one F field value", "ALL");
    write({padded, other}, 2);
    // The earlier writes asked nothing, so the one question recorded comes from this write.
    EXPECT_EQ(prompter.inputs.size(), 1U);
}

// Marks counted up sort by their number when the detailer agrees, a varying group's by its dash too.
TEST_F(CalloutFileWriting, BendScheduleByMarkNumber) {
    const auto marked = [](std::string_view mark, int varyGroup = 0) {
        BarlineRecord line = straightLine(1, "5", 240, mark);
        line.typ = "17";
        // The lines marked 503 share group 7, given in reverse, so that the number after the dash
        // has to decide between them.
        line.varyGroup = varyGroup;
        return line;
    };
    prompter.answer("Ascending Sort by Mark Value", Answer::Yes);
    const CalloutFile file = write({marked("510"), marked("402"), marked("503-2", 7), marked("503-1", 7)}, 2);
    std::vector<std::string> marks;
    // There is no header row to skip, as the heading is empty, and the mark is the third cell.
    for (const CalloutFile::Row& row : file.rows) marks.push_back(split(row.text, ',')[2]);
    EXPECT_THAT(marks, ElementsAre("402", "503-1", "503-2", "510"));
}

TEST(CalloutTableReading, TitleColumnsWideRowsAndTags) {
    const std::string wide(41, 'W');
    const CalloutTable table = readCalloutTable("1\r\nBARS\r\n , , \r\nA,B,C,D\r\n" + wide + "\r\nX{{{ 17\r\nY{{{\r\n");
    EXPECT_TRUE(table.boxes);
    EXPECT_EQ(table.columns, 3);
    ASSERT_EQ(table.rows.size(), 4U);
    EXPECT_THAT(table.rows[0].cells, ElementsAre("A", "B", "C"));
    EXPECT_TRUE(table.rows[1].wide);
    EXPECT_EQ(table.rows[2].linkedLine, 17);
    EXPECT_THAT(table.rows[2].cells, ElementsAre("X", "", ""));
    EXPECT_EQ(table.rows[3].linkedLine, 0);
    const CalloutTable untitled = readCalloutTable("1.5\r\n\r\nA,B\r\n");
    EXPECT_FALSE(untitled.boxes);
    ASSERT_EQ(untitled.rows.size(), 1U);
    // Without a line of blank cells the columns are counted from the row itself.
    EXPECT_EQ(untitled.columns, 2);
}

} // namespace
} // namespace torvik
