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
    EXPECT_EQ(countSelection(drawing, texts, "F1").textMatches, 2);
    EXPECT_EQ(countSelection(drawing, texts, "f1*").textMatches, 4);
    EXPECT_THAT(countEntitiesReport(drawing, texts, "F1*").report,
                testing::HasSubstr("4 Text/Mtext Entities included the substring F1\n"));
    EXPECT_EQ(countSelection(drawing, texts, "*").textMatches, 0);
    // A filter of only BLOCK matches whatever has no name or text.
    EXPECT_EQ(countSelection(drawing, picked, "BLOCK").blockMatches, 2);
    EXPECT_EQ(countEntitiesReport(drawing, {}, "").total, 0);
}

TEST_F(Selections, ExtentsAndOpenings) {
    const Handle circle = drawing.add(CircleShape{{10, 10}, 1});
    const Handle line = drawing.add(LineShape{{0, 0}, {20, 5}});
    EXPECT_THAT(selectionSetExtents(drawing, {circle, line}), Spans(0, 0, 20, 11));
    EXPECT_TRUE(selectionSetExtents(drawing, {}).empty());

    PolylineShape outline = polylineThrough({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    outline.closed = true;
    const Handle slab = drawing.add(outline);
    const Handle open = drawing.add(polylineThrough({{10, 10}, {20, 10}, {20, 20}}));
    const Handle edge = drawing.add(CircleShape{{100, 25}, 3}); // its centre on the window's edge
    const Handle bar = drawing.add(CircleShape{{50, 25}, 1});
    drawing.setExtendedData(bar, {" 3  SA"});
    const Handle ellipse = drawing.add(EllipseShape{{60, 40}, {30, 0}, 0.33});
    const std::vector<Handle> found = selectOutlineAndOpenings(drawing, drawing.bounds(slab));
    EXPECT_THAT(found, testing::UnorderedElementsAre(slab, circle, edge, ellipse));
    EXPECT_THAT(found, testing::Not(testing::Contains(open)));
    EXPECT_THAT(found, testing::Not(testing::Contains(line)));
}

} // namespace
} // namespace torvik
