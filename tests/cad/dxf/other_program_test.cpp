/*
 * Checks the DXF reading and writing against a separate Python program, run as a child process.
 * One way round, a drawing made here is saved and listed by that program, and the listing is
 * compared with this side's handles, names, layers and boxes. The other way round, that program
 * makes a drawing, which is loaded, edited, saved and listed again, and whose own lines must
 * survive. Both ways share addEveryKind and expectOtherProgramAgrees, so the values set in the one
 * must match those looked for in the other.
 */
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/error.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"
#include "support/source_folder.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

using testing::HasSubstr;
using testing::Not;

std::string otherProgram(const std::string& arguments) {
    const std::string command = "/usr/bin/python3 '" + sourceFolder() + "/tests/cad/dxf/other_program.py' " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    // The byte is held as an int so that 0xFF is not taken for EOF. Everything is read before
    // pclose, which waits for the child: a child with more to write than the pipe holds would
    // otherwise never finish.
    for (int byte = std::fgetc(pipe); byte != EOF; byte = std::fgetc(pipe)) output += static_cast<char>(byte);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

std::string readByOtherProgram(const std::string& bytes) {
    // The process number keeps test processes that run at the same time from writing over each
    // other's file.
    const std::string path = testing::TempDir() + "torvik-" + std::to_string(getpid()) + ".dxf";
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the other program opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    std::string listing = otherProgram("read '" + path + "'");
    std::remove(path.c_str());
    return listing;
}

/// One of each kind, and each again turned, scaled and mirrored.
void addEveryKind(TestDrawing& test) {
    Drawing& drawing = test.drawing;
    TestDrawing detail;
    detail.drawing.add(CircleShape{{1, 1}, 1});
    // insertBlock below reads this file from the test's disk, so it must be there first.
    test.disk.put("C:\\T17.DXF", detail.saved());
    drawing.setActiveTextStyle({"REBAR", "romans.shx", 4, 4});

    // Made ahead of the list because sweepCircle needs its handle as the path to sweep along.
    const Handle bar = drawing.add(polylineThrough({{0, 0, 0}, {0, 0, 9}, {9, 0, 9}}, PolylineForm::Spatial));
    const std::vector<Vertex> hook{{{0, 0}, 0.5}, {{10, 0}}, {{10, 7}}};
    const std::vector<Handle> added{bar,
                                    drawing.add(LineShape{{1, 2}, {3, 4}}),
                                    drawing.add(ArcShape{{5, 5}, 4, 0.5, -2}),
                                    drawing.add(CircleShape{{7, 1}, 2}),
                                    drawing.add(EllipseShape{{9, 9}, {6, 0}, 0.33, 0.3, 2}),
                                    drawing.add(PolylineShape{hook, true}),
                                    drawing.add(PolylineShape{hook, false, PolylineForm::Heavy}),
                                    drawing.add(TextShape{.text = "4 \xD8 1\xBD", .height = 4, .style = "REBAR"}),
                                    drawing.add(TextShape{.text = std::string(300, 'x'), .multiLine = true}),
                                    drawing.add(LeaderShape{{{0, 0}, {5, 5}, {9, 5}}, 2}),
                                    drawing.insertBlock("C:\\T17.DXF", {.at = {3, 3}}),
                                    drawing.sweepCircle(bar, 0.5)};
    for (const Handle& handle : added) {
        drawing.setLayer(handle, "REBAR-BAR");
        drawing.setColour(handle, 1);
        // This data and the layer above are spelled out again in the row that
        // expectOtherProgramAgrees looks for; change them together.
        drawing.setExtendedData(handle, {" 12  SA"});
        const Handle twin = drawing.mirror(handle, {{0, 3}, {10, 5}});
        drawing.rotate(twin, {2, 2}, 0.7);
        drawing.scale(twin, {1, 0}, 1.5);
    }
}

void expectOtherProgramAgrees(TestDrawing& test) {
    const std::string listing = readByOtherProgram(test.saved());
    // An ASSERT leaves only this function, so a caller goes on after it.
    ASSERT_THAT(listing, Not(HasSubstr("PROBLEM")));
    EXPECT_THAT(listing, HasSubstr(R"(TEXT REBAR-BAR '4 \xd8 1\xbd' ' 12  SA')"));

    std::vector<Handle> handles;
    for (const std::string& row : textLines(listing)) {
        SCOPED_TRACE(row);
        std::string handle, name, layer, word;
        Box box;
        // A row reads handle, name, layer and a word; four numbers follow when that word is "box".
        // For other rows the numbers fail to read and are not used.
        std::istringstream(row) >> handle >> name >> layer >> word >> box.left >> box.bottom >> box.right >> box.top;
        handles.push_back(handle);
        const Entity entity = test.drawing.find(handle).value();
        EXPECT_EQ(entity.name, name);
        EXPECT_EQ(entity.layer, layer);
        if (word != "box") continue;
        const Box ours = test.drawing.bounds(handle);
        // Containment is asked both ways: one way alone would accept a box that is far too large.
        EXPECT_TRUE(ours.grown(0.4).contains(box) && box.grown(0.4).contains(ours)) << testing::PrintToString(ours);
    }
    // The loop sees only entities that the other program listed. Comparing the whole lists also
    // catches one that it left out or put in another order.
    EXPECT_EQ(handles, test.drawing.entities());
}

TEST(OtherProgram, ReadsADrawingMadeHere) {
    TestDrawing test;
    addEveryKind(test);
    expectOtherProgramAgrees(test);
}

class OtherProgramsDrawing : public testing::TestWithParam<std::string> {};

TEST_P(OtherProgramsDrawing, SurvivesLoadAddAndSave) {
    const std::string original = otherProgram("make " + GetParam());
    TestDrawing test(original);
    // A drawing that is loaded and not edited must be saved byte for byte.
    EXPECT_EQ(test.saved(), original);

    // The indices used below rest on the order in which the other program makes its entities.
    const std::vector<Handle> theirs = test.drawing.entities();
    EXPECT_THAT(test.drawing.bounds(theirs[1]), Spans(-15, 0, -10, 5)) << "an arc seen from below";
    EXPECT_THAT(test.drawing.bounds(theirs[2]), Spans(44, 44, 56, 56)) << "a scaled block";
    EXPECT_EQ(test.shapeOf<TextShape>(theirs[3]).text, "\xD8 \xBD \x80 ?");
    EXPECT_THROW(test.drawing.move(theirs[5], {1, 1}), Error) << "a dimension";
    // R12 has no hatch entity, so there is no edge to click on.
    if (GetParam() != "R12") {
        test.picker.click({9, 4});
        EXPECT_FALSE(test.drawing.pickEntity("")) << "a hatch's edge takes no clicks";
    }
    test.drawing.setExtendedData(theirs[0], {" 3"});
    test.drawing.mirror(theirs[1], {{0, 0}, {1, 2}});
    test.drawing.scale(test.drawing.mirror(theirs[6], {{0, 0}, {1, 2}}), {}, 2); // a grid of blocks
    addEveryKind(test);
    expectOtherProgramAgrees(test);

    // Every line that the file had is still there, in its order, but for the counters of handles and table entries.
    const std::vector<std::string> before = textLines(original);
    const std::vector<std::string> after = textLines(test.saved());
    std::size_t at = 0;
    // Steps by two because a code and its value belong together. Pairs in the saved file that
    // match nothing are passed over as additions, and since at never goes back, the old pairs must
    // also keep their order.
    for (std::size_t i = 0; i < before.size(); i += 2, at += 2) {
        // For these only the code has to match. A header variable's name is the value of the pair
        // before, hence before[i - 1]: in 9, $HANDSEED, 5, 1F the 1F may change. $TEXTSTYLE
        // changes because addEveryKind sets an active style.
        const bool mayChange =
            sameText(before[i], "70") || (i > 0 && sameAsAny(before[i - 1], {"$HANDSEED", "$TEXTSTYLE"}));
        while (at < after.size() && (after[at] != before[i] || (!mayChange && after[at + 1] != before[i + 1]))) at += 2;
        ASSERT_LT(at, after.size()) << "line " << i + 1 << " is lost";
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, OtherProgramsDrawing, testing::Values("R12", "R2000", "R2007", "R2018"));

} // namespace
} // namespace torvik
