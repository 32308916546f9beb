#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/settings/settings.h"
#include "screens/picker/release_picker.h"
#include "support/fixed_clock.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"

#include <QTableView>
#include <QTest>

namespace torvik {
namespace {

/// The real detailing screen on the program's doors, with a clock that moves only when the test moves it.
class CellLeaveAutosave : public RunningProgram {
protected:
    void SetUp() override {
        application.emplace(home.path());
        ASSERT_TRUE(application->start());
        Workstation& real = application->workstation();
        station.emplace(Workstation{real.shop, real.disk, real.store, real.prompter, clock, real.folderBrowser});
        shop().cad.weightCheckOnLeave = false;
        shop().settings.autosaveMinutes = 1;
        picker.emplace(*station);
        screen.emplace(*station, *picker);
        showWindow(*screen);
    }
    void TearDown() override { screen.reset(); }

    QTableView& grid() { return widgetNamed<QTableView>(*screen, "zgrid"); }
    std::optional<StoredBarList> saved() { return station->store.loadBarList(path); }
    std::string setTwo() const { return dataFolder(station->shop.settings, "DETBACK") + "1234-1.DET2"; }

    FixedClock clock;
    std::optional<Workstation> station;
    std::optional<ReleasePicker> picker;
    std::optional<DetailingWindow> screen;
    std::string path;
};

// With autosave every minute, a change typed and left by Enter is not written yet; 70 seconds later the first click
// into another cell writes the list, and the three clicks after it, within the minute, write nothing more.
TEST_F(CellLeaveAutosave, TheFirstClickAfterTheIntervalWritesTheList) {
    path = storeRelease("1234-1", countingLines(4), *station);
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    screen->chooseFirstRelease();
    ASSERT_EQ(screen->contents().list.size(), 4);

    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 1, "Qty"));
    typeKeys("77{Enter}");
    ASSERT_EQ(screen->contents().list[1].qty, 77);
    ASSERT_TRUE(saved());
    EXPECT_EQ(saved()->lines.at(0).qty, 1) << "written before the interval had passed";
    deleteFiles(setTwo(), station->disk);

    clock.seconds = 70;
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 3, "Mark"));
    EXPECT_EQ(saved()->lines.at(0).qty, 77) << "the click into another cell did not autosave";
    ASSERT_TRUE(fileExists(setTwo(), station->disk));
    deleteFiles(setTwo(), station->disk);
    for (const LineNo line : {2, 4, 1}) {
        clock.seconds += 1;
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), line, "TagLen"));
    }
    EXPECT_EQ(screen->cursorCell(), (Cell{1, Field::TagLen}));
    EXPECT_FALSE(fileExists(setTwo(), station->disk)) << "written again within the minute";
}

} // namespace
} // namespace torvik
