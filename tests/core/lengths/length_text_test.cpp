/*
 * Covers lengths as text in both directions, their rounding, and bar counts over a span. An
 * imperial length is a whole number of quarter-inches, so 48 make a foot, and a metric one is in
 * millimetres. The compact form writes feet, a dash, two digits of inches and one digit of
 * quarters that is blank for zero: 1210 is 25-022. Results depend on the units passed in and on
 * the shop's settings, which tests change midway, so the order of the checks matters.
 */
#include "core/lengths/length_text.h"

#include "core/lengths/bar_count.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_rounding.h"
#include "core/records/job_record.h"
#include "core/shop.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

constexpr Units estimate = imperialUnits.with(ProgramMode::Estimating);

// Each test gets a fresh Shop, so a setting changed in one does not reach the next.
class Lengths : public testing::Test {
protected:
    Length read(std::string_view text, Units units = imperialUnits) const { return lengthOfText(text, units, shop); }

    Shop shop;
};

TEST_F(Lengths, TheGridFormIsCutRatherThanGrown) {
    // From 100 feet on, the cut takes the end of the text: 4802 loses its two quarters and reads
    // like an even 100 feet. The estimating form below is wider and keeps them.
    const std::pair<Length, const char*> cases[] = {
        {0, ""},          {2, "  -002"},     {48, " 1-00 "},  {1210, "25-022"}, {4800, "100-00 "},
        {4802, "100-00"}, {48000, "1000-0"}, {-72, "-1-06 "}, {-8, "-0-02 "},   {-2, "-0-002"}};
    for (const auto& [length, text] : cases) EXPECT_EQ(lenText(length, imperialUnits, shop), text) << length;
    EXPECT_EQ(lenText(4802, estimate, shop), "  100-002");
    EXPECT_EQ(lenText(1234, softMetricUnits, shop), "  1234");
    shop.settings.zeroFeet = true;
    EXPECT_EQ(lenText(2, imperialUnits, shop), " 0-002");
    shop.variants.customerStyleDropInchZero = true;
    EXPECT_EQ(lenText(1210, imperialUnits, shop), "25- 22");
}

// The grid itself shows every length whole, wider than what a cell can take typed.
TEST_F(Lengths, TheGridFormUncutKeepsEveryDigit) {
    const struct {
        const char* name;
        Length length;
        Units units;
        const char* text;
    } cases[] = {
        {"quarter from 100 feet", 100 * 48 + 2, imperialUnits, "100-002"},
        {"inch digit from 1000 feet", 9999 * 48 + 9 * 4, imperialUnits, "9999-09 "},
        {"five figures of feet", 10007 * 48 + 3 * 4 + 1, imperialUnits, "10007-031"},
        {"six figures of millimetres", 999999, softMetricUnits, "999999"},
        {"seven figures of millimetres", 9999900, hardMetricUnits, "9999900"},
        {"short millimetres", 1234, softMetricUnits, "  1234"},
    };
    for (const auto& c : cases) EXPECT_EQ(lenText(c.length, c.units, shop, GridCut::None), c.text) << c.name;
    // Metric text is cut at the front, so the leading digit goes, unlike feet, which lose their
    // end.
    EXPECT_EQ(lenText(9999900, hardMetricUnits, shop), "999900") << "the files' six characters";
    // 9999-09 in the other unit: 479988 x 25.4 / 4 = 3047923.8, to the nearest millimetre.
    EXPECT_EQ(lenTextDualUnits(9999 * 48 + 9 * 4, true, imperialUnits, shop, GridCut::None), "3047924");
}

TEST_F(Lengths, TheGridFormReadsBack) {
    // Stops short of 4800, which is 100 feet, because beyond it the quarter is cut off and could
    // not be read back.
    for (Length length = 0; length < 4800; ++length) ASSERT_EQ(read(lenText(length, imperialUnits, shop)), length);
}

TEST_F(Lengths, AQuarterNeverJoinsTheInchesBeforeAnInchMark) {
    // 50 is 12 inches and two quarters. Writing the quarter digit before the mark would give 122
    // inches, so either a fraction character is used or, as two lines below, the form with feet.
    EXPECT_EQ(lenTextShortInchesFraction(50, imperialUnits, shop), "12\xBD\"");
    EXPECT_EQ(lenTextShortInchesFraction(148, imperialUnits, shop), " 3-01 ");
    EXPECT_EQ(lenTextShortInches(50, imperialUnits, shop), " 1-002");
    EXPECT_EQ(lenTextShortInches(192, imperialUnits, shop), "48\"");
    EXPECT_EQ(lenTextWithMarks("25-023", shop), "25'-2\xBE\"");
    EXPECT_EQ(lenTextWithMarks("25-00 ", shop), "25'-0\"");
    EXPECT_EQ(quarterFractionText("25-022", shop), "25-022");
    // With a half mark set, the last digit 2 gives way to it, and the short inch form can now show
    // 50 without feet.
    shop.settings.fractionHalfMark = 'h';
    shop.settings.shortInchFraction = true;
    EXPECT_EQ(quarterFractionText("25-022", shop), "25-02h");
    EXPECT_EQ(lenTextShortInches(50, imperialUnits, shop), "12h\"");
}

TEST_F(Lengths, ColumnFormsKeepTheirWidths) {
    // Zero is all blanks in each form. From 100 feet on the half inch of 5302 is dropped, as there
    // is no room for it.
    const struct {
        Length length;
        const char *fraction, *fixed, *seven;
    } cases[] = {
        {0, "         ", "      ", "       "},    {2, " 0-00 1/2", " 0-002", "   0002"},
        {1208, "25-02    ", "25-02 ", "  2502 "}, {1211, "25-02 3/4", "25-023", "  25023"},
        {5302, "110- 5   ", "110-05", " 11005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " quarter-inches");
        EXPECT_EQ(lenTextFraction(c.length), c.fraction);
        EXPECT_EQ(lenTextFixedWidth(c.length), c.fixed);
        EXPECT_EQ(lenTextSeven(c.length), c.seven);
    }
    // The argument counts half-inches here: 605 is 302.5 inches, or 25 feet 2 1/2.
    EXPECT_EQ(lenTextHalfInches(605), " 25- 2 1/2");
    EXPECT_EQ(lenTextMetres(500), "  .500");
    // 123.456 metres loses its leading digit to the column width.
    EXPECT_EQ(lenTextMetres(123456), "23.456");
}

TEST_F(Lengths, AreShownInTheOtherUnit) {
    EXPECT_EQ(lenTextDualUnits(480, true, imperialUnits, shop), "  3048");
    // 1000 mm is 39.37 inches, or 157.48 quarters, cut to 157: 3 feet, 3 inches and one quarter.
    EXPECT_EQ(lenTextDualUnits(1000, true, softMetricUnits, shop), " 3-031");
    EXPECT_EQ(lenTextRoundedOther(1000, true, softMetricUnits, shop), " 3-03 ");
    const OddEighths odd = oddEighthsResidue(1000, " 3-031", true, shop); // 39.37 inches
    // 39.37 inches is nearest to 39 3/8, which quarters cannot express. The 6.35 mm below is an
    // exact quarter-inch and leaves no odd eighth.
    EXPECT_EQ(odd.eighths, 3);
    EXPECT_EQ(odd.text, "3-03");
    EXPECT_EQ(oddEighthsResidue(6.35, " 0-00 ", false, shop).eighths, 0);
}

TEST_F(Lengths, AreTypedAsFeetInchesAndQuarters) {
    // A number alone is feet, and one behind a dash is inches. A point acts as the dash, so 25.5
    // is 25 feet 5 inches and not 25 1/2 feet. A written fraction is ignored, and text that is no
    // length, or too large a number, gives 0.
    const std::pair<const char*, Length> cases[] = {
        {"6", 288},   {"-6", 24},         {"25-2", 1208},    {"25.022", 1210}, {"25.5", 1220}, {"25-2.5", 1220},
        {"0-14", 56}, {"25-2 1/2", 1208}, {"25'-6\"", 1224}, {"16sq", 192},    {"ABC", 0},     {"99999999999", 0}};
    for (const auto& [text, length] : cases) EXPECT_EQ(read(text), length) << text;
    const ParsedLength exponent = parseLen("1E3", imperialUnits, shop);
    EXPECT_TRUE(exponent.refused);
    EXPECT_EQ(exponent.text, "0");
    // In metric a decimal point means metres; without one the number is millimetres.
    EXPECT_EQ(read("1.5", softMetricUnits), 1500);
}

TEST_F(Lengths, EntryFollowsTheShopsHabits) {
    shop.settings.decimalFeet = shop.settings.plusAsDecimalPoint = shop.settings.customerStyle101 = true;
    // With decimal feet, 25+5 is 25.5 feet and so 25-06.
    EXPECT_EQ(parseLen("25+5", imperialUnits, shop).text, "25-06 ");
    // 1.05 feet is 12.6 inches, rounded to 13 = 52 quarters. Once quarters are allowed, the same
    // entry is 50.4 and gives 50.
    EXPECT_EQ(read("1.05"), 52);
    shop.settings.decimalFeetQuarters = true;
    EXPECT_EQ(read("1.05"), 50);
    EXPECT_EQ(read("12", estimate.inOtherUnit()), 12000);
    EXPECT_EQ(read("12", softMetricUnits), 12);
}

TEST_F(Lengths, AreRoundedAsTheShopAndTheJobSay) {
    EXPECT_EQ(roundLength(121), 120);
    // A half inch goes up, also below zero: -5 becomes -4 and not -8. With the second argument
    // true, any part of an inch goes up.
    EXPECT_EQ(roundLength(122), 124);
    EXPECT_EQ(roundLength(121, true), 124);
    EXPECT_EQ(roundLength(-5), -4);
    JobRecord job;
    job.roundTagLenRoundCu = "y";
    EXPECT_EQ(roundLenInches(190, imperialUnits, shop), 192);
    // The job's header switches the rounding off for its lines.
    EXPECT_EQ(roundLenInches(190, unitsFromHeader(job), shop), 190);
    shop.settings.roundInchEnds = true;
    // The odd quarter survives this rounding: 189 is 3-111 and becomes 4-001, which is 193.
    // Dropping quarters afterwards gives an even 192.
    EXPECT_EQ(roundLenInches(189, imperialUnits, shop), 193);
    EXPECT_EQ(roundLenInches(244, imperialUnits, shop), 240);
    shop.settings.dropQuarterInches = true;
    EXPECT_EQ(roundLenInches(189, imperialUnits, shop), 192);
    EXPECT_EQ(roundLenInches(189, softMetricUnits, shop), 189);
}

TEST(StockLength, AMetricOneCountsTheFootItReachesInto) {
    // 6000 mm is 19.7 feet and counts as 20. Imperial lengths go to the nearest foot instead, and
    // an exact half goes down: 30 inches give 2, a quarter-inch more gives 3.
    EXPECT_EQ(lengthToFeet(6000, softMetricUnits), 20);
    EXPECT_EQ(lengthToFeet(30 * quartersPerInch, imperialUnits), 2);
    EXPECT_EQ(lengthToFeet(30 * quartersPerInch + 1, imperialUnits), 3);
}

TEST(BarCount, HasABarAtEachEnd) {
    // Ten spaces need eleven bars. Any remainder adds one more, but a span shorter than one
    // spacing gives none, except in the Beep form, which counts 1.
    EXPECT_EQ(barCountForSpan(120, 12), 11);
    EXPECT_EQ(barCountForSpan(121, 12), 12);
    EXPECT_EQ(barCountForSpan(11, 12), 0);
    EXPECT_EQ(barCountForSpanReal(120, 11.5), 12);
    EXPECT_EQ(barCountForSpanBeep(11, 12).count, 1);
    EXPECT_FALSE(barCountForSpanBeep(100, 0).beep);
}

} // namespace
} // namespace torvik
