/*
 * Checks how typed abbreviations lead to function codes and what a copied line keeps of its
 * function inputs. The lookup ignores case and leading blanks, and settles a short entry on one
 * fixed code even where several begin with it, as f does with FCON and FPAD.
 */
#include "core/lines/function_codes.h"

#include <gtest/gtest.h>

#include "support/function_lines.h"

namespace torvik {
namespace {

TEST(FunctionCodes, AreFoundByTheirAbbreviations) {
    const std::pair<const char*, const char*> cases[] = {
        {"b", "BEAM"},  {"bd", "BDT"},   {"bdts", "BDTS"}, {"c", "C"},        {"ci", "CIRC"},
        {"co", "COLM"}, {"col", "COLV"}, {"g", "GRID"},    {"gr", "GRIX"},    {"f", "FCON"},
        {"fp", "FPAD"}, {"r", "RANG"},   {"ra", "RADI"},   {"3", "3RT"},      {"rti", "RTI"},
        {"", "NONE"},   {"BEAMS", ""},   {"ZZ", ""},       {" beam", "BEAM"},
    };
    for (const auto& [typed, code] : cases) EXPECT_EQ(functionCodeText(fcnCodeIndex(typed)), code) << typed;
    // With the second argument true, a lone 3 is not enough; it needs at least one letter more.
    EXPECT_EQ(fcnCodeIndex("3", true), FunctionCode::Unknown);
    EXPECT_EQ(fcnCodeIndex("3r", true), FunctionCode::ThreeRt);
}

TEST(FunctionCodes, TheCapitalsOfEachEntryAbbreviateIt) {
    ASSERT_EQ(functionCodeTable().size(), 34U);
    for (const FunctionCodeEntry& entry : functionCodeTable()) {
        const std::string_view capitals =
            entry.text.substr(0, entry.text.find_first_of("abcdefghijklmnopqrstuvwxyz :"));
        EXPECT_EQ(fcnCodeIndex(capitals), entry.code) << entry.text;
    }
}

TEST(FunctionCodes, ACopyLosesItsDrawChoiceButNoOtherInput) {
    BarlineRecord panel = functionLine("PANL", "", {{47, 2}, {49, 480}});
    panel.fab = "A";
    panel.callNo = panel.functionGroup = 3;
    lineDrawingLinksClear(panel, false);
    // Input 47 is gone while 49 keeps its 480.
    EXPECT_EQ(panel.dfInputs, functionLine("", "", {{49, 480}}).dfInputs);
    EXPECT_EQ(panel.callNo + panel.functionGroup, 0);
    EXPECT_EQ(panel.fab.trimmed(), "A");
}

} // namespace
} // namespace torvik
