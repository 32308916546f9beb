/*
 * Runs the bend sheet from the choice of types to the printed page. Where a test needs picture
 * files or replies, it puts them on the fixture's disk and prompter before the call. The result is
 * read back as texts, boxes and paths, from the documents of a recording printer or from the
 * canvas that the sheet was appended to.
 */
#include "core/files/file_access.h"
#include "print/pictures/bend_sheet.h"
#include "print/pictures/picture_paths.h"
#include "print/pictures/type_lists.h"
#include "support/bent_line.h"
#include "support/metafile_bytes.h"
#include "support/recording_printer.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvik {
namespace {

using Texts = std::vector<std::string>;

struct BendSheet : testing::Test, TestWorkstation {
    const std::string pictures = R"(C:\QUENRA\SYSTEM\misc\bendswmf\)";
    const std::string listPictures = R"(C:\QUENRA\DATA\BENDING\LISTWMF\)";
};

TEST_F(BendSheet, SortsByFamily) {
    // The input is the expected order reversed. Numbers count as numbers, so S3 precedes S10, and
    // a suffix follows its plain type, as 12A does 12, but B1A goes before B1.
    EXPECT_EQ(inBendSheetOrder({"DT", "UX", "B6", "B5A", "B5", "B1", "B1A", "T1", "S10", "S3", "12A", "12", "2"}),
              (Texts{"2", "12", "12A", "S3", "S10", "T1", "B1A", "B1", "B5", "B5A", "B6", "UX", "DT"}));
}

TEST_F(BendSheet, StandsAloneWithFifteenToThePage) {
    RecordingPrinter printer;
    // Sixteen types at fifteen to the page leave one for page 2. The cancelled third call returns
    // false and prints nothing, so the printer holds two documents.
    prompter.answer("Print 15 Bend Types", Answer::Ok).answer("Print 16", Answer::Ok).answer("Print 1", Answer::Cancel);
    EXPECT_TRUE(printBendTypes(Texts(15, "17"), workstation, printer));
    EXPECT_TRUE(printBendTypes(Texts(16, "17"), workstation, printer));
    EXPECT_FALSE(printBendTypes({"17"}, workstation, printer));
    ASSERT_EQ(printer.documents.size(), 2U);
    EXPECT_EQ(printer.documents[0].pageCount(), 1);
    EXPECT_EQ(textsOf(printer.documents[1].pages.at(1)), (Texts{"B", "C", "D", "Type 17"}));
}

// The screen lists and prints the pictures that the folder holds, and no more.
TEST_F(BendSheet, TheTypesToPrintAreThePictureFilesOfTheFolder) {
    // The contents are no metafile, yet the types are listed: the file names decide, with the
    // extension in either case.
    for (const char* name : {"17.WMF", "T1.wmf", "S3.WMF"}) writeFileBytes(pictures + name, "no picture", disk);
    writeFileBytes(listPictures + "2.WMF", "no picture", disk);
    EXPECT_EQ(picturedBendTypes("ALL", workstation).types, (Texts{"17", "S3", "T1"}));
    EXPECT_EQ(picturedBendTypes("s", workstation).types, Texts{"S3"});
    // Yes keeps the types of the pictures folder. No turns to the list folder, and the result
    // carries that folder along with its types.
    prompter.answer("Print All bend Types", Answer::Yes).answer("Print All bend Types", Answer::No);
    EXPECT_EQ(chooseBendTypesToPrint("ALL", workstation).types, (Texts{"17", "S3", "T1"}));
    const PicturedTypes listed = chooseBendTypesToPrint("ALL", workstation);
    EXPECT_EQ(listed.types, Texts{"2"});
    EXPECT_EQ(listed.folder, listPictures);
}

TEST_F(BendSheet, LandscapeRepeatsItsNotesAndBoxesATypeWithoutAPicture) {
    writeFileBytes(pictures + "Q1.wmf", "no picture", disk);
    Canvas canvas({.orientation = Orientation::Landscape});
    canvas.print("the bar list");
    // Thirteen entries need two pages after the bar list's own, so Q1, the last, stands on page 3,
    // where the heading and the note must each appear exactly once.
    Texts types(12);
    types.push_back("Q1");
    prompter.type("Note # 1", "Mind the hooks").type("Note # 2", "");
    appendBendSheet(canvas, {types, "bend types in release 1"}, workstation);

    ASSERT_EQ(canvas.pageCount(), 3);
    const Page& last = canvas.document().pages[2];
    for (const char* text : {"PRODUCTION BARLIST BEND TYPES", "Mind the hooks", "Type Q1"}) {
        EXPECT_EQ(std::ranges::count(textsOf(last), text), 1) << text;
    }
    EXPECT_NEAR(last.all<RectangleOp>().at(0).box.top, 1.3 * 1440, 0.01);
}

TEST_F(BendSheet, WidePapersHaveTheirOwnGridAndAskNoNotes) {
    struct Case {
        PaperSize size;
        BendSheetPaper paper;
        std::size_t cells;
        double lastLeft;
        double lastTop;
    };
    shop.settings.placingList11x17Offset = 0.5;
    for (const Case& each : {Case{PaperSize::Tabloid, BendSheetPaper::Wide11x17, 24, 13.6, 7.3},
                             Case{PaperSize::Legal, BendSheetPaper::Wide85x14, 15, 11, 5.3}}) {
        Canvas canvas({each.size, Orientation::Landscape});
        // One type more than a page holds, so that the 25th or 16th starts page 2. Q1 has no
        // picture file, so each cell shows a box that can be counted.
        BendSheetRequest request{Texts(each.cells + 1, "Q1"), "", each.paper};
        request.release.releaseNumber = "1234-1";
        appendBendSheet(canvas, request, workstation);

        const std::vector<RectangleOp> cells = canvas.document().pages.at(0).all<RectangleOp>();
        ASSERT_EQ(cells.size(), each.cells);
        EXPECT_NEAR(cells.back().box.left, each.lastLeft * 1440, 0.01);
        EXPECT_NEAR(cells.back().box.top, each.lastTop * 1440, 0.01);
        EXPECT_EQ(textsOf(canvas.document().pages.at(1)).front(), "BEND TYPES IN RELEASE: 1234-1");
    }
}

TEST_F(BendSheet, TheShopsOwnPicturesComeFirst) {
    writeFileBytes(pictures + "new\\12.wmf", diagonalMetafile(), disk);
    EXPECT_EQ(bendListPictureFolder("12", shop.settings, disk), pictures + "new\\");
    shop.settings.alternateBendSet = true;
    EXPECT_EQ(bendPictureFolder("12", shop.settings, disk), pictures);

    writeFileBytes(listPictures + "17-AB.WMF", diagonalMetafile(), disk);
    shop.settings.picturePerSize = true;
    // Type 17 with lab ab has a file 17-AB and takes that name. For t1 there is no T1-AB, so it
    // becomes T1; the line with quantity 0 drops out, and the last T1 is a duplicate.
    std::vector<BarlineRecord> lines{bentLine("17", {}), bentLine("t1", {}), bentLine("2", {}), bentLine("T1", {})};
    lines[0].lab = lines[1].lab = "ab";
    lines[2].qty = 0;
    const Texts names = distinctBendPictures(lines, PictureName::ListPicture, shop.settings, disk);
    EXPECT_EQ(names, (Texts{"17-AB", "T1"}));

    Canvas canvas;
    appendBendSheet(canvas, {{names[0]}, ""}, workstation);
    EXPECT_EQ(canvas.document().pages.at(0).all<PathOp>().size(), 1U);
}

} // namespace
} // namespace torvik
