/*
 * Feeds small DXF texts and edits to a drawing, then checks what it refuses, what it saves and
 * what it shows. Several tests save the drawing and open the bytes in a second TestDrawing, so
 * that a rule is checked on the file and not just in memory. What the view shows is read from the
 * figures of test.picker.scene, which have to follow the same edits. The last tests need no
 * drawing: they lay out text, pick by window and measure curves against values that can be worked
 * out by hand.
 */
#include <cmath>

#include "core/error.h"
#include "core/text/text.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Groups written on one line, with "|" for each line break.
std::string dxfOf(std::string_view groups) {
    return replaceAll(groups, "|", "\n");
}

TEST(DxfDrawing, NamesTheFileAndLineOfJunk) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 1: the drawing is cut off"},
        {"Dear Sir,|", "line 1: a DXF group code"},
        {"AutoCAD Binary DXF\r\n", "line 1: this is a binary"},
        {"0|LINE|", "line 2: the start of a section"},
        {"0|SECTION|2|ENTITIES|0|LINE|10|", "line 8: the drawing is cut off"},
        {"0|SECTION|2|ENTITIES|0|LINE|10|nan|0|ENDSEC|0|EOF|", "line 8: a number"},
        {"0|SECTION|2|ENTITIES|0|EOF|", "line 6: the end of a section"},
        {"0|SECTION|2|ENTITIES|0|ENDSEC|", "line 7: the drawing is cut off"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(bytes);
        const std::string file = dxfOf(bytes);
        // The file is read while TestDrawing is built, so the construction itself has to stand
        // inside the lambda for the error to be caught.
        EXPECT_THAT([&] { TestDrawing test(file); },
                    testing::ThrowsMessage<Error>(HasSubstr(std::string("PLAN.DXF: ") + message)));
    }
}

TEST(DxfDrawing, GivesHandlesToABareFileAndNeverUsesOneTwice) {
    TestDrawing bare(dxfOf("0|SECTION|2|ENTITIES|0|LINE|5|1F|0|CIRCLE|40|2|0|LINE|5|1f|0|ENDSEC|0|EOF"));
    // Handles are hexadecimal and compared without regard to case. The circle has none and the
    // second line's 1f repeats 1F, so both get new ones after the highest in the file: 1F + 1 =
    // 20, then 21.
    EXPECT_THAT(bare.drawing.entities(), ElementsAre("1F", "20", "21"));
    bare.drawing.setLayer("20", "NEW");
    bare.drawing.erase("21");

    TestDrawing reopened(bare.saved());
    EXPECT_EQ(reopened.drawing.find(" 20 ").value().layer, "NEW");
    // 21 was erased before the save, yet the next handle is 22 and not 21. The count has to
    // survive in the file, or something that still refers to 21 would find a different entity.
    EXPECT_EQ(reopened.drawing.add(LineShape{}), "22");
    EXPECT_FALSE(reopened.drawing.find("21"));
    EXPECT_THROW(reopened.drawing.move("21", {1, 1}), Error);
}

TEST(DxfDrawing, SurvivesABlockThatHoldsItself) {
    // Block A holds a circle and two inserts of A itself. Followed without a stop, the inserts
    // would never end; drawn once, the circle gives one stroke and extents of -1 to 1.
    const std::string insert = "0|INSERT|2|A|";
    TestDrawing test(dxfOf("0|SECTION|2|BLOCKS|0|BLOCK|2|A|0|CIRCLE|40|1|" + insert + insert +
                           "0|ENDBLK|0|ENDSEC|0|SECTION|2|ENTITIES|" + insert + "0|ENDSEC|0|EOF"));
    EXPECT_THAT(extentsOf(*test.picker.scene), Spans(-1, -1, 1, 1));
    EXPECT_EQ(test.picker.scene->figures().at(0)->strokes.size(), 1U);
    EXPECT_THROW(TestDrawing().drawing.importEntities("C:\\NONE.DXF", {}, 1), Error);
    TestDrawing other;
    other.disk.put("C:\\LOOP.DXF", test.saved());
    // Showing such a block is tolerated, but importing a file that contains one is refused, just
    // as a file that does not exist is.
    EXPECT_THROW(other.drawing.importEntities("C:\\LOOP.DXF", {}, 1), Error);
}

TEST(DxfDrawing, DrawsOnlyTheStartOfAHugeArrayOfABlock) {
    // 2 columns by 44739242 rows ask for 89478484 circles. The view must stop early, within
    // 2000000 points in all, but still draw enough strokes to show that there is an array.
    TestDrawing test(dxfOf("0|SECTION|2|BLOCKS|0|BLOCK|2|A|0|CIRCLE|40|1|0|ENDBLK|0|ENDSEC|0|SECTION|2|ENTITIES|"
                           "0|INSERT|2|A|70|2|71|44739242|44|9|45|9|0|ENDSEC|0|EOF"));
    const Figure& figure = *test.picker.scene->figures().at(0);
    std::size_t points = 0;
    for (const Stroke& stroke : figure.strokes) points += stroke.points.size();
    EXPECT_GT(figure.strokes.size(), 10'000U);
    EXPECT_LE(points, 2'000'000U);
}

TEST(DxfDrawing, RefusesWhatWouldDamageTheFile) {
    TestDrawing test;
    EXPECT_THROW(test.drawing.add(CircleShape{{}, 0}), Error);
    EXPECT_THROW(test.drawing.add(LineShape{{NAN, 0}}), Error);
    // A bad layer name is reported by the return value, while bad geometry throws.
    EXPECT_FALSE(test.drawing.ensureLayer("A/B"));
    const Handle text = test.drawing.add(TextShape{"two\r\nlines"});
    EXPECT_THROW(test.drawing.move(text, {INFINITY, 0}), Error);
    // The carriage return and the line feed each become a blank, hence two blanks. Written as they
    // are, they would split the value over several lines and put every later code and value out of
    // step. The refused move must leave the text in place too.
    EXPECT_EQ(TestDrawing(test.saved()).shapeOf<TextShape>(text).text, "two  lines");
}

TEST(DxfDrawing, MirrorsBulgesButKeepsTextsReadable) {
    TestDrawing test;
    const Segment yAxis{{0, 0}, {0, 1}};
    const Handle hook = test.drawing.add(PolylineShape{{{{2, 0}, -1}, {{12, 0}}}});
    // A bulge of -1 from (2, 0) to (12, 0) is a half circle of radius 5 over the top. Mirrored, it
    // runs from (-2, 0) to (-12, 0) and needs a bulge of +1 to stay above; with the sign kept it
    // would hang down to y = -5.
    EXPECT_THAT(test.drawing.bounds(test.drawing.mirror(hook, yAxis)), Spans(-12, 0, -2, 5));
    const Handle mark = test.drawing.add(TextShape{"A1%%\xBD", {2, 1}, 10});
    const auto mirrored = test.shapeOf<TextShape>(test.drawing.mirror(mark, yAxis));
    // The text is not turned backwards but starts at what was its far end. It measures three
    // letters of 0.9 x 10 = 9, so 27 wide: from 2 to 29, mirrored to -29.
    EXPECT_THAT(mirrored.at, IsAt(-29, 1));
    EXPECT_THAT(unitVector(mirrored.rotation), IsAt(1, 0));
}

TEST(DxfDrawing, ExportsASelectionAndImportsItElsewhere) {
    TestDrawing test;
    Drawing& drawing = test.drawing;
    drawing.add(LineShape{{0, 0}, {50, 50}});
    const Handle circle = drawing.add(CircleShape{{1, 1}, 1});
    drawing.setLayer(circle, "PIERS");
    drawing.setExtendedData(circle, {" 7"});
    // The circle's box is exactly 0 to 2 both ways, so touching the window's edge counts as
    // inside. The line reaches out to (50, 50) and stays behind.
    drawing.exportEntities(drawing.entitiesInside({0, 0, 2, 2}), "C:\\LIB.DXF");

    const std::vector<Handle> imported = drawing.importEntities("C:\\LIB.DXF", {100, 0}, 2);
    ASSERT_EQ(imported.size(), 1U);
    // Doubled and then moved by 100, the box 0 to 2 becomes 100 to 104 across and 0 to 4 up.
    EXPECT_THAT(drawing.bounds(imported[0]), Spans(100, 0, 104, 4));
    EXPECT_EQ(drawing.find(imported[0])->layer, "PIERS");
    EXPECT_THAT(drawing.taggedEntities(), ElementsAre(circle, imported[0]));
}

// A command that is taken back leaves the file as it found it, to the byte, and the view showing what it shows.
TEST(DxfDrawing, TakesBackWhatAHoldSawAndKeepsWhatAHoldWithinItKept) {
    TestDrawing test;
    Drawing& drawing = test.drawing;
    const Handle line = drawing.add(LineShape{{0, 0}, {50, 50}});
    const Handle circle = drawing.add(CircleShape{{1, 1}, 1});
    const Handle text = drawing.add(TextShape{"A1", {2, 1}, 10});
    // Set before the hold, so that taking back has a known value to return to when change() sets
    // it to 1.
    drawing.setVariable(DrawingVariable::BlipMode, 0);
    const auto change = [&] {
        drawing.erase(circle);
        drawing.move(line, {5, 0});
        drawing.setText(text, "B2");
        drawing.setLayer(drawing.add(LineShape{{9, 9}, {10, 10}}), "PIERS");
        drawing.setExtendedData(text, {" 7"});
        drawing.setActiveTextStyle({.name = "CALLOUTS", .fontFile = "romans"});
        drawing.setVariable(DrawingVariable::OrthoMode, 1);
        drawing.setVariable(DrawingVariable::BlipMode, 1);
    };
    const std::string before = drawing.bytesToSave();
    const auto shown = [&test] { return test.picker.scene->figures().size(); };

    drawing.holdChanges();
    change();
    drawing.takeBackChanges();
    EXPECT_EQ(drawing.bytesToSave(), before);
    EXPECT_THAT(drawing.entities(), ElementsAre(line, circle, text));
    EXPECT_EQ(shown(), 3U);
    EXPECT_EQ(drawing.variable(DrawingVariable::BlipMode), 0);
    // This line stays in the drawing, which is why the bytes are taken afresh before the next
    // holds.
    EXPECT_NE(drawing.add(LineShape{{0, 0}, {1, 1}}), circle) << "handles go on as before";

    // Kept within a hold, a change is still the outer hold's to take back; taken back within it, it alone goes.
    const std::string again = drawing.bytesToSave();
    drawing.holdChanges();
    drawing.holdChanges();
    change();
    // Ends the inner hold only. The outer one, ended by the next call, must still know how to undo
    // everything in change().
    drawing.keepChanges();
    drawing.takeBackChanges();
    EXPECT_EQ(drawing.bytesToSave(), again);
    drawing.holdChanges();
    drawing.move(text, {1, 1});
    const std::string moved = drawing.bytesToSave();
    drawing.holdChanges();
    change();
    // Only the inner hold's changes go; the move made before it belongs to the outer hold, which
    // is then kept.
    drawing.takeBackChanges();
    drawing.keepChanges();
    EXPECT_EQ(drawing.bytesToSave(), moved);
}

TEST(Lettering, KeepsAStackedFractionApartFromItsWholeNumber) {
    // No blank stands between the 1 and the stacked fraction in the source, so the layout has to
    // add one: without it, 1 1/2 would read as 11/2.
    EXPECT_EQ(layOutText({.text = R"({\C1;Lap} 1\S1#2;")", .multiLine = true}).front().text, "Lap 1 1/2\"");
}

// "10 MK501" and two blanks at 6 high, each letter 0.9 x 6 wide: its extents reach 10 x 5.4 = 54 across, as the
// drawing's rules measure a text; what it inks, 8 x 5.4 = 43.2. A window round the letters takes it in by its ink only,
// and a view fits it by its ink.
TEST(Lettering, InksNothingAlongTheBlanksAfterItsLastLetter) {
    Figure figure;
    figure.add(TextShape{"10 MK501  ", {100, 60}, 6}, {}, 7);
    EXPECT_EQ(figure.box, (Box{100, 60, 154, 66}));
    EXPECT_NEAR(figure.inked.right, 143.2, 1e-9);
    EXPECT_EQ(figure.inked.left, 100);
    EXPECT_EQ(figure.inked.top, 66);
    // The ink ends at 143.2 and 150 - 143.2 = 6.8, although the point lies inside the figure's
    // box.
    EXPECT_NEAR(figure.distanceTo({150, 63}), 6.8, 1e-9) << "a pick on the blanks is a pick beside the letters";

    struct OneFigure : Scene {
        std::vector<const Figure*> figures() const override { return {figure}; }
        const Figure* figure;
    } scene{};
    scene.figure = &figure;
    // The window ends at 145, past the ink at 143.2 but short of the extents at 154, so the two
    // measures must disagree.
    const Box round{99, 59, 145, 67};
    EXPECT_EQ(entitiesInWindow(scene, round, WindowMeasure::Ink).size(), 1U);
    EXPECT_TRUE(entitiesInWindow(scene, round, WindowMeasure::Extents).empty());
    EXPECT_NEAR(extentsOf(scene).right, 143.2, 1e-9);
}

TEST(Curves, MeasuresWithBulges) {
    const PolylineShape slab{{{{0, 0}}, {{10, 0}, 1}, {{10, 4}}, {{0, 4}}}, true};
    // The bulge of 1 puts a half circle of radius 2 on the right side. It adds half of 4 pi to the
    // area, which is one fullTurn, and its length of 2 pi is also one fullTurn, beside straight
    // sides of 10 + 10 + 4 = 24.
    EXPECT_NEAR(areaOf(slab), 40 + fullTurn, 1e-9);
    EXPECT_NEAR(lengthOf(slab), 24 + fullTurn, 1e-9);
    EXPECT_NEAR(areaOf(EllipseShape{{}, {0, 4}, 0.5}), 4 * fullTurn, 1e-9);
    EXPECT_NEAR(lengthOf(EllipseShape{{}, {3, 0}, 1}), 3 * fullTurn, 1e-9);
}

TEST(Curves, CountsTouchingEndsOnlyWhenAsked) {
    const PolylineShape slab{{{{0, 0}}, {{10, 0}, 1}, {{10, 4}}, {{0, 4}}}, true};
    // The segment starts on the left side and ends at the half circle's outermost point, 10 + 2 =
    // 12, so both crossings are touches by its ends and vanish in the next check.
    EXPECT_THAT(crossingsOf(slab, {{0, 2}, {12, 2}}), ElementsAre(IsAt(0, 2), IsAt(12, 2)));
    EXPECT_THAT(crossingsOf(slab, {{0, 2}, {12, 2}}, {.countTouchingEnds = false}), IsEmpty());
    EXPECT_THAT(crossingsOf(slab, {{10, 9}, {10, -9}}), ElementsAre(IsAt(10, 4), IsAt(10, 0))) << "corners count once";
    EXPECT_THAT(crossingsOf(slab, {{1, 2}, {2, 2}}, {.extendSegment = true}), ElementsAre(IsAt(0, 2), IsAt(12, 2)));
    // At y = 3 the circle is met at x = -4 and x = 4, but the segment stops at x = 0.
    EXPECT_THAT(crossingsOf(CircleShape{{}, 5}, {{-9, 3}, {0, 3}}), ElementsAre(IsAt(-4, 3)));
    EXPECT_THAT(crossingsOf(EllipseShape{{}, {0, 4}, 0.5}, {{-9, 0}, {9, 0}}), ElementsAre(IsAt(-2, 0), IsAt(2, 0)));
}

} // namespace
} // namespace torvik
