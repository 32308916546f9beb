#include "app/application.h"
#include "core/files/file_access.h"
#include "screens/detailing/detailing_window.h"
#include "screens/pictures/bend_bitmaps.h"
#include "screens/pictures/bend_picture_view.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"
#include "support/recording_printer.h"
#include "support/starter_shop.h"
#include "support/stored_release.h"

#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace torvik {
namespace {

void expectPictureCoversNothing(const QWidget& window) {
    const auto& picture = widgetNamed<BendPictureView>(window, "imgBendpic");
    ASSERT_TRUE(picture.isVisible());
    EXPECT_TRUE(window.rect().contains(picture.geometry()));
    EXPECT_FALSE(picture.geometry().intersects(widgetNamed(window, "Zgriddims").geometry()));
    const auto& grid = *window.findChild<QTableView*>();
    const QRect cell = grid.visualRect(grid.currentIndex()).translated(grid.viewport()->mapTo(&window, QPoint()));
    EXPECT_TRUE(picture.y() > cell.bottom() || picture.geometry().bottom() < cell.top());
}

TEST(BendPictures, APickedTypeIsPicturedWhileItsDimensionsAreTyped) {
    const QTemporaryDir home;
    Application application(home.path());
    ASSERT_TRUE(application.start());
    DetailingWindow& window = application.window();
    showWindow(window);
    storeRelease("1234-1", countingLines(1), application.workstation());
    DialogScript dialogs;
    dialogs.type("Enter Release Number", "1234-1{Enter}{Enter}")
        .type("Text Height", "4{Enter}")
        .type("Width Scale Factor", "1{Enter}")
        .type("Browse for Prototype", "n");
    window.chooseFirstRelease();

    dialogs.expect("Bendtypes", [](QDialog& picker) {
        auto& types = widgetNamed<QListWidget>(picker, "File1");
        types.setCurrentRow(9);
        saveScreenshot(picker, "bend_types");
        widgetNamed(picker, "txtSubset").setFocus();
        typeKeys("{Ctrl+A}1 7");
        EXPECT_EQ(types.count(), 1);
        types.setCurrentRow(0);
        clickButton(picker, "cmdExit");
    });
    const auto moveOnUntil = [](const std::function<bool()>& there) {
        for (int presses = 0; presses < 12 && !there(); ++presses) typeKeys("{Right}");
    };
    moveOnUntil([&] { return window.cursorCell().field == Field::Mark; });
    typeKeys("501{Enter}?{Enter}");
    ASSERT_EQ(window.contents().list[1].typ.trimmed(), "17");

    auto& picture = widgetNamed<BendPictureView>(window, "imgBendpic");
    EXPECT_FALSE(picture.isVisible());
    typeKeys("{Enter}2-6{Enter}");
    saveScreenshot(window, "bend_picture");
    expectPictureCoversNothing(window);
    EXPECT_EQ(textsOf(picture.picture()), (std::vector<std::string>{"B=2-6", "C", "D"}));

    typeKeys("4{Enter}1{Enter}");
    EXPECT_FALSE(picture.isVisible());
    typeKeys("{F12}{Up}");
    moveOnUntil([&] { return window.cursorCell().field == Field::Note; });
    typeKeys("{Enter}");
    saveScreenshot(window, "bend_picture_small");
    expectPictureCoversNothing(window);
}

TEST(BendPictures, BitmapsAreMadeOnceAndAnUnknownTypeStopsNoOther) {
    TestWorkstation station;
    const std::string folder = R"(C:\QUENRA\SYSTEM\misc\bendsbmp\)";
    writeFileBytes(folder + "12.BMP", "kept", station.disk);
    EXPECT_EQ(createBmpFilesFromWmfBendTypes({"12", "Q1", "s3.wmf"}, ExistingBitmaps::Keep, station),
              std::vector<std::string>{"Q1"});
    EXPECT_EQ(station.disk.read(folder + "12.BMP"), "kept");
    EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(station.disk.read(folder + "S3.BMP"))).isNull());
}

} // namespace
} // namespace torvik
