/*
 * Asks for the inputs of a list-wide command in one modal dialog whose controls come from a table
 * row. askLineRangeEntries() finds the row, runs the dialog and reads entries() once it has been
 * accepted. The constructor builds the controls first, then their tab order, then the proposals,
 * since the later steps address boxes, choices and buttons by position. Leaving a control by Tab
 * or Enter and pressing Okay both pass through mayLeave(), which holds the takeoff's rules; okay()
 * adds the check of line numbers. The place to copy to or from is kept in the last-used settings
 * between runs.
 */
#include "screens/detailing/line_range_dialog.h"

#include "core/doors/folder_browser.h"
#include "core/doors/prompter.h"
#include "core/files/file_access.h"
#include "core/files/last_used.h"
#include "core/lines/f_column.h"
#include "core/numbers/number_text.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "platform/dialog_runner.h"
#include "platform/proposed_text.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"
#include "screens/common/table_view.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace torvik {
namespace {

// An empty label ends the row's boxes, so used boxes must stand in front without gaps. The
// proposal is the text that the box starts with.
struct InputBox {
    std::string_view label;
    std::string_view proposal;
};

/// What the dialog shows for one command. A control without a text is left out.
struct Operation {
    LineRangeCommand command;
    std::string_view caption;
    // Either both texts are given or neither. Without choices, entries() reports firstChoice as
    // true.
    std::array<std::string_view, 2> choices;
    std::string_view check;
    // The position of a box is its index in LineRangeEntries::texts, which ListCommands reads by
    // number. Reordering the boxes of a row changes what the command receives.
    std::array<InputBox, 4> boxes;
    // Set when the first two boxes are a starting and an ending line; okay() then refuses an
    // unusable range.
    bool beginsWithLines = false;
};

constexpr InputBox startingLine{"Enter STARTING Line # of the Group of Lines"};
constexpr InputBox endingLine{"Enter ENDING   Line # of the Group of Lines"};

// askLineRangeEntries() dereferences the row it finds without a test, so a command needs a row
// here before it can be asked for. The dialog keeps a reference to its row, which holds because
// the table has static storage.
constexpr Operation operations[] = {
    {.command = LineRangeCommand::InsertFile,
     .caption = "Copy a file at Line . . .",
     .choices = {"Do not erase lines from pre-existing file after they are copied",
                 "ERASE lines from pre-existing file after they are copied - CAREFUL!!"},
     .check = "Erase all F fields entries from the New copied lines\n"
              "For example, 'T' , 'S' , and ALL other F field entries will be Erased",
     .boxes = {{{"Other (pre-existing) file from which to copy ex. 1234-001"},
                {"LINE # in current file where you want these (new) lines", "1"},
                {"START LINE # to copy from the other (pre-existing) file", "1"},
                {"ENDING LINE # to copy from the other (pre-existing) file", "9999"}}}},
    {.command = LineRangeCommand::DeleteLines,
     .caption = "Delete a Group of Lines",
     .boxes = {{{"Enter STARTING Line # of the Group of Lines to Delete"},
                {"Enter ENDING   Line # of the Group of Lines to Delete"}}},
     .beginsWithLines = true},
    {.command = LineRangeCommand::MultiplyOrDivide,
     .caption = "Multiply/Divide a Group of Lines By Factor",
     .choices = {"MULTIPLY lines by a factor", "DIVIDE lines by a divisor"},
     .boxes = {{startingLine, endingLine, {"Enter integral whole number by which to multiply/divide"}}},
     .beginsWithLines = true},
    {.command = LineRangeCommand::MarkPrefix,
     .caption = "Add/Remove a Mark Prefix from Lines",
     .choices = {"Add (in the front) a Mark Prefix", "Remove (from in front) a Mark Prefix"},
     .check = "Add/Remove Letter to the RIGHT of Size",
     .boxes = {{startingLine, endingLine, {"Enter the mark prefix to add/remove, example: A"}}},
     .beginsWithLines = true},
    {.command = LineRangeCommand::CopyToOrFromDrive,
     .caption = "Copy File To/From USB Flash Drive/Path",
     .choices = {"Copy from computer disk file to USB Flash Drive/Path",
                 "Copy from USB Flash Drive/Path to computer disk file - CAREFUL!"},
     .check = "Also Copy: Dwg + Torvik files",
     .boxes = {{{"Enter the USB Flash Drive letter, example: F", "F"}}}},
    {.command = LineRangeCommand::SetFColumn,
     .caption = "Add/Remove F field for Selective Takeoff (1, 2, etc.)",
     .choices = {"Add digits to F (fabrication) field", "Remove digits from Fabrication field"},
     .boxes = {{startingLine, endingLine, {"Enter the characters to add/remove, example: 12", " "}}},
     .beginsWithLines = true},
    {.command = LineRangeCommand::SelectiveTakeoff,
     .caption = "Detailing Selective Takeoff",
     .choices = {"ERASE Barlist/Detlist and Replace with Detailing Lines",
                 "APPEND Detailing Lines to the end of existing lines in the Barlist/Detlist"},
     .check = "Automatically create ALL Barlists (DAT) per the REL values",
     .boxes = {{{"Enter Barlist File name to Copy To example 1234-01"},
                {"-OR- Detailing File (usually leave this box empty)"},
                {"F field selection number (examples 1 or 1A or 2 etc.)"}}}},
};

class LineRangeDialog : public QDialog {
public:
    LineRangeDialog(const Operation& operation, std::string_view jobNumber, Workstation& workstation, QWidget& screen);

    LineRangeEntries entries() const;
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QLayout* makeInputs();
    QLayout* makeButtons();
    void setTabSequence();
    void prepareCopy();
    void prepareTakeoff();
    void proposeJobsRelease();
    // False keeps the focus where it is, after the user has been told why.
    bool mayLeave(const QWidget* control);
    void okay();
    void browsePath();

    bool is(LineRangeCommand command) const { return operation_.command == command; }
    QString inShopWords(std::string_view text) const { return toQString(relFieldPrompt(text, workstation_.shop)); }
    std::string lastCopyPlace() const {
        return readLastUsed(LastUsed::CopyDrive, workstation_.shop.settings, workstation_.disk, workstation_.prompter);
    }
    void rememberCopyPlace(std::string_view place) {
        writeLastUsed(LastUsed::CopyDrive, place, workstation_.shop.settings, workstation_.disk, workstation_.prompter);
    }

    const Operation& operation_;
    QString jobNumber_;
    Workstation& workstation_;
    // The controls belong to their Qt parents; these pointers just give access by position.
    std::vector<QRadioButton*> choices_;
    // Stays null for a command without a check text, so it is tested before general use.
    QCheckBox* check_ = nullptr;
    std::vector<QLineEdit*> boxes_;
    std::vector<QPushButton*> buttons_;
};

LineRangeDialog::LineRangeDialog(const Operation& operation, std::string_view jobNumber, Workstation& workstation,
                                 QWidget& screen)
    : QDialog(&screen), operation_(operation), jobNumber_(toQString(jobNumber)), workstation_(workstation) {
    setObjectName("CADfrmCustomdialog1");
    setWindowTitle(inShopWords(operation.caption));
    auto* row = new QHBoxLayout(this);
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->addLayout(makeInputs());
    row->addSpacing(fontMetrics().height());
    row->addLayout(makeButtons());
    // Must follow the adding of both layouts: that puts the controls into this window, and
    // setTabOrder() needs both of its widgets in the same one.
    setTabSequence();

    for (QLineEdit* box : boxes_) propose(*box, box->text());
    if (is(LineRangeCommand::CopyToOrFromDrive)) prepareCopy();
    if (is(LineRangeCommand::SelectiveTakeoff)) prepareTakeoff();
    boxes_.front()->setFocus();

    // The position is reckoned from width() and height(), so the dialog has to take its final size
    // first.
    adjustSize();
    const int line = fontMetrics().height();
    // Limits the corner to the part of the parent that lies on the usable screen. With a line
    // height of 16, a dialog of 400 by 300 and a corner at (1919, 1039), the dialog goes to (1503,
    // 659).
    const QRect room = screen.geometry().intersected(screen.screen()->availableGeometry());
    move(room.bottomRight() - QPoint(width() + line, height() + 5 * line));
}

/// Showing a dialog selects the text of its first box, so the caret can only be placed afterwards.
void LineRangeDialog::setVisible(bool visible) {
    QDialog::setVisible(visible);
    // These two commands have a file name as their first box, which usually begins with the open
    // job's number.
    const bool asksForRelease = is(LineRangeCommand::InsertFile) || is(LineRangeCommand::SelectiveTakeoff);
    if (visible && asksForRelease && !jobNumber_.isEmpty()) proposeJobsRelease();
}

QLayout* LineRangeDialog::makeInputs() {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (const std::string_view text : operation_.choices) {
        if (text.empty()) break;
        choices_.push_back(new QRadioButton(toQString(text), this));
        choices_.back()->setObjectName(QString("Option%1").arg(choices_.size()));
        // The radio buttons share this dialog as parent and so exclude one another; checking the
        // first makes it the default.
        choices_.front()->setChecked(true);
        grid->addWidget(choices_.back(), row++, 0, 1, 2);
    }
    const auto leaveGap = [&] { grid->setRowMinimumHeight(row++, fontMetrics().height() / 3); };
    if (!choices_.empty()) leaveGap();
    if (!operation_.check.empty()) {
        // Created before the boxes but placed after them in the tab order by setTabSequence().
        check_ = new QCheckBox(inShopWords(operation_.check));
        check_->setObjectName("Check1");
        grid->addWidget(check_, row++, 0, 1, 2);
        leaveGap();
    }
    for (const InputBox& input : operation_.boxes) {
        if (input.label.empty()) break;
        boxes_.push_back(new QLineEdit(toQString(input.proposal)));
        boxes_.back()->setObjectName(QString("Text%1").arg(boxes_.size()));
        grid->addWidget(new QLabel(inShopWords(input.label)), row, 0);
        grid->addWidget(boxes_.back(), row++, 1);
    }
    return grid;
}

// Okay and Cancel must stay the first two buttons, because setTabSequence() picks them out by
// position.
QLayout* LineRangeDialog::makeButtons() {
    std::vector<Command> commands{{"cmdOkay", "Okay", [this] { okay(); }},
                                  {"cmdCancel", "Cancel", [this] { reject(); }}};
    if (is(LineRangeCommand::CopyToOrFromDrive))
        commands.push_back({"Command1", "Browse Path", [this] { browsePath(); }});
    auto* column = new QVBoxLayout;
    for (Command& command : commands) {
        buttons_.push_back(makeButton(std::move(command), workstation_.prompter));
        column->addWidget(buttons_.back());
    }
    column->addStretch();
    return column;
}

/// The boxes, Okay and Cancel come first, so that the number pad alone runs a command.
void LineRangeDialog::setTabSequence() {
    // For the copy command this gives Text1, Okay, Cancel, Option1, Option2, Check1 and Browse
    // Path. With just two buttons the last insertion is an empty range.
    std::vector<QWidget*> sequence(boxes_.begin(), boxes_.end());
    sequence.insert(sequence.end(), buttons_.begin(), buttons_.begin() + 2);
    sequence.insert(sequence.end(), choices_.begin(), choices_.end());
    if (check_) sequence.push_back(check_);
    sequence.insert(sequence.end(), buttons_.begin() + 2, buttons_.end());
    for (std::size_t i = 1; i < sequence.size(); ++i) setTabOrder(sequence[i - 1], sequence[i]);
}

void LineRangeDialog::prepareCopy() {
    check_->setChecked(true);
    // The place used last replaces the "F" from the table; if none is remembered, "F" remains.
    if (const std::string place = lastCopyPlace(); !isBlank(place)) propose(*boxes_[0], toQString(place));
}

void LineRangeDialog::prepareTakeoff() {
    // The second choice is the one that appends, and checking it unchecks the first.
    if (workstation_.shop.settings.takeoffAppendDefault) choices_[1]->setChecked(true);
    // The signal covers the whole application, hence the comparison with this dialog's own boxes.
    // Naming this as context ends the connection with the dialog.
    connect(qApp, &QApplication::focusChanged, this, [this](const QWidget* left, const QWidget* entered) {
        if (!left || !entered) return; // another window came or went
        // Called for its tidying of the two name boxes; for the first box the answer is true in
        // any case.
        if (left == boxes_[0]) mayLeave(left);
        // A detailing file in the second box excludes a bar list name, so none is proposed while
        // one stands there.
        if (entered == boxes_[0] && boxes_[1]->text().trimmed().isEmpty()) proposeJobsRelease();
    });
}

void LineRangeDialog::proposeJobsRelease() {
    // Text that is already there is kept. For job 1234 an empty box becomes "1234-", with the
    // caret behind the dash and nothing selected, so that the release number can be typed straight
    // on.
    if (boxes_[0]->text().trimmed().isEmpty()) boxes_[0]->setText(jobNumber_ + "-");
    boxes_[0]->end(false);
}

/// The takeoff's rules for leaving a box: a bar list's name excludes a detailing file's, and the value is checked.
bool LineRangeDialog::mayLeave(const QWidget* control) {
    if (!is(LineRangeCommand::SelectiveTakeoff)) return true;
    const LineRangeEntries typed = entries();
    if (control == boxes_[0]) {
        boxes_[0]->setText(toQString(upperCase(typed.texts[0])));
        if (!isBlank(typed.texts[0])) boxes_[1]->clear();
    }
    // The check works on a trimmed upper-case copy, so "1a" passes as "1A", while "1,2" fails on
    // its comma. An empty value passes, as no character breaks the rule.
    const std::string value = trimUpper(typed.texts[2]);
    const auto allowed = [](char c) { return c == '-' || isDigit(c) || (c >= 'A' && c <= 'Z'); };
    if (control != boxes_[2] || std::ranges::all_of(value, allowed)) return true;
    workstation_.prompter.tell({"Invalid Entry", value + " is not a valid entry! Please try again.", Icon::Warning});
    boxes_[2]->setFocus();
    return false;
}

bool LineRangeDialog::focusNextPrevChild(bool next) {
    // True tells Qt that the key has been dealt with, so a refused value keeps the focus in its
    // box.
    return !mayLeave(focusWidget()) || QDialog::focusNextPrevChild(next);
}

void LineRangeDialog::keyPressEvent(QKeyEvent* event) {
    // Enter is kept from QDialog, which would press the default button. In a box it moves on like
    // Tab, including the check in focusNextPrevChild(); on the check box it does so for the copy
    // command alone.
    if (!isEnterKey(*event)) return QDialog::keyPressEvent(event);
    const bool inBox = qobject_cast<QLineEdit*>(focusWidget()) != nullptr;
    if (inBox || (focusWidget() == check_ && is(LineRangeCommand::CopyToOrFromDrive))) focusNextPrevChild(true);
}

LineRangeEntries LineRangeDialog::entries() const {
    LineRangeEntries entries{.firstChoice = choices_.empty() || choices_.front()->isChecked(),
                             .checked = check_ && check_->isChecked()};
    // Texts without a box stay empty: deleting lines fills the first two of the four. A fifth box
    // would make at() throw.
    for (std::size_t i = 0; i < boxes_.size(); ++i) entries.texts.at(i) = fromQString(boxes_[i]->text());
    return entries;
}

void LineRangeDialog::okay() {
    // The last box is checked even when the focus is elsewhere, since for the takeoff it holds the
    // F value. If the focused control is refused, the second check is skipped and the message
    // appears once.
    if (!mayLeave(focusWidget()) || !mayLeave(boxes_.back())) return;
    const LineRangeEntries typed = entries();
    const LineRange lines = typed.lines();
    if (operation_.beginsWithLines && (lines.first < 1 || lines.last < lines.first))
        return workstation_.prompter.tell({"", "Invalid Line Numbers"});
    // Stored after the checks, so a cancelled dialog does not change the remembered place by this
    // path; browsePath() stores its own at once.
    if (is(LineRangeCommand::CopyToOrFromDrive)) rememberCopyPlace(typed.texts[0]);
    accept();
}

void LineRangeDialog::browsePath() {
    std::string place = trimNulls(lastCopyPlace());
    // A leading slash marks a full folder path, which is passed on unsplit and with its case kept.
    // Anything else is treated as a drive, upper-cased and divided after its first two characters,
    // with "A" standing in for an empty one.
    const bool browsed = place.starts_with('/');
    if (!browsed) place = place.empty() ? "A" : upperCase(place);

    const std::string direction = choices_.front()->isChecked() ? "TO" : "FROM";
    const FolderSearch search{"Copy File " + direction + " USB Flash Drive or Path: Browse for FOLDER", "*.D?T",
                              browsed ? "" : safeLeft(place, 2), browsed ? place : safeMid(place, 3)};
    const std::string folder = workstation_.folderBrowser ? workstation_.folderBrowser->browse(search) : "";
    // Without a browser, a choice or an existing folder, the place worked out above stands and is
    // what gets stored and shown.
    if (!folder.empty() && folderExists(folder, workstation_.disk)) place = trimNulls(folder);
    rememberCopyPlace(place);
    boxes_[0]->setText(toQString(place));
}

} // namespace

LineNo LineRangeEntries::number(std::size_t box) const {
    // A box number above 3 makes at() throw.
    return integerFromValue(leadingNumber(texts.at(box)));
}

std::optional<LineRangeEntries> askLineRangeEntries(LineRangeCommand command, std::string_view jobNumber,
                                                    Workstation& workstation, QWidget& screen) {
    LineRangeDialog dialog(*std::ranges::find(operations, command, &Operation::command), jobNumber, workstation,
                           screen);
    // The entries are read while the dialog still exists, since they come straight from its
    // controls.
    if (runDialog(dialog, Asked::ByCommand) != QDialog::Accepted) return std::nullopt;
    return dialog.entries();
}

} // namespace torvik
