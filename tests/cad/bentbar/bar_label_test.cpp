/*
 * Checks the label text of bent bars, the angle found for a segment, and what is recorded when a
 * callout is placed. The label tests build up state: one shop and one bar line or set of variables
 * run through a whole test, so an expectation depends on the flags and fields left by the steps
 * before it. The placing test reuses one set of companions in the same way, to show what a second
 * placing changes.
 */
#include <gmock/gmock.h>

#include "cad/bentbar/bar_label.h"
#include "cad/callout/callout_choices.h"
#include "core/records/companion_records.h"
#include "core/shop.h"
#include "support/bent_line.h"
#include "support/starter_shop.h"

namespace torvik {
namespace {

TEST(BarLabel, DrawnBarsAreLabelledAsThePreferencesSay) {
    Shop shop = starterShop();
    BarlineRecord line = bentLine("17", dimsOf("A24 B96 C24"));
    line.qty = 4;
    line.mark = "501";
    // Imperial lengths are stored in quarter inches, so 4 x 12 x 12 = 576 is 12 feet and is
    // labelled 12-00.
    line.tagLen = 4 * 12 * 12; // 12 feet
    line.times = 3;
    line.req = 2;

    EXPECT_EQ(drawnBarLabelText(line, false, imperialUnits, shop), "MK 501") << "a mark alone";
    shop.cad.bentBarQuantityLabel = true;
    EXPECT_EQ(drawnBarLabelText(line, false, imperialUnits, shop), "4-#5 MK 501");
    shop.cad.bentBarTimesLabel = true;
    // The counts are written in the order req 2, times 3, qty 4.
    EXPECT_EQ(drawnBarLabelText(line, false, imperialUnits, shop), "2x3x4-#5 MK 501");
    shop.cad.bentBarTimesLabel = false;
    shop.cad.bentBarLabelNoSpace = true;
    EXPECT_EQ(drawnBarLabelText(line, false, imperialUnits, shop), "4-MK 501") << "no size for a bent line";
    shop.cad.bentBarLabelNoSpace = false;

    line.mark = "";
    // Without a mark the length takes its place. The x is closed up behind a quantity and has
    // spaces around it without one.
    EXPECT_EQ(drawnBarLabelText(line, false, imperialUnits, shop), "4-#5x12-00");
    shop.cad.bentBarQuantityLabel = false;
    EXPECT_EQ(drawnBarLabelText(line, false, imperialUnits, shop), "#5 x 12-00");
    line.comment = "TOP";
    line.detLabel = "W1";
    shop.cad.bentBarDetLabel = true;
    // The second argument brings the quantity back although its preference was turned off above.
    EXPECT_EQ(drawnBarLabelText(line, true, imperialUnits, shop), "(W1) 4-#5x12-00 TOP") << "a callout";
}

TEST(BarLabel, RunLabelsTakeUpTheirVariables) {
    Shop shop = starterShop();
    shop.cad.runLabelSingle = true;
    LabelVariables variables{.labelBarCount = 0, .labelSuffix = " EF"};
    // A count of 0 leaves the text bare and uses up nothing.
    EXPECT_EQ(bentBarLabelText("A12", 5, false, "", 0, variables, imperialUnits, shop), "A12");
    EXPECT_EQ(variables.labelSuffix, " EF") << "kept for the next label";

    variables.labelBarCount = 12;
    EXPECT_EQ(bentBarLabelText("A12", 5, false, "", 0, variables, imperialUnits, shop), "12-#5xA12 EF");
    EXPECT_EQ(variables.labelBarCount, 0);
    EXPECT_EQ(variables.labelSuffix, "");

    variables.labelBarCount = 3;
    // A text that is itself a mark follows a space instead of the x.
    EXPECT_EQ(bentBarLabelText("mk 7", 5, false, "E", 0, variables, imperialUnits, shop), "3-#5E mk 7");
    variables.labelOverride = "MK A12";
    EXPECT_EQ(bentBarLabelText("x", 5, false, "", 0, variables, imperialUnits, shop), "MK A12");
    EXPECT_EQ(variables.labelOverride, "");

    shop.cad.bentBarLabelRunNo = true;
    variables.labelBarCount = 3;
    // The run number 2 takes the place of the count 3.
    EXPECT_EQ(bentBarLabelText("20-00", 5, true, "", 2, variables, imperialUnits, shop), "2x#5x20-00");

    shop.cad.runLabelSingle = false;
    variables.labelBarCount = 3;
    EXPECT_EQ(bentBarLabelText("20-00", 5, true, "", 2, variables, imperialUnits, shop), "20-00");
    EXPECT_EQ(variables.labelBarCount, 3);
}

TEST(BarLabel, SegmentAngleSnapsToTheAxes) {
    const struct {
        Point to;
        // (10, 0.4) lies 2.3 degrees off the axis and snaps to 0, while (-10, 1) lies 5.7 degrees
        // off and keeps its angle. A segment without length gives 270.
        double angle;
    } cases[] = {{{10, 0.4}, 0},  {{-10, 0}, 180},   {{0, -5}, 270},     {{0, 5}, 90}, {{10, -10}, 315},
                 {{-1, -1}, 225}, {{-10, 0.4}, 180}, {{-10, 1}, 174.29}, {{0, 0}, 270}};
    for (const auto& [to, angle] : cases) EXPECT_NEAR(segmentAngle({}, to), angle, 0.05) << to.x << ',' << to.y;
}

TEST(BarLabel, APlacedCalloutIsRecordedOnce) {
    DrawingCompanions companions;
    CalloutChoices choices{.format = 3, .heading = "SLAB", .drawBoxes = true, .includeWeight = true};
    // Call 4 on empty companions makes four records, the call being the last. Its height is 20 + 2
    // = 22.
    bentBarLabelPlace(companions, choices, 4, {.at = {10, 20}, .yOffset = 2, .boxesWidth = 30});
    ASSERT_EQ(companions.callRecords.size(), 4u);
    const CallRecord& call = companions.callRecords[3];
    EXPECT_TRUE(call.calloutPlaced);
    EXPECT_EQ(call.calloutY, 22);
    EXPECT_EQ(call.calloutWidth, 30);
    EXPECT_TRUE(call.includeWeight);
    EXPECT_TRUE(call.calloutHeading.blank());

    bentBarLabelPlace(companions, choices, 4, {.at = {50, 50}, .keepHeading = true});
    EXPECT_EQ(call.calloutX, 10) << "the first place stays";
    EXPECT_EQ(call.calloutHeading.trimmed(), "SLAB");
    bentBarLabelPlace(companions, choices, 4, {.at = {50, 50}, .force = true, .keepHeading = true});
    EXPECT_EQ(call.calloutY, 50);

    choices.format = 11;
    // Call 6 lengthens callRecords, which may move its records, so the reference taken above is
    // not read after this.
    bentBarLabelPlace(companions, choices, 6, {.at = {7, 7}});
    EXPECT_FALSE(companions.callRecords[5].calloutPlaced);
    EXPECT_EQ(companions.callRecords[5].calloutFormat, 11);
}

} // namespace
} // namespace torvik
