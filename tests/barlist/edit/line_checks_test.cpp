#include "barlist/commands/print_selection.h"
#include "bends/lengths/compute_line.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/settings/preferences.h"
#include "support/entry_bench.h"

namespace torvik {
namespace {

using RowLeave = EntryBench;
using ListScan = EntryBench;

BarlineRecord inCallout(BarlineRecord line, std::int16_t callNo) {
    line.callNo = callNo;
    line.calloutOnDrawing = true;
    return line;
}

TEST_F(RowLeave, ALineJoinsTheCalloutAroundItOrGetsItsOwn) {
    load({inCallout(straightLine(1, "5", 48), 7),
          straightLine(1, "5", 96),
          inCallout(straightLine(1, "5", 144), 7),
          straightLine(1, "5", 192),
          {}});
    for (const LineNo line : {2, 4, 5}) engine.leaveLine(line);
    EXPECT_EQ(list[2].callNo, 7);
    EXPECT_EQ(list[4].callNo, 8);
    EXPECT_EQ(list[5].callNo, 0);
    EXPECT_EQ(drawing.done, Texts{"redo 7 0"});
}

TEST_F(RowLeave, OnlyADrawnCalloutThatShowsTheChangeIsRedrawn) {
    load({inCallout(straightLine(1, "5", 48), 7), straightLine(1, "5", 96)});
    engine.edit(1, Field::Fab, "A");
    engine.leaveLine(1);
    engine.leaveLine(2);
    engine.edit(2, Field::Qty, "3");
    engine.leaveLine(2);
    EXPECT_TRUE(drawing.done.empty());

    engine.edit(1, Field::Qty, "3");
    engine.redoChangedCallouts();
    engine.leaveLine(1);
    EXPECT_EQ(drawing.done, Texts{"redo 7 0"});
}

// The detailing callout of the mark, whose rows show their lines' own counts and mark, is rewritten at once; the
// other is offered.
TEST_F(RowLeave, TheOtherCalloutsOfAChangedMarkAreOffered) {
    const BarlineRecord bar = withMark(bentLine("17", dimsOf("B48 C96")), "501");
    load({inCallout(bar, 1), inCallout(bar, 2), inCallout(bar, 3)});
    release.companions.call(3).calloutFormat = 6;
    prompter.answer("501", Answer::Yes).answer("There are 1 (non-detailing format)", Answer::Yes);
    engine.edit(1, Field::DimB, "2");
    engine.leaveLine(1);
    EXPECT_EQ(drawing.done, (Texts{"redo 1 0", "redo 3 0", "redo 2 0"}));
}

// An O that the check works out from the count of legs, 2 x 6-00 + 1-01 + 0-08 + 1-04 = 292 quarter-inches, is put
// to the other line of the mark like an edit, and then redrawn on the drawing with it.
TEST_F(RowLeave, WhatACheckGivesALineIsHeldAgainstItsMark) {
    BarlineRecord bar = withMark(bentLine("S4A", dimsOf("B52 C48 D32 E40 F64 J72 O288")), "501");
    settings.zeroTagLengthCheckOff = true;
    load({inCallout(bar, 1), inCallout(bar, 2)});
    prompter.type("Line 1 Type S4A", "5")
        .type("total number of C legs", "6")
        .answer("mark 501 to match LINE 1?", Answer::Yes)
        .answer("There are 1 (non-detailing format)", Answer::Yes);
    engine.leaveLine(1);
    EXPECT_EQ(list[1].dim[Dim::O], 292);
    EXPECT_EQ(list[2].dim[Dim::O], 292);
    EXPECT_EQ(drawing.done, Texts{"redo 2 0"});
}

TEST_F(RowLeave, ALongBarIsSplitIntoStockAndAShortBar) {
    BarlineRecord bar = straightLine(4, "5", feet(100));
    bar.cutLen = bar.tagLen;
    load({bar});
    prompter.type("over 60 feet!\nsplit line?", "60 , 2-6");
    engine.leaveLine(1);
    EXPECT_EQ(barsOf(list.lines()), (Texts{"4 x 60-0", "4 x 42-6"}));
    EXPECT_EQ(list[2].cutLen, feet(42, 6));
    EXPECT_EQ(list[1].comment.trimmed(), "4 runs, Lap 30\"");
    EXPECT_TRUE(list[2].comment.trimmed().starts_with("1 run=1x60"));

    settings.maxStraightLength = 50;
    prompter.type("over 50 feet", "20,20");
    engine.leaveLine(1);
    EXPECT_EQ(list.size(), 2);
}

// 70-00 of #8 in stock of 60-00 lapped 2-06: one stock bar a run, and a short bar of 70-00 - 60-00 + 2-06 = 12-06.
// Each piece is a bar of its own, so each needs a mark of its own unless it is the bar that its mark names.
TEST_F(RowLeave, EachPieceOfASplitBarNamesOneBarByItsMark) {
    struct Case {
        const char* mark;
        const char* otherMark; // of a bar of 70-00 two lines below
        Texts marks;           // of the pieces and that bar
    };
    const Case cases[] = {
        {"801", "803", {"801", "804", "803"}},
        {"801", "801", {"Changeme", "802", "801"}},
        {"", "", {"", "", ""}},
    };
    for (const Case& c : cases) {
        const BarlineRecord bar = inCallout(withMark(straightLine(2, "8", feet(70)), c.mark), 7);
        load(
            {bar, inCallout(straightLine(1, "8", feet(10)), 8), withMark(straightLine(3, "8", feet(70)), c.otherMark)});
        drawing.done.clear();
        prompter.type("over 60 feet!\nsplit line?", "60 , 2-6");
        engine.leaveLine(1);
        EXPECT_EQ(barsOf(list.range(1, 2)), (Texts{"2 x 60-0", "2 x 12-6"})) << c.mark << c.otherMark;
        EXPECT_EQ((Texts{list[1].mark.trimmed(), list[2].mark.trimmed(), list[4].mark.trimmed()}), c.marks);
        if (c.marks[0] == "Changeme") {
            EXPECT_TRUE(prompter.told("You MUST Change Mark 801"));
        }
        EXPECT_EQ(drawing.done, std::string_view(c.mark).empty() ? Texts{} : Texts{"redo 7 0"});
    }
}

TEST_F(RowLeave, AnArcIsShippedStraightOrInPiecesThatFitATruck) {
    load({straightLine(1, "5", 0), straightLine(1, "5", 0), straightLine(2, "5", 0)});
    const auto enter = [&](LineNo line, const char* mark, const char* type, std::map<Dim, const char*> dims) {
        engine.edit(line, Field::Mark, mark);
        engine.edit(line, Field::Type, type);
        for (const auto& [dim, typed] : dims) engine.enterDimension(line, dim, typed);
        engine.finishDimensions(line);
        engine.leaveLine(line);
    };
    prompter.answer("LINE 1: Do you want this Type 9 bar to ship as a straight bar?", Answer::Yes);
    enter(1, "501", "9", {{Dim::B, "12"}, {Dim::R, "15"}});
    EXPECT_TRUE(list[1].typ.blank());

    prompter.answer("LINE 2: Type 9 - Do you want to split", Answer::Yes).type("Lap Length", "2");
    enter(2, "502", "9", {{Dim::B, "40"}, {Dim::R, "13"}});
    EXPECT_EQ(barsOf(list.range(1, 2)), (Texts{"1 x 12-0", "2 x type 9 B21-0"}));

    // A hoop that is longer than stock makes way for the lines of a ring.
    prompter.answer("LINE 3: Type T3", Answer::Yes).type("split T3 line?", "20,2");
    enter(3, "503", "T3", {{Dim::G, "2"}, {Dim::O, "20"}});
    EXPECT_GT(list.size(), 3);
    for (const BarlineRecord& line : list.range(3, list.size())) EXPECT_LE(line.tagLen, feet(20));
}

// A type 9 arc shipped straight is another bar. Yes to its mark's question gives the other line of mark 501 the
// straight bar and, on the detailer's word, draws its callout again; No renames the line shipped straight. The line's
// own callout, which showed the arc, is drawn again either way.
TEST_F(RowLeave, AnArcShippedStraightHoldsTheOtherLinesOfItsMarkToIt) {
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        const BarlineRecord arc =
            computeBarLineLengths(withMark(bentLine("9", dimsOf("B576 R720")), "501"), imperialUnits, station.shop)
                .line;
        load({inCallout(arc, 7), inCallout(arc, 9)});
        drawing.done.clear();
        prompter.answer("LINE 1: Do you want this Type 9 bar to ship as a straight bar?", Answer::Yes);
        prompter.answer("EVERY OTHER LINE matching mark 501 to match LINE 1", answer);
        if (answer == Answer::Yes) prompter.answer("Change Matching Mark Callouts on Drawing?", Answer::Yes);
        engine.leaveLine(1);
        EXPECT_TRUE(list[1].typ.blank());
        EXPECT_EQ(list[2].typ.blank(), answer == Answer::Yes);
        EXPECT_EQ(list[2].dim, answer == Answer::Yes ? Dimensions{} : arc.dim);
        EXPECT_EQ(list[1].mark.trimmed(), answer == Answer::Yes ? "501" : "Changeme");
        EXPECT_EQ(drawing.done, answer == Answer::Yes ? (Texts{"redo 9 0", "redo 7 0"}) : Texts{"redo 7 0"});
    }
}

// An arc split in place is another bar too: the line becomes one of its pieces, twice as many of them for a 40 ft arc
// lapped 2 ft (two pieces of (40 + 2) / 2 = 21 ft). Yes gives the other line of mark 502, three whole arcs, the piece
// at 3 x 2 = 6, 126 ft of #5 at 1.043 lb, 131 lb where its 120 ft weighed 125; No renames the split line and leaves
// the other line its three arcs. A line of no count, which only shows the mark's bar, stays at none, and the split's
// two pieces for each bar still give the other line its 6.
TEST_F(RowLeave, AnArcSplitInPlaceHoldsTheOtherLinesOfItsMarkToItsPieces) {
    for (const int count : {1, 0}) {
        for (const Answer answer : {Answer::Yes, Answer::No}) {
            SCOPED_TRACE(testing::Message() << count << (answer == Answer::Yes ? " Yes" : " No"));
            BarlineRecord arc =
                computeBarLineLengths(withMark(bentLine("9", dimsOf("B1920 R624")), "502"), imperialUnits, station.shop)
                    .line;
            BarlineRecord three = arc;
            three.qty = 3;
            arc.qty = count;
            load({inCallout(arc, 7), inCallout(three, 9)});
            drawing.done.clear();
            if (count == 0) prompter.answer("Quantity is Zero", Answer::No);
            prompter.answer("LINE 1: Type 9 - Do you want to split", Answer::Yes).type("Lap Length", "2");
            prompter.answer("EVERY OTHER LINE matching mark 502 to match LINE 1", answer);
            if (answer == Answer::Yes) prompter.answer("Change Matching Mark Callouts on Drawing?", Answer::Yes);
            engine.leaveLine(1);
            EXPECT_EQ(list[1].qty, 2 * count);
            EXPECT_EQ(barsOf(list.range(1, 2)).back(), answer == Answer::Yes ? "6 x type 9 B21-0" : "3 x type 9 B40-0");
            EXPECT_EQ(lineWeight(list[2], imperialUnits, station.shop), answer == Answer::Yes ? 131 : 125);
            EXPECT_EQ(list[1].dim[Dim::B], feet(21));
            EXPECT_EQ(list[1].mark.trimmed(), answer == Answer::Yes ? "502" : "Changeme");
            EXPECT_EQ(drawing.done, answer == Answer::Yes ? (Texts{"redo 9 0", "redo 7 0"}) : Texts{"redo 7 0"});
        }
    }
}

// A hoop of 20-00 across made a ring of 20-00 stock lapped 2-00 is another bar of several lines. Round, it is
// 2 x 3.14159 x 10-00 = 62-10 (3016 quarters); each stock bar covers 20-00 less its lap, 18-00, so three cover 54-00,
// and the closing bar is the 8-10 left and a lap, 10-10. Each hoop is thus 3 x 20-00 and 1 x 10-10, under a heading.
// Yes makes the other line of mark 503, three hoops, the ring of its own: 9 and 3, in its callout; No leaves it its
// hoops and names the split line's arcs as a mark still to be given; Cancel leaves the hoop where it was.
// In whole pounds of #5 at 1.043 a foot: a hoop is 62-10 and its lap, 64-10, so two weigh 135 and three 203; the ring's
// lines weigh 125 and 23 for two hoops, 188 and 34 for three; the 8-00 bar 8.
TEST_F(RowLeave, AHoopMadeARingHoldsTheOtherLinesOfItsMarkToTheRing) {
    struct Case {
        Answer answer;
        Texts bars;
        Texts marks; ///< of the lines with bars
        Texts redone;
        bool toGive; ///< the printout names marks still to be given
        double pounds;
    };
    const Case cases[] = {
        {Answer::Yes,
         {"6 x type 9 B20-0", "2 x type 9 B10-10", "1 x 8-0", "9 x type 9 B20-0", "3 x type 9 B10-10"},
         {"", "", "504", "", ""},
         {"redo 7 0", "redo 9 0"},
         false,
         125 + 23 + 8 + 188 + 34},
        {Answer::No,
         {"6 x type 9 B20-0", "2 x type 9 B10-10", "1 x 8-0", "3 x type T3 G2-0"},
         {"Changeme", "Changeme", "504", "503"},
         {"redo 7 0"},
         true,
         125 + 23 + 8 + 203},
        {Answer::Cancel,
         {"2 x type T3 G2-0", "1 x 8-0", "3 x type T3 G2-0"},
         {"503", "504", "503"},
         {},
         false,
         135 + 8 + 203},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks.front());
        BarlineRecord hoop =
            computeBarLineLengths(withMark(bentLine("T3", dimsOf("G96 O960")), "503"), imperialUnits, station.shop)
                .line;
        ASSERT_EQ(hoop.tagLen, feet(64, 10));
        hoop.qty = 2;
        BarlineRecord three = hoop;
        three.qty = 3;
        load({inCallout(hoop, 7), inCallout(withMark(straightLine(1, "5", feet(8)), "504"), 8), inCallout(three, 9)});
        const std::vector<BarlineRecord> before(list.lines().begin(), list.lines().end());
        drawing.done.clear();
        prompter.answer("LINE 1: Type T3 - Do you want to split", Answer::Yes).type("split T3 line?", "20,2");
        prompter.answer("EVERY OTHER LINE matching mark 503 to match LINE 1", c.answer);
        if (c.answer == Answer::Yes) prompter.answer("Mark = 503 Change Matching Mark Callouts", Answer::Yes);
        engine.leaveLine(1);

        EXPECT_EQ(barsOf(list.lines()), c.bars);
        Texts marks;
        double pounds = 0;
        for (const BarlineRecord& line : list.lines()) {
            if (line.qty > 0) marks.push_back(line.mark.trimmed());
            pounds += lineWeight(line, imperialUnits, station.shop);
        }
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(pounds, c.pounds);
        EXPECT_EQ(drawing.done, c.redone);
        const UnsettledMarks printed = unsettledMarks(list.lines(), imperialUnits);
        EXPECT_FALSE(printed.stopPrinting());
        EXPECT_EQ(printed.toGive.empty(), !c.toGive) << printed.toGive;
        if (c.answer == Answer::Cancel) {
            EXPECT_TRUE(std::ranges::equal(list.lines(), before));
            continue;
        }
        // Each ring is a heading and its arcs, in the callout of the hoops that it stands for.
        const LineNo heading = 1;
        EXPECT_TRUE(lineIsNote(list[heading]));
        for (const LineNo n : {1, 2, 3}) EXPECT_EQ(list[n].callNo, 7) << n;
        if (c.answer == Answer::Yes) {
            for (const LineNo n : {5, 6, 7}) EXPECT_EQ(list[n].callNo, 9) << n;
        }
    }
}

// A hoop whose mark is still to be given makes a ring whose bars are still to be marked: the line checks name them
// before printing, as they named the hoop. Another line still to be marked shares no bar with it, and is not asked
// about.
TEST_F(RowLeave, AHoopOfAMarkStillToBeGivenMakesARingOfBarsStillToBeMarked) {
    const BarlineRecord hoop =
        computeBarLineLengths(withMark(bentLine("T3", dimsOf("G96 O960")), "Changeme"), imperialUnits, station.shop)
            .line;
    load({hoop, withMark(straightLine(1, "5", feet(8)), "Changeme")});
    prompter.answer("LINE 1: Type T3 - Do you want to split", Answer::Yes).type("split T3 line?", "20,2");
    engine.leaveLine(1);
    EXPECT_EQ(barsOf(list.lines()), (Texts{"3 x type 9 B20-0", "1 x type 9 B10-10", "1 x 8-0"}));
    EXPECT_EQ(marksOf(list.lines()), (Texts{"", "Changeme", "Changeme", "Changeme"}));
    EXPECT_EQ(unsettledMarks(list.lines(), imperialUnits).toGive.empty(), false);
}

// The ring's lines must fit in the list, which holds 32,767 at most, before anything changes: each hoop's line gives
// way to three, a heading and two of arcs. With room for one line more nothing is asked; with room for two, one ring
// fits and two do not, so a Yes, which would make the other line of mark 503 a ring too, is refused and puts that
// line back, and a No makes the one ring.
TEST_F(RowLeave, AHoopIsNotMadeARingThatWouldOverflowTheList) {
    struct Case {
        int room;
        std::optional<Answer> answer;
        bool made;
    };
    const Case cases[] = {{1, std::nullopt, false}, {2, Answer::Yes, false}, {2, Answer::No, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << (c.answer == Answer::No ? " No" : ""));
        BarlineRecord hoop =
            computeBarLineLengths(withMark(bentLine("T3", dimsOf("G96 O960")), "503"), imperialUnits, station.shop)
                .line;
        hoop.callNo = 7;
        BarlineRecord three = hoop;
        three.qty = 3;
        three.callNo = 8;
        std::vector<BarlineRecord> lines(maxBarLines - c.room);
        lines[0] = hoop;
        lines[1] = three;
        load(lines);
        const std::vector<BarlineRecord> before(list.lines().begin(), list.lines().end());
        prompter.messages.clear();
        prompter.answer("LINE 1: Type T3 - Do you want to split", Answer::Yes).type("split T3 line?", "20,2");
        if (c.answer) prompter.answer("EVERY OTHER LINE matching mark 503 to match LINE 1", *c.answer);
        engine.leaveLine(1);
        if (c.made) {
            EXPECT_EQ(list.size(), maxBarLines);
            EXPECT_EQ(marksOf(list.range(1, 4)), (Texts{"", "Changeme", "Changeme", "503"}));
            continue;
        }
        EXPECT_TRUE(std::ranges::equal(list.lines(), before));
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_EQ(prompter.messages.back().title, "Detailing Function: DNUT");
        EXPECT_EQ(prompter.messages.back().text, "The bar list has no room for so many more lines.");
    }
}

TEST_F(RowLeave, AMarkThatIsKeptAgainstItsBarIsTakenAwayFromThatLineOnly) {
    settings.markCopyOffer = true;
    load({withMark(straightLine(1, "5", feet(5)), "501"), straightLine(1, "5", feet(8)),
          straightLine(1, "5", feet(100))});
    prompter.answer("Copy from Line # 1?", Answer::No);
    EXPECT_EQ(engine.edit(2, Field::Mark, "501").cursor, (Cell{2, Field::CutLen}));
    engine.leaveLine(2);
    EXPECT_EQ(list[2].mark.trimmed(), "changeme");

    prompter.answer("Copy from Line # 1?", Answer::No).type("split line?", "60,2");
    engine.edit(3, Field::Mark, "501");
    engine.leaveLine(3);
    engine.leaveLine(1);
    EXPECT_EQ(list[1].mark.trimmed(), "501");
}

TEST_F(RowLeave, WarnsOfAWideBarAndOfAMarkOfAnotherSize) {
    load({withMark(bentLine("17", dimsOf("B600 C600")), "601")});
    engine.massageAllBentLines();
    prompter.answer("Mark does Not Match the Size on Line 1!!", Answer::Yes);
    engine.leaveLine(1);
    EXPECT_FALSE(settings.markChecking);
    EXPECT_TRUE(prompter.told("Type 17, Mark 601 May be too wide"));
}

TEST_F(RowLeave, ANewLineTakesAfterTheBarAboveAndAsksOnceAboutComments) {
    writePreference(station.shop, &Settings::copyStopsAtComment, "");
    BarlineRecord bar = straightLine(1, "5", 48);
    bar.ep = "EP";
    bar.times = 3;
    load({bar, {}, functionLine("C", ""), {}, {}});
    engine.setSomeFieldsSameAsLineAbove(2);
    EXPECT_EQ(list[2].ep.trimmed(), "EP");
    EXPECT_EQ(list[2].times, 3);

    prompter.answer("Copy Fields from prior barline", Answer::Yes);
    engine.setSomeFieldsSameAsLineAbove(4);
    engine.setSomeFieldsSameAsLineAbove(5);
    EXPECT_TRUE(list[4].ep.blank() && list[5].ep.blank());
}

TEST_F(ListScan, ReportsEachKindOfSlip) {
    BarlineRecord cutShort = straightLine(1, "5", feet(10));
    cutShort.cutLen = feet(9);
    cutShort.fab = "A";
    BarlineRecord shapeOnly = withMark(bentLine("17", dimsOf("B48 C48")), "509");
    shapeOnly.qty = 0;
    BarlineRecord function = functionLine("LINE", "");
    BarlineRecord generated = straightLine(2, "5", feet(7));
    function.times = 3;
    function.functionGroup = generated.functionGroup = 1;
    load({cutShort, bentLine("17", dimsOf("B48 C96")), withMark(straightLine(1, "5", 48), "changeme"), shapeOnly,
          function, generated});
    engine.massageAllBentLines();

    prompter.answer("Quantity is Zero", Answer::No);
    EXPECT_TRUE(engine.errorAndAdjustmentScan());
    for (const char* text : {"Cutlength not equal to the Taglength", "Bent Line with No Mark", "Changeme: Line 3 needs",
                             "Mark 509 with quantity = 0", "MARKED with characters         = 1", "lines 5 thru 6"})
        EXPECT_TRUE(prompter.told(text)) << text;
}

TEST_F(ListScan, EndsAtCancel) {
    load({withMark(straightLine(1, "5", 48), "601"), withMark(straightLine(1, "5", 48), "changeme")});
    prompter.answer("on Line 1!!", Answer::Cancel);
    EXPECT_FALSE(engine.errorAndAdjustmentScan());
    EXPECT_TRUE(prompter.messages.empty());
}

// The scan's offers make another bar of a line as the row leave's do, and hold the other line of its mark to it the
// same way: a 12-00 arc of 60-00 radius shipped straight; a 40-00 arc of 13-00 radius split into two 21-00 pieces,
// which gives the other line, three arcs, six. Yes gives the other line the new bar and offers its callout; No renames
// the changed line and leaves the other its arcs, whose own offer is then declined. Either way the mark pass that
// follows finds no mark of two bars.
TEST_F(ListScan, ABarShippedStraightOrSplitHoldsTheOtherLinesOfItsMarkToIt) {
    struct Case {
        const char* dims;
        const char* offer; ///< the question, of each line that it is put to
        bool lap;          ///< the split asks for the lap
        Answer answer;
        Texts bars;
        const char* mark; ///< of line 1
    };
    const Case cases[] = {
        {"B576 R720",
         "Do you want this Type 9 bar to ship as a straight bar?",
         false,
         Answer::Yes,
         {"1 x 12-0", "3 x 12-0"},
         "501"},
        {"B576 R720",
         "Do you want this Type 9 bar to ship as a straight bar?",
         false,
         Answer::No,
         {"1 x 12-0", "3 x type 9 B12-0"},
         "Changeme"},
        {"B1920 R624",
         "Type 9 - Do you want to split",
         true,
         Answer::Yes,
         {"2 x type 9 B21-0", "6 x type 9 B21-0"},
         "501"},
        {"B1920 R624",
         "Type 9 - Do you want to split",
         true,
         Answer::No,
         {"2 x type 9 B21-0", "3 x type 9 B40-0"},
         "Changeme"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dims << (c.answer == Answer::Yes ? " Yes" : " No"));
        const BarlineRecord arc =
            computeBarLineLengths(withMark(bentLine("9", dimsOf(c.dims)), "501"), imperialUnits, station.shop).line;
        BarlineRecord three = arc;
        three.qty = 3;
        load({inCallout(arc, 7), inCallout(three, 9)});
        drawing.done.clear();
        prompter.answer(std::string("LINE 1 -- ") + c.offer, Answer::Yes);
        if (c.lap) prompter.type("Lap Length", "2");
        prompter.answer("EVERY OTHER LINE matching mark 501 to match LINE 1", c.answer);
        if (c.answer == Answer::Yes) prompter.answer("Change Matching Mark Callouts on Drawing?", Answer::Yes);
        if (c.answer == Answer::No) prompter.answer(std::string("LINE 2 -- ") + c.offer, Answer::No);
        EXPECT_TRUE(engine.errorAndAdjustmentScan());
        EXPECT_EQ(barsOf(list.lines()), c.bars);
        EXPECT_EQ(list[1].mark.trimmed(), c.mark);
        EXPECT_EQ(drawing.done, c.answer == Answer::Yes ? (Texts{"redo 9 0", "redo 7 0"}) : Texts{"redo 7 0"});
        EXPECT_TRUE(unsettledMarks(list.lines(), imperialUnits).twoBars.empty());
    }
}

TEST_F(ListScan, RecomputingSparesTypedLengthsAndUnknownTypes) {
    BarlineRecord stale = bentLine("17", dimsOf("B48 C96"));
    stale.tagLen = 500;
    BarlineRecord typed = stale;
    typed.tagLenEntered = true;
    BarlineRecord unknown = stale;
    unknown.typ = "QQ";
    load({stale, typed, unknown});
    const RecomputeCounts counts = engine.massageAllBentLines();
    EXPECT_EQ(counts.bentLines, 2);
    EXPECT_EQ(counts.lengthEnteredLines, 1);
    EXPECT_EQ((std::vector{list[1].tagLen, list[2].tagLen, list[3].tagLen}), (std::vector{144, 500, 500}));
}

} // namespace
} // namespace torvik
