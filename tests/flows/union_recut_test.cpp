#include "core/files/text_file.h"
#include "core/settings/preferences.h"
#include "print/barlist/barlist_printout.h"
#include "screens/common/record_grid.h"
#include "support/qt/running_program.h"
#include "support/recording_printer.h"

#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace torvik {
namespace {

// Sizes 3 to 6 under 20 feet, in pieces of at most 40 feet.
constexpr std::string_view rule = "LOCAL 1      03-06 20-00 40-00";
constexpr int unionRuleField = 20;

/// A shop that recuts by the union rules of its own file, and job 1234 whose release has never heard of one.
class UnionRecutFlow : public RunningProgram {
protected:
    void SetUp() override {
        start();
        Workstation& station = workstation();
        writeLines(shop().settings.miscFolder + "recut.TXT", {std::string(rule)}, station.disk);
        changePreference(station, &Settings::recutMode, true);
        const BarListHeader header = headerOfRelease("1234-1");
        station.store.saveJobs(std::vector{header.job});
        station.store.saveReleases("1234", std::vector{header.release});
        station.store.saveBarList(barListFilePath("1234-1", shop().settings), header,
                                  std::vector{tenFootBars(10), tenFootBars(6)});
        start(); // the rules are read as the program starts
    }

    Workstation& workstation() { return application->workstation(); }

    /// From the release picker to the jobs screen, where the rule is chosen for job 1234; then the release opens.
    void choosesTheRuleAndOpensTheRelease() {
        dialogs.type("Enter Release Number", "{Shift+Tab}{Enter}1234-1{Enter}{Enter}")
            .type("one or more jobs", "{Enter}")
            .expect("frmRivavivir", [](QDialog& jobs) {
                auto& grid = widgetNamed<RecordGrid>(jobs, "zgrid");
                grid.moveTo({1, unionRuleField});
                typeKeys(" ");
                auto& rules = widgetNamed<QMenu>(grid, "cellChoices");
                for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(&rules, key);
                EXPECT_EQ(grid.currentIndex().data().toString().toStdString(), rule);
                jobs.close();
            });
        keepsTextHeight().type("Browse for Prototype", "n");
        window().chooseFirstRelease();
    }

    std::vector<int> shipped() {
        std::vector<int> pieces;
        for (const BarlineRecord& line : list().lines()) pieces.push_back(line.k9);
        return pieces;
    }
};

TEST_F(UnionRecutFlow, ARuleChosenOnTheJobsScreenIsAppliedInItsReleaseAndPrintedAsTheRecutList) {
    choosesTheRuleAndOpensTheRelease();
    ASSERT_EQ(window().contents().release.releaseNumber.trimmed(), "1234-1");

    choosesFromMenu("cmdRecuttingonoroff");
    clickButton(window(), "cmdMiscmenu");
    ASSERT_TRUE(widgetNamed(window(), "cmdRecutalllines").isVisible()) << "recutting mode did not come on";
    dialogs.type("Recut All Lines EVEN THOSE WITH R AND I", "y");
    clickButton(window(), "cmdRecutalllines");
    EXPECT_EQ(shipped(), (std::vector<int>{5, 3})); // two 10-foot bars in each 20-foot piece
    const QAbstractItemModel& page = *widgetNamed<QTableView>(window(), "zgrid").model();
    int shipLength = 0;
    while (shipLength < page.columnCount() && page.headerData(shipLength, Qt::Horizontal) != "ShipLen") ++shipLength;
    for (const int row : {0, 1}) EXPECT_EQ(page.index(row, shipLength).data().toString().trimmed(), "20-00") << row;

    // The menu saves the list first, so the printout finds its recut lines and proposes the recut list.
    dialogs
        .expect("CADfrmMiscmenu",
                [](QDialog& menu) {
                    clickButton(menu, "cmdPrintbarlist");
                    menu.close();
                })
        .type("Sorting is strongly recommended", "n")
        .expect("Barlist Printout Choices",
                [](QDialog& choices) {
                    auto& recutList = widgetNamed<QRadioButton>(choices, "optKzlrecutlist");
                    EXPECT_TRUE(recutList.isVisible());
                    EXPECT_TRUE(recutList.isChecked());
                    clickButton(choices, "cmdOkay");
                })
        .type("Printer Dialog Box", "{Enter}")
        .type("Enter Note Line", "{Enter}")
        .expect("Print Preview",
                [](QDialog& preview) {
                    EXPECT_TRUE(contains(shownText(preview), "Page 1 of 1")) << shownText(preview);
                    preview.close();
                })
        .type("Create asa barlist file", "n");
    clickButton(window(), "cmdMiscmenu");

    // The same printout, kept: each recut line as shipped, and under RECUT TO as detailed.
    RecordingPrinter printer;
    dialogs.type("Enter Note Line", "{Enter}");
    const ReleaseContents& open = window().contents();
    const std::span<const BarlineRecord> lines = open.list.lines();
    printBarList({open.job, open.release, {lines.begin(), lines.end()}}, workstation(), printer,
                 [](const PrintoutChoices& preset) {
                     EXPECT_EQ(preset.kind, BarlistKind::UnionRecut);
                     return preset;
                 });
    ASSERT_EQ(printer.documents.size(), 1u);
    const std::vector<std::string> texts = textsOf(printer.documents.back().pages.front());
    for (const char* text : {"----RECUT TO----", "20-00", "10  @  10-00", "6  @  10-00"})
        EXPECT_TRUE(std::ranges::count(texts, text)) << text;
    EXPECT_EQ(workstation().store.loadBarListHeader(barListFilePath("1234-1", shop().settings))->job.fabRule.trimmed(),
              rule);
}

} // namespace
} // namespace torvik
