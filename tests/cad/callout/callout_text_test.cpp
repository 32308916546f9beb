/*
 * Builds single bar lines in memory, formats them against the starter shop and compares the exact
 * text of the callout cell. Most tests first switch options in shop.cad, and since the fixture
 * owns its own shop, a switch set in one test does not reach the next. The cell helper formats a
 * copy of the line, so a change that formatting makes to the record shows only in tests that call
 * calloutLineText directly. The later tests check the smaller text functions for fractions, feet
 * and inch marks, sizes and note lengths on their own.
 */
#include <gmock/gmock.h>

#include "cad/callout/callout_text.h"
#include "cad/callout/note_lengths.h"
#include "core/shop.h"
#include "support/starter_shop.h"

namespace torvik {
namespace {

// The tag length counts quarter inches for the imperial lines: 984 / 4 = 246 in, which prints as
// 20-06.
BarlineRecord bar(int qty, std::string_view size, Length tag, std::string_view mark = "", std::string_view note = "") {
    BarlineRecord line;
    line.qty = qty;
    line.szGr = size;
    line.tagLen = tag;
    line.mark = mark;
    line.comment = note;
    return line;
}

struct CalloutText : testing::Test {
    /// Without notes, unless asked: an empty note leaves its separating blank at the end of the cell.
    std::string cell(BarlineRecord line, CalloutTextOptions options = {.includeNotes = false}, bool noRq = true,
                     Units units = imperialUnits) {
        // Formatting yields several cells and the callout text is the last of them. The line came
        // in by value, so whatever formatting writes into it is lost here.
        return calloutLineText(line, 1, options, noRq, 1, units, shop).back();
    }
    // The half as it stands in the text under the starter shop's settings: the shop's glyph behind
    // two percent signs.
    std::string half() const { return std::string("%%") + shop.cad.fractionHalfGlyph; }

    Shop shop = starterShop();
};

TEST_F(CalloutText, StraightAndMarkedBars) {
    // The expected texts take the glyph from the shop, so this pins the character itself; without
    // it a changed glyph would pass unnoticed.
    ASSERT_EQ(shop.cad.fractionHalfGlyph, static_cast<char>(189));
    // 986 quarters are 20 ft 6 1/2 in.
    EXPECT_EQ(cell(bar(12, "5", 986)), "12 #5 x 20-06" + half());
    // A mark takes the place of both size and length.
    EXPECT_EQ(cell(bar(12, "5", 984, "501")), "12 MK501");
    shop.cad.markPrefixSpace = true;
    EXPECT_EQ(cell(bar(12, "5", 984, "501", "TOP"), {}), "12 MK 501  TOP");
    shop.cad.markPrefixSpace = false;
    shop.cad.calloutMarkPrefix = false;
    EXPECT_EQ(cell(bar(12, "5", 984, "501")), "12 501");
    // With a quantity of 0 the note stands alone: size and length are dropped, and no blank is
    // left in front.
    EXPECT_EQ(cell(bar(0, "5", 984, "", "EACH WAY"), {}), "EACH WAY");
    BarlineRecord epoxy = bar(3, "5", 984);
    epoxy.ep = "EP";
    EXPECT_EQ(cell(epoxy), "3 #5E x 20-06");
}

// With the coating marked "[*]", the size loses its letter and the mark opens the row, in front of every count.
TEST_F(CalloutText, CoatingMarkOpensTheRow) {
    // Moves the coating out of the size and into the opening mark: a coated #5 prints as [*] and
    // #5 instead of #5E.
    shop.cad.calloutSizeHelper = true;
    const auto coated = [](BarlineRecord line, std::string_view coating, int times = 0) {
        line.ep = coating;
        line.times = times;
        return line;
    };
    const struct {
        const char* name;
        BarlineRecord line;
        CalloutTextOptions options;
        int reqStyle;
        const char* text;
    } cases[] = {
        {"epoxy", coated(bar(3, "5", 984), "EP"), {.includeNotes = false}, 0, "[*]3 #5 x 20-06"},
        {"black", coated(bar(3, "5", 984), ""), {.includeNotes = false}, 0, "3 #5 x 20-06"},
        {"epoxy with its note", coated(bar(3, "5", 984, "", "TOP"), "EP"), {}, 0, "[*]3 #5 x 20-06 TOP"},
        {"epoxy, twice",
         coated(bar(3, "5", 984), "EP", 2),
         {.includeNotes = false, .includeTimesField = true},
         0,
         "[*]2x 3 #5 x 20-06"},
        {"galvanized mark, size first",
         coated(bar(3, "5", 984, "501"), "GA"),
         {.includeNotes = false},
         4,
         "[*]3 #5x MK501"},
    };
    for (const auto& c : cases) {
        // Set anew for each case, because the cases share one shop and style 4, which puts the
        // size before the mark, would otherwise carry over.
        shop.cad.calloutReqStyle = c.reqStyle;
        EXPECT_EQ(cell(c.line, c.options), c.text) << c.name;
    }
}

TEST_F(CalloutText, RqPrefixesSetAShownRqOfZeroToOne) {
    shop.cad.calloutShowReq = true;
    shop.cad.calloutReqStyle = 3;
    BarlineRecord three = bar(12, "5", 984, "501");
    three.req = 3;
    EXPECT_EQ(cell(three, {.includeNotes = false}, false), "(x3) 12 MK501");
    // Under style 3 a count of 0 prints no prefix, whereas style 0 below raises it to 1 and prints
    // (x1).
    EXPECT_EQ(cell(bar(12, "5", 984, "501"), {.includeNotes = false}, false), "12 MK501");
    shop.cad.calloutReqStyle = 0;
    BarlineRecord none = bar(12, "5", 984, "501");
    // Called directly and not through cell, because the point is that the caller's own record is
    // changed from 0 to 1.
    calloutLineText(none, 1, {}, false, 1, imperialUnits, shop);
    EXPECT_EQ(none.req, 1);
    EXPECT_EQ(cell(bar(12, "5", 984, "501"), {.includeNotes = false}, false), "(x1) 12 MK501");
}

TEST_F(CalloutText, ClosedUpWithPlaceholderSeparators) {
    shop.cad.calloutSizeSpaces = true;
    shop.cad.calloutQuotedTimes = true;
    shop.cad.calloutReqStyle = 4;
    shop.cad.calloutLengthTimes = true;
    // Style 4 together with calloutLengthTimes keeps size and length in front of the mark, where a
    // marked bar otherwise shows the mark alone.
    EXPECT_EQ(cell(bar(12, "5", 984, "501")), "12#5 x 20-06 MK501");
}

TEST_F(CalloutText, CommentLinesAndNotesKeepTheirCommasEscaped) {
    BarlineRecord comment;
    comment.code = "C";
    comment.commentExpanded = "TOP, BOTTOM";
    const std::vector<std::string> cells = calloutLineText(comment, 3, {}, true, 1, imperialUnits, shop);
    // The escaped text has 11 characters and 39 blanks fill it up to 50. A backquote stands in for
    // the comma inside a cell, and calloutLineTextRedo below gives the comma back.
    EXPECT_EQ(cells[0], "TOP` BOTTOM" + std::string(39, ' '));
    EXPECT_EQ(cell(bar(2, "4", 96, "", "EW, TOP"), {}), "2 #4 x 2-00 EW` TOP");
    EXPECT_EQ(calloutLineTextRedo(bar(2, "4", 96, "", "EW, TOP"), 1, {}, true, 1, imperialUnits, shop),
              "2 #4 x 2-00 EW, TOP");
}

TEST_F(CalloutText, MetricNoteGetsItsSpacingInInches) {
    shop.cad.softMetricBracketSize = true;
    const std::string text = cell(bar(4, "15M", 3000, "", "@300MM EW"), {}, true, softMetricUnits);
    // 300 mm are 11.81 in, shown as 12 in brackets right behind the metric spacing; the rest of
    // the note follows unchanged.
    EXPECT_THAT(text, testing::EndsWith("@300MM[12\"] EW"));
}

TEST_F(CalloutText, FractionMarks) {
    // The third digit after the dash counts quarters of an inch, so 022 is 2 inches and two
    // quarters, the half.
    EXPECT_EQ(lengthFractionCodes("25-022", shop), "25-02" + half());
    // These stay as they are: no fraction digit, inches of 12, a letter in place of the feet, and
    // a fraction digit of 0.
    for (const char* unchanged : {"25-02", "25-123", "X-021", "25-020"}) {
        EXPECT_EQ(lengthFractionCodes(unchanged, shop), unchanged);
    }
    shop.cad.useIntelliCad = false;
    shop.cad.autocadVersionSuffix = "16";
    // With these two settings the bare glyph is written, without the percent signs that half()
    // adds.
    EXPECT_EQ(lengthFractionCodes("25-022", shop), std::string("25-02") + shop.cad.fractionHalfGlyph);
}

// Only the lengths of a cell take feet and inch marks; a mark with a dash or a note stays as it is.
TEST_F(CalloutText, FeetAndInchMarksLeaveMarksAndNotesAlone) {
    shop.cad.feetInchesMarks = true;
    EXPECT_EQ(feetInchesText("20-06", shop), "20' 6\"");
    // Two-digit inches close up to the foot mark, while one digit gets a blank, so both forms are
    // equally wide. Zero feet are left out altogether.
    EXPECT_EQ(feetInchesText("20-11", shop), "20'11\"");
    EXPECT_EQ(feetInchesText("0-06", shop), " 6\"");
    EXPECT_EQ(feetInchesText("12 #5 x 20-06 TOP BARS", shop), "12 #5 x 20' 6\" TOP BARS");
    EXPECT_EQ(feetInchesText("12 MK501-2", shop), "12 MK501-2");
    EXPECT_EQ(feetInchesText("501-2", shop), "501-2");
    // The inch mark goes behind the fraction, not between the inches and the fraction.
    EXPECT_EQ(feetInchesText("20-06" + half(), shop), std::string("20' 6 %%") + shop.cad.fractionHalfGlyph + "\"");
    shop.cad.feetInchesMarks = false;
    EXPECT_EQ(feetInchesText("20-06", shop), "20-06");
}

TEST_F(CalloutText, SizesAndCoatings) {
    EXPECT_EQ(coatedSizeText("EP", "#5"), "#5E");
    EXPECT_EQ(coatedSizeText("GA", "5"), "5G");
    EXPECT_EQ(coatedSizeText("ZZ", "5"), "5");
    // The text from the first function is the input of the second; here the coating given as 10
    // ends in the same E as EP does.
    EXPECT_EQ(calloutSizeText(calloutSizeMarkText("10", "5", imperialUnits, shop, false), imperialUnits, shop), "#5E");
    EXPECT_EQ(calloutSizeText("", imperialUnits, shop), "");
}

struct NoteCase {
    const char* note;
    Units units;
    const char* converted;
};

// Soft metric notes turn into feet and inches, imperial ones into millimetres: 12 in are 304.8,
// written 305, and 10-06 is 126 in or 3200. The m follows only where the note holds more than the
// length. A bar size such as #5 is not taken for a length.
TEST_F(CalloutText, NoteLengthsInTheOtherUnits) {
    const NoteCase cases[] = {
        {"@300 EW", softMetricUnits, "@1-00 EW"}, // 47.24 quarters, up to a whole inch
        {"LAP 600", softMetricUnits, "LAP 2-00"},
        {"@5", softMetricUnits, "@5"}, // one digit is no spacing
        {"#5 @ 12\" O.C.", imperialUnits, "#5 @305m O.C."},
        {"10-06 TOP", imperialUnits, "3200m TOP"},
        {"10-06", imperialUnits, "3200"},
        {"#5 TOP", imperialUnits, "#5 TOP"},
    };
    for (const NoteCase& c : cases) {
        EXPECT_EQ(lengthTextMaybe(true, c.note, c.units, shop), c.converted) << c.note;
        // With the first argument false the note comes back untouched, whatever lengths it holds.
        EXPECT_EQ(lengthTextMaybe(false, c.note, c.units, shop), c.note);
    }
}

} // namespace
} // namespace torvik
