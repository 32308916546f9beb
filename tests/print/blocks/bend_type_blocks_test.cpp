/*
 * Tests the DXF text made for each bend type. One test inserts every built-in type into a drawing
 * and measures it against its cell; the other looks for the name of an unknown type and has a
 * Python script read a written block.
 */
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "core/shop.h"
#include "print/blocks/bend_type_blocks.h"
#include "print/pictures/sample_shapes.h"
#include "support/source_folder.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

TEST(BendTypeBlocks, EachTypeFitsItsCellAndTheChartCanInsertIt) {
    const Shop shop;
    TestDrawing chart;
    // Counts blocks more than one unit short of their cell in width or height. A frame that fills
    // the cell both ways adds nothing.
    int sketched = 0;
    for (const std::string& type : builtInPictureTypes()) {
        SCOPED_TRACE(type);
        const std::string path = "C:\\BENDSBLX\\" + type + ".DXF";
        chart.disk.put(path, bendTypeBlock(type, shop));
        const Handle block = chart.drawing.insertBlock(path, {.at = {0, 0}});
        const Box box = chart.drawing.bounds(block);
        const double width = BendCode(type).is(doubleWidthBlocks) ? 2 * bendBlockWidth : bendBlockWidth;
        ASSERT_FALSE(box.empty());
        EXPECT_GE(box.left, -1e-3);
        EXPECT_GE(box.bottom, -1e-3);
        EXPECT_LE(box.right, width + 1e-3);
        EXPECT_LE(box.top, bendBlockHeight + 1e-3);
        // A sketch fills its cell one way or the other, less the margins.
        if (box.width() < width - 1 || box.height() < bendBlockHeight - 1) ++sketched;
        // Every cell names its type, so that the chart can be read.
        EXPECT_NE(bendTypeBlock(type, shop).find("\r\nTEXT\r\n"), std::string::npos);
    }
    EXPECT_GT(sketched, 200);
}

TEST(BendTypeBlocks, ATypeWithoutASketchIsANamedRectangleThatAnotherProgramReads) {
    const std::string block = bendTypeBlock("ZZ9", Shop{});
    EXPECT_NE(block.find("ZZ9"), std::string::npos);
    const std::string path = testing::TempDir() + "torvik-block-" + std::to_string(getpid()) + ".dxf";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // script opens it. Binary mode keeps the line ends as they are.
    std::ofstream(path, std::ios::binary) << bendTypeBlock("17", Shop{});
    FILE* pipe = popen(
        ("/usr/bin/python3 '" + sourceFolder() + "/tests/cad/dxf/other_program.py' read '" + path + "'").c_str(), "r");
    std::string listing;
    // Reading to the end first lets the script finish writing before pclose collects its exit
    // status.
    for (int byte = std::fgetc(pipe); byte != EOF; byte = std::fgetc(pipe)) listing += static_cast<char>(byte);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_THAT(listing, testing::HasSubstr("LINE"));
    EXPECT_THAT(listing, testing::Not(testing::HasSubstr("PROBLEM")));
    std::remove(path.c_str());
}

} // namespace
} // namespace torvik
