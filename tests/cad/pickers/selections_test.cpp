/*
 * Checks how the selection helpers count picked entities, measure their extents, gather a closed
 * outline with its openings, and tell which side of a rectangle a point picks. The first two
 * groups draw entities into a test drawing through one fixture and pass their handles on; the
 * third works on bare points and needs no drawing. In the extents test the shapes of the first
 * checks stay in the drawing, so the later window search meets them too.
 */
#include <gmock/gmock.h>

#include "cad/adapter/tags.h"
#include "cad/pickers/selections.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

struct Selections : testing::Test, TestDrawing {
    Handle text(std::string_view words) { return drawing.add(TextShape{.text = std::string(words)}); }
};

TEST_F(Selections, CountsByKindAndByFilter) {
    const std::vector<Handle> picked{drawing.add(LineShape{{0, 0}, {20, 5}}), drawing.add(LineShape{{0, 0}, {1, 1}}),
                                     text("F1")};
    EXPECT_EQ(countEntitiesReport(drawing, picked, "").report,
              "3 = Total entities you just Selected\n\n2 Lines found\n1 Text entities found\n");
    const std::vector<Handle> texts{text("F1"), text("f1"), text("F12"), text("XF1")};
    // Without a star the whole text must match, letter case aside: F1 and f1 count, F12 and XF1 do
    // not.
    EXPECT_EQ(countSelection(drawing, texts, "F1").textMatches, 2);
    // A closing star looks for the text anywhere within, so XF1 counts as well as F12.
    EXPECT_EQ(countSelection(drawing, texts, "f1*").textMatches, 4);
    EXPECT_THAT(countEntitiesReport(drawing, texts, "F1*").report,
                testing::HasSubstr("4 Text/Mtext Entities included the substring F1\n"));
    // A star alone leaves no letters to look for, and matches nothing rather than everything.
    EXPECT_EQ(countSelection(drawing, texts, "*").textMatches, 0);
    // A filter of only BLOCK matches whatever has no name or text.
    EXPECT_EQ(countSelection(drawing, picked, "BLOCK").blockMatches, 2);
    EXPECT_EQ(countEntitiesReport(drawing, {}, "").total, 0);
}

TEST_F(Selections, ExtentsAndOpenings) {
    const Handle circle = drawing.add(CircleShape{{10, 10}, 1});
    const Handle line = drawing.add(LineShape{{0, 0}, {20, 5}});
    // The top of 11 comes from the circle, 10 + 1, and the right side of 20 from the line.
    EXPECT_THAT(selectionSetExtents(drawing, {circle, line}), Spans(0, 0, 20, 11));
    EXPECT_TRUE(selectionSetExtents(drawing, {}).empty());
    // A callout's text by its letters: "24 #6" is 5 of 0.9 x 4 across, and its 50 blanks take nothing, though the
    // drawing's own extents of it count them.
    const Handle callout = drawing.add(TextShape{.text = "24 #6" + std::string(50, ' '), .at = {30, 40}, .height = 4});
    EXPECT_THAT(selectionSetExtents(drawing, {callout}), Spans(30, 40, 48, 44));
    // All 55 characters count here: 55 x 0.9 x 4 = 198, and 30 + 198 = 228.
    EXPECT_THAT(drawing.bounds(callout), Spans(30, 40, 228, 44));

    PolylineShape outline = polylineThrough({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    outline.closed = true;
    const Handle slab = drawing.add(outline);
    const Handle open = drawing.add(polylineThrough({{10, 10}, {20, 10}, {20, 20}}));
    const Handle edge = drawing.add(CircleShape{{100, 25}, 3}); // its centre on the window's edge
    const Handle bar = drawing.add(CircleShape{{50, 25}, 1});
    // It has the radius of the first circle and lies inside the window, so its extended data is
    // what keeps it out.
    drawing.setExtendedData(bar, {" 3  SA"});
    const Handle ellipse = drawing.add(EllipseShape{{60, 40}, {30, 0}, 0.33});
    const std::vector<Handle> found = selectOutlineAndOpenings(drawing, drawing.bounds(slab));
    EXPECT_THAT(found, testing::UnorderedElementsAre(slab, circle, edge, ellipse));
    EXPECT_THAT(found, testing::Not(testing::Contains(open)));
    EXPECT_THAT(found, testing::Not(testing::Contains(line)));
}

TEST(PickedSides, OfARectangle) {
    const std::vector<Point> box{{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    struct Case {
        Point picked;
        int index;
        double length;
        bool rises;
    };
    // Each pick lies one unit outside a side. Sides count from 1 in the order of the corners, and
    // an upright side is beyond the 0 to 89 degrees of the flag.
    for (const Case& c : {Case{{5, -1}, 1, 10, true}, Case{{11, 2}, 2, 5, false}, Case{{5, 6}, 3, 10, true},
                          Case{{-1, 2}, 4, 5, false}}) {
        const std::optional<PickedSide> side = rectanglePickedIndex(box, c.picked);
        ASSERT_TRUE(side);
        EXPECT_EQ(side->index, c.index);
        EXPECT_DOUBLE_EQ(side->firstLength, 10);
        EXPECT_DOUBLE_EQ(side->secondLength, 5);
        EXPECT_DOUBLE_EQ(side->pickedLength, c.length);
        EXPECT_EQ(side->rises0To89, c.rises) << c.index;
    }
    EXPECT_FALSE(rectanglePickedIndex({{0, 0}, {1, 0}, {1, 1}}, {0, 0}));
    // Turned by 30 degrees: the sides that rise at 30 degrees have the flag, those at -60 do not.
    const double c = std::cos(3.14159 / 6), s = std::sin(3.14159 / 6);
    const std::vector<Point> turned{{0, 0}, {10 * c, 10 * s}, {10 * c - 5 * s, 10 * s + 5 * c}, {-5 * s, 5 * c}};
    EXPECT_TRUE(rectanglePickedIndex(turned, {5 * c, 5 * s - 1})->rises0To89);
    EXPECT_FALSE(rectanglePickedIndex(turned, {-3 * s - 1, 3 * c})->rises0To89);
}

} // namespace
} // namespace torvik
