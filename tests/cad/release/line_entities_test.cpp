#include <gmock/gmock.h>

#include <algorithm>

#include "cad/callout/callout_choices.h"
#include "cad/release/release_drawing_link.h"
#include "core/text/text.h"
#include "release_fixture.h"

namespace torvik {
namespace {

/// Line 1 is 12 #6 bars of mark 601 drawn in section as their own callout, with their label; lines 2 and 3 have a
/// detailing callout with a leader.
struct DrawnLines : ReleaseLife {
    DrawnLines() {
        BarlineRecord drawn = tenFootBars(12, "601");
        drawn.szGr = "6";
        drawn.callNo = 1;
        storeRelease("1234-1", {drawn, tenFootBars(2, "602"), tenFootBars(5, "603")}, station);
        willOpen("1234-1");
        session.newRelease();
        station.shop.cad.bentBarDirectionCode = false;
        link.drawBentBar(1, {300, 0}, {310, 0}, true);
        link.setCalloutScreens([](CalloutChoices& choices) { setUpCalloutFormat(choices, 6, CadSettings{}); }, {}, {});
        cad.picker.click({100, 100}).escape().click({90, 90}).click({50, 50}).escape();
        link.makeCallout({2, 3});
    }

    Drawing& drawing() { return *cad.session.drawing(); }
    long count(EntityKind kind) {
        return std::ranges::count_if(drawing().entities(),
                                     [&](const Handle& handle) { return drawing().find(handle)->kind == kind; });
    }
    bool hasText(std::string_view wanted) {
        return std::ranges::any_of(drawing().entities(), [&](const Handle& handle) {
            const auto entity = drawing().find(handle);
            const auto* text = std::get_if<TextShape>(&entity->shape);
            return text && text->text == wanted;
        });
    }
    long liveLinks(int callNo) const {
        return std::ranges::count_if(contents.companions.entityLinks,
                                     [&](const EntityLinkRecord& link) { return link.callNumber == callNo; });
    }

    ReleaseDrawingLink link{contents, cad.session, station, [](bool) {}};
};

// A line deleted takes everything drawn of its call, the drawn bar's label and the callout's leader too, also after
// the callout has been drawn again with its leader kept.
TEST_F(DrawnLines, DeletedLinesLeaveNothingOfTheirCallsBehind) {
    ASSERT_TRUE(hasText("12-#6 MK 601"));
    ASSERT_EQ(count(EntityKind::Leader), 1);
    const int callout = contents.list[2].callNo;
    contents.list[2].qty = 3;
    link.redoCallout(callout, 0, 2);
    ASSERT_EQ(count(EntityKind::Leader), 1) << "kept for the callout drawn again";
    const std::vector<Handle> drawn = drawing().entities();
    const auto leader = std::ranges::find_if(
        drawn, [&](const Handle& handle) { return drawing().find(handle)->kind == EntityKind::Leader; });
    EXPECT_TRUE(std::ranges::any_of(contents.companions.entityLinks, [&](const EntityLinkRecord& each) {
        return each.callNumber == callout && each.entityHandle.trimmed() == *leader;
    })) << "what the redraw kept is still the call's";

    link.deleteLinesAndCallouts({1, 1});
    EXPECT_FALSE(hasText("12-#6 MK 601"));
    EXPECT_EQ(liveLinks(1), 0);
    link.deleteLinesAndCallouts({1, 2});
    EXPECT_TRUE(drawing().entities().empty());
    EXPECT_EQ(liveLinks(callout), 0);
}

// Erasing the callout of a drawn bar takes the bar with its label: they are one callout.
TEST_F(DrawnLines, ErasingADrawnBarsCalloutTakesItsLabel) {
    const std::vector<Handle> before = drawing().entities();
    link.deleteCallouts({1, 1}, CalloutPart::Text);
    EXPECT_FALSE(hasText("12-#6 MK 601"));
    EXPECT_EQ(liveLinks(1), 0);
    EXPECT_EQ(count(EntityKind::Leader), 1) << "the other callout stays";
    EXPECT_GT(liveLinks(contents.list[2].callNo), 0);
}

// A drawn bar drawn again, as a stretch or an edit of its line does, leaves one bar with one label; the callout
// beside it keeps its leader.
TEST_F(DrawnLines, ARedrawnBarLeavesNoOldLabel) {
    const auto labels = [this] {
        return std::ranges::count_if(drawing().entities(), [&](const Handle& handle) {
            const auto entity = drawing().find(handle);
            const auto* text = std::get_if<TextShape>(&entity->shape);
            return text && contains(text->text, "MK 601");
        });
    };
    const long bars = count(EntityKind::LightWeightPolyline);
    ASSERT_EQ(labels(), 1);
    contents.list[1].tagLen = 4 * 25 * 12;
    link.redoCallout(1, 0, 1);
    EXPECT_EQ(count(EntityKind::LightWeightPolyline), bars);
    EXPECT_EQ(labels(), 1);
    EXPECT_EQ(count(EntityKind::Leader), 1);
}

} // namespace
} // namespace torvik
