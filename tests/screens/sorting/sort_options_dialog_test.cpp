/*
 * Sorts two bar lines through the options dialog and checks the resulting order, the saved options
 * and what each way of leaving the dialog returns.
 */
#include "barlist/sort/sort.h"
#include "screens/sorting/sort_options_dialog.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"
#include "support/starter_shop.h"
#include "support/straight_line.h"

#include <QAbstractButton>
#include <QDialog>
#include <gtest/gtest.h>

namespace torvik {
namespace {

struct SortDialog : testing::Test {
    bool sort() { return sortWithChosenOptions(lines, imperialUnits, station, nullptr); }

    TestWorkstation station;
    DialogScript dialogs;
    std::vector<BarlineRecord> lines{straightLine(1, "4", 100, "B"), straightLine(1, "8", 100, "C")};
};

TEST_F(SortDialog, CancelSavesTheOptionsAndStopsOnlyThisSort) {
    dialogs.expect("frmSortoptions", [](QDialog& dialog) {
        saveScreenshot(dialog, "sort_options");
        clickButton(dialog, "optSortbymark");
        clickButton(dialog, "optSortallstrfirst");
        clickButton(dialog, "cmdCancel");
    });
    // Cancel returns false and leaves B in front, yet the two options clicked before it are
    // stored, and the later sortAndAccumulate still succeeds and brings C to the front.
    EXPECT_FALSE(sort());
    EXPECT_EQ(lines[0].mark.trimmed(), "B");
    EXPECT_EQ(loadSortOptions(station.shop.settings, station.disk),
              (SortOptions{.sortByMark = true, .sortAllStrFirst = true}));
    EXPECT_TRUE(sortAndAccumulate(lines, SortMode::BentFirstByMark, imperialUnits, station.shop, station.prompter));
    EXPECT_EQ(lines[0].mark.trimmed(), "C");
}

TEST_F(SortDialog, DotSortGreysTheRestAndTheCloseBoxIsOkay) {
    // The fixture already has B first. With C swapped to the front, finding B there again shows
    // that closing the dialog did run the sort.
    std::swap(lines[0], lines[1]);
    dialogs.expect("Sort Options", [](QDialog& dialog) {
        clickButton(dialog, "chkDotsort");
        EXPECT_FALSE(widgetNamed(dialog, "optSortbymark").isEnabled());
        dialog.close();
    });
    EXPECT_TRUE(sort());
    EXPECT_EQ(lines[0].mark.trimmed(), "B");
}

} // namespace
} // namespace torvik
