/*
 * Works the materials, macro formulas and stock and lap screens as a user would, and checks what
 * reaches the shop's tables and the disk. The handler for a screen is queued first and runs inside
 * the edit call that opens it. Boxes that open from within the screen have to be queued before
 * that call as well, in the order in which they appear. After the call the tests read the tables
 * in memory or the files.
 */
#include "screens/reference/reference_screens.h"

#include "jobs/reference/material_columns.h"
#include "screens/common/record_grid.h"
#include "support/qt/dialog_script.h"
#include "support/qt/grid_cells.h"
#include "support/qt/user.h"
#include "support/starter_shop.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gmock/gmock.h>

namespace torvik {
namespace {

using testing::HasSubstr;

struct ReferenceScreensTest : testing::Test {
    const MaterialRecord& material(int line) const { return station.shop.materials.lines().at(line - 1); }

    // Queues the question, the printer dialog and the preview that follow a print button. Call it
    // after queueing the screen's own handler, since that screen opens first, and before the edit
    // call. The lambda copies the screenshot pointer because it runs after this function has
    // returned.
    void expectPrintout(const char* title, const char* screenshot) {
        station.prompter.answer(title, Answer::Yes);
        dialogs.type("frmPrinterdialogbox", "{Enter}").expect("FVSP", [screenshot](QDialog& preview) {
            saveScreenshot(preview, screenshot);
            preview.reject();
        });
    }

    TestWorkstation station;
    DialogScript dialogs;
};

TEST_F(ReferenceScreensTest, MaterialsAreEditedByKeyAndSavedWithTheOpenCell) {
    dialogs.expect("frmMaterial", [&](QDialog& screen) {
        saveScreenshot(screen, "materials");
        const auto& grid = widgetNamed<RecordGrid>(screen, "zgrid");
        EXPECT_FALSE(widgetNamed(screen, "txtPassword").isVisible());
        typeKeys("{End}{End}+");
        EXPECT_THAT(shownText(screen), HasSubstr("Above are Lines 1476 through  1500   (Total Material Lines ="));
        typeKeys("{Home}{Home}{End}+");
        EXPECT_EQ(grid.currentCell(), (GridCell{26, 1}));

        // The answer has to be queued before Del is typed, because the question comes up during
        // the typing.
        station.prompter.answer("Delete Line 26", Answer::Yes);
        typeKeys("{Del}");
        EXPECT_EQ(grid.currentCell(), (GridCell{1, 1}));
        typeKeys("{Down}{Ins}a{Enter}{Enter}chair{Esc}");
    });
    editMaterials(station, nullptr);

    EXPECT_EQ(material(2).category.trimmed() + material(2).mat12.trimmed(), "ACHAIR");
    // This size was not typed here: it belongs to a stored line that Ins pushed down instead of
    // overwriting.
    EXPECT_EQ(material(3).mat6.trimmed(), "3");
    EXPECT_TRUE(station.prompter.told("have been Saved"));
}

// A new line's fields typed in turn, and then a click into its Tag Size, which takes the size typed next rather than
// the line's Category.
TEST_F(ReferenceScreensTest, AClickPutsTheCursorInTheCellClicked) {
    dialogs.expect("frmMaterial", [&](QDialog& screen) {
        auto& grid = widgetNamed<RecordGrid>(screen, "zgrid");
        typeKeys("{Down}{Ins}R{Enter}S{Enter}S4{Enter}S4 SMOOTH{Enter}L{Enter}.668{Enter}");
        ASSERT_EQ(grid.currentCell().line, 2);
        // The click goes to the viewport because a Qt item view takes its mouse events there, and
        // cell positions are measured from it.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellOf(grid, 2, "Tag Size"));
        EXPECT_EQ(grid.currentCell(), (GridCell{2, material_field::tagSize}));
        typeKeys("S4{Enter}{Esc}");
    });
    editMaterials(station, nullptr);

    const MaterialRecord& added = material(2);
    EXPECT_EQ(added.category.trimmed() + "/" + added.ish.trimmed() + "/" + added.mat6.trimmed() + "/" +
                  added.mat12.trimmed() + "/" + added.tagSizeToPrint.trimmed(),
              "R/S/S4/S4 SMOOTH/S4");
    EXPECT_DOUBLE_EQ(added.lbsPerUnit, 0.668);
}

TEST_F(ReferenceScreensTest, TheWordOpensTheLockedColumns) {
    // Has to be on the disk before the screen opens. The word is accepted in either case, as
    // "Steel" below opens the columns.
    station.disk.put("C:\\QUENRA\\SYSTEM\\MISC\\QNRSYSM", "steel");
    dialogs.expect("frmMaterial", [&](QDialog& screen) {
        typeKeys("{Right}{Right}{Right}locked{Down}");
        widgetNamed(screen, "txtPassword").setFocus();
        typeKeys("Steel");
        widgetNamed(screen, "zgrid").setFocus();
        typeKeys("open{Esc}");
    });
    editMaterials(station, nullptr);
    EXPECT_EQ(material(1).mat12.trimmed(), "#2 GR60");
    EXPECT_EQ(material(2).mat12.trimmed(), "OPEN");
}

TEST_F(ReferenceScreensTest, MaterialsThatCannotBeSavedKeepTheScreenOpen) {
    dialogs.expect("frmMaterial", [&](QDialog& screen) {
        station.disk.failWritesTo("MATERIAL.TXT");
        station.prompter.answer("have not been saved", Answer::No);
        typeKeys("m{Esc}");
        EXPECT_TRUE(screen.isVisible());
        // The screen stayed open with the entry in it, so once writes work again its exit button
        // saves the M without any retyping.
        station.disk.fails = nullptr;
        clickButton(screen, "cmdExit");
    });
    editMaterials(station, nullptr);
    EXPECT_EQ(material(1).category.trimmed(), "M");
}

TEST_F(ReferenceScreensTest, MaterialsArePrinted) {
    dialogs.expect("frmMaterial", [](QDialog& screen) {
        clickButton(screen, "cmdPrintmaterials");
        screen.close();
    });
    expectPrintout("Printout Materials File", "materials_printout");
    editMaterials(station, nullptr);
    EXPECT_THAT(station.disk.read(station.shop.settings.reportFile), HasSubstr("#5 GR60       L     1.043"));
}

TEST_F(ReferenceScreensTest, MacrosSurviveASwitchOfFilesAndArePrinted) {
    // The file has to exist beforehand to stand in the list, where it is clicked as the first
    // item.
    station.disk.put("C:\\QUENRA\\DATA\\MACROS\\1234", "");
    dialogs.expect("frmGetmacros", [&](QDialog& screen) {
        // The name keeps three characters, so x1234 becomes X12. "dowel" is still open when the
        // other file is clicked and has to be saved to DEFAULT, the file being left.
        typeKeys("{Right}x1234{Enter}l1+48d{Enter}dowel");
        saveScreenshot(screen, "macros");
        auto& files = widgetNamed<QListWidget>(screen, "File1");
        QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, files.visualItemRect(files.item(0)).center());
        EXPECT_EQ(screen.windowTitle(), "Currently Editing Macro Formulas File: 1234");
        typeKeys("{Right}{Right}l2");
        clickButton(screen, "cmdPrintmacroformuals");
        screen.close();
    });
    expectPrintout("Printout Macro File", "macros_printout");
    editMacroFiles("1234", station, nullptr);

    // Memory holds the file edited last, here 1234, while DEFAULT is checked on the disk.
    EXPECT_EQ(station.shop.macros.entries[0], MacroEntry("", "L2", "1"));
    EXPECT_EQ(MacroEntry(station.disk.read("C:\\QUENRA\\DATA\\MACROS\\DEFAULT")), MacroEntry("DOWEL", "L1+48D", "X12"));
}

TEST_F(ReferenceScreensTest, ACompanysTableIsSavedOnceWhenItsIndexIsComplete) {
    dialogs.expect("frmStocklap", [&](QDialog& screen) {
        typeKeys("{Right}{Right}40");
        widgetNamed(screen, "txtWhichone").setFocus();
        typeKeys("2");
        EXPECT_THAT(shownText(screen), HasSubstr("Currently Activated: Stock and Lap file # 2"));
        saveScreenshot(screen, "stock_and_lap");

        widgetNamed(screen, "txtWhichonecompany").setFocus();
        // 34 is typed without Enter, so leaving the field has to complete it. 51 leaves no file
        // behind, while 12 and 34 each get one.
        typeKeys("51{Enter}12{Enter}34");
        widgetNamed(screen, "vaSpread1").setFocus();
        // Lets work that was queued when the field lost the focus run before the message is looked
        // for.
        QCoreApplication::processEvents();
        EXPECT_TRUE(station.prompter.told("Company Index 34"));
        screen.close();
    });
    editStockAndLap("1234", station, nullptr);

    std::vector<std::string> companyFiles;
    for (const FileInfo& file : station.disk.list("C:\\QUENRA\\SYSTEM\\STOCKLAP.C*")) companyFiles.push_back(file.name);
    EXPECT_THAT(companyFiles, testing::ElementsAre("STOCKLAP.C12", "STOCKLAP.C34"));
    // The exact count would show an index saved and reported again when the screen closes.
    EXPECT_EQ(station.prompter.messages.size(), 4U);
    // The 40 was typed in feet, and the table stores quarters.
    EXPECT_EQ(station.shop.stockLap.row(1).stock, 40 * quartersPerFoot);
}

} // namespace
} // namespace torvik
