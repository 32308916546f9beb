/*
 * Checks bend pictures on their way from stored metafiles to the detailing screen, the bend types
 * screen, the printed sheet and bitmap files. The screen tests run the whole application with
 * scripted dialogs, and the last three call the drawing and conversion functions directly on a
 * test workstation. Pictures are written to the workstation's disk, mostly before the screen that
 * lists them opens, and the drawing tests render a canvas into an image and compare single pixels.
 */
#include "app/application.h"
#include "core/files/file_access.h"
#include "print/pictures/bend_sheet.h"
#include "print/pictures/picture_paths.h"
#include "screens/detailing/detailing_window.h"
#include "screens/pictures/bend_bitmaps.h"
#include "screens/pictures/bend_picture_view.h"
#include "support/metafile_bytes.h"
#include "support/qt/dialog_script.h"
#include "support/qt/running_program.h"
#include "support/qt/user.h"
#include "support/recording_printer.h"
#include "support/starter_shop.h"
#include "support/stored_release.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace torvik {
namespace {

// A failed ASSERT here leaves only this helper, and the calling test goes on.
void expectPictureCoversNothing(const QWidget& window) {
    const auto& picture = widgetNamed<BendPictureView>(window, "imgBendpic");
    ASSERT_TRUE(picture.isVisible());
    EXPECT_TRUE(window.rect().contains(picture.geometry()));
    EXPECT_FALSE(picture.geometry().intersects(widgetNamed(window, "Zgriddims").geometry()));
    const auto& grid = *window.findChild<QTableView*>();
    // visualRect counts from the grid's viewport, so the cell is shifted into window coordinates
    // before it is compared with the picture.
    const QRect cell = grid.visualRect(grid.currentIndex()).translated(grid.viewport()->mapTo(&window, QPoint()));
    // Standing beside the cell is not enough: the picture must lie wholly below or wholly above
    // the cell's row.
    EXPECT_TRUE(picture.y() > cell.bottom() || picture.geometry().bottom() < cell.top());
}

/// The screen lists the files of the picture folder. One that is no picture leaves the view to its own drawing.
void storePicture(const std::string& type, Workstation& workstation, const std::string& bytes = diagonalMetafile()) {
    // The type is appended straight to the folder, which must therefore end in a backslash.
    writeFileBytes(fullPictureFolder(workstation.shop.settings) + type + ".WMF", bytes, workstation.disk);
}

TEST(BendPictures, APickedTypeIsPicturedWhileItsDimensionsAreTyped) {
    const QTemporaryDir home;
    Application application(home.path());
    ASSERT_TRUE(application.start());
    DetailingWindow& window = application.window();
    showWindow(window);
    storeRelease("1234-1", countingLines(1), application.workstation());
    // These bytes are no metafile, so the view falls back on its own drawing, whose texts are
    // compared further down.
    for (const char* type : {"1", "2", "3", "17", "18"}) storePicture(type, application.workstation(), "no picture");
    DialogScript dialogs;
    // Answers to the dialogs that chooseFirstRelease brings up, in the order in which they appear;
    // they must be scripted before that call.
    dialogs.type("Enter Release Number", "1234-1{Enter}{Enter}")
        .type("Text Height", "4{Enter}")
        .type("Width Scale Factor", "1{Enter}")
        .type("Browse for Prototype", "n");
    window.chooseFirstRelease();

    // Scripted now but not opened until the question mark is typed in the type field.
    dialogs.expect("Bendtypes", [](QDialog& picker) {
        auto& types = widgetNamed<QListWidget>(picker, "File1");
        types.setCurrentRow(3);
        saveScreenshot(picker, "bend_types");
        widgetNamed(picker, "txtSubset").setFocus();
        // The blank is ignored, so the prefix is 17: of the five stored types only "17" stays, and
        // row 0 then stands for it.
        typeKeys("{Ctrl+A}1 7");
        EXPECT_EQ(types.count(), 1);
        types.setCurrentRow(0);
        clickButton(picker, "cmdExit");
    });
    const auto moveOnUntil = [](const std::function<bool()>& there) {
        // Gives up after 12 presses, so a field that is never reached fails a later check instead
        // of hanging the test.
        for (int presses = 0; presses < 12 && !there(); ++presses) typeKeys("{Right}");
    };
    moveOnUntil([&] { return window.cursorCell().field == Field::Mark; });
    typeKeys("501{Enter}?{Enter}");
    ASSERT_EQ(window.contents().list[1].typ.trimmed(), "17");

    auto& picture = widgetNamed<BendPictureView>(window, "imgBendpic");
    EXPECT_FALSE(picture.isVisible());
    // The first Enter leaves the type field and brings up the picture; 2-6 then fills the first
    // dimension.
    typeKeys("{Enter}2-6{Enter}");
    saveScreenshot(window, "bend_picture");
    expectPictureCoversNothing(window);
    // B carries its typed value, while C and D are still bare letters because nothing has been
    // entered for them.
    EXPECT_EQ(textsOf(picture.picture()), (std::vector<std::string>{"B=2-6", "C", "D"}));

    // Entering the last two dimensions takes the cursor out of them, and the picture goes.
    typeKeys("4{Enter}1{Enter}");
    EXPECT_FALSE(picture.isVisible());
    typeKeys("{F12}{Up}");
    // Enter from the note field brings the picture back, and its place is checked a second time
    // with the grid in another state.
    moveOnUntil([&] { return window.cursorCell().field == Field::Note; });
    typeKeys("{Enter}");
    saveScreenshot(window, "bend_picture_small");
    expectPictureCoversNothing(window);
}

class BendTypesInSetup : public RunningProgram {
protected:
    /// Opens the bend types screen from the Setup menu, which then closes.
    DialogScript& throughSetupMenu() {
        // Returns the script so that a test can chain the dialogs that follow the menu. Nothing
        // opens until the test clicks cmdSetup.
        return dialogs.expect("CADfrmSetup", [](QDialog& menu) {
            clickButton(menu, "cmdBendtypesprint");
            clickButton(menu, "cmdExit");
        });
    }
};

TEST_F(BendTypesInSetup, PrintsTheTypesOfAPrefixAndCloses) {
    openRelease();
    for (const char* type : {"TR1", "TR2", "T1"}) storePicture(type, application->workstation());
    bool previewed = false;
    throughSetupMenu()
        .expect("Bendtypes",
                [](QDialog& screen) {
                    widgetNamed(screen, "txtSubset").setFocus();
                    // The prefix matches whatever its case: "tr" takes TR1 and TR2 but not T1,
                    // hence the 2 in the title of the next dialog.
                    typeKeys("{Ctrl+A}tr");
                    clickButton(screen, "cmdPrintbendtypes");
                    EXPECT_FALSE(screen.isVisible());
                })
        .type("Print 2 Bend Types", "{Enter}")
        .type("frmPrinterdialogbox", "{Enter}")
        .expect("FVSP", [&](QDialog& preview) {
            previewed = true;
            preview.reject();
        });
    clickButton(window(), "cmdSetup");
    EXPECT_TRUE(previewed);
}

TEST_F(BendTypesInSetup, ShowsThatTheListFolderHoldsNoPictureWhenNotAllAreWanted) {
    openRelease();
    storePicture("17", application->workstation());
    // Starts at -1, so that the 0 expected at the end also proves that the script ran.
    int listed = -1;
    throughSetupMenu()
        .expect("Bendtypes",
                [&](QDialog& screen) {
                    // Answering "n" to the question whether to print all switches the screen to
                    // the list folder. That folder is empty, although 17 is stored in the picture
                    // folder.
                    clickButton(screen, "cmdPrintbendtypes");
                    listed = widgetNamed<QListWidget>(screen, "File1").count();
                    EXPECT_TRUE(screen.isVisible());
                    EXPECT_EQ(widgetNamed<QLabel>(screen, "Label3").text(), "No bend pictures in\n"
                                                                            R"(C:\QUENRA\DATA\BENDING\LISTWMF\)");
                    clickButton(screen, "cmdExit");
                })
        .type("Print All bend Types", "n");
    clickButton(window(), "cmdSetup");
    EXPECT_EQ(listed, 0);
}

// A new installation holds no bend pictures: the screen says where it looks for them, and, for a prefix, that none
// there begins with it.
TEST_F(BendTypesInSetup, SaysWhyItListsNothing) {
    openRelease();
    throughSetupMenu().expect("Bendtypes", [this](QDialog& screen) {
        const auto& types = widgetNamed<QListWidget>(screen, "File1");
        const auto& word = widgetNamed<QLabel>(screen, "Label3");
        EXPECT_EQ(types.count(), 0);
        EXPECT_EQ(word.text(), "No bend pictures in\n"
                               R"(C:\QUENRA\SYSTEM\misc\bendswmf\)");
        saveScreenshot(screen, "bend_types_none");
        // Stored while the screen is open: typing a prefix must read the folder again, or the "t"
        // below would not find T1.
        storePicture("T1", application->workstation());
        widgetNamed(screen, "txtSubset").setFocus();
        typeKeys("{Ctrl+A}s");
        saveScreenshot(screen, "bend_types_none_with_prefix");
        EXPECT_EQ(word.text(), "No bend pictures that begin with S in\n"
                               R"(C:\QUENRA\SYSTEM\misc\bendswmf\)");
        typeKeys("{Ctrl+A}t");
        EXPECT_EQ(types.count(), 1);
        EXPECT_EQ(word.text(), "<< Click to Choose");
        clickButton(screen, "cmdExit");
    });
    clickButton(window(), "cmdSetup");
}

/// The top left corner of a page, one pixel to the twip.
QImage cornerOf(const Canvas& canvas, QSize size) {
    // Only the first page is painted, and at(0) throws if the canvas has none. What lies beyond
    // the given size is cut off.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPicture(painter, canvas.document().pages.at(0), twipsPerInch);
    // The painter must let go of the image before the image is returned.
    painter.end();
    return image;
}

TEST(BendPictures, APrintoutCopiesAPictureAsDotsOfTheShopsStep) {
    TestWorkstation station;
    // A red block over the picture's right half, which begins 1807 twips into the cell.
    writeFileBytes(R"(C:\QUENRA\SYSTEM\misc\bendswmf\17.wmf)",
                   metafileBytes({{0x02FC, 0, 0xFF, 0, 0}, {0x012D, 0}, {0x041B, 50, 100, 0, 50}}), station.disk);
    // Positions count from the cell's corner at (144, 864). Each call draws on a new canvas, since
    // only the first page is looked at.
    const auto colourAt = [&](int step, int right, int down) {
        station.shop.settings.bendPictureStep = step;
        Canvas canvas;
        appendBendSheet(canvas, {{"17"}, ""}, station.workstation);
        return cornerOf(canvas, {2400, 1400}).pixelColor(144 + right, 864 + down);
    };
    // With step 40 a dot stands at (2000, 400), both multiples of 40, and (2021, 421) falls about
    // halfway to the next. At 1001 the point is left of the block, which begins at 1807. Step 100
    // gives the picture's own red instead of black dots.
    EXPECT_EQ(colourAt(40, 2001, 401), Qt::black);
    EXPECT_EQ(colourAt(40, 2021, 421), Qt::white) << "between the dots";
    EXPECT_EQ(colourAt(40, 1001, 401), Qt::white) << "the picture's ground";
    EXPECT_EQ(colourAt(0, 2021, 421), Qt::black) << "the finest dots run together";
    EXPECT_EQ(colourAt(100, 2021, 421), Qt::red);
}

TEST(BendPictures, ABitmapInsideAMetafileIsShownInItsPlace) {
    // One dot, the second of two colours, stretched over the right half by each of the three commands.
    const std::vector<int> placeAndBitmap{50, 50, 0, 50, 40, 0, 1, 0, 1, 0, 1, 1, 0,    0,    0,
                                          0,  0,  0, 0,  0,  0, 0, 0, 0, 0, 0, 0, 0xFF, 0x80, 0};
    // The record is a copy because the shared tail is appended to it; its first number names the
    // failing command in the messages.
    for (std::vector<int> record : {std::vector{0x0940, 0x20, 0xCC, 0, 0}, std::vector{0x0B41, 0x20, 0xCC, 1, 1, 0, 0},
                                    std::vector{0x0F43, 0x20, 0xCC, 0, 1, 1, 0, 0}}) {
        record.insert(record.end(), placeAndBitmap.begin(), placeAndBitmap.end());
        Canvas canvas;
        playMetafile(canvas, readMetafile(metafileBytes({record})).value(), {0, 0, 100, 50});
        const QImage image = cornerOf(canvas, {100, 50});
        // The picture fills 100 by 50 pixels, so x = 75 is the middle of the right half and x = 25
        // that of the left, which must stay blank.
        EXPECT_EQ(image.pixelColor(75, 25), Qt::red) << record[0];
        EXPECT_EQ(image.pixelColor(25, 25), Qt::white) << record[0];
    }
}

TEST(BendPictures, BitmapsAreMadeOnceAndAnUnknownTypeStopsNoOther) {
    TestWorkstation station;
    const std::string folder = R"(C:\QUENRA\SYSTEM\misc\bendsbmp\)";
    // These bytes are no bitmap, so any rewriting of the file would show in the check below.
    writeFileBytes(folder + "12.BMP", "kept", station.disk);
    // Returns the types for which no bitmap could be made. "s3.wmf" stands after the unknown Q1 to
    // show that the work goes on, and it loses its extension and becomes S3.BMP.
    EXPECT_EQ(createBmpFilesFromWmfBendTypes({"12", "Q1", "s3.wmf"}, ExistingBitmaps::Keep, station),
              std::vector<std::string>{"Q1"});
    EXPECT_EQ(station.disk.read(folder + "12.BMP"), "kept");
    EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(station.disk.read(folder + "S3.BMP"))).isNull());
}

} // namespace
} // namespace torvik
