/*
 * Checks the rules that work on lists of bar lines: when two lines are the same bar, how lists are
 * merged, sorted and grouped, and how dimensions are rounded or mirrored. linesWith numbers the
 * lines it builds, and orderOf turns those numbers into a string, so a reordering shows as a short
 * text such as 2431. The list functions change the vector in place, and later checks in a test see
 * the result.
 */
#include "core/lines/dimension_rules.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_lists.h"
#include "core/lines/vary_groups.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

using Lines = std::vector<BarlineRecord>;
constexpr Units estimate = imperialUnits.with(ProgramMode::Estimating);

/// Lines numbered from 1, with one field set to each of the values.
template <class Field, class Value>
Lines linesWith(Field BarlineRecord::*field, std::initializer_list<Value> values) {
    Lines lines;
    for (const Value value : values) {
        lines.emplace_back().*field = value;
        lines.back().line = static_cast<int>(lines.size());
    }
    return lines;
}

// Readable only while each number has one digit, so the lists here stay below ten lines. A 0
// stands for a line whose number was cleared.
std::string orderOf(const Lines& lines) {
    std::string order;
    for (const BarlineRecord& line : lines) order += std::to_string(line.line);
    return order;
}

TEST(LineCompare, SeesOnlyWhatDescribesTheBars) {
    // Each change is made to a blank line, which is then compared with a blank one. Comparison,
    // identity, hash and the test for emptiness must agree, or lines would be merged by one rule
    // and told apart by another.
    const struct {
        void (*change)(BarlineRecord&);
        bool equal;
        const char* message;
    } cases[] = {
        {[](BarlineRecord& l) { l.ep = "b"; }, true, ""},
        {[](BarlineRecord& l) { l.estMult = 1; }, true, ""},
        {[](BarlineRecord& l) { l.mark = ""; }, true, ""},
        {[](BarlineRecord& l) { l.structure = "WALL"; }, true, ""},
        {[](BarlineRecord& l) { l.callNo = l.functionGroup = 3; }, true, ""},
        {[](BarlineRecord& l) { l.ep = l.typ = "E"; }, false, "Epoxy codes are different"},
        {[](BarlineRecord& l) { l.qty = l.tagLen = 5; }, false, ""},
        {[](BarlineRecord& l) { l.dim[Dim::R] = 1; }, false, "Bend Dimension(s) are different"},
        {[](BarlineRecord& l) { l.dfInputs[49] = 1; }, false, ""},
    };
    for (const auto& c : cases) {
        // Gives the case's index on failure; this needs c to be a reference into the array, not a
        // copy.
        SCOPED_TRACE(&c - cases);
        BarlineRecord line;
        c.change(line);
        EXPECT_EQ(linesEqual(line, {}, imperialUnits), c.equal);
        EXPECT_EQ(linesAreEqual(line, {}, imperialUnits).message, c.message);
        EXPECT_EQ(lineIdentity(line, imperialUnits) == lineIdentity({}, imperialUnits), c.equal);
        EXPECT_EQ(lineIdentityHash(line, imperialUnits) == lineIdentityHash({}, imperialUnits), c.equal);
        EXPECT_EQ(lineIsEmpty(line, imperialUnits), c.equal);
    }
    // Neighbouring fields whose texts would run together.
    BarlineRecord marked;
    marked.mark = "AB";
    BarlineRecord bent;
    bent.mark = "A";
    bent.typ = "B";
    EXPECT_NE(lineIdentity(marked, imperialUnits), lineIdentity(bent, imperialUnits));
}

TEST(LineCompare, WhatARowInheritsLeavesItEmpty) {
    Lines lines = linesWith(&BarlineRecord::structure, {"", "WALL", ""});
    lines[0].comment = "note";
    lines[2].req = lines[2].times = lines[2].varyGroup = 40000;
    EXPECT_EQ(lastUsedBarLine(lines, imperialUnits), 1);
    EXPECT_EQ(lastUsedBarLine(lines, estimate), 2);
    lines[0].fab = "T";
    EXPECT_TRUE(lineIsCommentOnly(lines[0], imperialUnits));
    EXPECT_FALSE(isNoteOnlyLine(lines[0], imperialUnits));
}

TEST(LineCompare, KnowsABarFromItsOtherSide) {
    Lines bars = linesWith(&BarlineRecord::typ, {"2", "2", "T1", "t1"});
    bars[0].dim = {{Dim::A, 10}, {Dim::G, 20}};
    bars[1].dim = {{Dim::A, 20}, {Dim::G, 10}};
    bars[2].dim = {{Dim::B, 1}, {Dim::C, 2}, {Dim::D, 1}, {Dim::E, 2}};
    bars[3].dim = {{Dim::B, 2}, {Dim::C, 1}, {Dim::D, 2}, {Dim::E, 1}};
    EXPECT_TRUE(linesEqualReversed(bars[0], bars[1]));
    // Turned round, A 10 and G 20 would have to meet A 20 and G 10, so a bar with unequal ends is
    // not its own reverse.
    EXPECT_FALSE(linesEqualReversed(bars[0], bars[0]));
    EXPECT_TRUE(linesEqualWithSwap(bars[2], bars[3], imperialUnits));
    EXPECT_FALSE(linesEqualWithSwap(bars[2], bars[2], imperialUnits));
}

TEST(LineLists, IdenticalLinesFoldIntoTheFirst) {
    Lines lines = linesWith(&BarlineRecord::qty, {2, 3, 4});
    lines[1].szGr = "5";
    mergeIdenticalLines(lines, imperialUnits);
    ASSERT_EQ(orderOf(lines), "12");
    EXPECT_EQ(lines[0].qty, 6);
}

TEST(LineLists, OnlyPlainBarsAreKeptForAReport) {
    Lines lines = linesWith(&BarlineRecord::code, {"", "GRID", "c", "", "NONE"});
    lines[3].commentExpanded = "SEE SECTION";
    keepPlainBarLines(lines);
    // Lines that are not plain bars are blanked, not removed, so the list keeps its length and the
    // others their positions.
    EXPECT_EQ(orderOf(lines), "10005");
}

TEST(LineLists, StructuresOfOneNameComeTogether) {
    Lines lines = linesWith(&BarlineRecord::structure, {"", ">WALL", "", ">FTG", "", ">wall", "", "<COL"});
    EXPECT_EQ(mergeSortLines(lines), (std::vector<LineGroup>{{1, 4}, {5, 2}, {7, 1}}));
    EXPECT_EQ(orderOf(lines), "12367458");
    EXPECT_TRUE(lines[3].structure.blank());
}

TEST(LineLists, GeneratedLinesAreReversedByGroup) {
    const auto order = [](std::initializer_list<std::int16_t> groups) {
        Lines lines = linesWith(&BarlineRecord::functionGroup, groups);
        groupFunctionLines(lines);
        return orderOf(lines);
    };
    // Group 5 comes out first with its lines in order; lines of group 0 belong together with
    // nothing and are reversed one by one.
    EXPECT_EQ(order({0, 5, 0, 5}), "2431");
    EXPECT_EQ(order({1, 1, 2, 2}), "3412");
    // With one group only, its first line stays in front and the rest are reversed.
    EXPECT_EQ(order({1, 1, 1}), "132");
}

TEST(VaryGroups, AreRunsOfLines) {
    Lines lines = linesWith(&BarlineRecord::mark, {"A1", "A2", "A3", "A4"});
    // Takes a start index from 0 and a count, here A1 to A3.
    setVaryGroup(lines, 0, 3, false);
    EXPECT_EQ(varyGroupText(lines, 0), "VARY GROUP A1 TO A3");
    EXPECT_TRUE(varyGroupsContiguous(lines));
    // Overlaps the first group at A3, after which the groups no longer pass the check.
    setVaryGroup(lines, 2, 2, false);
    EXPECT_FALSE(varyGroupsContiguous(lines));
    // A count past the end is allowed. Clearing from A2 on also leaves A1 without a group.
    setVaryGroup(lines, 1, 99, true);
    EXPECT_FALSE(anyVaryGroup(lines));
}

TEST(DimensionRules, MetricRoundingSparesCounts) {
    // Lengths go to the nearest 5, so 7 becomes 5 and 2 becomes 0. D of SPR and R of 3A are counts
    // and keep their values.
    const std::pair<const char*, Dimensions> cases[] = {
        {"17", {{Dim::D, 5}, {Dim::R, 0}}}, {"SPR", {{Dim::D, 7}, {Dim::R, 0}}}, {"3A", {{Dim::D, 5}, {Dim::R, 2}}}};
    for (const auto& [type, rounded] : cases) {
        BarlineRecord line;
        line.typ = type;
        line.dim = {{Dim::D, 7}, {Dim::R, 2}};
        roundMetricLineLengths(line, softMetricUnits);
        EXPECT_EQ(line.dim, rounded) << type;
    }
}

TEST(DimensionRules, ASymmetricBarFillsOneSideFromTheOther) {
    const struct {
        const char* type;
        Dim dim;
        Length value;
        bool mirrored;
    } cases[] = {{"s5", Dim::D, 40, true},  {"S5", Dim::F, 0, false},  {"T2", Dim::C, 12, true},
                 {"26B", Dim::F, 40, true}, {"17", Dim::B, 40, false}, {"25", Dim::K, 30, false},
                 {"T37", Dim::D, 0, false}};
    for (const auto& c : cases) {
        BarlineRecord line;
        line.typ = c.type;
        line.dim = {{Dim::B, 40}, {Dim::E, 12}, {Dim::H, 61}};
        EXPECT_EQ(mirrorSymmetricDim(c.dim, line), c.mirrored) << c.type;
        EXPECT_EQ(line.dim[c.dim], c.value) << c.type;
    }
}

} // namespace
} // namespace torvik
