/*
 * Builds metafiles record by record, plays them into one fixed box and compares the paths, texts
 * and pens on the canvas. Reading and playing are separate steps: a file that cannot be read
 * yields no picture, so nothing is played.
 */
#include "print/pictures/metafile.h"
#include "support/metafile_bytes.h"

#include <gtest/gtest.h>

#include <random>

namespace torvik {
namespace {

constexpr PageBox box{1000, 2000, 2000, 3000};

std::string richPicture() {
    // Metafile records store their parameters last first, so y comes before x. The picture is 100
    // wide and 50 high: the move to x 20, y 10 lands at 1000 + 20 x 10 = 1200 and 2000 + 10 x 20 =
    // 2200, and the pen of width 2 becomes 20.
    return metafileBytes({{0x02FA, 0, 2, 0, 0x00FF, 0},
                          {0x012D, 0},
                          {0x0214, 10, 20},
                          {0x0213, 50, 100},
                          {0x0521, 1, 'A', 25, 50},
                          {0x0538, 1, 3, 0, 0, 10, 0, 10, 10},
                          {0x0817, 25, 0, 25, 100, 50, 100, 0, 0}});
}

TEST(Metafile, IsStretchedIntoItsBoxWithItsOwnPens) {
    Canvas canvas;
    playMetafile(canvas, readMetafile(richPicture()).value(), box);
    const Page& page = canvas.document().pages.at(0);
    const std::vector<PathOp> paths = page.all<PathOp>();
    ASSERT_EQ(paths.size(), 3U);
    EXPECT_EQ(paths[0].runs[0], (std::vector<PagePoint>{{1200, 2200}, {2000, 3000}}));
    EXPECT_EQ(paths[0].pen, (PagePen{.width = 20, .color = 0xFF, .fillColor = whiteInk}));
    EXPECT_TRUE(paths[1].closed);
    EXPECT_NEAR(paths[2].runs[0][paths[2].runs[0].size() / 2].y, 2000, 2) << "the arc runs over the top";
    EXPECT_EQ(page.all<TextOp>().at(0).at, (PagePoint{1500, 2500}));
    EXPECT_EQ(canvas.pen, PagePen{});
}

TEST(Metafile, AnArcKeepsItsSideWhereYRunsUpward) {
    // The window starts at y 50 with a height of -50, so y 50 is the top edge and the arc must
    // still bulge towards it.
    const std::string upward =
        metafileBytes({{0x020B, 50, 0}, {0x020C, -50, 100}, {0x0817, 25, 0, 25, 100, 0, 100, 50, 0}});
    Canvas canvas;
    playMetafile(canvas, readMetafile(upward).value(), box);
    const std::vector<PagePoint> arc = canvas.document().pages.at(0).all<PathOp>().at(0).runs[0];
    EXPECT_NEAR(arc[arc.size() / 2].y, box.top, 2);
}

TEST(Metafile, CutShortIsNoPicture) {
    const std::string whole = richPicture();
    for (std::size_t size = 0; size < whole.size(); ++size) EXPECT_FALSE(readMetafile(whole.substr(0, size))) << size;
}

TEST(Metafile, DamagedNeverDrawsOutsideItsBox) {
    std::mt19937 random(1);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = richPicture();
        // The fixed seed repeats the same damage in every run.
        for (int hit = 0; hit < 3; ++hit) bytes[random() % bytes.size()] = static_cast<char>(random());
        Canvas canvas;
        if (const std::optional<Metafile> picture = readMetafile(bytes)) playMetafile(canvas, *picture, box);
        // Ends the page even if the picture was refused or drew nothing, since the loop below
        // indexes pages[0] regardless.
        canvas.newPage();
        for (const PathOp& path : canvas.document().pages[0].all<PathOp>()) {
            for (const PagePoint at : path.runs.at(0)) {
                ASSERT_TRUE(at.x >= box.left && at.x <= box.right && at.y >= box.top && at.y <= box.bottom);
            }
        }
    }
}

} // namespace
} // namespace torvik
