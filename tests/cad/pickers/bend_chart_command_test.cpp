#include <gmock/gmock.h>

#include "barlist/list/bar_list.h"
#include "cad/pickers/bend_chart_command.h"
#include "support/scripted_prompter.h"

namespace torvik {
namespace {

using Kind = BendChartAnswer::Kind;

// In a list of 40, a start that is 0 or past the end becomes 1, so "7,3" gives 1 to 3, and an end
// past the list becomes 40. With a number missing, a lone 0 or letters, the whole list is meant;
// only blanks cancel.
TEST(BendChartAnswers, ReadRangesWithinTheList) {
    const struct {
        const char* typed;
        Kind kind;
        LineRange lines;
    } cases[] = {
        {"25", Kind::Lines, {25, 25}}, {"3-7", Kind::Lines, {3, 7}},    {"7,3", Kind::Lines, {1, 3}},
        {"0,5", Kind::Lines, {1, 5}},  {"5,999", Kind::Lines, {5, 40}}, {"5,", Kind::Lines, {1, 40}},
        {",5", Kind::Lines, {1, 40}},  {"0", Kind::Lines, {1, 40}},     {"abc", Kind::Lines, {1, 40}},
        {" p ", Kind::Picked, {}},     {"all", Kind::All, {}},          {"  ", Kind::Cancel, {}},
    };
    for (const auto& each : cases) {
        const BendChartAnswer answer = readBendChartAnswer(each.typed, 40);
        EXPECT_EQ(answer.kind, each.kind) << each.typed;
        EXPECT_EQ(answer.lines, each.lines) << each.typed;
    }
}

struct BendChartChoices : testing::Test {
    BendChartChoices() {
        std::vector<BarlineRecord> lines(4);
        for (std::size_t at = 0; at < lines.size(); ++at) lines[at].qty = static_cast<int>(at) + 1;
        list = BarList(lines);
    }

    // With no value, no earlier pick is held and the question about using it is not scripted;
    // pickCallouts then supplies the lines from picked.
    std::optional<BendChartChoice> choose(std::optional<std::vector<LineNo>> held = std::nullopt) {
        const BendChartSources sources{
            .list = list,
            .blockNames =
                [](std::span<const BarlineRecord> lines) {
                    std::vector<std::string> names;
                    for (const BarlineRecord& line : lines)
                        if (line.qty > 2) names.push_back("T" + std::to_string(line.qty));
                    return names;
                },
            .allBlocks =
                [] {
                    return std::vector<std::string>{"17.DXF", "T1.DXF"};
                },
            .heldPick = std::move(held),
            .pickCallouts = [this] { return picked; },
        };
        return chooseBendChartTypes(sources, prompter);
    }

    BarList list;
    ScriptedPrompter prompter;
    std::vector<LineNo> picked;
};

TEST_F(BendChartChoices, ComeFromLinesTheHeldPickOrTheWholeFolder) {
    prompter.type("Insert Bend Pictures", "2,4");
    EXPECT_THAT(choose()->entries, testing::ElementsAre("T3", "T4"));
    EXPECT_EQ(prompter.inputs.back().proposal, "1, 4");

    prompter.type("Insert Bend Pictures", "ALL");
    const auto all = choose();
    EXPECT_TRUE(all->wholeFolder);
    EXPECT_EQ(all->entries.size(), 2u);

    prompter.type("Insert Bend Pictures", "P").answer("Use the previous Bend Schedule", Answer::Yes);
    EXPECT_THAT(choose(std::vector<LineNo>{4, 99})->entries, testing::ElementsAre("T4"))
        << "a line that the list does not have is passed over";
}

TEST_F(BendChartChoices, ThatFindNoBendAreRefused) {
    prompter.type("Insert Bend Pictures", "1,2");
    EXPECT_FALSE(choose());
    EXPECT_TRUE(prompter.told("No Bends were Selected"));

    // No pick held: straight to the drawing, where nothing is picked.
    prompter.type("Insert Bend Pictures", "p");
    EXPECT_FALSE(choose());

    prompter.type("Insert Bend Pictures", std::nullopt);
    EXPECT_FALSE(choose());
    // One sound for each refusal, the cancelled prompt included. The fixture is built anew for
    // each test, so no sounds carry over.
    EXPECT_EQ(prompter.errorSounds(), 3);
}

TEST(BendChartScale, IsTheTextHeightTimesTheShopsMultiplier) {
    // A multiplier of 0 counts as 4, giving 6 x 4 = 24, rather than shrinking the pictures to
    // nothing.
    EXPECT_DOUBLE_EQ(bendChartScale(6, 0), 24);
    EXPECT_DOUBLE_EQ(bendChartScale(6, 3), 18);
}

} // namespace
} // namespace torvik
