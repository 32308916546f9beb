/*
 * Drives the function pop-up as a user would: a test types answers into numbered inputs, then
 * checks what the pop-up shows, what it stores in the bar line, or what computing that line
 * refuses. Most tests go through one fixture helper that builds a pop-up, enters the answers in
 * order and remembers whether the last one was accepted. The refusal tests take the finished line
 * out of the pop-up and compute it, comparing the whole message word for word. Questions asked
 * along the way are answered by a scripted prompter, which has to be given its answers before the
 * call that asks for them. Lengths are held in quarter inches in imperial units, so 2 feet is 96.
 */
#include <gtest/gtest.h>

#include "barlist/functions/compute.h"
#include "barlist/functions/element_inputs.h"
#include "barlist/functions/guide.h"
#include "barlist/functions/inputs.h"
#include "barlist/functions/popup/function_popup.h"
#include "barlist/functions/prompts/prompt.h"
#include "barlist/functions/steel_percent.h"
#include "core/records/release_record.h"
#include "support/function_lines.h"
#include "support/starter_shop.h"

namespace torvik {
namespace {

using Typing = std::vector<std::pair<int, const char*>>;

// GoogleTest builds a new fixture for each test, so changes to the shop, the release or the
// scripted answers end with the test that made them.
class Popup : public testing::Test {
protected:
    // Gives one row a stock length of 40 feet and a lap of 2-06. Tests with bar size 5 rely on
    // these figures: a dash in LINE input 4 shows 40-00, and a dash in DRPR input 11 shows 2-06
    // once input 8 holds size 5. Changing them changes those expected texts.
    Popup() { shop.stockLap.row(4) = {feet(40), feet(2, 6)}; }

    // Returns the pop-up after typing each pair of input number and text, so that a caller can
    // read its text, labels or line. The same input may appear twice, in which case the later
    // answer is typed over the earlier one.
    FunctionPopup typed(std::string_view code, const Typing& typing, Units units = imperialUnits) {
        // A code that is not an element gets bar size 5 on the line itself, which short entries
        // such as 20d need. An element starts without a size, because it asks for the sizes of its
        // bar groups in its own inputs.
        FunctionPopup popup(functionLine(code, fcnIndexIsElement(fcnCodeIndex(code)) ? "" : "5"), release, units, shop);
        // Order matters, since an entry can be worked out from answers already given. Only the
        // result of the last entry survives in accepted, and an empty list leaves accepted as it
        // was.
        for (const auto& [input, text] : typing) accepted = popup.enter(input, text, prompter);
        return popup;
    }

    // Must be declared before shop and prompter: members are initialised in the order of their
    // declaration, and both references bind to parts of the station.
    TestWorkstation station;
    Shop& shop = station.shop;
    ScriptedPrompter& prompter = station.prompter;
    ReleaseRecord release;
    bool accepted = false;
};

// Stores an answer to every question of a code before reading any of them back. Checking each one
// straight after storing it would not show a later answer overwriting an earlier one.
TEST_F(Popup, EveryAnswerHasAPlaceOfItsOwnInTheLine) {
    for (const FunctionCodeEntry& entry : functionCodeTable()) {
        BarlineRecord line = functionLine(functionCodeText(entry.code), "5");
        // Codes and texts are stored and read through the text functions, the other answers
        // through the value functions, so both loops have to sort the prompts by this same test.
        const auto holdsText = [](const Prompt& prompt) {
            return prompt.kind == PromptKind::Code || prompt.kind == PromptKind::Text;
        };
        // Derives the figure from the input number, so the second loop can work it out again
        // without keeping a list. A length gets 1000 plus its number, 1012 for input 12. Other
        // figures stay within one digit, from 1 to 9: input 9 gives 1 and input 12 gives 4.
        const auto figureOf = [](const Prompt& prompt) {
            return prompt.kind == PromptKind::Length ? 1000 + prompt.input : 1 + prompt.input % 9;
        };
        for (const Prompt& prompt : promptsOf(entry.code)) {
            // A note asks for nothing, so there is no answer to store; the second loop passes over
            // it as well.
            if (prompt.kind == PromptKind::Note) continue;
            EXPECT_TRUE(holdsText(prompt) ? storeInputText(line, prompt.input, "y")
                                          : storeInputValue(line, prompt.input, figureOf(prompt), imperialUnits, shop))
                << entry.text << prompt.input;
        }
        for (const Prompt& prompt : promptsOf(entry.code)) {
            if (holdsText(prompt)) {
                // The text was stored as a small y and is expected back as a capital.
                EXPECT_EQ(inputText(line, prompt.input), "Y") << entry.text << prompt.input;
            } else if (prompt.kind != PromptKind::Note) {
                EXPECT_EQ(inputValue(line, prompt.input, imperialUnits, shop), figureOf(prompt))
                    << entry.text << prompt.input;
            }
        }
    }
}

// Pins the exact places and packing of stored answers. A change here means that lines already
// stored in this layout would be read differently, so the expected values are written out instead
// of being taken from the code under test.
TEST_F(Popup, AnswersAreStoredInTheSharedLayout) {
    const BarlineRecord pier = typed("DRPR", {{51, "1-6"}, {53, "3b"}, {55, "4"}, {64, "12"}, {65, "75"}}).line();
    // Several answers share one text with fixed columns, counted from 0: the length from input 51
    // at 0, the code from input 53 at 8, the size from input 55 at 12 and the quantity from input
    // 64 at 48. The padding to 48 keeps the last one in its place.
    EXPECT_EQ(pier.commentExpanded.raw(), padRight("1-06    3B  4", 48) + "12");
    // The two characters typed in input 65 are packed as character codes, the first times 100 plus
    // the second: '7' is 55 and '5' is 53, so 75 becomes 5553.
    EXPECT_EQ(pier.dim[Dim::R], 5553);
    // Unpacking puts the T back in front of the 3B that is stored without it.
    EXPECT_EQ(drprInputsUnpack(pier, imperialUnits, shop).tieType, "T3B");
    // Two lengths share one number: input 54 times 10000 plus input 53. In quarter inches 25-0 is
    // 1200 and 2-0 is 96, which makes 12000096.
    EXPECT_EQ(typed("BEAM", {{53, "2-0"}, {54, "25-0"}}).line().dim[Dim::B], 1200 * 10000 + 96);
    // Here a signed digit is kept as two character codes rather than as the number -2: '-' is 45
    // and '2' is 50, giving 4550.
    EXPECT_EQ(typed("SPRL", {{7, "-2"}}).line().dfInputs[7], '-' * 100 + '2');
}

TEST_F(Popup, ShortEntriesAreCompletedFromTheOtherAnswers) {
    // Each row holds the code, the answers in typing order and the text that the last input then
    // shows. An entry of Q and a count divides the span, less its clearances, by one less than the
    // count. In the LINE row with Q10, 25-00 less twice 2 inches is 296 inches; over 9 spaces that
    // is 32.9, shown as 2-09. With q8, 250 inches over 7 is 35.7, shown as 3-00.
    const std::tuple<const char*, Typing, const char*> cases[] = {
        {"LINE", {{4, "-"}}, "40-00"},
        {"LINE", {{9, "-"}}, "-02"},
        {"LINE", {{10, "1"}, {7, "-"}}, "-07"},
        {"LINE", {{7, "20d"}}, "1-01"},
        {"LINE", {{5, "at13"}}, "3-00"},
        {"LINE", {{3, "8\""}}, "-08"},
        {"LINE", {{1, "120-061"}}, "120-061"},
        {"LINE", {{2, "25"}, {9, "-2"}, {3, "Q10"}}, "2-09"},
        {"LINE", {{2, "20-10"}, {3, "q8"}}, "3-00"},
        {"COLV", {{2, "10-4"}, {6, "9"}, {7, "-2"}, {3, "Q2"}}, "10-00"},
        {"DRPR", {{8, "5"}, {11, "-"}}, "2-06"},
        {"DRPR", {{8, "6"}, {16, "181"}, {15, "-"}}, "-08"},
        {"DRPR", {{8, "8"}, {20, "4"}, {26, "48D"}}, "2-00"},
        {"LINE", {{6, "12x4"}}, "48"},
        {"FPAD", {{8, "6"}, {10, "-"}}, "6"},
        {"FPAD", {{28, "26a"}}, "3"},
        {"RANG", {{10, "-"}}, "40-00"},
        {"BEAM", {{48, "s4"}}, "4"},
        {"COLM", {{34, "t20"}}, "T20"},
        {"COLM", {{15, ".001"}}, "-001"},
    };
    // An entry ending in d is a number of bar diameters. On a LINE of size 5, 20d is 20 x 0.625 =
    // 12.5 inches, shown as 1-01. The DRPR row has size 8 in input 8 and size 4 in input 20; its
    // 48D shows 2-00, which is 48 x 0.5 inches, so the size comes from input 20.
    for (const auto& [code, typing, shown] : cases) {
        EXPECT_EQ(typed(code, typing).text(typing.back().first), shown) << code << ' ' << typing.back().second;
        EXPECT_TRUE(accepted) << code << ' ' << typing.back().second;
    }
    // In millimetres the spacing comes out as a multiple of 5: 5000 over 6 spaces is 833.3, shown
    // as 835.
    EXPECT_EQ(typed("LINE", {{2, "5000"}, {3, "Q7"}}, softMetricUnits).text(3), "835");
    // The L typed in the next statement asks for a formula, so its answer has to be waiting by
    // then. The pop-up puts the sum, 3-06, in the cell in place of the letter.
    prompter.type("Length Formula", "1-6+2-0");
    EXPECT_EQ(typed("LINE", {{1, "L"}}).text(1), "3-06");
    // Set after the table has run, because the material code reaches every pop-up made from here
    // on. With it AT13 for size 5 shows 3-11 in FCON, where the LINE row without it shows 3-00.
    release.matCode = "E";
    EXPECT_EQ(typed("FCON", {{12, "5"}, {14, "AT13"}}).text(14), "3-11");
}

TEST_F(Popup, RefusedAnswersSoundTheError) {
    // Rows that type the same input twice tell the two outcomes apart: first a good answer, then a
    // refused one, after which the cell is either empty or still shows the good one. Q10 is
    // refused in LINE input 3 here because input 2 has no span to divide; the same entry succeeds
    // above once 25 is typed there.
    const std::tuple<const char*, Typing, const char*> cases[] = {
        // What the prompt does not allow empties the cell...
        {"LINE", {{10, "1"}, {10, "3"}}, ""},
        {"DRPR", {{53, "3C"}}, ""},
        {"SPRL", {{7, "4"}}, ""},
        {"RADI", {{9, "360"}}, ""},
        {"COLM", {{34, "T3"}}, ""},
        // ...and what cannot be read or stored leaves it.
        {"LINE", {{1, "5"}, {1, "-"}}, "5-00"},
        {"LINE", {{3, "1"}, {3, "Q10"}}, "1-00"},
        {"DRPR", {{10, "-"}}, ""},
        {"DRPR", {{52, "12"}, {52, "100"}}, "12"},
        {"DRPR", {{58, "125-061"}}, ""},
        {"BEAM", {{51, "210"}}, ""},
        {"FCON", {{2, "CF1"}, {2, "CF100"}}, "CF1"},
    };
    for (const auto& [code, typing, shown] : cases) {
        // The prompter is shared by all rows, so without this the count of one error sound would
        // include those of earlier rows. The count also proves that the answers before the last
        // one made no error sound.
        prompter.sounds.clear();
        EXPECT_EQ(typed(code, typing).text(typing.back().first), shown) << code << ' ' << typing.back().second;
        EXPECT_TRUE(!accepted && prompter.errorSounds() == 1) << code << ' ' << typing.back().second;
    }
    // Comes from the RADI row with 360. Clearing the sounds in later rows does not remove what the
    // prompter was told.
    EXPECT_TRUE(prompter.told("Allowable RADI circular sector"));
}

// Answers that count no bars, or leave a bar no length, are refused with the input that did it, so that the pop-up
// comes back to have it corrected. So are those that leave out one way of a mat.
TEST_F(Popup, AnswersThatMakeNoBarsNameTheInputAndWhy) {
    // One refused line. The fields after why have defaults, but they are filled by position, so a
    // row that sets units must first write an empty which. That field may be empty but not null,
    // as its first character is read below.
    struct Case {
        const char* code;
        Typing typing;
        const char* why;
        const char* which = "";
        Units units = imperialUnits;
    };
    const Typing taper = {{1, "10-00"}, {2, "6-00"}, {3, "4-00"}};
    // Puts the shared taper in front of the row's own answers, so that a row can replace one of
    // them: with 2 given as --1, the 6-00 is typed first and then overwritten.
    const auto withTaper = [&](Typing more) {
        more.insert(more.begin(), taper.begin(), taper.end());
        return more;
    };
    // A single dash before a number separates feet from inches, so -01 is one inch and a length
    // below zero needs two dashes, as in --1. Clearances left at one value count at both ends: a
    // length of 0-04 with -02 leaves 4 - 2 - 2 = 0 inches. In the VARY row with a span of 1-02, 14
    // - 4 leaves 10 inches, which is less than the spacing of 12.
    const Case cases[] = {
        {"VARY", taper, "Spacing is blank, and Qty is blank."},
        {"VARY", withTaper({{4, "-0"}}), "Spacing is blank, and Qty is blank."},
        {"VARY", withTaper({{4, "--1"}}), "Spacing is below zero, and Qty is blank."},
        // In millimetres the dash is a minus sign.
        {"VARY", withTaper({{4, "-01"}}), "Spacing is below zero, and Qty is blank.", "", softMetricUnits},
        {"VARY", {{1, "10-00"}, {2, "6-00"}, {4, "1-00"}}, "Span is blank, and Qty is blank."},
        {"VARY",
         {{1, "10-00"}, {3, "1-02"}, {4, "1-00"}, {8, "-02"}},
         "Span, less the clearances, is shorter than Spacing, and Qty is blank."},
        {"LINE", {{1, "50-00"}, {2, "10-00"}}, "Spacing is blank, and Qty is blank."},
        // A span or a spacing below zero is no span narrower than the spacing, which takes one run.
        {"LINE", {{1, "50-00"}, {2, "10-00"}, {3, "--1"}}, "Spacing is below zero, and Qty is blank."},
        {"LINE",
         {{1, "15000"}, {2, "3000"}, {3, "-300"}},
         "Spacing is below zero, and Qty is blank.",
         "",
         softMetricUnits},
        {"LINE", {{1, "50-00"}, {2, "--1"}, {3, "1-00"}}, "Span is below zero, and Qty is blank."},
        {"LINE", {{2, "10-00"}, {3, "1-00"}}, "Length is blank."},
        {"LINE", {{1, "0-04"}, {2, "10-00"}, {3, "1-00"}, {9, "-02"}}, "Length, less the clearances, leaves no bar."},
        {"MLEN", {{1, "4-06"}, {2, "1-00"}}, "Len 1, Len 2, Len 3, Len 4, Len 5 and Len 6 are blank."},
        {"MLEN",
         {{1, "4-06"}, {2, "1-00"}, {4, "0-04"}, {10, "-02"}},
         "Len 1 to Len 6, less the clearances, leave no bar."},
        {"RTI",
         {{1, "2-04"}, {2, "1-10"}, {3, "0-06"}, {4, "1-00"}},
         "Span is shorter than Spacing, and Qty is blank."},
        {"RTI", {{2, "1-10"}, {3, "10-04"}, {4, "1-00"}}, "Length is blank."},
        {"RTI",
         {{1, "2-04"}, {2, "0-04"}, {3, "10-04"}, {4, "1-00"}, {6, "-02"}},
         "Width, less the clearances, leaves no room for a tie."},
        {"CTI", {{2, "10-04"}, {3, "1-00"}}, "Diametr is blank."},
        // A mat is refused without the bars of either way: a blank side leaves them no length, and a blank spacing
        // counts none. A side narrower than the spacing still takes one bar, with the error sound.
        {"GRID", {{1, "30-00"}, {2, "10-00"}}, "Spacing is blank.", "along the length"},
        {"GRID", {{2, "10-00"}, {3, "1-00"}}, "Length is blank.", "along the length"},
        {"GRID", {{1, "30-00"}, {3, "1-00"}}, "Width is blank.", "along the width"},
        {"GRIX", {{1, "30-00"}, {2, "10-00"}, {11, "2-00"}}, "LenSpac is blank.", "along the length"},
        {"GRID", {{1, "30-00"}, {2, "10-00"}, {3, "--1"}}, "Spacing is below zero.", "along the length"},
        {"GRIX", {{1, "30-00"}, {2, "10-00"}, {3, "1-00"}, {11, "--1"}}, "WidSpac is below zero.", "along the width"},
        {"VARY", {{3, "4-00"}, {4, "1-00"}}, "Length1 and Length2 are blank."},
        // A length below zero would leave the runs near it out; clearances that take every run's length leave all.
        {"VARY", withTaper({{2, "--1"}, {4, "1-00"}}), "Length2 is below zero."},
        {"VARY",
         {{1, "0-04"}, {2, "0-02"}, {3, "4-00"}, {4, "1-00"}, {8, "-02"}},
         "Length1, less the clearances, leaves no bar."},
        {"COLV", {{2, "10-00"}, {3, "1-00"}}, "Length is blank."},
        {"COLV", {{1, "0-04"}, {2, "10-00"}, {3, "1-00"}, {7, "-02"}}, "Length, less the clearances, leaves no bar."},
        {"CMUV", {{1, "1-00"}, {2, "1-00"}, {3, "20-00"}, {4, "4-00"}}, "WallHt, less Clr-top, leaves no bar."},
        {"MESH", {{1, "40-00"}, {2, "0-03"}, {4, "-02"}}, "Width, less the clearances, leaves no mesh."},
        {"MESH", {{1, "40-00"}}, "Width is blank."},
        {"MESH",
         {{1, "40-00"}, {2, "20-00"}},
         "neither the materials table nor the preferences give 5 the square feet of a sheet."},
        {"DNUT", {{1, "12-00"}, {2, "11-00"}, {3, "--1"}}, "Spacing is below zero."},
        {"DNUT", {{1, "12-00"}, {2, "--1"}, {3, "1-00"}}, "Radius2 is below zero."},
        {"ELLI", {{3, "10-00"}, {4, "1-00"}}, "RadLong is blank."},
        {"ELLI", {{1, "12-00"}, {3, "10-00"}, {4, "1-00"}}, "RadShrt is blank."},
        {"ELLI", {{1, "12-00"}, {2, "0-06"}, {7, "-06"}}, "RadShrt, less the clearance, leaves no ring."},
        {"ELLI", {{1, "12-00"}, {2, "8-00"}, {3, "10-00"}, {4, "--1"}}, "Spacing is below zero."},
        {"ELLI", {{1, "12-00"}, {2, "8-00"}, {3, "--1"}, {4, "1-00"}}, "Span is below zero."},
        {"CIRC", {{1, "10-00"}, {2, "10-00"}}, "Spacing is as wide as the circle inside the clearances."},
        {"CIRC", {{1, "10-00"}}, "Spacing is blank."},
        {"CIRC", {{1, "10-00"}, {2, "--1"}}, "Spacing is below zero."},
        {"RADI", {{1, "10-00"}}, "Spacing is blank."},
        {"SPRL", {{1, "2-06"}, {3, "-06"}}, "a spiral needs its Height and Pitch, or its Turns without a height."},
        {"HEXA", {{2, "4-00"}, {5, "20-00"}}, "Spacing is blank."},
        {"OCTA", {{4, "2-00"}, {5, "2-00"}, {6, "2-00"}, {11, "10-00"}}, "Stock is no longer than Lap."},
        {"PANL", {{1, "20-00"}, {3, "-02"}, {6, "4"}, {7, "4"}, {8, "2-00"}, {9, "2-00"}}, "Panel Height is blank."},
        {"PANL",
         {{1, "20-00"}, {2, "12-00"}},
         "Edge Bar Size Horz, Edge Bar Size Vert, Horiz Bar Size and Vertical Bar Size are blank."},
        {"PANL",
         {{1, "20-00"}, {2, "12-00"}, {6, "4"}, {7, "4"}},
         "Horizontal Spacing and Vertical Spacing are blank."},
        {"BEAM",
         {{1, "13"}, {4, "10-00"}},
         "Top Bar SZ 0=None, Bottom Bar SIZE, Center Bars SIZE and Tie Bar SIZE are blank."},
        {"BEAM",
         {{1, "13"}, {4, "10-00"}, {9, "5"}, {10, "6"}},
         "Top Bars QUANTITY, Bot Bars QUANTITY and Centr Bars QUANTITY are blank."},
        {"BEAM", {{1, "13"}, {9, "5"}, {31, "2"}}, "This Clear Span Wid is blank."},
        {"STIF",
         {{26, "5"}, {29, "3"}},
         "#1 STIF Height, #2 STIF Height, #3 STIF Height and #4 STIF Height are blank."},
        {"STIF", {{3, "10-00"}, {29, "3"}}, "BOTTOM Tie QTY and BOTTOM Tie Spacing are blank."},
        {"DRPR", {{1, "30-00"}}, "Vert Bar #1 QTY, Vert Bar #2 QTY and Center Bar QTY are blank."},
        {"FCON",
         {{2, "CF1"}, {3, "2-00"}, {4, "1-00"}, {11, "3"}, {12, "5"}, {13, "20-00"}, {14, "2-00"}},
         "Length of Footing is blank."},
        {"FCON",
         {{2, "CF1"}, {3, "2-00"}, {4, "1-00"}, {33, "50-06"}},
         "Bot bars Cont QTY, Top bars Cont QTY, Bot bars Trans SIZE, Tie or Top Trans SZ, Dowel bars SIZE and Standee "
         "SIZE are blank."},
        {"FPAD", {{1, "F6"}, {3, "6-00"}, {4, "6-00"}, {5, "2-00"}}, "Top bars SIZE and Bot bars SIZE are blank."},
        {"FPAD",
         {{1, "F6"}, {3, "6-00"}, {4, "6-00"}, {5, "2-00"}, {10, "5"}},
         "Bot bars SPAC is blank, and Bot bars QTY is blank."},
    };
    for (const Case& c : cases) {
        const BarlineRecord line = typed(c.code, c.typing, c.units).line();
        const GeneratedLines made = fcnLineCompute(line, release, c.units, shop);
        // Adds the way of a mat with a space before it, or nothing. A GRID with a blank spacing
        // then reads "These inputs make no bars along the length: Spacing is blank."
        const std::string which = *c.which != 0 ? std::string(" ") + c.which : "";
        EXPECT_EQ(made.refusal, "These inputs make no bars" + which + ": " + c.why) << c.code;
        // A refusal has to come with no lines at all; bars made for the other way of a mat must
        // not be handed back beside the message.
        EXPECT_TRUE(made.lines.empty()) << c.code;
    }

    // The number of spirals is the line's quantity, which the grid or the question before the prompts takes.
    BarlineRecord spirals = typed("SPRL", {{1, "2-06"}, {2, "10-00"}, {3, "-06"}}).line();
    // Set on the record itself, since this quantity is not one of the inputs that the helper
    // types.
    spirals.qty = -2;
    EXPECT_EQ(fcnLineCompute(spirals, release, imperialUnits, shop).refusal,
              "These inputs make no bars: Qty, the number of spirals, is below zero.");

    // An element makes its other bars, but not ties that a blank side of its section leaves no room for, nor bars
    // that it counts without a size.
    const Typing footing = {{2, "CF1"}, {33, "50-06"}, {11, "3"}, {12, "5"}, {17, "4"}, {18, "1-00"}};
    // The shared footing leaves out inputs 3 and 4, its width and depth, so a row can give one and
    // have the other reported as blank. Its answers go first, so the -3 that a row types in input
    // 11 replaces the 3 given here.
    const auto withFooting = [&](Typing more) {
        more.insert(more.begin(), footing.begin(), footing.end());
        return more;
    };
    // Unlike the table above, each row holds the complete message, because its opening differs
    // with the cause: bars left out, a section with no room for a tie, or bars without a size or a
    // length. Quantities take a single dash as minus, as in -3, while lengths need two.
    const std::tuple<const char*, Typing, const char*> elements[] = {
        {"FCON", withFooting({{3, "2-00"}, {16, "1"}}),
         "These inputs leave out bars that they ask for: Tie or Top Trans SZ is given, but Footing Depth is blank."},
        {"FCON", withFooting({{4, "1-00"}}),
         "These inputs leave out bars that they ask for: Tie or Top Trans SZ is given, but Footing Width is blank."},
        {"BEAM",
         {{1, "13"}, {4, "10-00"}, {9, "5"}, {31, "2"}, {13, "3"}, {15, "1-06"}, {24, "1-00"}},
         "The section leaves no room for a tie: GB Width (Tie Calc) is blank."},
        {"COLM",
         {{2, "1-06"}, {10, "12-00"}, {11, "8"}, {15, "3-04"}, {17, "2"}, {18, "2"}, {33, "3"}, {38, "1-00"}},
         "The section leaves no room for a tie: Col dimension x is blank."},
        {"DRPR",
         {{1, "30-00"}, {4, "0-06"}, {5, "-03"}, {7, "8"}, {8, "8"}, {45, "1-00"}, {55, "4"}},
         "The section leaves no room for a tie: Pier Diameter, less the clearances, leaves none."},
        {"STIF",
         {{1, "6"}, {3, "10-00"}, {26, "5"}, {29, "3"}, {35, "-06"}, {38, "1-00"}},
         "The section leaves no room for a tie: #1 STIF Width is blank."},
        {"DRPR",
         {{1, "30-00"}, {4, "2-06"}, {7, "8"}, {45, "1-00"}, {55, "4"}},
         "Some of these bars have no bar size: Vert Bar #1 SIZE is blank."},
        {"COLM",
         {{1, "1-06"}, {2, "1-06"}, {10, "12-00"}, {11, "8"}, {15, "3-04"}, {17, "2"}, {18, "2"}, {38, "1-00"}},
         "Some of these bars have no bar size: Tie Bar SIZE is blank."},
        // A quantity, a spacing or a tie zone typed below zero in a group of bars whose size is given would leave
        // that group out, while the element's other bars are made.
        {"FCON", withFooting({{3, "2-00"}, {4, "1-00"}, {27, "5"}, {28, "--1"}}),
         "These inputs leave out bars that they ask for: Dowel bars SIZE is given, but Dowel bars SPAC is below zero."},
        {"FCON", withFooting({{3, "2-00"}, {4, "1-00"}, {11, "-3"}}),
         "These inputs leave out bars that they ask for: Bot bars Cont SIZE is given, but Bot bars Cont QTY is below "
         "zero."},
        {"FPAD",
         {{1, "F6"}, {3, "6-00"}, {4, "6-00"}, {5, "2-00"}, {8, "4"}, {12, "1-00"}, {10, "5"}, {13, "--1"}},
         "These inputs leave out bars that they ask for: Bot bars SIZE is given, but Bot bars SPAC is below zero."},
        {"DRPR",
         {{1, "30-00"}, {4, "2-06"}, {7, "-3"}, {8, "8"}, {19, "4"}, {20, "6"}},
         "These inputs leave out bars that they ask for: Vert Bar #1 SIZE is given, but Vert Bar #1 QTY is below "
         "zero."},
        {"BEAM",
         {{1, "13"}, {4, "10-00"}, {9, "5"}, {10, "6"}, {31, "-2"}, {32, "2"}},
         "These inputs leave out bars that they ask for: Top Bar SZ 0=None is given, but Top Bars QUANTITY is below "
         "zero."},
        {"STIF",
         {{1, "-6"}, {3, "10-00"}, {7, "6"}, {9, "10-00"}, {26, "5"}},
         "These inputs leave out bars that they ask for: Verticals Bar SIZE is given, but #1 V QTY bars/layer is below "
         "zero."},
        {"COLM",
         {{1, "1-06"},
          {2, "1-06"},
          {10, "12-00"},
          {11, "8"},
          {15, "3-04"},
          {17, "2"},
          {18, "2"},
          {33, "3"},
          {38, "--1"}},
         "These inputs leave out bars that they ask for: Tie Bar SIZE is given, but T Spacing Remainder is below "
         "zero."},
        {"PANL",
         {{1, "20-00"}, {2, "12-00"}, {3, "-02"}, {6, "4"}, {7, "4"}, {8, "2-00"}, {9, "--1"}},
         "These inputs leave out bars that they ask for: Vertical Bar Size is given, but Vertical Spacing is below "
         "zero."},
        // A blank or shallow answer that leaves a group of bars no length, no height or no room.
        {"DRPR",
         {{4, "2-06"}, {7, "8"}, {8, "8"}, {56, "4"}, {57, "5"}, {58, "6-00"}},
         "Some of these bars have no length: Drilled Pier Length is blank."},
        {"DRPR",
         {{1, "30-00"}, {4, "2-06"}, {7, "8"}, {8, "8"}, {56, "4"}, {57, "5"}},
         "Some of these bars have no length: D.B. Total Length is blank."},
        {"FCON", withFooting({{3, "2-00"}, {41, "4"}, {42, "3-00"}}),
         "These inputs leave out bars that they ask for: Standee SIZE is given, but Footing Depth is blank."},
        {"FPAD",
         {{1, "F6"}, {3, "6-00"}, {4, "6-00"}, {10, "5"}, {13, "1-00"}, {26, "4"}, {27, "2-00"}},
         "These inputs leave out bars that they ask for: Standee SIZE is given, but Footing Depth is blank."},
        {"PANL",
         {{1, "20-00"}, {3, "-02"}, {4, "5"}, {5, "5"}},
         "These inputs leave out bars that they ask for: Panel Height is blank."},
        {"PANL",
         {{1, "20-00"}, {2, "12-00"}, {3, "-02"}, {4, "5"}, {5, "5"}, {10, "1"}, {11, "5"}},
         "Some of these bars have no length: CB Length (1 Leg) is blank."},
        {"PANL",
         {{1, "20-00"}, {2, "12-00"}, {3, "-02"}, {4, "5"}, {5, "5"}, {13, "--1"}, {14, "7-00"}},
         "These inputs leave out bars that they ask for: #1 Opg. Width is below zero."},
        {"DRPR",
         {{1, "30-00"}, {4, "2-06"}, {7, "8"}, {8, "8"}, {64, "-3"}},
         "These inputs leave out bars that they ask for: Alignment Bars QTY is below zero."},
        {"DRPR",
         {{1, "30-00"}, {4, "2-06"}, {6, "--1"}, {7, "8"}, {8, "8"}, {51, "-06"}, {55, "4"}},
         "These inputs leave out bars that they ask for: Tie Bar SIZE is given, but Depth of Pier Cap is below zero."},
        {"BEAM",
         {{1, "51"}, {2, "-02"}, {9, "5"}, {31, "2"}, {12, "20-00"}},
         "These inputs leave out bars that they ask for: This Clear Span Wid is blank."},
        {"BEAM",
         {{1, "-51"}, {4, "10-00"}, {9, "5"}, {31, "2"}},
         "These inputs leave out bars that they ask for: GB#Style# (Ex. 52) is below zero."},
        // Verticals that a blank height leaves with no length.
        {"COLM",
         {{1, "1-06"}, {2, "1-06"}, {11, "8"}, {15, "3-04"}, {17, "2"}, {18, "2"}, {33, "3"}, {38, "1-00"}},
         "Some of these bars have no length: Dist FIN FL-FIN FL is blank."},
        {"STIF",
         {{1, "6"}, {2, "1-00"}, {26, "5"}, {29, "3"}, {35, "-06"}, {38, "1-00"}},
         "Some of these bars have no length: #1 STIF Height is blank."},
    };
    for (const auto& [code, typing, refusal] : elements)
        EXPECT_EQ(fcnLineCompute(typed(code, typing).line(), release, imperialUnits, shop).refusal, refusal) << code;

    // In feet and inches the dash comes before the inches: 4-00 at an inch takes (192 - 1) \ 4 + 2 runs.
    const BarlineRecord inchApart = typed("VARY", withTaper({{4, "-01"}})).line();
    // The division gives 47, so there are 49 runs, and the result holds one line more than that.
    // Read as minus one inch, the same entry would be refused and give no lines.
    EXPECT_EQ(fcnLineCompute(inchApart, release, imperialUnits, shop).lines.size(), 1U + 49);
}

// Blank answers never stand for a line with no bars: every code that makes bars says what it lacks.
TEST_F(Popup, EveryCodeSaysWhatItsBlankAnswersLack) {
    for (const FunctionCodeEntry& entry : functionCodeTable()) {
        const FunctionCode code = entry.code;
        // These codes are left out because a blank line of theirs has no bars to miss.
        if (code == FunctionCode::None || code == FunctionCode::Comment || code == FunctionCode::Rang) continue;
        // Nothing is typed, but a code that is not an element still has size 5 on its line, so its
        // refusal has to come from the blank inputs.
        const BarlineRecord blank = typed(functionCodeText(code), {}).line();
        const std::string refusal = fcnLineCompute(blank, release, imperialUnits, shop).refusal;
        // The bare sentence counts as a failure too: it would tell the user that there are no bars
        // without saying which answer to correct.
        EXPECT_FALSE(refusal.empty() || refusal == "These inputs make no bars.") << entry.text << ": " << refusal;
    }
}

// Labels are 19 characters wide and followed by a colon and a space, so that the answers line up.
// The expected texts therefore keep their trailing blanks.
TEST_F(Popup, LabelsAndOrderFollowTheCode) {
    const FunctionPopup footing = typed("FCON", {});
    EXPECT_EQ(footing.label(47), "D dim 8\"def OVERRID: ");
    // FCON has no question at input 5. Its label is a dash, and going on from input 4 skips to 6.
    // After the last question there is no next input.
    EXPECT_EQ(footing.label(5), padRight("-", 19) + ": ");
    EXPECT_EQ(footing.nextInput(4), 6);
    EXPECT_EQ(footing.nextInput(58), std::nullopt);
    EXPECT_EQ(typed("PANL", {}).label(65), "#5 Dist from LEFT  : ");
    // The label of an input can depend on another answer: with 1 in input 62 the same input 65
    // asks for a zone width instead of a distance.
    EXPECT_EQ(typed("PANL", {{62, "1"}}).label(65), "#2 ZONE WIDTH      : ");
    EXPECT_EQ(typed("STIF", {}).inputCount(), 50);
    EXPECT_EQ(typed("HEXA", {}).inputCount(), 11);

    // A question mark asks for help instead of giving an answer. The pop-up itself is thrown away,
    // as the formula is found in what the prompter was told.
    typed("MACR", {{4, "3"}, {5, "?"}});
    EXPECT_TRUE(prompter.told("Formula = SQRT(L1XL1+L2XL2)"));
}

// What the line under the grid says of each question of a range.
TEST_F(Popup, HintsNameTheQuestionItsKindOfAnswerAndWhatADashGives) {
    const FunctionPopup range = typed("RANG", {});
    const std::pair<int, std::string> cases[] = {
        {1, "RANG 1: Horz bars SPACING  - a length, 25-6 is 25 ft 6 in."},
        {2, "RANG 2: Horz STOCK Length  - a length, 25-6 is 25 ft 6 in, or - for the stock length of the size."},
        {4, "RANG 4: Hor Hk#1 (left) Len  - a length, 25-6 is 25 ft 6 in, or - for the standard hook of the size."},
        {8, "RANG 8: Vrt Size, if differ  - a bar size."},
        {12, "RANG 12: Clr (L,R,B,T,Opgs)  - a length, 25-6 is 25 ft 6 in, or - for the standard clearance."},
        {17, "RANG 17: 1=V only, 2=H only  - one of 0 1 2."},
    };
    // Only the start of each hint is compared, so a hint may go on after the part shown here.
    for (const auto& [input, start] : cases) EXPECT_TRUE(range.hint(input).starts_with(start)) << range.hint(input);
    EXPECT_EQ(range.hint(25), "") << "no question";
    // Changing the length unit changes how the hint describes a length, from feet and inches to
    // millimetres.
    EXPECT_TRUE(typed("LINE", {}, imperialUnits.with(LengthUnit::Metric))
                    .hint(1)
                    .starts_with("LINE 1: Length  - a length in mm."));
}

// Unpacking fills in what was left blank, so most of the expected values were never typed. The
// wall length of 80 feet, for example, is the footing length given in input 33.
TEST_F(Popup, BlankAnswersOfElementsTakeTheUsualValues) {
    const FconInputs footing = fconInputsUnpack(
        typed("FCON", {{27, "5"}, {28, "1"}, {33, "80"}, {40, "9"}, {53, "12"}}).line(), imperialUnits, shop);
    EXPECT_EQ(std::tuple(footing.style, footing.dowels.faces, footing.dowels.bendType, footing.dowels.hookA,
                         footing.wall.length, footing.keyway.bars.quantity),
              std::tuple(3, 1, 2, feet(0, 10), feet(80), 12));

    // Unpacking writes the usual values into the line itself, which is why this record is not
    // const. Input 21 keeps the 60 it was given, while the blank inputs 20 and 22 become 50 and
    // 75.
    BarlineRecord pad = functionLine("FPAD", "", {{3, 2000}, {4, 2000}, {21, 60}});
    fpadInputsUnpack(pad, softMetricUnits);
    EXPECT_EQ(std::tuple(pad.dfInputs[20], pad.dfInputs[21], pad.dfInputs[22]), std::tuple(50, 60, 75));

    const BarlineRecord column = typed("COLM", {{15, "2-6"}, {47, "2"}, {53, "no"}, {54, "0-6"}}).line();
    EXPECT_EQ(colmInputsUnpack(column, imperialUnits, shop).ties.alignmentQuantity, 5);
}

TEST_F(Popup, TheInstalledManualHasAGuideToEveryCode) {
    // Leaves out the first entry of the code table, for which no guide is looked up.
    for (const FunctionCodeEntry& entry : functionCodeTable().subspan(1)) {
        const std::string code = functionCodeText(entry.code);
        const FunctionCodeGuide guide = functionCodeGuide(code, shop, station.disk, prompter);
        // Has to stop the test when it fails, since the next check reads the third line of the
        // guide.
        ASSERT_GT(guide.lines.size(), 5U) << code;
        EXPECT_TRUE(contains(guide.lines[2], code)) << code;
        for (const std::string& line : guide.lines)
            EXPECT_LE(line.size(), std::size_t{FunctionCodeGuide::columns}) << line;
    }
    // The section starts at the line with >> 6.10, not at the earlier line that merely begins with
    // 6.10, and ends before the line that names 6.12. Blanks at the end of a line and the empty
    // line at the end of the section are dropped.
    EXPECT_EQ(manualSection("6.10 no\nQuenra >> 6.10\ntext  \n\nsee 6.12\nmore", "GRID"),
              (Texts{"Quenra >> 6.10", "text"}));
}

TEST_F(Popup, TheSteelPercentageCountsLappingBars) {
    // Both answers are scripted before the call, each with the opening words of its question. The
    // second gives 8 bars of size 9, lapped with size 8, in a column of 1-6 by 2-0, which is 18 x
    // 24 = 432 square inches. Size 9 alone would come to about 1.85 percent, so the expected
    // figure shows that the lapping bars are added.
    prompter.type("Calculations choice.", "1").type("Enter Qty, Bar Size", "8,9,8,1-6,2-0");
    steelConcretePercent(imperialUnits, shop, prompter);
    EXPECT_TRUE(prompter.told("Rebar/Column Area Percentage = 3.31")); // 8 x (0.999 + 0.785) over 432
}

} // namespace
} // namespace torvik
