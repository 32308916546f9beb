#include "cad/release/release_drawing_link.h"
#include "release_fixture.h"

namespace torvik {
namespace {

TEST_F(ReleaseLife, TheLinkMeasuresAPickedOutlineAndItsOpenings) {
    openWithLines(3);
    PolylineShape slab = polylineThrough({{0, 0}, {120, 0}, {120, 60}, {0, 60}});
    PolylineShape opening = polylineThrough({{10, 10}, {30, 10}, {30, 20}, {10, 20}});
    slab.closed = opening.closed = true;
    for (const Shape& shape : {Shape(slab), Shape(opening), Shape(LineShape{{50, 30}, {80, 30}})})
        cad.session.drawing()->add(shape);
    const Handle barInSection = cad.session.drawing()->add(CircleShape{{100, 30}, 1});
    cad.session.drawing()->setExtendedData(barInSection, {" 3  SA"});
    int timesAside = 0;
    ReleaseDrawingLink link(contents, cad.session, station, [&](bool shown) { timesAside += shown ? 0 : 1; });

    cad.picker.click({60, 0}).click({60, 30}).escape();
    const auto outline = link.pickShape("Pick");
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->closed);
    EXPECT_DOUBLE_EQ(outline->width, 120);
    EXPECT_DOUBLE_EQ(outline->area, 7200);
    EXPECT_EQ(link.enclosedAreas(*outline), std::vector<double>{200});
    EXPECT_DOUBLE_EQ(link.shapeLength(link.pickShape("Pick").value()), 30);
    EXPECT_FALSE(link.pickPoint("Pick", std::nullopt));
    EXPECT_EQ(timesAside, 3);
    cad.picker.click({1, 1}).click({5, 1});
    EXPECT_TRUE(pickTwoPoints(link, "From", "To"));
    EXPECT_EQ(timesAside, 4) << "the screen stays aside between the two points";

    prompter.messages.clear();
    link.deleteLinesAndCallouts({2, 2});
    EXPECT_EQ(quantities(), (Quantities{1, 3}));
    EXPECT_TRUE(prompter.messages.empty());
}

} // namespace
} // namespace torvik
