#include "core/records/record_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik {
namespace {

// Whether a line is sized is decided on its size as a row stores it: without double quotes, NULs and blanks.
TEST(StoredLines, ALineIsSizedByItsSizeAsItIsStored) {
    const struct {
        std::string size;
        bool sized;
    } cases[] = {
        {"#4", true}, {"\"#5\"", true}, {"\"", false}, {"\"\" \"", false}, {std::string(" \0 ", 3), false},
        {"", false},  {"ACC", true},
    };
    for (const auto& c : cases) {
        BarlineRecord line;
        line.szGr = c.size;
        EXPECT_EQ(keepsItsSize(line), c.sized) << "[" << c.size << "]";
    }
}

// A database leaves out each line that holds something but no stored size, and keeps the texts of the others
// without their double quotes; a line of blanks loses nothing.
TEST(StoredLines, TheLinesThatADatabaseKeepsOtherwiseAreNamedByTheirNumbers) {
    std::vector<BarlineRecord> lines(6);
    for (int at = 0; at < 6; ++at) {
        lines[at].line = at + 1;
        lines[at].szGr = "#4";
        lines[at].qty = 1;
    }
    lines[1] = {};
    lines[1].line = 2;
    lines[1].comment = "TIES AT 12\" O.C."; // a comment line
    lines[2].comment = "12\" O.C.";         // a note on a bar line
    lines[3].szGr = "\"";                   // a size of nothing but a quote
    lines[4] = {};
    lines[4].line = 5;
    lines[4].structure = "     "; // blanks
    lines[5].mark = "A\"1";

    const LinesNotKept notKept = linesNotKept(lines);
    EXPECT_EQ(notKept.leftOut, (std::vector<LineNo>{2, 4}));
    EXPECT_EQ(notKept.withoutQuotes, (std::vector<LineNo>{3, 6}));
    const std::string text = linesNotKeptText(notKept);
    EXPECT_NE(text.find("line(s) 2, 4 are not stored"), std::string::npos) << text;
    EXPECT_NE(text.find("the texts of line(s) 3, 6 are stored without them"), std::string::npos) << text;
    EXPECT_TRUE(linesNotKeptText(linesNotKept(std::span(lines).first(1))).empty());
}

} // namespace
} // namespace torvik
