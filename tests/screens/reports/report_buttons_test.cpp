/*
 * Works the jobs screen, the releases window and the job selection dialog through their buttons
 * and checks what they ask and produce. Each test scripts the dialogs and answers first, because
 * the screens open and question the user while the triggering call is still running. The checks
 * after that call read the recorded questions and inputs, the error sounds, the report file or the
 * choices handed back.
 */
#include "screens/jobs/jobs_screen.h"
#include "screens/releases/releases_window.h"
#include "screens/reports/job_pick_dialog.h"
#include "support/job_lines.h"
#include "support/job_with_releases.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace torvik {
namespace {

struct JobsScreenReports : testing::Test, TestWorkstation {
    // The stored job gives the screen a line to report on; the job weight test relies on its
    // number, 1234, in the question it answers.
    JobsScreenReports() { store.saveJobs(std::vector{jobNumbered("1234", "HARBOR")}); }

    // Opens the jobs screen anew for one button. The handler refers to this call's own parameter,
    // so it has to run before showJobsScreen returns.
    void press(const char* button) {
        dialogs.expect("frmRivavivir", [&](QDialog& screen) {
            clickButton(screen, button);
            if (screen.isVisible()) typeKeys("{Esc}");
        });
        showJobsScreen(workstation, memory, nullptr);
    }

    DialogScript dialogs;
    JobsScreenMemory memory;
};

/// Each report button opens its choices; the first answers end the report there.
TEST_F(JobsScreenReports, EveryReportButtonAsksItsFirstQuestion) {
    struct Case {
        const char* button;
        std::function<void(ScriptedPrompter&)> script;
        const char* first;
    };
    const Case cases[] = {
        {"cmdReport",
         [](ScriptedPrompter& p) {
             p.answer("Report on Production Barlists", Answer::Yes)
                 .type("Tagged or Delivery Date", "T")
                 .answer("Print 'TAGGED'", Answer::No)
                 .type("Sort jobs for this report?", "0")
                 .type("Enter job start line", "");
         },
         "Report on Production Barlists (.dat) instead of detailing (.det) files?"},
        {"cmdSavejobs",
         [](ScriptedPrompter& p) { p.type("Enter Starting Job Line #", "").type("Enter Ending Job Line #", ""); },
         "Enter Starting Job Line #"},
        {"cmdJobbysizereport",
         [](ScriptedPrompter& p) { p.answer("Job Tracking Report?", Answer::No).type("For a particular Job #", ""); },
         "do you want the Job Tracking Report?"},
        {"cmdOrderreport", [](ScriptedPrompter& p) { p.type("For a particular Order #", ""); },
         "For a particular Order #"},
        {"cmdProdversusestcomparisonreport",
         [](ScriptedPrompter& p) {
             p.answer("standard Comparison Report", Answer::Yes)
                 .answer("this report compares all Production barlist", Answer::Cancel);
         },
         "Do you want the standard Comparison Report"},
        {"cmdJobselectedrelstotalchart",
         [](ScriptedPrompter& p) { p.type("Enter Starting Job Line #", "").type("Enter Ending Job Line #", ""); },
         "Enter Starting Job Line #"},
    };
    for (const Case& c : cases) {
        // The cases share one prompter. Without clearing, front() would still give the first
        // button's question about production barlists when the later buttons are checked.
        prompter.questions.clear();
        prompter.inputs.clear();
        c.script(prompter);
        press(c.button);
        // Replies from answer() and type() belong to two separate lists, so the first prompt can
        // head either one. A button that fills both, as cmdReport does, passes if either front
        // matches; the order between the lists is not checked.
        const bool asked = (!prompter.questions.empty() && contains(prompter.questions.front().text, c.first)) ||
                           (!prompter.inputs.empty() && contains(prompter.inputs.front().text, c.first));
        EXPECT_TRUE(asked) << c.button;
    }
}

TEST_F(JobsScreenReports, JobWeightShowsTheJobsStoredWeights) {
    dialogs.expect("frmRivavivir", [&](QDialog& screen) {
        clickButton(screen, "cmdJobweight");
        typeKeys("{Esc}");
    });
    // Two viewers come up in one run, so two handlers are queued before the screen is shown.
    dialogs.expect("frmViewfilebig", [](QDialog& viewer) {
        EXPECT_TRUE(contains(shownText(viewer), "View File"));
        viewer.close();
    });
    dialogs.expect("frmViewfilebig", [](QDialog& viewer) { viewer.close(); });
    prompter.answer("Printout 'Wt Per Size' Report For Job 1234", Answer::No)
        .answer("Printout 'Wt Per Size' Report For ALL Jobs", Answer::No);
    showJobsScreen(workstation, memory, nullptr);
}

struct ReleasesScreenReports : JobWithReleases {
    void open() {
        // The window is built here and not with the fixture, so that a test can call putReleases
        // first.
        window.emplace(job, 1, test.workstation, nullptr);
        showWindow(*window);
        QCoreApplication::processEvents();
    }

    std::optional<ReleasesWindow> window;
    DialogScript dialogs;
};

TEST_F(ReleasesScreenReports, PicksReleasesInTheSelectionDialogForTheReport) {
    putReleases({release("1234-1", "FOOTINGS"), release("1234-2", "WALLS")});
    open();
    prompter.answer("Include All releases", Answer::No);
    dialogs.expect("frmRelselect", [](QDialog& picker) {
        auto& grid = widgetNamed<QTableWidget>(picker, "zgrid");
        // Rows count from 0, so row 1 is 1234-2 and 1234-1 stays unpicked. The second click hits
        // the same row in another column and must add nothing, which leaves 1 entry in the list.
        emit grid.cellClicked(1, 1);
        emit grid.cellClicked(1, 0);
        EXPECT_EQ(widgetNamed<QListWidget>(picker, "List1").count(), 1);
        clickButton(picker, "cmdOkay");
    });
    prompter.answer("Show Tons rather than Lbs", Answer::No)
        .answer("Show Material Usage", Answer::Yes)
        .answer("Show Line Numbers", Answer::No)
        .answer("Show 'Revision'", Answer::No);
    dialogs.expect("frmViewfilebig", [](QDialog& viewer) {
        EXPECT_TRUE(contains(shownText(viewer), "Job-Release Report"));
        viewer.close();
    });
    prompter.answer("Export Job-Releases Report to File", Answer::No)
        .answer("Printout Report For This Job", Answer::No);
    clickButton(*window, "cmdReport");
    EXPECT_EQ(prompter.errorSounds(), 1); // the second click on the same release
    EXPECT_TRUE(contains(test.disk.read(settings.reportFile), "1234-2"));
    // The blank after the number keeps the match to this release and not to a longer number that
    // begins the same way.
    EXPECT_FALSE(contains(test.disk.read(settings.reportFile), "1234-1 "));
}

TEST_F(ReleasesScreenReports, ACancelledSelectionEndsTheShipperReport) {
    putReleases({release("1234-1", "FOOTINGS")});
    open();
    prompter.answer("Include all releases for report?", Answer::No);
    // No further answer or viewer is scripted after the cancel, since the report has to stop
    // there.
    dialogs.expect("frmRelselect", [](QDialog& picker) { clickButton(picker, "cmdCancel"); });
    clickButton(*window, "cmdReportbyshipper");
    EXPECT_EQ(prompter.errorSounds(), 1);
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

TEST_F(JobsScreenReports, TheJobSelectionDialogKeepsItsListSortedAndItsChoices) {
    const std::vector<JobRecord> jobs = {jobNumbered("300"), jobNumbered(""), jobNumbered("1500"), jobNumbered("30")};
    ProductionChoices choices;
    dialogs.expect("Jobs Selection Screen", [&](QDialog& picker) {
        auto& grid = widgetNamed<QTableWidget>(picker, "zgrid");
        EXPECT_EQ(grid.rowCount(), 3); // the line without a number is not offered
        // Both clicks fall on row 0, job 300, so the second is a repeat and accounts for the one
        // error sound expected below. 300 lies outside the range that follows, so its place in the
        // result comes from the click.
        emit grid.cellClicked(0, 0);
        emit grid.cellClicked(0, 1);
        widgetNamed<QLineEdit>(picker, "txtJobnostart").setText("100");
        widgetNamed<QLineEdit>(picker, "txtJobnoend").setText("200");
        clickButton(picker, "cmdJobnorangeapply");
        picker.close(); // the close box counts as Okay
    });
    EXPECT_TRUE(pickJobsOnScreen(choices, jobs, true, workstation, nullptr));
    // 1500 lies between 100 and 200 as text; 30 does not. The list is in order.
    EXPECT_EQ(choices.jobs, (std::vector<std::string>{"1500", "300"}));
    EXPECT_EQ(prompter.errorSounds(), 1);
    EXPECT_EQ(choices.jobNoStart, "100");

    // The same choices go in again, so the list opens with the 2 jobs picked before; Cancel makes
    // the call return false.
    dialogs.expect("Jobs Selection Screen", [](QDialog& picker) {
        EXPECT_EQ(widgetNamed<QListWidget>(picker, "List1").count(), 2);
        clickButton(picker, "cmdCancel");
    });
    EXPECT_FALSE(pickJobsOnScreen(choices, jobs, true, workstation, nullptr));
}

} // namespace
} // namespace torvik
