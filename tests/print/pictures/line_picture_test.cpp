/*
 * Follows a bar line from its stored lengths to the drawn picture. The fixture's draw turns type
 * and dimensions into picture fields, draws them on a new canvas and hands back the first page.
 * The tests vary what the picture can come from: a dot sketch, a custom type's metafile, or
 * nothing but the type's name.
 */
#include "core/files/file_access.h"
#include "print/pictures/line_picture.h"
#include "print/pictures/note_codes.h"
#include "print/pictures/picture_library.h"
#include "support/bent_line.h"
#include "support/metafile_bytes.h"
#include "support/recording_printer.h"
#include "support/starter_shop.h"
#include "support/text_bounds.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

using Texts = std::vector<std::string>;

struct LinePicture : testing::Test, TestWorkstation {
    Page draw(std::string_view type, std::string_view dims, double scale = 1) {
        Canvas canvas;
        // Each call has its own library, so a sketch stored or a setting changed between two calls
        // is met by a new one.
        PictureLibrary library(shop.settings, disk);
        const BendPictureFields fields = bendPictureFields(bentLine(type, dimsOf(dims)), imperialUnits, shop);
        drawBendPictureForLine(canvas, fields, {.at = {1000, 1000}, .scale = scale}, shop, library);
        return canvas.document().pages.at(0);
    }
    // The default is a single byte with its top bit set, which is enough for a sketch of one dot.
    void storeSketch(const std::string& type, const std::string& bytes = "\x80") {
        writeFileBytes(R"(C:\QUENRA\SYSTEM\pix\T)" + type + ".PCS", bytes, disk);
    }
};

TEST_F(LinePicture, LengthsTakeTheirShortForm) {
    // Lengths count quarter inches: 1226 / 4 = 306.5 inches, which is 25 feet 6 1/2. Under a foot
    // the feet are left out, and zero gives no text at all.
    const std::pair<Length, std::string> cases[] = {{1226, "25-6\xBD"}, {576, "12-0"}, {24, "6\""},
                                                    {2, "\xBD\""},      {0, ""},       {4841, "100-10\xBC"}};
    for (const auto& [length, text] : cases)
        EXPECT_EQ(bendDimDrawText(length, "17", imperialUnits, shop), text) << length;
    EXPECT_EQ(bendDimDrawText(1250, "17", hardMetricUnits, shop), "1250");
    shop.settings.pictureInchDims = true;
    EXPECT_EQ(bendDimDrawText(1210, "T1", imperialUnits, shop), "302\xBD\"");

    BarlineRecord line = bentLine("1", dimsOf("B1210"));
    line.holdDims = 2;
    const BendColumnFields columns = bendFieldsForLine(line, BendColumns::Spread, imperialUnits, shop);
    EXPECT_EQ(columns.type, "   1");
    // 1210 quarters are 302.5 inches, spread over the columns as 25 feet, 02 inches and 2
    // quarters.
    EXPECT_EQ(columns.values[Dim::B], "FB 25  02   2");
}

// With no picture of the type and no box, the picture is the type's name, and its values when the shop lists them: in
// a column moved in by 1584 twips, 240 apart, the first 36 + 172.8 above the third step.
TEST_F(LinePicture, TypeWithoutAnyPictureIsNamedAndListsItsValuesWhenTheShopAsks) {
    struct Case {
        const char* name;
        bool listed;
        bool overlaid;
        Texts texts;
    };
    const Case cases[] = {
        {"listed", true, false, {"B= 2-0", "C= 3-6", "TYPE 17"}},
        {"not listed", false, false, {"TYPE 17"}},
        {"listed and overlaid", true, true, {"B= 2-0", "C= 3-6", "TYPE 17"}},
    };
    const BarlineRecord line = bentLine("17", dimsOf("B96 C168"));
    for (const Case& each : cases) {
        shop.settings.genericPictureLetters = each.listed;
        Canvas canvas;
        PictureLibrary library(shop.settings, disk);
        const BendPictureFields fields = bendPictureFields(line, imperialUnits, shop);
        drawBendPictureForLine(canvas, fields, {.at = {1000, 1000}, .scale = 0.8, .dimsOverlaid = each.overlaid}, shop,
                               library);
        const Page page = canvas.document().pages.at(0);
        EXPECT_EQ(textsOf(page), each.texts) << each.name;
        EXPECT_TRUE(page.all<PathOp>().empty() && page.all<DotsOp>().empty()) << each.name;
        // Overlaid, the picture stands under the rule of the bar's row, 90 twips below the corner.
        const double top = 1000 + (each.overlaid ? 90 : 0);
        const std::vector<TextOp> texts = page.all<TextOp>();
        if (each.listed) {
            EXPECT_EQ(texts[0].at, (PagePoint{1000 + 1440, top + 480 - 36 - 172.8})) << each.name;
        }
        // "TYPE" stands in the first column of the second row, raised by 108.
        EXPECT_EQ(texts.back().at, (PagePoint{1000 - 144 * 0.8, top + 160 * 0.8 - 108})) << each.name;
    }
}

TEST_F(LinePicture, DotSketchIsLabelledFromItsRowAndLosesBlankLegs) {
    // One dot in the area of A, a run of two beside it, and padding.
    storeSketch("80", "\x80" + std::string(99, '\0') + "\x01\x01  ");
    const Page page = draw("80", "B480");
    EXPECT_EQ(textsOf(page), (Texts{"10-0", "TYPE 80"}));
    EXPECT_EQ(page.all<TextOp>()[0].at, (PagePoint{1000 + 6 * 144, 1000 + 2 * 160}));
    shop.settings.pictureDotSize = 12;
    // Dot centres lie 24 twips apart across and 40 down, measured from the sketch's corner, and
    // reach 12 to each side. The run in columns 101 and 102 of dot row 8 thus spans 2424 - 12 to
    // 2448 + 12 and 320 - 12 to 320 + 12. The dot of A is gone, as the line has no A.
    EXPECT_EQ(*draw("80", "B480").all<DotsOp>().at(0).dots, (std::vector<PageBox>{{2412, 308, 2460, 332}}));
}

TEST_F(LinePicture, SketchWithoutARowListsItsValuesAndKeepsTheFirstCaption) {
    storeSketch("DA");
    storeSketch("NC");
    EXPECT_EQ(textsOf(draw("DA", "D480")), (Texts{"D= 10-0", "TYPE DA", "STANDARD"}));
    // The caption ends after 21 characters, even in the middle of a word.
    EXPECT_EQ(textsOf(draw("NC", "A480")).back(), "NATIONAL COARSE THREA");
}

TEST_F(LinePicture, CustomTypeTakesItsMetafileAndItsOwnPlaces) {
    // The reference holds only while no further custom type is added to the vector; the later
    // change of reserved1 goes through it.
    CustomBendTypeRecord& custom = shop.customBendTypes.emplace_back();
    custom.typeCode = "X7";
    custom.dimLetters = "AK";
    custom.reserved1 = "a0504s      K0320E";
    writeFileBytes(R"(C:\QUENRA\SYSTEM\misc\bendswmx\X7.wmf)", diagonalMetafile(), disk);
    const Page page = draw("X7", "A48 K24");
    EXPECT_EQ(textsOf(page), (Texts{"1-0", "6\"", "TYPE X7"}));
    // The diagonal starts 432 twips right of the corner and 288 below it, and runs 3456 across and
    // 1440 down.
    EXPECT_EQ(page.all<PathOp>().at(0).runs[0], (std::vector<PagePoint>{{1432, 1288}, {4888, 2728}}));
    EXPECT_TRUE(textsOf(draw("X7", "A48", 0.25)).empty());

    // The second place now names B, which is not among the type's letters A and K, and the values
    // are listed with their letters instead.
    custom.reserved1 = "a0504sB0512T";
    EXPECT_EQ(textsOf(draw("X7", "A48 K24")), (Texts{"A= 1-0", "K= 6\"", "TYPE X7"}));
}

TEST(NoteCodes, TakeTheDigitsBeforeTheFirstDashAndDropUnderscores) {
    // Not all digits before the dash count: 9912 gives 12 and X1Y2 gives 2, while a bare 12 in
    // front of the dash gives nothing.
    EXPECT_EQ(digitsBeforeDash("9912-3-4"), "12");
    EXPECT_EQ(digitsBeforeDash("..X1Y2-4"), "2");
    EXPECT_EQ(digitsBeforeDash("12-3"), "");
    EXPECT_EQ(trimTrailingUnderscores("A_B__"), "A_B");
}

} // namespace
} // namespace torvik
