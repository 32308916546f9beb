/*
 * Builds the window around one job's releases: the grid of ReleaseTable, the command bars around
 * it and the saving on the way out. The commands work on the one ReleaseList that the table also
 * shows; those that reorder it bring the grid back to its top, and most others end by giving the
 * grid the focus. All ways of closing lead to done(), which commits the open cell, saves, and
 * keeps the window open if the user chooses so after a failure. Activating the window also sets
 * the job tracker going, unless a flag says that one of its own windows has just closed.
 */
#include "screens/releases/releases_window.h"

#include "barlist/totals/totals_reports.h"
#include "core/doors/prompter.h"
#include "core/doors/tracker_link.h"
#include "core/files/data_store.h"
#include "core/materials/material_lookup.h"
#include "core/shop.h"
#include "core/text/text_lines.h"
#include "core/workstation.h"
#include "jobs/releases/job_notes.h"
#include "jobs/releases/release_offers.h"
#include "jobs/releases/release_regeneration.h"
#include "jobs/releases/release_sort.h"
#include "platform/desktop.h"
#include "platform/qt_text.h"
#include "print/reports/release_reports.h"
#include "screens/common/commands.h"
#include "screens/common/keys_notice.h"
#include "screens/common/named_widget.h"
#include "screens/common/record_grid.h"
#include "screens/preview/text_viewer.h"
#include "screens/printing/barlist_printing.h"
#include "screens/reports/report_desk.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace torvik {
namespace {

QLabel* makeHint(const char* objectName, const char* text) {
    auto* hint = named(new QLabel(text), objectName);
    QPalette quiet = hint->palette();
    quiet.setColor(QPalette::WindowText, colors::quietText);
    hint->setPalette(quiet);
    return hint;
}

} // namespace

// The members are built in the order of their declaration, which matters here: `table_` takes
// references to `list_` and to the label behind `countLabel_`, so both have to exist before it.
ReleasesWindow::ReleasesWindow(const JobRecord& job, int jobLine, Workstation& workstation, QWidget* parent)
    : QDialog(parent), workstation_(workstation), list_(job, jobLine, workstation), countLabel_(new QLabel(this)),
      table_(list_, workstation, *countLabel_, *this) {
    setObjectName("frmRelmaster");
    setWindowTitle(toQString("Job " + job.jobNumber.trimmed() + " RELEASES Screen -  (Torvik)"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    RecordGrid& grid = table_.grid();
    grid.verticalScrollBar()->setObjectName("vsbCurrenttopindex");
    QLabel* prompt = makePromptLabel("FieldPrompt");
    grid.setPromptLabel(prompt);
    coverWithNotice(*prompt, keysWaitingName);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makeTopBar());
    layout->addWidget(&grid, 1);
    layout->addWidget(prompt);
    layout->addLayout(makeInformationRow());
    layout->addLayout(makeCommandButtons());
    grid.refresh();
    grid.setFocus();
    fitToScreen(*this, screen()->size());
}

/// A job without releases begins with a question, which belongs over the open window.
/// Each time the screen comes to the front, waiting documents go out and delivery dates come back; but not when a
/// window that it opened itself has just closed.
bool ReleasesWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && workstation_.tracker) {
        // The flag serves for one activation: it is cleared here, and the next time the window
        // comes to the front the tracker is called again.
        if (property(quietActivation).toBool())
            setProperty(quietActivation, false);
        else
            QTimer::singleShot(0, this, [this] { workstation_.tracker->releasesScreenActivated(); });
    }
    return QDialog::event(event);
}

void ReleasesWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimized window is
    // restored. The cursor must then stay where the user left it.
    if (event->spontaneous()) return;
    // Runs once control is back in the event loop. It is guarded because no caller there could
    // catch an exception.
    QTimer::singleShot(0, this,
                       [this] { guarded(workstation_.prompter, [this] { table_.goToLine(list_.openingLine()); }); });
}

QLayout* ReleasesWindow::makeTopBar() {
    Prompter& prompter = workstation_.prompter;
    // reject() ends in done() like the other ways out, so leaving with Escape saves too.
    QHBoxLayout* bar = makeButtonBar(
        {{"cmdExit", "ESC to Exit", [this] { reject(); }}, {"cmdEntrytips", "Entry Tips", [this] { showTips(); }}},
        prompter);
    bar->addWidget(
        makeHint("Label1", "Double-Click on any line number to proceed to the Barlist Screen for that release"), 1,
        Qt::AlignHCenter);
    bar->addWidget(makeButton({"cmdReport", "Report", [this] { runReport(false); }}, prompter));
    bar->addWidget(makeButton({"cmdJobnotes", "Job Notes", [this] { openJobNotes(); }}, prompter));
    return bar;
}

QLayout* ReleasesWindow::makeInformationRow() {
    auto* information = named(new QLabel(toQString(list_.jobRelInfoLine())), "txtJobRelInfo");
    // Job data may contain characters such as <, which QLabel could otherwise take for markup.
    information->setTextFormat(Qt::PlainText);
    information->setStyleSheet("font-weight: bold");
    countLabel_->setObjectName("txtWhichline");
    countLabel_->setStyleSheet("font-weight: bold");
    QLabel* hint =
        makeHint("Label2", "Right-Click on any release above to view the Release Information in a Vertical Format");
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);

    auto* row = new QHBoxLayout;
    row->addWidget(information);
    row->addWidget(hint, 1);
    row->addWidget(countLabel_);
    return row;
}

QLayout* ReleasesWindow::makeCommandButtons() {
    Prompter& prompter = workstation_.prompter;
    // Wraps a command that tells whether it changed the list. If so, the cursor goes to the top,
    // because its old line may now hold another release. The grid gets the focus back in either
    // case.
    const auto reordering = [this](auto command) {
        return [this, command] {
            if (command()) table_.showFromTop();
            table_.grid().setFocus();
        };
    };
    std::vector<Command> sorts{
        {"cmdSortbyrelno", "Sort by Rel #",
         reordering([this] { return sortReleasesByNumber(list_, workstation_.shop); })},
        {"cmdSorttagdate", "Sort Tag Date", reordering([&] { return sortReleasesByTagDate(list_, prompter); })},
        {"cmdSortbymatusage", "Sort Mat Use", reordering([this] { return sortReleasesByUsage(list_); })},
        {"cmdSortnotenumber1", "Sort Note #1", reordering([this] { return sortReleasesByFirstNote(list_); })},
        {"cmdSortorderororderdate", "SortOrd#/Date", reordering([&] { return sortReleasesByOrder(list_, prompter); })}};

    QHBoxLayout* bar =
        makeButtonBar({{"cmdRegeneraterelfile", "Regen Rel File",
                        reordering([this] { return regenerateReleases(list_, workstation_); })},
                       {"cmdPrintbarlistforeveryrelease", "Print All Barlists", [this] { printAllBarLists(); }}},
                      prompter);
    auto* sortBar = new QHBoxLayout;
    // The lock in the settings disables all the sorts, but not the regeneration, which stands in
    // the other bar.
    for (Command& sort : sorts) {
        QPushButton* button = makeButton(std::move(sort), prompter);
        button->setDisabled(workstation_.shop.settings.releaseSortLock);
        sortBar->addWidget(button);
    }
    QHBoxLayout* lookUps = makeButtonBar({{"cmdGotorelno", "Go To Rel #", [this] { goToRelease(); }},
                                          {"cmdReportbyshipper", "Shipper Report", [this] { runReport(true); }},
                                          {"cmdTotalweight", "Release Wt", [this] { showReleaseWeight(); }}},
                                         prompter);
    // On a narrow display the sorts go into a row of their own, or the screen would be wider than the display. The
    // buttons have no window yet, so their layouts cannot tell their width.
    const int spacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    // Adds up what one row would need, from both margins and the size hints of the buttons. With
    // margins of 9 and a spacing of 6 it starts at 2 * 9 + 8 = 26. Ten buttons of 100 bring it to
    // 26 + 10 * 106 = 1086, and the gaps between the groups to 1110: enough room on a display 1280
    // wide, but not on one of 1024.
    int oneRow = 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + 8;
    // Measured while the three bars are still separate. Once they are nested, the inner layouts
    // are items without a widget, and their buttons would not be counted.
    for (const QLayout* part : std::initializer_list<const QLayout*>{bar, sortBar, lookUps}) {
        for (int item = 0; item < part->count(); ++item)
            if (const QWidget* button = part->itemAt(item)->widget()) oneRow += button->sizeHint().width() + spacing;
    }
    const bool fits = oneRow + 4 * spacing <= screen()->availableGeometry().width();
    auto* rows = new QVBoxLayout;
    bar->addStretch();
    if (fits) {
        bar->addLayout(sortBar);
        bar->addStretch();
        bar->addLayout(lookUps);
        rows->addLayout(bar);
    } else {
        bar->addLayout(lookUps);
        // Stretches at both ends keep the sorts in the middle of their own row.
        sortBar->insertStretch(0);
        sortBar->addStretch();
        rows->addLayout(sortBar);
        rows->addLayout(bar);
    }
    return rows;
}

/// F1 is refused as a double click is.
void ReleasesWindow::keyPressEvent(QKeyEvent* key) {
    if (key->key() == Qt::Key_F1) return workstation_.prompter.playErrorSound();
    QDialog::keyPressEvent(key);
}

void ReleasesWindow::goToRelease() {
    Prompter& prompter = workstation_.prompter;
    const std::string wanted = prompter.inputOrEmpty(
        {"Go Directly to a Release Number", "Enter Release Number to Jump To ", "", Asked::ByCommand});
    // The focus goes to the grid before the jump, so the user can type at the release found, or go
    // on where the cursor was if there is none.
    table_.grid().setFocus();
    // An empty answer that matches no line passes without a message; any other unknown number is
    // reported.
    if (const std::optional<int> line = list_.lineOf(wanted))
        table_.goToLine(*line);
    else if (!isBlank(wanted))
        prompter.tell({wanted, "Release Not Found"});
}

void ReleasesWindow::showReleaseWeight() {
    const Shop& shop = workstation_.shop;
    const ReleaseRecord& release = list_.at(table_.grid().currentCell().line);
    if (release.releaseNumber.blank())
        return workstation_.prompter.tell({"", "No Release selected -- Please click on a release"});

    const std::string title = "Rel " + release.releaseNumber.trimmed() + "  " + release.materialUsage.trimmed();
    // Hard metric takes both: the job must be marked H, and the shop must have such sizes.
    const bool hardMetric = sameText(list_.job().szIsh, "H") && hasHardMetricSizes(shop);
    const std::string report = writeWeightBySizeReport(release.weightTotals, title, hardMetric, shop);
    saveReportFile(report, workstation_);
    // Closing the viewer brings this window to the front again. That must not count as the user's
    // return, or the tracker would be called.
    setProperty(quietActivation, true);
    viewText(textLines(report), this);
    table_.grid().setFocus();
}

/// The reports read the list as it stands on the screen, and leave it so.
void ReleasesWindow::runReport(bool byShipper) {
    // Text still in the cell's editor is not in the list yet, and would be missing from the
    // report.
    table_.grid().commitEdit();
    // The reports get copies, so whatever order they put them in, the lines on the screen stay as
    // they are.
    std::vector<ReleaseRecord> releases;
    for (int line = 1; line <= list_.count(); ++line) releases.push_back(list_.at(line));
    ScreenReportDesk desk(workstation_, this);
    // The shipper report is also given a way to save the list; the other report works from the
    // copies alone.
    if (byShipper)
        runShipperReport(releases, list_.job(), desk, [this] { save(); });
    else
        runJobReleasesReport(releases, list_.job(), desk);
    table_.grid().setFocus();
}

void ReleasesWindow::showTips() {
    showEntryTips(this);
    table_.grid().setFocus();
}

/// The printout goes by the files, where a release that was renamed a moment ago would not be found.
void ReleasesWindow::printAllBarLists() {
    // Called without `refused`, so save() itself shows why it failed, and nothing is printed then.
    if (save()) printBarListsForJob(list_.job(), workstation_, this);
    table_.grid().setFocus();
}

void ReleasesWindow::openJobNotes() {
    const std::optional<std::string> document = provideJobNotes(list_.job().jobNumber.trimmed(), workstation_);
    // Without a document there is nothing to open, and no sound is played.
    if (!document) return;
    workstation_.prompter.playNoticeSound();
    openDocument(*document, workstation_.disk);
}

bool ReleasesWindow::save(std::string* refused) {
    const BusyCursor busy;
    std::string refusal;
    // An unchanged list counts as written, and its file is left alone.
    const bool listWritten = !list_.changed() || guarded(workstation_.prompter, [&] {
        try {
            list_.saveRelList();
        } catch (const ChangedElsewhere& error) {
            refusal = error.what();
            // Without a place for the refusal it is thrown on, so that guarded() shows it like any
            // other failure. With one, it ends here without a message, and the caller decides what
            // to ask.
            if (!refused) throw;
        }
    });
    // Of releases that another workstation has changed since, nothing is written: the headers of their bar lists
    // wait with the list.
    const bool headersWritten = refusal.empty() && guarded(workstation_.prompter, [this] { list_.updateRelInfo(); });
    table_.grid().refresh();
    if (refused) *refused = refusal;
    // A refusal makes this false by way of `headersWritten`.
    return listWritten && headersWritten;
}

// The window closes only where QDialog::done() is reached; each earlier return keeps it open with
// its list.
void ReleasesWindow::done(int result) {
    Prompter& prompter = workstation_.prompter;
    table_.grid().commitEdit();
    std::string refused;
    if (!save(&refused)) {
        // An empty text means that some other failure has already been shown, and the question is
        // whether to leave without saving. Otherwise another workstation has changed the releases:
        // the user may stay, and the list is read again in place of the changes made here, or
        // leave without having stored them.
        if (refused.empty()) {
            if (!confirmLeavingUnsaved(*this, "releases", prompter)) return;
        } else if (reopenAfterRefusal(*this, "releases", refused, prompter)) {
            guarded(prompter, [this] { list_.reload(); });
            table_.showFromTop();
            table_.grid().setFocus();
            return;
        }
    }
    // Comes after the saving, and also when the user has chosen to leave unsaved, but not in
    // read-only mode.
    if (!workstation_.shop.settings.readOnlyMode)
        guarded(prompter, [this] { offerDetailingFiles(list_, workstation_); });
    QDialog::done(result);
}

} // namespace torvik
