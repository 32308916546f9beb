/*
 * Checks the rules that tie a callout's choices to its format: what setting up a format resets,
 * which boxes of the dialog are enabled, which choices rule each other out, and what a call record
 * carries back for a redraw. The choices are changed in place, so later expectations rest on
 * earlier calls. The last test covers the list of text heights.
 */
#include <gmock/gmock.h>

#include "cad/callout/callout_choices.h"
#include "core/records/companion_records.h"
#include "core/settings/cad_settings.h"

namespace torvik {
namespace {

TEST(CalloutChoicesFormats, EachSetUpResetsTheFlagsOnce) {
    CadSettings cad;
    CalloutChoices choices{.lineCount = 40, .heading = "FOOTING"};
    setUpCalloutFormat(choices, 6, cad);
    EXPECT_FALSE(choices.drawBoxes);
    EXPECT_TRUE(choices.includeNotes && choices.includeBentBars && choices.includeStraightBars);
    EXPECT_EQ(choices.heading, "FOOTING");
    choices.includeNotes = false;
    setUpCalloutFormat(choices, 6, cad); // the format already chosen
    EXPECT_FALSE(choices.includeNotes);

    // A change of format sets the flags afresh and puts its own heading over FOOTING. The end line
    // comes from lineCount.
    setUpCalloutFormat(choices, 2, cad);
    EXPECT_EQ(choices.heading, "BEND SCHEDULE");
    EXPECT_TRUE(choices.documentationOnly && choices.drawBoxes && choices.sortLines);
    EXPECT_FALSE(choices.includeStraightBars);
    EXPECT_EQ(choices.startLine, 1);
    EXPECT_EQ(choices.endLine, 40);

    choices.heading.clear();
    setUpCalloutFormat(choices, 5, cad);
    EXPECT_EQ(choices.heading, "BAR SCHEDULE");

    // An empty preference gives SLAB, the word none gives no heading, and other text is trimmed.
    for (const auto& [preferred, heading] : {std::pair{"", "SLAB"}, {"none", ""}, {" WALL ", "WALL"}}) {
        cad.condensedHeading = preferred;
        CalloutChoices condensed;
        setUpCalloutFormat(condensed, 8, cad);
        EXPECT_EQ(condensed.heading, heading) << preferred;
    }
}

TEST(CalloutChoicesFormats, EnablingFollowsTheFormat) {
    CadSettings cad;
    CalloutChoices choices{.format = 2};
    EXPECT_FALSE(calloutEnabling(choices, cad).documentationOnly);
    EXPECT_FALSE(calloutEnabling(choices, cad).fabFilter);
    // The fab filter is open for a bend schedule once it is for documentation only.
    choices.documentationOnly = true;
    EXPECT_TRUE(calloutEnabling(choices, cad).fabFilter);
    choices.format = 6;
    // The entry quantity alone does not open the times field; calloutIncludeTimes has to be on as
    // well.
    cad.calloutEntryQuantity = true;
    EXPECT_FALSE(calloutEnabling(choices, cad).timesField);
    EXPECT_FALSE(calloutEnabling(choices, cad).notes);
    cad.calloutIncludeTimes = true;
    EXPECT_TRUE(calloutEnabling(choices, cad).timesField);
}

TEST(CalloutChoicesFormats, BoxRulesOfTheDialog) {
    CalloutChoices choices{.format = 5, .sortLines = true, .includeTimesInQty = true, .fabValue = "A"};
    // A times field of its own excludes both sorting and times in the quantity, and choosing one
    // of those takes the field away again.
    checkTimesField(choices, true);
    EXPECT_FALSE(choices.sortLines || choices.includeTimesInQty);
    checkTimesInQtyOrSort(choices, false, true);
    EXPECT_FALSE(choices.includeTimesField);
    choices.selectBendSchedLinesOnDwg = true;
    // Leaving documentation only also clears the choices that depend on it, so no hidden filter
    // stays in force.
    checkDocumentationOnly(choices, false);
    EXPECT_EQ(choices.fabValue, "");
    EXPECT_FALSE(choices.selectBendSchedLinesOnDwg);
}

TEST(CalloutChoicesFormats, ACallRecordKeepsWhatRedrawsIt) {
    CalloutChoices drawn{.format = 3, .heading = "WALL", .drawBoxes = true, .includeWeight = true};
    CallRecord call;
    storeCalloutChoices(call, drawn, true);
    CalloutChoices back;
    takeCalloutChoices(back, call);
    EXPECT_EQ(back.format, 3);
    EXPECT_EQ(back.heading, "WALL");
    EXPECT_TRUE(back.drawBoxes && back.includeWeight);
    // With the last argument false the heading stored before is blanked, not kept.
    storeCalloutChoices(call, drawn, false);
    EXPECT_EQ(call.calloutHeading.trimmed(), "");
}

TEST(CalloutTextHeights, EntriesAndTheCurrentOne) {
    const std::vector<std::string> inches = textHeightEntries(true);
    ASSERT_EQ(inches.size(), 21U);
    EXPECT_EQ(inches.front(), " 3 inch");
    EXPECT_EQ(inches.back(), " 48 inch");
    // The position counts from 0: 3, 4, 5 and then 6 inches. A height that is not offered, such as
    // 13, has no position.
    EXPECT_EQ(textHeightEntryOf(inches, 6), 3U);
    EXPECT_FALSE(textHeightEntryOf(inches, 13));
    const std::vector<std::string> mm = textHeightEntries(false);
    EXPECT_EQ(mm.front(), " 75 mm");
    EXPECT_EQ(mm.back(), " 1200 mm");
    EXPECT_EQ(textHeightEntryOf(mm, 100), 1U);
}

} // namespace
} // namespace torvik
