/*
 * Runs checkBarLine over prepared bar lines and compares what it says, asks and changes with what
 * is expected; a second fixture does the same for applyToMatchingMarks and the notes of lines that
 * share a mark. The answers are scripted in the prompter before the call that asks for them, and
 * the prompter records the messages and questions for the test to read afterwards. Shop, units,
 * switches and prompter live as long as one test, so a second check in the same test meets
 * whatever the first one left in them.
 */
#include "barlist/check/line_check.h"
#include "barlist/check/same_mark.h"
#include "bends/lengths/compute_line.h"
#include "support/bent_line.h"
#include "support/function_lines.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

struct LineCheck : testing::Test {
    // Computes the lengths first, so the tag length agrees with the dimensions and a test can
    // upset one thing at a time.
    BarlineRecord bar(std::string_view type, std::string_view dims, std::string_view size = "5") const {
        return computeBarLineLengths(bentLine(type, dimsOf(dims), size), units, shop).line;
    }
    // Works on the caller's line, which a correction changes. The tests expect true after such a
    // change and false after a Cancel. The 12 is the line number that turns up in titles and
    // prompts.
    bool check(BarlineRecord& line) { return checkBarLine(line, 12, false, units, shop, switches, prompter); }
    // Takes a copy, so corrections do not reach the caller's line. Only the messages are cleared:
    // questions, scripted answers and switches carry over to the next call.
    std::string warningsOf(BarlineRecord line) {
        prompter.messages.clear();
        check(line);
        std::string texts;
        for (const Message& message : prompter.messages) texts += message.text;
        return texts;
    }

    Shop shop = starterShop();
    Units units;
    CheckSwitches switches;
    ScriptedPrompter prompter;
};

// Lengths are in quarter inches, so 2880 is 60 feet and 2881 the first length over it. Many rows
// are a sound bar followed by the same bar with one number upset. In type 3, H60 and K80 need
// C100, since 60, 80 and 100 make a right triangle. In type 9, B314 on R200 is a quarter circle,
// with a chord of 283 and a rise of 59, so H70 cannot belong to it.
TEST_F(LineCheck, NamesTheFaultOfALineAndPassesASoundOne) {
    const struct {
        const char* type;
        const char* dims;
        Length tagLen;
        const char* warning;
    } cases[] = {
        {"", "", 2880, ""},
        {"", "", 2881, "over 60 feet!"},
        {"17", "B48 C192 D48", 288, ""},
        {"17", "B48 C192 R8", 240, "letter R is not appropriate for bend type 17 "},
        {"17", "", 240, "no dimensions!"},
        {"17", "B48", 48, "only 1 dimension!"},
        {"T1", "B48 C48 D48 E48", 192, "T1 with both hooks equal to zero!"},
        {"T2", "A24 B48 C48 D40 E48 G24", 232, "Type T2, Opposite sides are not equal!"},
        {"T4", "A24 B40 C40 D40 E40 G24 K80", 208, "Invalid T4 inputs!"},
        {"11", "B48 C96 R64", 144, "C and R dimensions are incompatible!"},
        {"3", "B48 C100 D48 H60 K80", 196, ""},
        {"3", "B48 C100 D48 H50 K80", 196, "check these dimensions: C"},
        {"3", "B48 C100 D48 H100 K80", 196, "check these dimensions: C"},
        {"9", "B314 R200 H59 O283", 314, ""},
        {"9", "B314 R200 H70 O283", 314, "Inconsistent arc bar dimensions!"},
        {"37", "B500 R100 H180 O200", 500, ""},
        {"37", "B500 R100 H170 O200", 500, "Inconsistent arc bar dimensions!"},
        {"13", "B200 C236 D50 H274 K172 R100", 486, ""},
        {"13", "B200 C250 D50 H274 K172 R100", 500, "13C - Inconsistent bar dimensions!"},
        {"10", "B314 O200 R100", 314, ""},
        {"10", "B314 O220 R100", 314, "Please check B,R,O dimensions!"},
        {"T21", "A24 B96 C96 D39 E70 G24", 751, "approximately half of B!"},
        {"T4", "A24 B64 C64 D64 E64 G24 H76 K76", 304, "T4 has Bad right triangle!"},
        {"21", "B48 C48 D50 H30", 146, "D or H or K is missing!"},
        {"S4B", "C48 D40 E64 F10 J104 O248 R96", 500, "these dimensions must be zero: F,G"},
        {"S11", "H20 O60", 200, "H can not be less than half of O!"},
        {"14", "A48 B50 C48 H30", 4000, ""},
        {"S4C", "C48 D40 E64 J104 O248 R48", 500, "(ends with E), enter 2-0 for R"},
    };
    for (const auto& [type, dims, tagLen, warning] : cases) {
        SCOPED_TRACE(std::string(type) + " " + dims);
        BarlineRecord line = bentLine(type, dimsOf(dims));
        // The length comes from the table rather than from computing, so a row can pair any length
        // with dimensions that do not fit together.
        line.tagLen = tagLen;
        const std::string said = warningsOf(line);
        // An empty warning asks for complete silence; any other needs only to occur somewhere in
        // what was said.
        EXPECT_TRUE(*warning ? contains(said, warning) : said.empty()) << said;
    }
}

// Zero top clearance matters only once there are top bars: the first two calls differ in nothing
// but their number. Side clearances of 24, 6 inches, raise nothing in the first call, and 25 is
// too large in the last.
TEST_F(LineCheck, AFootingPadNeedsBelievableClearances) {
    const auto warningsFor = [&](Length top, Length sides, int topBars) {
        return warningsOf(functionLine("FPAD", "5", {{7, topBars}, {20, top}, {21, sides}, {22, 12}}));
    };
    EXPECT_EQ(warningsFor(0, 24, 0), "");
    EXPECT_TRUE(contains(warningsFor(0, 24, 4), "are zero"));
    EXPECT_TRUE(contains(warningsFor(12, 25, 4), "too large"));
}

TEST_F(LineCheck, AsksOnlyOnceWhetherToStopCheckingSpirals) {
    BarlineRecord line = bar("SP", "A480 B96 C24");
    EXPECT_EQ(warningsOf(line), "");
    // 480 over a pitch of 24 gives 20 turns, and 3 more make the 23. Turns are kept as 48 each, so
    // this line claims 27.
    line.dim[Dim::D] = 27 * 48; // 23 turns are due
    prompter.answer("Spiral Turns ?", Answer::No);
    // One scripted answer serves both visits. No leaves the spiral check on, so the warning has to
    // come again without the question.
    for (int visit = 0; visit < 2; ++visit) EXPECT_TRUE(contains(warningsOf(line), "Bad Spiral line"));
}

// The same type 17 without dimensions is a fault when detailing, and 9000 is far over 60 feet; an
// estimate passes both and stops only at a size the materials do not have.
TEST_F(LineCheck, AnEstimateIsCheckedForItsSizeOnly) {
    units = units.with(ProgramMode::Estimating);
    BarlineRecord line = bentLine("17", {});
    line.tagLen = 9000;
    EXPECT_EQ(warningsOf(line), "");
    line.szGr = "77";
    EXPECT_EQ(warningsOf(line), "Warning:  Size not found in Materials file!\n\nSize: 77");
    EXPECT_EQ(prompter.messages.back().title, "Line 12 WARNING!");
}

// The dimensions add up to 48 + 192 + 48 = 288. Two inches are 8 quarters, so 296 is the last
// length let through and 297 the first one questioned.
TEST_F(LineCheck, ATypedTagLengthMayBeTwoInchesOff) {
    BarlineRecord line = bar("17", "B48 C192 D48");
    line.tagLenEntered = true;
    line.tagLen = 296;
    EXPECT_EQ(warningsOf(line), "");
    line.tagLen = 297;
    EXPECT_EQ(warningsOf(line), "Warning: Tag Length appears to be in error. Please check!");
}

// The line is const and checked as a copy, so the silence of the second visit comes from what the
// first one left in the fixture's shared objects, not from the line.
TEST_F(LineCheck, AWarningStaysOffOnceTurnedOff) {
    const BarlineRecord line = bar("2", "A8 B192 G8");
    prompter.answer("Short Hook Length", Answer::Yes);
    EXPECT_EQ(warningsOf(line), "Warning: Type 2, Hook Dimensions A and G are\nless than the standard hook length!");
    EXPECT_EQ(warningsOf(line), "");
}

TEST_F(LineCheck, ATallHookIsLengthenedAndTheLineComputedAgain) {
    // A #5 hook is 7 inches long and 5 high; 2 inches more height take 8 x 1.57 = 13 quarters more bar.
    BarlineRecord line = bar("1", "A28 B192 J28");
    prompter.type("The A hook should be increased", "7").type("Increase Hook", "1");
    EXPECT_TRUE(check(line));
    EXPECT_EQ(line.dim[Dim::A], 41);
    // Comparing with a bar computed afresh from the longer hook shows that the line was computed
    // again after A changed. 220 is the old A and B added up, 28 + 192.
    EXPECT_EQ(line.tagLen, bar("1", "A41 B192 J28").tagLen);
    EXPECT_GT(line.tagLen, 220);

    units = softMetricUnits;
    line = bar("1", "A180 B1200 J200", "16");
    prompter.type("Increase Hook", "12\"");
    EXPECT_TRUE(check(line));
    // Twelve inches typed into a metric list become 12 x 25.4 = 304.8, rounded to 305 mm.
    EXPECT_EQ(line.dim[Dim::A], 305);
}

TEST_F(LineCheck, CancelLeavesATallHookAsItIs) {
    // An empty answer is asked again; Cancel is the way out, and changes nothing.
    BarlineRecord line = bar("1", "A28 B192 J28");
    prompter.type("Increase Hook", "").type("Increase Hook", std::nullopt);
    EXPECT_FALSE(check(line));
    EXPECT_EQ(line.dim[Dim::A], 28);
    // The second input is the repeat after the empty answer.
    EXPECT_EQ(prompter.inputs.size(), 2U);
}

// The line and the shop object are the same in both halves and only the setting changes between
// them, so a check that kept an earlier copy of the settings would fail the second half.
TEST_F(LineCheck, APreferenceChangedWhileWorkingCountsAtOnce) {
    BarlineRecord line = bar("", "");
    shop.settings.zeroTagLengthCheckOff = true;
    check(line);
    EXPECT_FALSE(prompter.told("Tag Length is empty"));

    shop.settings.zeroTagLengthCheckOff = false;
    prompter.answer("zero Tag Length", Answer::No);
    check(line);
    EXPECT_TRUE(prompter.told("Tag Length is empty"));
}

TEST_F(LineCheck, WorksOutOFromTheCountOfLegs) {
    BarlineRecord line = bar("S4A", "B52 C48 D32 E40 F64 J72 O288");
    // The length has to be 0 here, or the last expectation would not show that the check computed
    // it.
    ASSERT_EQ(line.tagLen, 0);
    switches.noZeroTagLenCheck = true;
    // The odd 5 is refused with a message and asked again. The 6 then gives O as 144 + 52 + 32 +
    // 64 = 292, which replaces the 288 the line came with.
    prompter.type("Line 12 Type S4A", "5").type("total number of C legs", "6");
    EXPECT_TRUE(check(line));
    EXPECT_TRUE(prompter.told("EVEN number"));
    EXPECT_EQ(line.dim[Dim::O], 2 * 72 + 52 + 32 + 64);
    EXPECT_GT(line.tagLen, 0);
}

struct SameMark : LineCheck {
    SameMark() {
        for (const char* mark : {"501", "501a", "501", "501"}) {
            BarlineRecord& line = lines.emplace_back(bar("17", "B48 C192"));
            line.mark = mark;
            line.qty = line.line = static_cast<int>(lines.size());
        }
        lines[2].dim[Dim::B] = 60;
    }
    std::vector<LineNo> apply() { return applyToMatchingMarks(lines, 3, units, shop, prompter); }

    std::vector<BarlineRecord> lines;
};

TEST_F(SameMark, YesCopiesTheBarButNotItsPlace) {
    prompter.answer("mark 501 to match LINE 3?", Answer::Yes);
    EXPECT_EQ(apply(), (std::vector{1, 4}));
    EXPECT_EQ(lines[3].dim[Dim::B], 60);
    EXPECT_EQ(lines[3].qty, 4);
    EXPECT_EQ(lines[1].dim[Dim::B], 48);
}

TEST_F(SameMark, AMarkIsNeverRenamedWithoutAWord) {
    lines[2].szGr = "6";
    prompter.answer("Suggest you CHOOSE NO", Answer::No);
    EXPECT_TRUE(apply().empty());
    EXPECT_EQ(prompter.questions.back().defaultAnswer, Answer::No);
    EXPECT_TRUE(prompter.told("You MUST Change Mark 501"));
    EXPECT_EQ(lines[2].mark.raw(), "Changeme");

    // A shop that keeps its marks without the question still renames such a line unasked, and says so.
    shop.settings.markConsistency = false;
    // The first half renamed the line, so it needs its mark back to clash again.
    lines[2].mark = "501";
    // Questions pile up over the whole test, so the number so far is the base for showing that
    // none was added.
    const std::size_t asked = prompter.questions.size();
    EXPECT_TRUE(apply().empty());
    EXPECT_EQ(prompter.questions.size(), asked);
    EXPECT_EQ(lines[2].mark.raw(), "Changeme");
    EXPECT_EQ(lines[3].dim[Dim::B], 48);
    ASSERT_EQ(prompter.timedMessages.size(), 1U);
    EXPECT_EQ(prompter.timedMessages[0], "Mark 501 does Not Match the Size on Line 3: Line 3 now reads 'Changeme', "
                                         "and the other line(s) with Mark 501 keep their data");
}

// "Changeme" is a mark still to be given, left on each line whose bar another mark's lines refused: lines 1 and 3
// carry it with bars of their own, B 1-00 and B 1-03. Editing line 3 offers nothing, and line 1 keeps its bar, with
// and without the Cancel of a command outside the grid.
TEST_F(SameMark, LinesStillToBeMarkedAreNoMarkToAgreeWith) {
    lines[0].mark = lines[2].mark = "Changeme";
    for (const bool outsideTheGrid : {false, true}) {
        const std::optional<std::vector<LineNo>> agreeing =
            outsideTheGrid ? applyToMatchingMarksOrGiveUp(lines, 3, units, shop, prompter) : apply();
        // The optional has to be checked before it is dereferenced, and an ASSERT leaves the test
        // where an EXPECT would go on.
        ASSERT_TRUE(agreeing);
        EXPECT_TRUE(agreeing->empty());
        EXPECT_TRUE(prompter.questions.empty()) << prompter.questions.back().title;
        EXPECT_EQ(lines[0].dim[Dim::B], 48);
        EXPECT_EQ(lines[2].dim[Dim::B], 60);
        EXPECT_EQ(lines[2].mark.raw(), "Changeme");
    }
}

TEST_F(SameMark, NotesAreOfferedNearestAboveFirst) {
    lines[0].comment = "TOP";
    EXPECT_EQ(chooseMatchingMarkNote(lines, 1, prompter).note, "TOP");
    lines[3].comment = "BOTTOM";
    prompter.type("1    TOP\n2    BOTTOM\n", "2").type("Select Note", std::nullopt);
    EXPECT_EQ(chooseMatchingMarkNote(lines, 3, prompter).note, "BOTTOM");
    EXPECT_TRUE(chooseMatchingMarkNote(lines, 3, prompter).noNoteChosen);
}

} // namespace
} // namespace torvik
