/*
 * Prints the barlist in each style variant, in imperial and in metric, and checks every page
 * geometrically: texts, lines and logos are reduced to boxes in page units and compared pairwise.
 * The helpers build on each other, from the box of a text's ink and the sides of rectangles up to
 * the check of a whole page. A second test calls the text fitting directly, with two neighbours in
 * one column.
 */
#include "print/barlist/text_fitting.h"
#include "support/barlist_variants.h"
#include "support/text_bounds.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

/// Without the white above the capitals and under the descenders.
PageBox inkOf(const TextOp& text) {
    // The white is a fifth of the font size at either edge: a 10-point text is 200 twips high and
    // loses 40 at the top and 40 at the bottom. Turned text has its height across the page, so it
    // loses them left and right.
    PageBox box = textBounds(text);
    const double white = text.font.size * twipsPerPoint / 5;
    if (text.font.angle == 0) return {box.left, box.top + white, box.right, box.bottom - white};
    return {box.left + white, box.top, box.right - white, box.bottom};
}

// Strict comparisons let boxes touch. A line is a box without thickness: at y 150 it crosses a
// text from 100 to 200, at y 200 it only touches it.
bool overlap(const PageBox& a, const PageBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<PageBox> linesOf(const Page& page) {
    std::vector<PageBox> lines;
    for (const LineOp& line : page.all<LineOp>()) lines.push_back({line.from.x, line.from.y, line.to.x, line.to.y});
    // A rectangle counts as its four sides, not its area, so text may stand inside it.
    for (const RectangleOp& rectangle : page.all<RectangleOp>()) {
        const auto [left, top, right, bottom] = rectangle.box;
        lines.insert(lines.end(), {{left, top, right, top},
                                   {left, bottom, right, bottom},
                                   {left, top, left, bottom},
                                   {right, top, right, bottom}});
    }
    return lines;
}

void expectNothingCollides(const Page& page) {
    const PageBox area = page.paper.printableArea();
    const std::vector<TextOp> texts = page.all<TextOp>();
    const std::vector<PageBox> lines = linesOf(page);
    ASSERT_FALSE(texts.empty());
    for (const PageBox& line : lines) ASSERT_TRUE(line.right <= area.right && line.bottom <= area.bottom);

    for (const ImageOp& logo : page.all<ImageOp>()) {
        for (const PageBox& line : lines) ASSERT_FALSE(overlap(logo.box, line)) << "a line crosses the logo";
        for (const TextOp& text : texts) ASSERT_FALSE(overlap(logo.box, inkOf(text))) << text.text << " is on the logo";
    }

    std::vector<PageBox> inks;
    for (const TextOp& text : texts) {
        const PageBox ink = inkOf(text);
        ASSERT_TRUE(ink.left >= 0 && ink.right <= area.right + 1 && ink.bottom <= area.bottom) << text.text;
        for (const PageBox& line : lines) ASSERT_FALSE(overlap(ink, line)) << "a line crosses " << text.text;
        // One ink is stored per earlier text, in the same order, so i also finds the text to name.
        for (std::size_t i = 0; i < inks.size(); ++i)
            ASSERT_FALSE(overlap(ink, inks[i])) << text.text << " runs into " << texts[i].text;
        inks.push_back(ink);
    }
}

TEST(BarlistPages, NothingOverlapsOrLeavesThePaperInAnyStyle) {
    for (const BarlistVariant& variant : barlistVariants()) {
        for (const bool metric : {false, true}) {
            SCOPED_TRACE(variant.name + (metric ? ", metric" : ", imperial"));
            BarlistBench bench;
            if (metric) bench.makeMetric();
            fillHeadingFields(bench);
            addLinesOfEveryMaterial(bench);
            variant.prepare(bench);
            const std::vector<Page> pages = bench.print(variant.style, variant.choose);
            ASSERT_FALSE(pages.empty());
            for (const Page& page : pages) {
                expectNothingCollides(page);
                // A fatal assertion in the helper only returns from the helper, so the loop has to
                // ask for it.
                if (HasFatalFailure()) break;
            }
        }
    }
}

// The bar size and a long run of dimensions share the description column of the priced list, whose dimensions run
// past its rule: the size keeps its letters, and the dimensions are set smaller behind it.
TEST(BarlistPages, AnAnchoredTextKeepsItsSizeWhenItsNeighbourRunsPastTheRule) {
    const PageFont font{.size = 11};
    std::vector<PlacedText> texts{placeText("#4 Gr60", font, {3168, 1000}, PrintAlign::Left),
                                  placeText("-042x1-09x1-09x1-09x etc", font, {4176, 1000}, PrintAlign::Left)};
    const std::vector<double> rules{2088, 7200};
    fitTexts(texts, 0, 11000, rules);

    const PlacedText& size = texts[0];
    const PlacedText& dimensions = texts[1];
    EXPECT_EQ(size.font.size, 11);
    EXPECT_EQ(size.left, 3168);
    EXPECT_LT(dimensions.font.size, 11);
    EXPECT_FALSE(textsCollide(size, dimensions));
    // The dimensions may move left towards the size, never right.
    EXPECT_LE(dimensions.left, 4176);
    EXPECT_LT(dimensions.right(), 7200);
}

} // namespace
} // namespace torvik
