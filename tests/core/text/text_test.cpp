/*
 * Checks the basic text rules that files depend on: trimming, replacing, splitting into lines,
 * fixed widths and wildcards.
 */
#include "core/text/text.h"

#include "core/doors/disk.h"
#include "core/text/fixed_text.h"
#include "core/text/text_lines.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

using namespace std::string_literals;

TEST(Text, TrimsNulsThenBlanksOnceAtEachEnd) {
    EXPECT_EQ(trimNulls("\0\0 A B \0"s), "A B");
    // NULs go first and blanks second, once each, so a NUL uncovered by the blank stays.
    EXPECT_EQ(trimNulls(" \0A"s), "\0A"s);
    EXPECT_EQ(trimNulls("\tA"), "\tA");
    EXPECT_TRUE(isBlank(" \0 "s));
    EXPECT_FALSE(isBlank(" \0 \0 "s));
    EXPECT_TRUE(sameText("b\xE9ton \0"s, "B\xC9TON"));
    EXPECT_FALSE(sameText("A B", "AB"));
}

TEST(Text, ReplacingRescansOnlyWhenTheTextCannotGrow) {
    EXPECT_EQ(replaceAll("a-----b", "--", "-"), "a-b");
    // Taking out the inner "ab" brings a new one together, which is removed too.
    EXPECT_EQ(replaceAll("aabb", "ab", ""), "");
    // The new text holds the old one, so scanning again would never end.
    EXPECT_EQ(replaceAll("aa", "a", "ba"), "baba");
    EXPECT_EQ(replaceAll("ABB", "AB", "BBAA"), "BBAAB");
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
}

TEST(TextLines, SplitAtEachKindOfLineEndAndStopAtEndOfFile) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(textLines("A\r\nB\nC\rD"), (Lines{"A", "B", "C", "D"}));
    EXPECT_EQ(textLines("A\r\n\r\n\nB\r\n"), (Lines{"A", "", "", "B"}));
    // Only CR before LF counts as one line end; reversed they make two.
    EXPECT_EQ(textLines("\n\rA"), (Lines{"", "", "A"}));
    // The 1A character ends the file, so C is not read.
    EXPECT_EQ(textLines("A\r\nB\x1A\r\nC"), (Lines{"A", "B"}));
    EXPECT_EQ(textLines(""), Lines{});
}

TEST(FixedText, IsPaddedWithBlanksOrCut) {
    FixedText<4> code;
    // Until something is assigned, the text holds NULs and not blanks.
    EXPECT_EQ(code.raw(), "\0\0\0\0"s);
    code = "AB";
    EXPECT_EQ(code.raw(), "AB  ");
    code = "ABCDEF";
    EXPECT_EQ(code.raw(), "ABCD");
}

TEST(Wildcards, MatchAsOnWindows) {
    EXPECT_TRUE(matchesWildcards("1234-1.det", "1234-*.DE?"));
    // As on Windows, *.* also matches a name without a dot.
    EXPECT_TRUE(matchesWildcards("DEFAULT", "*.*"));
    EXPECT_FALSE(matchesWildcards("12345-1.DET", "1234-*.*"));
    EXPECT_FALSE(matchesWildcards("1234-1.DET", "*.DAT"));
}

} // namespace
} // namespace torvik
