/*
 * Drives the detailing screen as a user would, to check that recutting mode needs a fabrication
 * rule and that each recut button changes the lines it should. Both tests save a job of four
 * lines, open its release, then work through menu, dialogs and keys. Results are read back from
 * the grid's model and from the bar list. In the longer test each step starts from what the one
 * before left, so the order matters.
 */
#include "support/qt/running_program.h"

#include <QTableView>

namespace torvik {
namespace {

// Sizes 3 to 6 under 20 feet, in pieces of at most 40 feet.
constexpr std::string_view rule = "LOCAL 1      03-06 20-00 40-00";

/// Recutting mode, switched from the Misc. Menu of the real detailing screen.
class RecuttingMode : public RunningProgram {
protected:
    /// Ten #5 of 10 feet on every line; line 3 is shipped as the detailer said (I), line 4 is not recut at all (R).
    void openJob(std::string_view fabRule) {
        std::vector<BarlineRecord> lines{tenFootBars(10), tenFootBars(10), tenFootBars(10), tenFootBars(10)};
        lines[2].rcCode = "I";
        lines[2].k9 = 7;
        lines[3].rcCode = "R";
        start();
        BarListHeader header = headerOfRelease("1234-1");
        header.job.fabRule = fabRule;
        // Saved before the release is chosen below, so that the window opens on these four lines.
        workstation().store.saveBarList(barListFilePath("1234-1", shop().settings), header, lines);
        picks("1234-1");
        keepsTextHeight().type("Browse for Prototype", "n");
        window().chooseFirstRelease();
    }

    Workstation& workstation() { return application->workstation(); }
    QTableView& grid() { return widgetNamed<QTableView>(window(), "zgrid"); }
    bool shows(const char* button) { return widgetNamed(window(), button).isVisible(); }
    QStringList headers() {
        QStringList shown;
        // Asks the model, not the view: a column that the view merely hid would still be listed.
        for (int column = 0; column < grid().model()->columnCount(); ++column)
            shown << grid().model()->headerData(column, Qt::Horizontal).toString();
        return shown;
    }
    QModelIndex cellUnder(const QString& header, int row) {
        // Rows count from 1 here and from 0 in the model; a header that is not there gives column
        // -1.
        return grid().model()->index(row - 1, static_cast<int>(headers().indexOf(header)));
    }
    void openMenu() { clickButton(window(), "cmdMiscmenu"); }
    std::vector<int> shipped() {
        std::vector<int> pieces;
        for (const BarlineRecord& line : list().lines()) pieces.push_back(line.k9);
        return pieces;
    }
};

TEST_F(RecuttingMode, AJobWithoutAUnionRuleHasNothingToRecutBy) {
    openJob("");
    choosesFromMenu("cmdRecuttingonoroff").expect("Recutting Button Clicked", [](QDialog& message) {
        EXPECT_NE(shownText(message).find("NO Fabrication Union Rule has been Chosen from the Job Screen!"),
                  std::string::npos);
        typeKeys("{Enter}");
    });
    // With the menu closed the button would not be visible in either mode, so the check below
    // needs it open.
    openMenu();
    EXPECT_FALSE(shows("cmdRecutalllines"));
    EXPECT_FALSE(headers().contains("R/I"));
    EXPECT_EQ(window().cursorCell(), (Cell{1, Field::Code}));
}

TEST_F(RecuttingMode, ShowsTheRecutColumnsAndAppliesTheRuleOnRequest) {
    openJob(rule);
    choosesFromMenu("cmdRecuttingonoroff");
    openMenu();
    EXPECT_TRUE(shows("cmdRecutalllines"));
    EXPECT_TRUE(shows("cmdRecutallbutRorIlines"));
    // Compares everything from R/I to the last column, so a further column after ShipLen would
    // fail too.
    EXPECT_EQ(headers().mid(headers().indexOf("R/I")), (QStringList{"R/I", "ShipQTY", "ShipLen"}));
    EXPECT_EQ(cellUnder("ShipQTY", 3).data().toString().trimmed(), "7");
    EXPECT_EQ(cellUnder("R/I", 2).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));
    EXPECT_EQ(window().cursorCell(), (Cell{3, Field::Qty})); // the first line that is recut already
    typeKeys("{Enter}{Enter}{Enter}");                       // from the tag length on to the recut code
    EXPECT_EQ(window().cursorCell(), (Cell{3, Field::RecutCode}));
    typeKeys("r{Enter}");
    EXPECT_EQ(list()[3].rcCode.raw(), "R");

    dialogs.type("Recut All Lines Except those with R or I", "n");
    clickButton(window(), "cmdRecutallbutRorIlines");
    EXPECT_EQ(shipped(), (std::vector<int>{0, 0, 0, 0}));

    dialogs.type("Recut All Lines Except those with R or I", "y");
    clickButton(window(), "cmdRecutallbutRorIlines");
    EXPECT_EQ(shipped(), (std::vector<int>{5, 5, 0, 0})); // two 10-foot bars in each 20-foot piece
    EXPECT_EQ(cellUnder("ShipQTY", 1).data().toString().trimmed(), "5");

    dialogs.type("Recut All Lines EVEN THOSE WITH R AND I", "y");
    clickButton(window(), "cmdRecutalllines");
    EXPECT_EQ(shipped(), (std::vector<int>{5, 5, 5, 5}));
    EXPECT_TRUE(list()[3].rcCode.blank());

    // The same menu button switches the mode off again.
    choosesFromMenu("cmdRecuttingonoroff");
    openMenu();
    EXPECT_FALSE(shows("cmdRecutalllines"));
    EXPECT_FALSE(headers().contains("R/I"));
    EXPECT_EQ(window().cursorCell(), (Cell{1, Field::Code}));
}

} // namespace
} // namespace torvik
