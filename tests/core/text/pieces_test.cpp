/*
 * Checks the small text helpers: list splitting, trimming, character codes, sorting, mark numbers
 * and colours. Each test pins down results at the edges, such as empty fields, overlaps and
 * lengths just past a limit, where a tidier rewrite would easily give another answer.
 */
#include "core/text/pieces.h"

#include "core/settings/settings.h"
#include "core/text/char_codes.h"
#include "core/text/colors.h"
#include "core/text/digits.h"
#include "core/text/mark_text.h"
#include "core/text/shell_sort.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

using Texts = std::vector<std::string>;

TEST(Lists, EndAtAnEmptyFieldOrAfterTwentyParts) {
    EXPECT_EQ(splitList('/', "A/ /C"), (Texts{"A", " ", "C"}));
    EXPECT_EQ(splitCommaList("A, ,C,"), (Texts{"A", "C"}));
    // An empty field ends the list, so b is lost; a field holding only a blank is skipped and the
    // list goes on.
    EXPECT_EQ(splitCommaList("a,,b"), Texts{"a"});
    EXPECT_EQ(splitCommaList(",A"), Texts{});
    EXPECT_EQ(splitCommaList("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21").back(), "20");
    EXPECT_EQ(nthCommaField("BAR'S,1", 1), "BARS");
    // Unlike the lists, picking by number counts empty fields and goes past them.
    EXPECT_EQ(nthCommaField("NAME,,2,3", 4), "3");
    EXPECT_EQ(nthCommaField("NAME,1", 3), "");
}

TEST(Pieces, KeepTheirEdgeRules) {
    // Matches may overlap: one starts at the first a and one at the second.
    EXPECT_EQ(countOccurrences("aaa", "aa"), 2);
    EXPECT_EQ(countOccurrences("abc", ""), 3);
    EXPECT_EQ(stripQuotes("\"\""), "\"\"");
    EXPECT_EQ(stripQuotes("\"a\""), "a");
    EXPECT_EQ(spacingNote(" 20, "), "20,");
    // 18 characters after the comma still get the "spac " in front; 19 do not.
    EXPECT_EQ(spacingNote("20,123456789012345678"), "spac 123456789012345678");
    EXPECT_EQ(spacingNote("20,1234567890123456789"), "1234567890123456789");
    EXPECT_EQ(trimToDigitEnd("A12B "), "A12");
    EXPECT_EQ(trimToDigitEnd("1AB "), "1AB");
    EXPECT_EQ(fromFirstDigit(" AB5C "), "5C");
}

TEST(CharCodes, MatchWhatTheSharedFilesHold) {
    EXPECT_EQ(numberFromChars(" ab"), 6566);
    // Only the last four characters fit the number, so V is dropped.
    EXPECT_EQ(numberFromChars("VWXYZ"), 87888990);
    EXPECT_EQ(charsFromNumber(87888990), "WXYZ");
    EXPECT_EQ(textHashCode("abc "), 109770);
    EXPECT_EQ(textHashCode("ABCDEFGH"), 787654250);
    // Numbers 1 to 36 must survive the round trip; the 26 letters begin at 11.
    for (int index = 1; index <= 36; ++index) EXPECT_EQ(indexOfCodeChar(codeCharOfIndex(index)), index);
    EXPECT_EQ(codeCharOfIndex(11), "A");
}

TEST(ShellSort, ComparesCodesButDecimalsAsNumbers) {
    const struct {
        Texts texts;
        TextOrder order;
        std::vector<std::size_t> origins;
    } cases[] = {
        {{"b", "A", "a"}, TextOrder::Ascending, {1, 2, 0}},
        {{"b", "A", "a"}, TextOrder::Descending, {0, 2, 1}},
        {{"10", "9", "2.5"}, TextOrder::Ascending, {2, 0, 1}},
        {{"c", " ", "a"}, TextOrder::AscendingBlanksLast, {2, 0, 1}},
        {{}, TextOrder::Ascending, {}},
    };
    // Each case is copied because the sort rearranges its texts. The result tells where each text
    // stood before: "10" comes before "9" by its characters, but 2.5 has a decimal point and is
    // compared as a number, which puts it first.
    for (auto c : cases) EXPECT_EQ(shellSortStrings(c.texts, c.order), c.origins);

    std::vector<double> values{10, 9.5, 100, 9};
    sortNumbersAsText(values);
    EXPECT_EQ(values, (std::vector<double>{9, 9.5, 10, 100}));
}

TEST(MarkText, FindsTheNumberAmongLettersAndSuffixes) {
    // A digit at the front is not the number when letters and more digits follow: 5B05 gives 05.
    // In 12E-3 the E starts the suffix, so 12 is the number.
    for (const auto& [mark, cut] :
         {std::pair{"5B05", "5B|05|"}, {" 501E", "|501|E"}, {"12E-3", "|12|E-3"}, {"A", "||A"}}) {
        const MarkPieces pieces = markDigitRun(mark);
        EXPECT_EQ(pieces.prefix + "|" + pieces.number + "|" + pieces.tail, cut);
    }
    EXPECT_EQ(markDropCoatingLetter("1e-3"), "1");
    EXPECT_EQ(markDropCoatingLetter("E-3"), "E-3");
    EXPECT_EQ(markZeroPad("A-12"), "A-000012");
    // Nothing follows the dash, so six blanks stand where the digits would.
    EXPECT_EQ(markZeroPad("5-"), "5-      ");
}

TEST(Colors, TheShopsOwnComeFirst) {
    Settings settings;
    settings.userColours[0] = "TEAL,0,128,300";
    settings.userColours[9] = "RED,1,2,3";
    // The shop's own colours are numbered from 8, after the built-in ones.
    EXPECT_EQ(colorNumberOfName("teal", settings), 8);
    EXPECT_EQ(colorNumberOfName("yellow", settings), 7);
    EXPECT_EQ(colorNumberOfName("", settings), 0);
    // Red is the lowest byte and blue the highest. The 300 is held to 255, hence FF8000.
    EXPECT_EQ(colorValueOfName("teal", settings), 0xFF8000);
    // The shop's RED hides the built-in one until black and white printing turns every colour here
    // to 0.
    EXPECT_EQ(colorValueForPrint("Red", settings), 0x030201);
    EXPECT_EQ(colorValueForPrint("Brown", settings), 138);
    settings.blackAndWhitePrint = true;
    EXPECT_EQ(colorValueForPrint("Red", settings), 0);
}

} // namespace
} // namespace torvik
