#include "core/settings/settings.h"
#include "print/page/text_printout.h"
#include "support/recording_printer.h"
#include "support/text_bounds.h"

#include <gmock/gmock.h>

namespace torvik {
namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

Document portrait(const Lines& lines, const TextPrintout& printout = {}) {
    Canvas canvas;
    layOutPortraitText(canvas, lines, printout, Settings{});
    return canvas.takeDocument();
}

TEST(Canvas, PrintingMovesRightAndALineBreakReturnsToTheSameX) {
    Canvas canvas;
    canvas.printAt(100, 200, "AB\r\nC ");
    canvas.print("D");

    // Courier 12 is ten to the inch.
    const std::vector<TextOp> texts = canvas.document().pages.at(0).all<TextOp>();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[1].at, (PagePoint{100, 200 + canvas.textHeight()}));
    EXPECT_EQ(texts[2].at, (PagePoint{100 + 2 * 144, 200 + canvas.textHeight()}));
}

TEST(Canvas, GoesBackToNumberPagesAndEndsWithoutABlankOne) {
    Canvas canvas;
    for (const char* text : {"one", "two"}) {
        canvas.print(text);
        canvas.newPage();
    }
    canvas.turnToPage(1);
    canvas.print("of 2");
    canvas.newPage();

    ASSERT_EQ(canvas.pageCount(), 2);
    EXPECT_THAT(textsOf(canvas.document().pages[0]), ElementsAre("one", "of 2"));
    EXPECT_EQ(canvas.pageNumber(), 3);
}

TEST(PageText, FixedPitchCentresEachCharacterInItsSlot) {
    Canvas canvas;
    previewTextFixedPitch(canvas, std::string(80, 'x'), {}, 80, 8);
    const TextOp text = canvas.document().pages.at(0).all<TextOp>().at(0);
    EXPECT_NEAR(text.offsets.front() + 72, 11520.0 / 81, 1e-6);
    EXPECT_NEAR(text.offsets.back() + 72, 11520.0 * 80 / 81, 1e-6);
}

TEST(TextPrintout, APortraitPageHoldsRows3To58) {
    const Document document = portrait(Lines(100, "line"));
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pages[0].all<TextOp>().size(), 56);
    EXPECT_EQ(document.pages[1].all<TextOp>().front().at.y, 720);
    EXPECT_EQ(portrait(Lines(100, "line"), {.maxPages = 1}).pageCount(), 1);
    EXPECT_EQ(portrait({}).pageCount(), 0);
}

TEST(TextPrintout, FormFeedsMakeNoEmptyPages) {
    const Document document = portrait({"\f", "a", "~~LLLC", "b\f", "", "\f", "", "c", "\f"});
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_THAT(textsOf(document.pages[0]), ElementsAre("a", "b"));
    EXPECT_EQ(document.pages[0].all<TextOp>()[1].at.y, 960);
    EXPECT_EQ(document.pages[1].all<TextOp>()[0].at.y, 720);
}

TEST(TextPrintout, BandsStartAtTheFirstEvenRuledRow) {
    const Document document = portrait(Lines(7, "x"), {.ruled = true, .firstRuledRow = 5});
    const std::vector<RectangleOp> bands = document.pages.at(0).all<RectangleOp>();
    ASSERT_EQ(bands.size(), 2);
    EXPECT_EQ(bands[0].box, (PageBox{0, 6 * 240 - 36, 78 * 144, 6 * 240 + 444}));
}

TEST(TextPrintout, HeadingBehindAFormFeedTopsTheNextPageAndRulesCrossNoText) {
    const Document document =
        portrait({"one", "a", "b", "\ftwo", "c"}, {.ruled = true, .ruling = RowBox::OneRow, .firstRuledRow = 4});
    EXPECT_THAT(textsOf(document.pages.at(1)), ElementsAre("two", "c"));
    const std::vector<RectangleOp> boxes = document.pages[0].all<RectangleOp>();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].box.bottom, boxes[1].box.top);
}

// A box around a line reaches from half a row above it to one and a half below, unless a neighbouring row holds text:
// then its edge runs 26 twips above the lower of the two rows, shared with the box of the next line. The title of row 3
// is not boxed; a at row 4 goes from 4 x 240 - 26 = 934 to 5 x 240 - 26 = 1174, b at row 5 from there to 5 x 240 + 360
// = 1560 over the blank row 6, c at row 7 from 1560 to 2040, and d and e at rows 10 and 11 from 2280 to 11 x 240 - 26 =
// 2614 and from there to 3000, as f stands on the next page.
TEST(TextPrintout, BoxesOfNeighbouringLinesShareAnEdgeClearOfTheirTexts) {
    const Document document = portrait({"title", "a", "b", "", "c", "", "", "d", "e\f", "f"},
                                       {.ruled = true, .ruling = RowBox::AroundLine, .firstRuledRow = 4});
    std::vector<std::pair<double, double>> edges;
    for (const RectangleOp& box : document.pages.at(0).all<RectangleOp>())
        edges.emplace_back(box.box.top, box.box.bottom);
    EXPECT_EQ(edges, (std::vector<std::pair<double, double>>{
                         {934, 1174}, {1174, 1560}, {1560, 2040}, {2280, 2614}, {2614, 3000}}));
    EXPECT_TRUE(document.pages.at(1).all<RectangleOp>().empty());
}

TEST(TextPrintout, NoLandscapeLineIsLostBelowThePaper) {
    for (const RowBox ruling : {RowBox::TwoRows, RowBox::AroundLine}) {
        Lines lines(100, "line");
        lines.insert(lines.begin() + 40, 30, "");
        Canvas canvas;
        layOutLandscapeText(canvas, lines, {.ruled = true, .ruling = ruling}, {});

        std::size_t printed = 0;
        for (const Page& page : canvas.document().pages) {
            printed += page.all<TextOp>().size();
            for (const TextOp& text : page.all<TextOp>()) EXPECT_LE(textBounds(text).bottom, 11520);
            for (const RectangleOp& band : page.all<RectangleOp>()) EXPECT_LE(band.box.bottom, 11520);
        }
        EXPECT_EQ(printed, 100);
    }
}

TEST(PageRange, IsReadLeniently) {
    const std::pair<const char*, std::optional<PageRange>> cases[] = {
        {"1, 12", {{1, 12}}}, {"3,", {{3, 3}}},  {"5,2", {{1, 2}}}, {"2,40", {{2, 12}}}, {"20", {{1, 12}}},
        {"all", {{1, 12}}},   {",4", {{1, 12}}}, {"2,x", {{1, 0}}}, {" ", {}},           {",", {}},
    };
    for (const auto& [reply, range] : cases) EXPECT_EQ(parsePageRange(reply, 12), range) << reply;
}

} // namespace
} // namespace torvik
