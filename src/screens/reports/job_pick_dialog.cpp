/*
 * Lets the user put together a list of jobs by clicking, by a range of lines or by a range of
 * numbers, and, for production reports, choose dates, units and other limits. The constructor
 * copies the jobs offered and fills the boxes from the caller's choices. Whatever adds a job goes
 * through addToList(), which keeps the list sorted and free of duplicates. After the dialog has
 * closed, pickJobsOnScreen() has the widgets read back into the choices, after a cancel as well,
 * so the caller has to go by the returned value.
 */
#include "screens/reports/job_pick_dialog.h"

#include "core/dates/date_text.h"
#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "screens/common/named_widget.h"
#include "screens/common/theme.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>

#include <algorithm>

namespace torvik {
namespace {

// A job as offered, trimmed and in upper case, so that numbers can be compared with what
// applyNumberRange() makes of the typed limits.
struct OfferedJob {
    std::string number;
    std::string name;
    std::string customer;
};

// The two uses share one dialog. With `jobsOnly` the production choices are built but hidden, and
// writeBack() leaves them alone.
class JobPickDialog : public QDialog {
public:
    JobPickDialog(ProductionChoices& choices, const std::vector<JobRecord>& jobs, bool jobsOnly,
                  Workstation& workstation, QWidget* parent)
        : QDialog(parent), choices_(choices), prompter_(workstation.prompter), jobsOnly_(jobsOnly) {
        setObjectName("frmProductionreport");
        setWindowTitle(jobsOnly ? "Jobs Selection Screen" : "Production Report Selections Screen");
        for (const JobRecord& job : jobs)
            if (!job.jobNumber.blank())
                offered_.push_back({trimUpper(job.jobNumber), trimUpper(job.jobName), trimUpper(job.customer)});

        list_ = named(new QListWidget, "List1");
        list_->setFont(QFont("Courier", 10));
        // Blank entries are passed over, among them the one that writeBack() stores for an empty
        // list.
        for (const std::string& job : choices.jobs)
            if (!isBlank(job)) addToList(trimNulls(job));
        grid_ = named(new QTableWidget(countOf(offered_), 3), "zgrid");
        grid_->setHorizontalHeaderLabels({"Job#", "Job Name", "Contractor"});
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionMode(QAbstractItemView::NoSelection);
        grid_->horizontalHeader()->setStretchLastSection(true);
        grid_->setStyleSheet("QTableWidget { background: blue; color: white; gridline-color: black; }");
        // Row n of the grid is entry n of `offered_`. A click finds its job by that, so the grid
        // must not be sorted or filtered by itself.
        for (int row = 0; row < countOf(offered_); ++row) {
            grid_->setItem(row, 0, new QTableWidgetItem(toQString(offered_[row].number)));
            grid_->setItem(row, 1, new QTableWidgetItem(toQString(offered_[row].name)));
            grid_->setItem(row, 2, new QTableWidgetItem(toQString(offered_[row].customer)));
        }
        connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) {
            // addToList() refuses a job that is already in the list, and the sound tells the user
            // so.
            if (!addToList(offered_[row].number)) prompter_.playErrorSound();
        });
        // Deleting a QListWidgetItem also takes it out of its list, so nothing else has to be
        // removed.
        connect(list_, &QListWidget::itemClicked, this, [](QListWidgetItem* item) { delete item; });

        auto* left = new QVBoxLayout;
        left->addWidget(named(new QLabel("Click a Job to Remove"), "Label1"));
        left->addWidget(list_, 1);
        auto* middle = new QVBoxLayout;
        middle->addWidget(named(new QLabel("Click a Job Below to Add It to the List"), "Label2"));
        middle->addWidget(grid_, 1);
        auto* layout = new QHBoxLayout(this);
        layout->addLayout(left, 1);
        layout->addLayout(middle, 3);
        layout->addLayout(makeChoices(), 1);
        // The whole screen, less the frame, so that the foot of the lists stays in sight.
        if (parent) fitToScreen(*this, parent->screen()->availableGeometry().size());
    }

    bool cancelled() const { return cancelled_; }

    /// However the dialog closes.
    void writeBack() {
        // The list on the screen replaces the former jobs entirely; it was filled with them at the
        // start, so those not removed come back.
        choices_.jobs.clear();
        for (int row = 0; row < list_->count(); ++row) choices_.jobs.push_back(fromQString(list_->item(row)->text()));
        // The choices thus have at least one entry, a blank one when no job is picked.
        if (choices_.jobs.empty()) choices_.jobs.emplace_back();
        choices_.jobLineStart = roundHalfEven(leadingNumber(text(lineStart_)));
        choices_.jobLineEnd = roundHalfEven(leadingNumber(text(lineEnd_)));
        choices_.jobNoStart = text(numberStart_);
        choices_.jobNoEnd = text(numberEnd_);
        // The remaining boxes were hidden from the user, so their values stay as the caller gave
        // them.
        if (jobsOnly_) return;
        choices_.lengthBreaks[0] = text(break1_);
        choices_.lengthBreaks[1] = text(break2_);
        choices_.dateRange[0] = text(dateStart_);
        choices_.dateRange[1] = text(dateEnd_);
        choices_.onlyFabLocation = text(fabLocation_);
        choices_.andRange = andOption_->isChecked();
        // checkedId() is -1 when no button of the group is checked. The former value is kept then.
        if (units_->checkedId() > 0) choices_.units = units_->checkedId();
        if (dateFields_->checkedId() > 0) choices_.dateField = dateFields_->checkedId();
    }

private:
    static std::string text(const QLineEdit* edit) { return fromQString(edit->text()); }

    QLineEdit* makeEdit(const char* name, const std::string& value) {
        auto* edit = named(new QLineEdit(toQString(value)), name);
        return edit;
    }

    // Creates the boxes and option groups that writeBack() reads later, so it has to run in the
    // constructor whatever the use of the dialog.
    QLayout* makeChoices() {
        auto* column = new QVBoxLayout;
        const auto addButton = [&](QBoxLayout* row, const char* name, const char* caption, auto run) {
            auto* button = named(new QPushButton(caption), name);
            connect(button, &QPushButton::clicked, this, run);
            row->addWidget(button);
        };
        auto* topRow = new QHBoxLayout;
        addButton(topRow, "cmdSelectallmand1", "Select ALL", [this] {
            // Begins with an empty list and adds the jobs one by one, so the order and the rule
            // against duplicates hold here too.
            list_->clear();
            for (const OfferedJob& job : offered_) addToList(job.number);
        });
        addButton(topRow, "cmdOkay", "Okay", [this] { accept(); });
        column->addLayout(topRow);
        auto* secondRow = new QHBoxLayout;
        addButton(secondRow, "cmdUnselectallCommand2", "Unselect ALL", [this] { list_->clear(); });
        addButton(secondRow, "cmdCancel", "Cancel", [this] {
            // Only this button sets the flag. Closing the dialog in another way leaves it false,
            // and the jobs then count as picked.
            cancelled_ = true;
            reject();
        });
        column->addLayout(secondRow);

        auto* lines = named(new QGroupBox, "Frame5");
        auto* linesRow = new QHBoxLayout(lines);
        // Zero stands for no limit given, and is shown as an empty box.
        lineStart_ =
            makeEdit("txtJoblinestart", choices_.jobLineStart > 0 ? std::to_string(choices_.jobLineStart) : "");
        lineEnd_ = makeEdit("txtJoblineend", choices_.jobLineEnd > 0 ? std::to_string(choices_.jobLineEnd) : "");
        // With 40 jobs offered, 95 becomes 40 as soon as the 5 is typed. setText() sends the
        // signal again, but 40 is not above 40, so it ends there. A value already in the box at
        // the start is not cut until the text changes, which is why applyLineRange() checks the
        // bound as well.
        connect(lineEnd_, &QLineEdit::textChanged, this, [this] {
            if (leadingNumber(text(lineEnd_)) > countOf(offered_))
                lineEnd_->setText(QString::number(countOf(offered_)));
        });
        linesRow->addWidget(named(new QLabel("Job Line Start"), "Label9"));
        linesRow->addWidget(lineStart_);
        linesRow->addWidget(named(new QLabel("End"), "Label10"));
        linesRow->addWidget(lineEnd_);
        addButton(linesRow, "cmdJoblineapply", "Apply", [this] { applyLineRange(); });
        column->addWidget(lines);

        auto* numbers = named(new QGroupBox, "Frame4");
        auto* numbersRow = new QHBoxLayout(numbers);
        numberStart_ = makeEdit("txtJobnostart", choices_.jobNoStart);
        numberEnd_ = makeEdit("txtJobnoend", choices_.jobNoEnd);
        numbersRow->addWidget(named(new QLabel("Job# Start"), "Label8"));
        numbersRow->addWidget(numberStart_);
        numbersRow->addWidget(named(new QLabel("End"), "Label7"));
        numbersRow->addWidget(numberEnd_);
        addButton(numbersRow, "cmdJobnorangeapply", "Apply", [this] { applyNumberRange(); });
        column->addWidget(numbers);

        auto* production = new QWidget;
        production->setVisible(!jobsOnly_);
        auto* form = new QFormLayout(production);
        dateStart_ = makeEdit("txtDatestart", dateTextMmDdYy(choices_.dateRange[0]));
        dateEnd_ = makeEdit("txtDateend", dateTextMmDdYy(choices_.dateRange[1]));
        // Checked when the box is left or Enter is pressed, not at each key, as a half-typed date
        // would be refused.
        for (QLineEdit* date : {dateStart_, dateEnd_})
            connect(date, &QLineEdit::editingFinished, this, [this, date] { checkDate(*date); });
        break1_ = makeEdit("txtLengthbreak1", choices_.lengthBreaks[0]);
        break2_ = makeEdit("txtLengthbreak2", choices_.lengthBreaks[1]);
        // Written straight into the caller's choices while the dialog is being built, so a blank
        // location becomes "All" even when only jobs are picked.
        if (isBlank(choices_.onlyFabLocation)) choices_.onlyFabLocation = "All";
        fabLocation_ = makeEdit("txtOnlythisfablocation", choices_.onlyFabLocation);
        fabLocation_->setMaxLength(10);
        form->addRow(named(new QLabel("Date Start"), "Label4"), dateStart_);
        form->addRow(named(new QLabel("Date End"), "Label3"), dateEnd_);
        form->addRow(named(new QLabel("Length Brk"), "Label5"), break1_);
        form->addRow(named(new QLabel("Length Brk"), "Label6"), break2_);
        form->addRow(named(new QLabel("Only releases with Fab Location"), "Label11"), fabLocation_);

        // Numbers the options from 1 in the order given, and checks the one whose number is
        // `checked`. For the units and the date field these numbers are what the choices store:
        // units of 2 means PIECES. Changing the order of the options would change the meaning of
        // stored choices.
        const auto addOptions = [&](const char* frame, const std::vector<std::pair<const char*, const char*>>& options,
                                    int checked) {
            auto* box = named(new QGroupBox, frame);
            auto* boxLayout = new QVBoxLayout(box);
            auto* group = new QButtonGroup(box);
            int id = 1;
            for (const auto& [name, caption] : options) {
                auto* option = named(new QRadioButton(caption), name);
                option->setChecked(id == checked);
                group->addButton(option, id++);
                boxLayout->addWidget(option);
            }
            form->addRow(box);
            return group;
        };
        QButtonGroup* andOr =
            addOptions("Frame3", {{"optAnd", "Job# --AND-- Date Range"}, {"optOr", "Job# --OR-- Date Range"}},
                       choices_.andRange ? 1 : 2);
        // The pair stores a bool, so it is enough to keep the first button: not checked means OR.
        andOption_ = andOr->button(1);
        units_ = addOptions("Frame2",
                            {{"optLbs", "TONS (show on report)"},
                             {"optPieces", "PIECES (show on report)"},
                             {"optLinearfeet", "LINEAR FT (show on report)"}},
                            choices_.units);
        dateFields_ = addOptions("Frame1",
                                 {{"optDeliverydate", "Delivery Date"},
                                  {"optDatetagged", "Date Tagged"},
                                  {"optDateordered", "Date Ordered"},
                                  {"optDatefabbed", "Date Fabbed"}},
                                 choices_.dateField);
        column->addWidget(production);
        column->addStretch();
        return column;
    }

    /// The list keeps its order without regard to case.
    bool addToList(const std::string& number) {
        for (int row = 0; row < list_->count(); ++row)
            if (sameText(fromQString(list_->item(row)->text()), number)) return false;
        // Finds the first entry that sorts behind the new one. The order is that of text, not of
        // value: A9 comes after A10 and before B2. This relies on the list being sorted already,
        // which holds as long as nothing else inserts into it.
        int at = 0;
        while (at < list_->count() && upperCase(fromQString(list_->item(at)->text())) <= upperCase(number)) ++at;
        list_->insertItem(at, toQString(number));
        return true;
    }

    void applyLineRange() {
        const double start = leadingNumber(text(lineStart_));
        const double end = leadingNumber(text(lineEnd_));
        if (start <= 0 || start > end || roundHalfEven(start) < 1) return prompter_.playErrorSound();
        for (int line = roundHalfEven(start); line <= roundHalfEven(end) && line <= countOf(offered_); ++line)
            addToList(offered_[line - 1].number);
        // Sounds for a valid range, even if all its jobs were in the list before;
        // applyNumberRange() sounds it only when a job was added.
        prompter_.playNoticeSound();
    }

    void applyNumberRange() {
        // Put into the same form as the offered numbers, so that small letters and stray blanks
        // make no difference.
        const std::string start = trimUpper(text(numberStart_));
        const std::string end = trimUpper(text(numberEnd_));
        if (start.empty() && end.empty()) return prompter_.playErrorSound();
        bool added = false;
        // Compares as text, character by character: 100 to 200 also takes in 1500. An empty start
        // comes before any number. addToList() stands first in the "or", since behind a true
        // `added` it would no longer be called and the remaining jobs would be left out.
        for (const OfferedJob& job : offered_)
            if (start <= job.number && job.number <= end) added = addToList(job.number) || added;
        if (added)
            prompter_.playNoticeSound();
        else
            prompter_.playErrorSound();
    }

    void checkDate(QLineEdit& box) {
        const std::string typed = text(&box);
        // An empty box is allowed, so a date can be taken back.
        if (isBlank(typed) || readDate(typed)) return;
        prompter_.playErrorSound();
        prompter_.tell({"Invalid Date - please re-enter date",
                        typed + " is an invalid date!\n\nPlease re-enter the date", Icon::Warning});
        box.clear();
    }

    ProductionChoices& choices_;
    Prompter& prompter_;
    bool jobsOnly_;
    // Filled once in the constructor. The rows of `grid_` and the line range both index into it,
    // so it must not change while the dialog is open.
    std::vector<OfferedJob> offered_;
    QListWidget* list_;
    QTableWidget* grid_;
    QLineEdit* lineStart_ = nullptr;
    QLineEdit* lineEnd_ = nullptr;
    QLineEdit* numberStart_ = nullptr;
    QLineEdit* numberEnd_ = nullptr;
    QLineEdit* dateStart_ = nullptr;
    QLineEdit* dateEnd_ = nullptr;
    QLineEdit* break1_ = nullptr;
    QLineEdit* break2_ = nullptr;
    QLineEdit* fabLocation_ = nullptr;
    QAbstractButton* andOption_ = nullptr;
    QButtonGroup* units_ = nullptr;
    QButtonGroup* dateFields_ = nullptr;
    bool cancelled_ = false;
};

} // namespace

// False only after the Cancel button. The dialog is still alive when runDialog() returns, which
// writeBack() needs, as it reads the widgets.
bool pickJobsOnScreen(ProductionChoices& choices, const std::vector<JobRecord>& jobs, bool jobsOnly,
                      Workstation& workstation, QWidget* parent) {
    JobPickDialog dialog(choices, jobs, jobsOnly, workstation, parent);
    runDialog(dialog, Asked::ByCommand);
    dialog.writeBack();
    return !dialog.cancelled();
}

} // namespace torvik
