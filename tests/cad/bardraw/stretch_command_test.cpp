#include <gmock/gmock.h>

#include "barlist/list/release_contents.h"
#include "cad/bardraw/bar_drawing.h"
#include "cad/bardraw/stretch_command.h"
#include "cad/callout/callout_choices.h"
#include "core/records/companion_records.h"
#include "core/shop.h"
#include "support/bent_line.h"
#include "support/scripted_link.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

struct StretchCommand : testing::Test, TestDrawing {
    StretchCommand() {
        drawing.setActiveTextStyle({"STANDARD", "txt", 4});
        BarlineRecord line = bentLine("17", dimsOf("B48 C240 D48"));
        line.callNo = 1;
        contents.list = BarList({line});
    }

    /// Draws line 1 as its callout at (10, 10).
    DrawnBar drawCallout(BarView view = BarView::Section) {
        BarlineRecord& line = contents.list[1];
        const PreparedBar prepared =
            prepareBentBar(line, bentBarGeometryText(line, units, shop).value(), view, units, shop).value();
        CallIndex calls(contents.companions);
        Drafting drafting{drawing, calls, shop.cad, prompter};
        return drawPreparedBar(drafting, contents.companions, line, prepared,
                               {.insertion = {10, 10}, .alignment = {20, 10}, .record = true, .view = view},
                               CalloutChoices{}, units, shop);
    }

    std::optional<LineNo> stretch() {
        return stretchBarsAndStructures(drawing, link, contents, shop, prompter, [](LineNo) {});
    }

    Units units = imperialUnits;
    Shop shop = starterShop();
    ScriptedPrompter prompter;
    ReleaseContents contents;
    ScriptedLink link{contents.list};
};

TEST_F(StretchCommand, StretchesADrawnBarAndHasItDrawnAgain) {
    drawCallout();
    // Leg C runs level 12.008 inches below the insertion point; drag it 10 inches longer.
    picker.click({40, 10 - 12.00785}).click({0, 0}).click({10, 0});
    prompter.answer("Would you like to Stretch another Drawn Bar?", Answer::No);
    EXPECT_EQ(stretch(), 1);

    EXPECT_EQ(contents.list[1].dim[Dim::C], 280);
    EXPECT_THAT(link.done, testing::Contains("redo 1 0")) << "drawn again";
    EXPECT_EQ(contents.companions.callRecords[0].calloutFormat, 11);

    // While the displacement was picked, leg C followed the cursor, the drag longer than it is drawn.
    ASSERT_EQ(picker.pointRequests.size(), 2U);
    const std::optional<Ghost>& leg = picker.pointRequests[1].ghost;
    ASSERT_TRUE(leg);
    EXPECT_NEAR(leg->leg.start.y, 10 - 12.00785, 1e-3);
    EXPECT_NEAR(leg->leg.end.y, 10 - 12.00785, 1e-3);
    const std::vector<Figure> shown = ghostAt(*leg, {10, 0});
    ASSERT_EQ(shown.size(), 1U);
    const std::vector<Point>& stroke = shown.front().strokes.front().points;
    EXPECT_NEAR(distance(stroke.front(), stroke.back()), distance(leg->leg.start, leg->leg.end) + 10, 1e-9);
    EXPECT_NEAR(stroke.back().y, 10 - 12.00785, 1e-3);
}

TEST_F(StretchCommand, RefusesWhatIsNoDrawnBarInSection) {
    drawCallout(BarView::PlanPlus);
    picker.click({20, 10});
    stretch();
    EXPECT_TRUE(prompter.told("Bar Stretch Edit is not valid for Drawn Bars in Plan View or 3D!"));
    EXPECT_EQ(contents.list[1].dim[Dim::C], 240);

    // A pick on nothing, then no second try.
    picker.click({500, 500});
    prompter.answer("Try again to pick?", Answer::No);
    EXPECT_FALSE(stretch());
}

TEST_F(StretchCommand, SaysSoWhenTheBarsLabelIsPickedAndLetsThePickBeMadeAgain) {
    const DrawnBar drawn = drawCallout();
    ASSERT_TRUE(drawn.label);
    const auto label = drawing.find(*drawn.label);
    ASSERT_TRUE(label);
    const Point onLabel = std::get<TextShape>(label->shape).at;
    picker.click(onLabel).type({40, 10 - 12.00785}).click({0, 0}).click({10, 0}); // the bar's point typed
    prompter.answer("Would you like to Stretch another Drawn Bar?", Answer::No);
    EXPECT_EQ(stretch(), 1);

    EXPECT_TRUE(prompter.told("What you just picked is Not a Drawn Bar Callout!"));
    EXPECT_EQ(contents.list[1].dim[Dim::C], 280) << "the bar picked the second time is stretched";
    // What was typed on past the label before the refusal could be read was for the stretch's points, and goes with
    // the refused pick; the command is not given up.
    EXPECT_TRUE(prompter.givenUpAfter.empty());
    EXPECT_EQ(prompter.refusedAfter, std::vector<std::size_t>{1}) << "refused once the refusal was told";
    EXPECT_EQ(prompter.messages.front().typedOn, okDropsUnread());
}

// A point typed on nothing at the first pick is a pick of nothing, as a click there is. Yes picks again, with what was
// typed meanwhile, the next point the structure's; No ends the command, and gives up what was typed for its picks.
TEST_F(StretchCommand, APointTypedOnNothingAsksWhetherToPickAgain) {
    drawCallout();
    picker.type({500, 500}).click({40, 10 - 12.00785}).click({0, 0}).click({10, 0});
    prompter.answer("Structure not selected. Try again to pick?", Answer::Yes)
        .answer("Would you like to Stretch another Drawn Bar?", Answer::No);
    EXPECT_EQ(stretch(), 1);
    EXPECT_EQ(contents.list[1].dim[Dim::C], 280) << "the bar is stretched by the points after the second pick";
    EXPECT_TRUE(prompter.givenUpAfter.empty());

    picker.type({500, 500});
    prompter.answer("Structure not selected. Try again to pick?", Answer::No);
    EXPECT_FALSE(stretch());
    EXPECT_EQ(prompter.givenUpAfter, std::vector<std::size_t>{3}) << "given up once the question was answered";
}

// A refusal after the pick gives up what was typed for the rest of the round.
TEST_F(StretchCommand, APickRefusedGivesUpWhatWasTypedAfterIt) {
    drawCallout(BarView::PlanPlus);
    picker.click({20, 10});
    stretch();
    EXPECT_EQ(prompter.givenUpAfter, std::vector<std::size_t>{1}) << "given up once the refusal was told";
}

} // namespace
} // namespace torvik
