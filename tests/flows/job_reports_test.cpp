/*
 * Stores a job with one release of two lines, walks from the release picker through the jobs
 * screen to the production report, and checks the report's text before opening the release.
 */
#include "support/qt/running_program.h"

#include <QTableWidget>

namespace torvik {
namespace {

using JobReportsFlow = RunningProgram;

// The jobs screen is reached from the release picker; its Prod. Report button totals the chosen job's releases.
TEST_F(JobReportsFlow, TheProductionReportRunsFromTheJobsScreen) {
    // The program starts on its own here, without a release, so the data can be stored before the
    // picker opens.
    start();
    Workstation& workstation = application->workstation();
    BarListHeader header = headerOfRelease("1234-1");
    // The job, its releases and the bar list are stored separately, and the three must agree on
    // the number 1234.
    workstation.store.saveJobs(std::vector{header.job});
    header.release.releaseNumber = "1234-1";
    workstation.store.saveReleases("1234", std::vector{header.release});
    workstation.store.saveBarList(barListFilePath("1234-1", workstation.shop.settings), header,
                                  std::vector{tenFootBars(10), tenFootBars(30)});

    dialogs.type("Enter Release Number", "{Shift+Tab}{Enter}1234-1{Enter}{Enter}")
        .type("one or more jobs", "{Enter}")
        .expect("frmRivavivir",
                [](QDialog& jobs) {
                    clickButton(jobs, "cmdProductionreport");
                    typeKeys("{Esc}");
                })
        .expect("frmProductionreport",
                [](QDialog& choices) {
                    // Emits the table's signal directly, which chooses the first cell without
                    // needing its place on the screen.
                    emit widgetNamed<QTableWidget>(choices, "zgrid").cellClicked(0, 0);
                    clickButton(choices, "cmdOkay");
                })
        .type("7 Length Breaks", "{Enter}")
        .expect("frmViewfilebig",
                [&](QDialog& viewer) {
                    // Read while the viewer is open, from the file on the disk rather than from
                    // the viewer's text.
                    const std::string report = workstation.disk.read(workstation.shop.settings.reportFile);
                    EXPECT_TRUE(contains(report, "Production Report")) << report;
                    EXPECT_TRUE(contains(report, "Job 1234")) << report;
                    viewer.close();
                })
        .type("Production Report", "n");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    EXPECT_EQ(window().contents().release.releaseNumber.trimmed(), "1234-1");
}

} // namespace
} // namespace torvik
