/*
 * Draws the built-in bend sketches and checks their geometry instead of fixed coordinates. One
 * helper draws a sketch and tests its labels against the box, the lines and each other; the tests
 * run it over the listed types in both bend sets. Others check that the list is complete and that
 * a crank's offsets point the right way.
 */
#include "core/shop.h"
#include "print/pictures/label_placer.h"
#include "print/pictures/sample_shapes.h"
#include "print/pictures/sketch_layout.h"
#include "support/starter_shop.h"
#include "support/text_bounds.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

void expectNothingCollides(const BendSketch& sketch, const PageBox& box, const SketchStyle& style) {
    Canvas canvas;
    drawSketch(canvas, sketch, box, style);
    const Page& page = canvas.document().pages.at(0);
    std::vector<PageBox> earlier;
    std::string letters;
    for (const TextOp& text : page.all<TextOp>()) {
        const PageBox bounds = textBounds(text);
        // Shrunk by one twip on each side, so labels may touch an edge, a line or each other
        // without counting as a collision.
        const PageBox label{bounds.left + 1, bounds.top + 1, bounds.right - 1, bounds.bottom - 1};
        // Each label but the caption adds its first character, so the count at the end finds
        // letters that are missing or drawn twice.
        if (text.text != sketch.caption) letters += text.text.front();
        EXPECT_TRUE(label.left >= box.left && label.right <= box.right && label.top >= box.top &&
                    label.bottom <= box.bottom)
            << text.text;
        for (const PageBox& other : earlier) {
            EXPECT_FALSE(label.left < other.right && other.left < label.right && label.top < other.bottom &&
                         other.top < label.bottom)
                << text.text;
        }
        earlier.push_back(label);
        for (const PathOp& path : page.all<PathOp>()) {
            const std::vector<PagePoint>& run = path.runs[0];
            for (std::size_t end = 1; end < run.size(); ++end) {
                EXPECT_FALSE(crosses({{run[end - 1].x, run[end - 1].y}, {run[end].x, run[end].y}}, label)) << text.text;
            }
        }
    }
    for (const char letter : sketch.letters) {
        // Entry lettering must place every letter of the sketch, other lettering only those that
        // the sketch shows.
        const bool wanted = sketch.shows(letter) || style.lettering == SketchLettering::Entry;
        EXPECT_EQ(std::ranges::count(letters, letter), wanted ? 1 : 0) << letter;
    }
}

TEST(BendSketch, EveryTypeIsLetteredWithoutCollisions) {
    Shop shop = starterShop();
    SketchStyle typed{.lettering = SketchLettering::Entry, .fontSize = 10};
    // Every dimension gets a long value, so that the labels need more room than bare letters; the
    // larger box below allows for it.
    for (const Dim dim : allDims) typed.values[dim] = "12-10\xBD";
    for (const bool alternate : {false, true}) {
        shop.settings.alternateBendSet = alternate;
        for (const std::string& type : builtInPictureTypes()) {
            SCOPED_TRACE(type);
            const std::optional<BendSketch> sketch = builtInSketch(type, shop);
            ASSERT_TRUE(sketch);
            expectNothingCollides(*sketch, {0, 0, 3456, 1728}, {});
            expectNothingCollides(*sketch, {0, 0, 7000, 3000}, typed);
        }
    }
}

TEST(BendSketch, EveryCodeThatTheProgramKnowsIsListed) {
    const std::vector<std::string> types = builtInPictureTypes();
    // The leading blank is cut off for the first character, and 0 is added for the second and
    // third only. A blank followed by a character, as in "1 2", is skipped below.
    const std::string characters = " 123456789ABCDEFGHJKLMNOPQRSTUVWXYZ";
    for (const char first : characters.substr(1)) {
        for (const char second : characters + '0') {
            for (const char third : characters + '0') {
                const BendCode code = std::string{first, second, third};
                if (second == ' ' && third != ' ') continue;
                EXPECT_TRUE(!isBuiltInBendType(code) || std::ranges::count(types, code.text()) == 1) << code.text();
            }
        }
    }
}

TEST(BendSketch, OffsetsOfACrankAreUprightAndLevel) {
    const BendSketch truss = builtInSketch("3", starterShop()).value();
    const auto runOf = [&](char letter) {
        // The absolute x part of the line's direction is 0 for an upright line and 1 for a level
        // one, whichever way it was drawn.
        return std::abs(std::ranges::find(truss.lines, letter, &SketchLine::letter)->mainSegment().direction().x);
    };
    ASSERT_TRUE(truss.shows('H') && truss.shows('K'));
    EXPECT_NEAR(runOf('H'), 0, 0.01);
    EXPECT_NEAR(runOf('K'), 1, 0.01);
}

} // namespace
} // namespace torvik
