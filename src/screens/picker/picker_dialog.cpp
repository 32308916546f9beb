/*
 * Asks for a release, typed into the box or picked from the list of recent ones. recent_ holds the
 * lines and list_ shows them in the same order, so a row number serves for both; showList redraws
 * after a load, a sort or an erasure. Okay accepts the dialog once the box has text. Erasing is a
 * timed mode: beginErasing starts a countdown, the user selects lines meanwhile, and eraseSelected
 * asks before it removes them. Several methods find widgets by object name, so those names are
 * part of the logic.
 */
#include "screens/picker/picker_dialog.h"

#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/files/text_file.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "platform/proposed_text.h"
#include "platform/qt_text.h"
#include "print/page/text_printout.h"
#include "screens/common/commands.h"

#include "screens/common/named_widget.h"
#include "screens/common/table_view.h"
#include "screens/common/theme.h"
#include "screens/jobs/jobs_screen.h"
#include "screens/preview/file_viewer.h"
#include "screens/preview/preview_printer.h"
#include <QScrollBar>

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace torvik {
namespace {

constexpr int secondsToSelect = 6;
// Measured in digits of the list's font. The opening size allows for 93 of them, while the list
// itself may shrink to 93 - 5 = 88.
constexpr int listCharacters = 93;
// Also the key for findChild and for the tab order, so the button must be made with this same
// name.
constexpr auto eraseButton = "cmdDeletelinesfromreleaselist";
constexpr auto eraseCaption = "<<< Erase some Release Line(s)";
constexpr auto eraseTitle = "Remove line(s) from list of recent Releases";

QString instructions() {
    const QString rule(50, '_');
    return "Enter Job-Release Number above.\nExample job-release number: 1234-1\n\n" + rule +
           "\n\nIf this file is New, you can Copy this\nfile from an existing Torvik file by\n"
           "entering, for example, the following:\n\nT678-55,COPY T678-1\n\n"
           "In the above example, T678-1 is the OLD file;\nT678-55 is the NEW file to be created\n\n"
           "ALL files will be copied: dwg, detailing list, etc.\n\n" +
           rule;
}

} // namespace

PickerDialog::PickerDialog(std::string_view proposal, RecentReleases& recent, JobsScreenMemory& jobsScreen,
                           Workstation& workstation, QWidget* parent)
    : QDialog(parent), recent_(recent), jobsScreen_(jobsScreen), workstation_(workstation),
      chosen_(trimUpper(proposal)), countdown_(new QTimer(this)) {
    setObjectName("CADfrmzgetrelno");
    setWindowTitle("Enter Release Number");
    // Minimised, it would leave the detailing screen blocked behind a window that cannot be seen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    countdown_->setObjectName("eraseCountdown");
    connect(countdown_, &QTimer::timeout, this, &PickerDialog::countDown);

    // The release box stands at the top right, above the instructions that point up to it; the list fills the left.
    // The top row spans both columns, so that the box needs no room of the instructions' column at 1024 pixels.
    auto* layout = new QGridLayout(this);
    layout->setSpacing(fontMetrics().height() * 2 / 3);
    layout->addLayout(makeEntryRow(), 0, 0, 1, 2);
    layout->addLayout(makeListColumn(), 1, 0);
    layout->addLayout(makeSideColumn(), 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    // Looks widgets up by name below the dialog, so it has to follow the layouts: adding them is
    // what makes the widgets the dialog's children.
    setTabPositions();

    reloadList();
    // A proposal 't678-1' goes into the box as 'T678-1 ', with a blank at its end; an empty
    // proposal leaves the box without even the blank.
    propose(*release_, chosen_.empty() ? QString() : toQString(chosen_ + " "));
    release_->setFocus();
    const int listWidth = list_->fontMetrics().horizontalAdvance(QString(listCharacters, '0'));
    // The list keeps the room for its last column, the time of day; the instructions beside it give way.
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QString(listCharacters - 5, '0')) +
                           2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width());
    fitToScreen(*this, {listWidth + 26 * fontMetrics().height(), 36 * fontMetrics().height()});
}

QLayout* PickerDialog::makeEntryRow() {
    QFont large = font();
    large.setPointSizeF(large.pointSizeF() * 1.3);
    large.setBold(true);
    QLabel* label = named(new QLabel("Enter Release>>>"), "Label3");
    label->setFont(large);
    release_ = new QLineEdit;
    release_->setObjectName("txtRelno");
    release_->setFont(large);

    release_->setMinimumWidth(QFontMetrics(large).horizontalAdvance("0000-000,COPY"));
    auto* row = new QHBoxLayout;
    row->addWidget(named(new QLabel("If you see your Release below, you can choose it by Clicking on it."), "Label2"));
    row->addStretch(1);
    row->addWidget(label);
    row->addWidget(release_);
    row->addWidget(makeButton({"cmdOkay", "Okay", [this] { takeRelease(); }}, workstation_.prompter));
    return row;
}

QLayout* PickerDialog::makeListColumn() {
    list_ = new QListWidget;
    list_->setObjectName("List1");
    list_->setFont(gridFont());
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Both signals are needed: arrow keys change the selection without a click, and a click on the
    // line already selected changes no selection but must still refill the box.
    connect(list_, &QListWidget::itemSelectionChanged, this, &PickerDialog::takeCurrentLine);
    connect(list_, &QListWidget::itemClicked, this, &PickerDialog::takeCurrentLine);

    using enum RecentReleaseOrder;
    // Makes one handler per button. The order is copied into the handler, because the parameter is
    // gone by the time the button is pressed.
    const auto sortBy = [this](RecentReleaseOrder order) { return [this, order] { sortList(order); }; };
    auto* column = new QVBoxLayout;
    column->addLayout(makeButtonGrid({{"cmdSortlistbyrelease", "Release Sort ", sortBy(Release)},
                                      {"cmdSortlistbyjobname", "Job Name Sort", sortBy(JobName)},
                                      {"cmdSortlistbymatusage", "Mat For Sort", sortBy(MaterialUsage)},
                                      {"cmdSortlistbydatetime", "Date Time Sort", sortBy(FileDate)}},
                                     4, workstation_.prompter));
    column->addWidget(list_);
    return column;
}

QLayout* PickerDialog::makeSideColumn() {
    auto* frame = new QGroupBox;
    frame->setObjectName("Frame1");
    auto* text = named(new QLabel(instructions()), "Label1");
    // Its lines wrap and its rules are cut short where the list needs the room.
    text->setWordWrap(true);
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The ignored width policy lets the column shrink below the text's own width; this minimum
    // stops it at one line of instructions(), repeated here, so change both together.
    text->setMinimumWidth(text->fontMetrics().horizontalAdvance("file from an existing Torvik file by"));
    (new QVBoxLayout(frame))->addWidget(text, 0, Qt::AlignTop);

    // Top to bottom in the order that Tab takes them.
    auto* column = new QVBoxLayout;
    column->addWidget(frame, 1);
    column->addLayout(
        makeButtonGrid({{"cmdExittorvik", "Cancel, Exit Torvik",
                         [this] {
                             // Set before reject(), which also runs when the window is closed from
                             // its title bar; the flag tells the two apart.
                             exitChosen_ = true;
                             reject();
                         }},
                        {"cmdPrintrelreport", "Print Torvik Releases Report", [this] { printReport(); }},
                        {eraseButton, eraseCaption, [this] { beginErasing(); }},
                        {"cmdJobandrelsscreens", "Job and Releases Screens", [this] { openJobsScreen(); }}},
                       1, workstation_.prompter));
    return column;
}

void PickerDialog::setTabPositions() {
    // Chains the widgets one after another, starting from the release box. Each name must belong
    // to an existing widget, and keyPressEvent relies on 'cmdOkay' coming first.
    QWidget* previous = release_;
    for (const char* name :
         {"cmdOkay", "List1", "cmdExittorvik", "cmdPrintrelreport", "cmdSortlistbyrelease", "cmdSortlistbyjobname",
          "cmdSortlistbymatusage", "cmdSortlistbydatetime", eraseButton, "cmdJobandrelsscreens"}) {
        auto* next = findChild<QWidget*>(name);
        setTabOrder(previous, next);
        previous = next;
    }
}

/// Enter goes from the release box to "Okay", and nowhere from the list. Esc must not open the proposed release.
void PickerDialog::keyPressEvent(QKeyEvent* key) {
    // The tab order makes Okay the next widget. Neither Enter nor Esc is passed on to QDialog,
    // which would otherwise press the default button or reject.
    if (isEnterKey(*key) && focusWidget() == release_) focusNextChild();
    if (!isEnterKey(*key) && key->key() != Qt::Key_Escape) QDialog::keyPressEvent(key);
}

/// Okay with nothing in the box opens nothing: the box is asked again, and the line beside it, which says how to
/// choose, says why.
void PickerDialog::takeRelease() {
    if (!isBlank(typedRelease())) return accept();
    workstation_.prompter.playErrorSound();
    sayWhy("The box is empty: type your Release, or click it in the list below.");
}

void PickerDialog::sayWhy(const QString& why) {
    // Replaces the hint beside the box; the new text stays there until the dialog closes.
    findChild<QLabel*>("Label2")->setText(why);
    release_->setFocus();
}

std::string PickerDialog::typedRelease() const {
    return trimNulls(fromQString(release_->text()));
}

void PickerDialog::reloadList() {
    recent_.load();
    showList();
}

void PickerDialog::showList() {
    // Clearing a list with a selection can signal a change; the blocker keeps takeCurrentLine from
    // running while the rows are replaced.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const std::string& line : recent_.lines()) list_->addItem(toQString(line));
    release_->setFocus();
}

void PickerDialog::takeCurrentLine() {
    // During erasing a click marks a line for removal, so it must not alter the box or chosen_.
    if (erasing_ || !list_->currentItem()) return;
    const std::string release = releaseOfRecentLine(fromQString(list_->currentItem()->text()));
    // A line that yields no release leaves the earlier choice in place.
    if (release.empty()) return;
    chosen_ = release;
    release_->setText(toQString(release));
}

void PickerDialog::sortList(RecentReleaseOrder order) {
    recent_.sort(order);
    showList();
}

void PickerDialog::printReport() {
    const Settings& settings = workstation_.shop.settings;
    const std::string title(releasesReportTitle);
    // The viewer and the printing below both read the report file, so it has to be written first.
    writeLines(settings.reportFile, releasesReportLines(recent_.lines(), workstation_.clock.now()), workstation_.disk);
    viewFile(settings.reportFile, {.title = title}, workstation_, this);

    PreviewPrinter printer(workstation_, this);
    printTextFile(settings.reportFile,
                  {.title = title, .ruled = settings.textPrintRules, .ruling = RowBox::OneRow, .firstRuledRow = 5},
                  workstation_, printer);
    reloadList();
}

void PickerDialog::openJobsScreen() {
    workstation_.prompter.play(Sound::Beep);
    const Question explanation{"Job and Releases Screens",
                               "You will now be able to enter one or more jobs and/or one or more releases.\n\n\n"
                               "For the new releases you add, as you exit the Releases screen,\n\n"
                               "you will be given the option to create the Detailing (.det) file, \n\n"
                               "which is required prior to working on a new release in Torvik Detailing.\n",
                               Icon::None,
                               Buttons::OkCancel,
                               {},
                               Asked::Always};
    // Any answer but Ok leaves the dialog as it was. After the jobs screen the list is loaded
    // again, as releases may have been added, and the text in the box is proposed once more.
    if (workstation_.prompter.ask(explanation) != Answer::Ok) return;
    showJobsScreen(workstation_, jobsScreen_, this);
    reloadList();
    propose(*release_, release_->text());
}

void PickerDialog::beginErasing() {
    Prompter& prompter = workstation_.prompter;
    release_->setFocus();
    if (!prompter.askYes({eraseTitle,
                          "You will select one or more releases to be removed from the list\n\n"
                          "Note that no data files will be erased during this procedure.\n\n\n"
                          "If you click Yes below, you will have 5 seconds to select the lines to be deleted.\n\n"
                          "Click Yes if you want to proceed, or No to cancel.\n",
                          Icon::None, Buttons::YesNo, Answer::No, Asked::Always}))
        return;
    // Must come before the countdown: from here on clicks select lines without changing the box,
    // and the buttons named in setErasing are disabled.
    setErasing(true);
    prompter.playNoticeSound();
    prompter.showTimedMessage("Select line(s) now", 0.3);
    // One more than the seconds to show, because countDown takes one off at once: 7 becomes 6 on
    // the button straight away, the next ticks show 5 down to 1, and the sixth tick reaches 0 and
    // goes on to the erasing.
    secondsLeft_ = secondsToSelect + 1;
    countDown();
    countdown_->start(1000);
}

void PickerDialog::countDown() {
    if (--secondsLeft_ > 0)
        return findChild<QPushButton*>(eraseButton)->setText(QString("Select line(s) now: %1").arg(secondsLeft_));
    // Stopped before the question, whose event loop would let the timer tick on and start a second
    // erasure.
    countdown_->stop();
    findChild<QPushButton*>(eraseButton)->setText(eraseCaption);
    // Guarded, so that a failure does not skip setErasing(false) and leave the buttons disabled.
    guarded(workstation_.prompter, [this] { eraseSelected(); });
    setErasing(false);
    release_->setFocus();
}

void PickerDialog::eraseSelected() {
    Prompter& prompter = workstation_.prompter;
    std::vector<int> rows;
    std::string summary;
    // Gathers the rows in rising order. A row is also an index into recent_.lines(), which holds
    // because showList adds one item per line.
    for (int row = 0; row < list_->count(); ++row) {
        if (!list_->item(row)->isSelected()) continue;
        rows.push_back(row);
        summary += safeLeft(recent_.lines().at(row), 13) + "\n";
    }
    if (rows.empty()) {
        prompter.playErrorSound();
        return prompter.tell({"Remove line(s)  - No lines were selected!", "No lines were selected!", Icon::Warning});
    }
    // No is the default answer, and it leaves both the list and the stored lines untouched.
    if (!prompter.askYes({eraseTitle, summary + "\n\nErase these Lines? Are you sure?", Icon::None, Buttons::YesNo,
                          Answer::No, Asked::Always}))
        return;
    recent_.erase(rows);
    recent_.save(chosen_);
    // Redrawn after the erasure, or the rows would no longer match the lines.
    showList();
}

/// No other window may open while the countdown runs towards its question.
void PickerDialog::setErasing(bool erasing) {
    // takeCurrentLine reads this flag. Disabling the erase button also prevents a second
    // countdown, while its caption goes on showing the seconds left.
    erasing_ = erasing;
    for (const char* name : {eraseButton, "cmdPrintrelreport", "cmdJobandrelsscreens"})
        findChild<QPushButton*>(name)->setDisabled(erasing);
}

} // namespace torvik
