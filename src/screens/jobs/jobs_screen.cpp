/*
 * Runs the modal window of the job list: a grid over rows of command buttons, with
 * JobMasterEditing holding the list and the permission to change it. A command button runs its
 * work under guarded, then refreshes the grid and gives it the keyboard. Grid changes come back
 * through JobsTable to showState, which sets captions and enables buttons. Closing goes through
 * done, which saves and may keep the window open. Geometry and production choices are copied to
 * JobsScreenMemory there, for the next opening.
 */
#include "screens/jobs/jobs_screen.h"

#include "core/doors/prompter.h"
#include "core/doors/tracker_link.h"
#include "core/files/data_store.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/job_entry.h"
#include "jobs/job_fields.h"
#include "jobs/job_find.h"
#include "jobs/job_master_editing.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "print/reports/comparison_reports.h"
#include "print/reports/job_listing_reports.h"
#include "print/reports/job_report.h"
#include "print/reports/production_report.h"
#include "screens/common/commands.h"
#include "screens/common/keys_notice.h"
#include "screens/common/named_widget.h"
#include "screens/common/record_grid.h"
#include "screens/jobs/jobs_table.h"
#include "screens/jobs/unit_pricing_editor.h"
#include "screens/preview/text_viewer.h"
#include "screens/releases/releases_screen.h"
#include "screens/reports/report_desk.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace torvik {
namespace {

constexpr int buttonColumns = 9;

// The grid's callbacks reach for the buttons and the job count, so these must be built before
// anything changes the list: the constructor makes the grid, then the rows, and opens the list
// last.
class JobsScreen : public QDialog {
public:
    JobsScreen(Workstation& workstation, JobsScreenMemory& memory, QWidget* parent)
        : QDialog(parent), workstation_(workstation), prompter_(workstation.prompter), memory_(memory),
          editing_(memory.sortOrder, workstation),
          table_(editing_, {[this] { openReleases(); }, [this] { showState(); }}, workstation) {
        setObjectName("frmRivavivir");
        setWindowTitle("Quenra RIVAVIVIR Screen - (Torvik)");
        setWindowFlag(Qt::WindowMaximizeButtonHint);
        // Comes before the rows, because makeLowerRows gives the grid its prompt label.
        grid_ = table_.makeGrid();
        grid_->verticalScrollBar()->setObjectName("vsbCurrenttopindex");

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(grid_, 1);
        layout->insertLayout(0, makeTopRow());
        layout->addLayout(makeLowerRows());
        // A null rectangle is not valid, so the first opening is fitted to the screen.
        if (memory.geometry.isValid())
            setGeometry(memory.geometry);
        else
            fitToScreen(*this, screen()->size());

        reports_.production = memory.production;
        guarded(prompter_, [this] { editing_.open(); });
        showLine(editing_.lastJobLine());
    }

    /// The list is saved, and the permission given up, even when the user then stays to mend a job.
    void done(int result) override {
        // A cell still being edited is settled first, so that its text is there when the modes are
        // checked and the list is saved.
        grid_->commitEdit();
        memory_.production = reports_.production;
        memory_.geometry = geometry();
        // The answer is only remembered here. Modes left to mend keep the window open further
        // down, but do not hold up the saving.
        const bool modesAccepted = checkModes();
        std::string refused;
        const bool saved = guarded(prompter_, [&] {
            // Caught inside the guarded work, so that guarded does not treat the refusal as a
            // failure of its own. After a refusal `saved` therefore says nothing, and `refused`
            // has to be looked at first.
            try {
                editing_.saveAndGiveUp();
            } catch (const ChangedElsewhere& error) {
                refused = error.what();
            }
        });
        if (!refused.empty()) {
            // When the list is reopened the window stays, whatever the modes. Otherwise it closes
            // if the modes were accepted, without the question about leaving unsaved work, which
            // belongs to other failures.
            if (reopenAfterRefusal(*this, "jobs", refused, prompter_)) {
                guarded(prompter_, [this] { editing_.reopen(); });
                grid_->refresh();
                return;
            }
            if (modesAccepted) return QDialog::done(result);
        } else if (modesAccepted && (saved || confirmLeavingUnsaved(*this, "jobs", prompter_))) {
            return QDialog::done(result);
        }
        // Reached when the window stays open without reopening the list: modes are still to be
        // mended, or the user chose not to leave unsaved.
        grid_->refresh();
    }

protected:
    void keyPressEvent(QKeyEvent* key) override {
        // Going through the button gives F1 the same guard, refresh and focus as a click, and does
        // nothing while the button is disabled.
        if (key->key() == Qt::Key_F1) return button("cmdMenubutton").click();
        QDialog::keyPressEvent(key);
    }

    // Only now is it known how many lines a page holds.
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // A spontaneous event comes from the window system, as when a minimised window is
        // restored; the user's place in the list must survive that.
        if (event->spontaneous()) return;
        grid_->setTopRow(0);
        grid_->moveTo(grid_->currentCell());
        // The zero timer lets the window's opening finish before the tracker is called. With
        // `this` as its context, the call is dropped if the window has gone by then. Not every
        // workstation has a tracker.
        if (workstation_.tracker) QTimer::singleShot(0, this, [this] { workstation_.tracker->syncAndSendPending(); });
    }

private:
    /// Whatever a command does, the grid shows the outcome and has the keyboard afterwards.
    QPushButton* makeCommand(const QString& objectName, const QString& caption, std::function<void()> run) {
        // The refresh and the focus stand outside the guarded work, so they also follow a command
        // that failed.
        const auto command = [this, run = std::move(run)] {
            guarded(prompter_, run);
            grid_->refresh();
            grid_->setFocus();
        };
        // Kept by object name as well, since showState and F1 find their buttons through it.
        return buttons_[objectName] = makeButton({objectName, caption, command}, prompter_);
    }

    QPushButton* makeReport(const QString& objectName, const QString& caption,
                            void (*report)(const JobsInHand&, JobReportMemory&, ReportDesk&)) {
        // What is being typed is committed before the report reads the list. All reports made here
        // share reports_, so choices made in one are there for the next.
        return makeCommand(objectName, caption, [this, report] {
            grid_->commitEdit();
            ScreenReportDesk desk(workstation_, this);
            report(jobsInHand(), reports_, desk);
        });
    }

    /// The report may sort the lines for its run; they are put back as they were before, unsaved edits and all.
    void runJobReportSorted() {
        grid_->commitEdit();
        JobList& list = editing_.list();
        // A copy of the records themselves, as the sort below rearranges the list in place.
        const std::vector<JobRecord> before(list.jobs().begin(), list.jobs().end());
        JobsInHand jobs = jobsInHand();
        // Called by the report while it runs: it sorts the real list, shows the new order and
        // returns a copy of the lines. It refers to the local `list`, so it may not be kept beyond
        // this method.
        jobs.sortScreen = [this, &list](JobSortOrder order) {
            list.sort(order, workstation_.shop.settings);
            grid_->refresh();
            return std::vector<JobRecord>(list.jobs().begin(), list.jobs().end());
        };
        ScreenReportDesk desk(workstation_, this);
        // Guarded here as well as in makeCommand, so that a report that fails still comes to the
        // restoring below.
        guarded(prompter_, [&] { runJobReport(jobs, reports_, desk); });
        if (list.lineCount() == countOf(before))
            for (int line = 1; line <= list.lineCount(); ++line) list[line] = before[line - 1];
        grid_->refresh();
    }

    /// The lines as the screen shows them, and the job of the cursor's line.
    JobsInHand jobsInHand() const {
        const JobList& list = editing_.list();
        const int line = cursorLine();
        const bool onJob = line >= 1 && line <= list.lineCount();
        return {list.jobs(), onJob ? list[line] : JobRecord{}, onJob ? line : 1};
    }

    QPushButton* makeSort(const QString& objectName, const QString& caption, JobSortOrder order) {
        // The sort returns the line on which the cursor is to stand in the new order.
        return makeCommand(objectName, caption, [this, order] { showFromTop(editing_.sort(order)); });
    }

    // The name must be one given to makeCommand; for another the lookup yields a null pointer.
    QPushButton& button(const QString& objectName) const { return *buttons_.value(objectName); }

    QLayout* makeTopRow() {
        auto* row = new QHBoxLayout;
        // QDialog::reject calls done, so this way out saves the list too.
        row->addWidget(makeCommand("cmdExit", "ESC to Exit", [this] { reject(); }));
        row->addWidget(makeCommand("cmdEntrytips", "Entry Tips", [this] { showEntryTips(this); }));
        row->addSpacing(fontMetrics().height());
        row->addWidget(
            named(new QLabel("Double-Click on any line number to proceed to the next screen for that job"), "Label1"),
            1);
        row->addWidget(makeCommand("cmdEzentry", "EZ Entry for Job-Release", [] {}));
        return row;
    }

    QLayout* makeLowerRows() {
        QLabel* prompt = makePromptLabel("FieldPrompt");
        grid_->setPromptLabel(prompt);
        coverWithNotice(*prompt, keysWaitingName);
        jobCount_ = named(new QLabel, "txtWhichline");
        jobCount_->setAlignment(Qt::AlignCenter);

        // The first widget of a row takes the room that the others leave.
        const std::vector<QWidget*> rows[] = {
            {prompt, makeCommand("cmdMenubutton", "Releases", [this] { openReleases(); }),
             makeReport("cmdJobweight", "Job Weight", runJobWeightPerSize)},
            {named(new QLabel("The RIVAVIVIR file contains all information relevant to each job."), "txtJobRelInfo"),
             makeCommand("cmdReport", "Report", [this] { runJobReportSorted(); }),
             makeSort("Command1", "Sort by Job #", JobSortOrder::Number),
             makeSort("Command2", "Sort Jobname", JobSortOrder::Name),
             makeSort("Command3", "Sort Cust.", JobSortOrder::Customer), jobCount_},
            {named(new QLabel("Right-Click on any job to view the Job Information in a Vertical Format"), "Label2"),
             makeReport("cmdSavejobs", "Rel Report", runReleaseListing),
             makeCommand("cmdDeletejobs", "Unit Pricing", [this] { editPrices(); }),
             makeSort("Command4", "Sort Date", JobSortOrder::StartDate),
             makeCommand("cmdGotojobnumber", "Go/Find Job", [this] { goToJob(); }),
             makeCommand("cmdModify", "Modify Jobs", [this] { modifyJobs(); })},
            {makeReport("cmdJobbysizereport", "Job size Rep", runJobWeightSummary),
             makeReport("cmdOrderreport", "Order Report", runOrderWeightSummary),
             makeCommand("cmdImportmergedatdetfiles", "Import/Merge", [this] { importBarLists(); }),
             makeCommand("cmdTruncatejobmasemptylinesatend", "Del Empty Ln", [this] { editing_.eraseEmptyLines(); }),
             makeReport("cmdProdversusestcomparisonreport", "Fab vs.Est", runFabVersusEstimate),
             makeReport("cmdJobselectedrelstotalchart", "Rep Sz/Bend", runSizeBendChart),
             makeCommand("cmdJobandrelstofromfloppyorzip", "Copy Job to", [this] { commandNotAvailable(prompter_); }),
             makeReport("cmdProductionreport", "Prod. Report", runProductionReport),
             makeCommand("cmdArchivejobstoorfromdatadrive", "Archive Jobs", [this] { archiveJobs(); })}};

        // Labels and buttons are made without a parent; they get the dialog as theirs when this
        // layout joins its main one.
        auto* layout = new QGridLayout;
        int row = 0;
        for (const std::vector<QWidget*>& widgets : rows) {
            int column = 0;
            for (QWidget* widget : widgets) {
                // In a row of three the first widget spans 9 + 1 - 3 = 7 columns and the others
                // one each, which makes 9. A row of nine gives each a single column, so no row may
                // hold more.
                const int span = column == 0 ? buttonColumns + 1 - static_cast<int>(widgets.size()) : 1;
                layout->addWidget(widget, row, column, 1, span);
                column += span;
            }
            ++row;
        }
        // Equal stretch keeps the buttons of all rows in line, whatever their captions.
        for (int column = 0; column < buttonColumns; ++column) layout->setColumnStretch(column, 1);
        return layout;
    }

    // Runs whenever the grid reports a change, and reads everything afresh from editing_ instead
    // of following single events. The names used here must match those under which the buttons
    // were made.
    void showState() {
        const JobCommandStates states = editing_.commandStates();
        jobCount_->setText(toQString(numberedCountText(editing_.list().numberedCount(), "Job")));
        button("cmdModify").setText(editing_.holdsPermission() ? "Clear Modify" : "Modify Jobs");
        button("cmdModify").setVisible(states.modifyShown);
        button("cmdModify").setEnabled(states.modifyEnabled);
        button("cmdEzentry").setVisible(states.ezEntryShown);
        button("cmdDeletejobs").setVisible(states.unitPricingShown);
        button("cmdArchivejobstoorfromdatadrive").setEnabled(states.archiveEnabled);
        for (const char* name :
             {"cmdTruncatejobmasemptylinesatend", "cmdImportmergedatdetfiles", "cmdJobandrelstofromfloppyorzip"})
            button(name).setEnabled(states.fileCommandsEnabled);
        for (const char* name : {"Command1", "Command2", "Command3", "Command4"})
            button(name).setEnabled(states.sortsEnabled);
    }

    int cursorLine() const { return grid_->currentCell().line; }

    void showLine(int line) {
        grid_->moveTo({line, jobNumberField});
        grid_->setFocus();
    }

    // The scrolling comes before the move: done after it, it could leave the cursor's line out of
    // sight.
    void showFromTop(int line) {
        grid_->setTopRow(0);
        showLine(line);
    }

    // True when no line is left to mend. Otherwise the cursor is put on that line's mode, and the
    // caller must not go on to leave the list.
    bool checkModes() {
        const std::optional<int> line = lineToMendModesOn(editing_.list(), prompter_);
        if (line) grid_->moveTo({*line, jobSizeModeField});
        return !line;
    }

    void openReleases() {
        if (!checkModes()) return;
        const GridCell cursor = grid_->currentCell();
        // The job is remembered by number, as its line may hold another one afterwards. With no
        // number the cursor is left alone, and a number no longer found falls back on the same
        // line.
        const std::string number = editing_.list()[cursor.line].jobNumber.trimmed();
        editing_.openReleases(cursor.line, [this](const JobRecord& job, int line) {
            grid_->refresh();
            showReleasesScreen(job, line, memory_.releasesGeometry, workstation_, this);
        });
        // The file's order need not be the one that was on show.
        if (!number.empty()) grid_->moveTo({editing_.list().lineOf(number).value_or(cursor.line), cursor.field});
    }

    void modifyJobs() {
        const int field = grid_->currentCell().field;
        // On the same line the cursor keeps its column; sent to another line, it starts at the job
        // number.
        editing_.requestOrGiveUpPermission(cursorLine(), [&](int line) {
            grid_->moveTo({line, line == cursorLine() ? field : jobNumberField});
        });
    }

    void goToJob() {
        // When nothing is found the cursor stays where it is.
        if (const std::optional<int> line = findJob(editing_.list(), prompter_)) showLine(*line);
    }

    /// The cursor waits for the next job on the line after the last.
    void importBarLists() {
        if (!editing_.importBarLists()) return;
        JobList& list = editing_.list();
        // The line has to be opened before the cursor can be sent to it.
        list.openNextLine();
        showLine(list.lastUsedLine() + 1);
    }

    void editPrices() { editUnitPrices(editing_.list()[cursorLine()], workstation_, this); }

    void archiveJobs() {
        commandNotAvailable(prompter_);
        showFromTop(1);
    }

    Workstation& workstation_;
    Prompter& prompter_;
    JobsScreenMemory& memory_;
    // Declared before table_, which holds a reference to it and so must be built after it and
    // destroyed before it.
    JobMasterEditing editing_;
    JobsTable table_;
    // Belongs to the dialog once it is in the layout, so it is not deleted here.
    RecordGrid* grid_ = nullptr;
    QLabel* jobCount_ = nullptr;
    QHash<QString, QPushButton*> buttons_;
    // Takes its production choices from memory_ in the constructor and hands them back in done.
    JobReportMemory reports_;
};

} // namespace

void showJobsScreen(Workstation& workstation, JobsScreenMemory& memory, QWidget* parent) {
    // Lives on the stack for as long as the dialog runs; by the time it goes, done has written
    // what is to be remembered into `memory`.
    JobsScreen screen(workstation, memory, parent);
    runDialog(screen, Asked::ByCommand);
}

} // namespace torvik
