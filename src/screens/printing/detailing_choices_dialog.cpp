/*
 * Asks how a detailing list is to be printed and turns the controls back into a DetailingChoices.
 * The constructor fills the controls from the preset, and choices() starts from the same preset
 * and overwrites what the controls cover. Radio buttons are tied to values by their position, so
 * captions, ids and layoutOrder have to stay in step. Okay, Cancel and the window's close box all
 * pass through done(), which keeps the dialog open until the line range is accepted.
 */
#include "screens/printing/detailing_choices_dialog.h"

#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace torvik {
namespace {

struct Option {
    const char* objectName;
    const char* caption;
};

// Builds a framed column of radio buttons and hands back their group through the last parameter. A
// button's id is its index in options, which is how choices() recognises it later. The group is a
// child of the box, so it lives as long as the box does.
QGroupBox* makeOptions(QWidget* parent, const char* objectName, const std::vector<Option>& options, int selected,
                       QButtonGroup*& group) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(objectName);
    auto* column = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int id = 0; const Option& option : options) {
        auto* button = new QRadioButton(option.caption);
        button->setObjectName(option.objectName);
        button->setChecked(id == selected);
        group->addButton(button, id++);
        column->addWidget(button);
    }
    return box;
}

QCheckBox* makeCheck(const char* objectName, const char* caption, bool checked) {
    auto* check = new QCheckBox(caption);
    check->setObjectName(objectName);
    check->setChecked(checked);
    return check;
}

// Returned unrounded, so the range check sees a typed fraction as it stands; choices() does the
// rounding.
double numberIn(const QLineEdit& box) {
    return leadingNumber(fromQString(box.text()));
}

/// In the dialog's order; the numbers are those of `DetailingLayout`.
constexpr DetailingLayout layoutOrder[] = {
    DetailingLayout::Landscape, DetailingLayout::Portrait,
    DetailingLayout::CutSheet,  DetailingLayout::Tabloid,
    DetailingLayout::Legal,     DetailingLayout::BendingDetails,
    DetailingLayout::LabelList, DetailingLayout::VaryingStraightBars,
};

// The inverse of layoutOrder: Legal gives 4, for example. A layout that is not in the table falls
// back to 1, Portrait, so the result is a valid button id in every case.
int layoutId(DetailingLayout layout) {
    for (int id = 0; id < static_cast<int>(std::size(layoutOrder)); ++id)
        if (layoutOrder[id] == layout) return id;
    return 1;
}

} // namespace

DetailingChoicesDialog::DetailingChoicesDialog(const DetailingChoices& preset, Prompter& prompter, QWidget* parent)
    : QDialog(parent), preset_(preset), prompter_(prompter) {
    setObjectName("frmzDLinputs");
    setWindowTitle("Detailing Printout Choices");
    // A fixed dialog: it cannot be made smaller or larger, only closed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);

    auto* units = new QHBoxLayout;
    // In all three unit groups id 0 is the imperial option and id 1 the metric one; choices()
    // relies on this when it compares checkedId() with 0.
    units->addWidget(makeOptions(
        this, "Frame2", {{"optLenimperial", "Print IMPERIAL Lengths"}, {"optLenmetric", "Print METRIC Lengths"}},
        preset.imperialLengths ? 0 : 1, lengths_));
    QGroupBox* sizes =
        makeOptions(this, "Frame3", {{"optSzImperial", "Print IMPERIAL Sizes"}, {"optSzMetric", "Print METRIC Sizes"}},
                    preset.imperialSizes ? 0 : 1, sizes_);
    units->addWidget(sizes);
    QGroupBox* weights =
        makeOptions(this, "Frame4", {{"optWtlbs", "Print IMPERIAL LBS"}, {"optWtkg", "Print METRIC KG"}},
                    preset.pounds ? 0 : 1, weights_);
    units->addWidget(weights);
    left->addLayout(units);

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* lower = new QHBoxLayout(frame);
    auto* numbers = new QFormLayout;
    firstLine_ = new QLineEdit(QString::number(preset.firstLine));
    firstLine_->setObjectName("txtLinenumberstart");
    lastLine_ = new QLineEdit(QString::number(preset.lastLine));
    lastLine_->setObjectName("txtLinenumberend");
    numbers->addRow("First Line in File to Print", firstLine_);
    numbers->addRow("Last Line in File to Print", lastLine_);
    auto* checks = new QVBoxLayout;
    checks->addLayout(numbers);
    hideWeights_ = makeCheck("chkWeightssuppress", "Hide Weights", preset.hideWeights);
    noPageNumbers_ = makeCheck("chkPagenumberssupress", "Suppress Page Numbers", preset.suppressPageNumbers);
    checks->addWidget(hideWeights_);
    checks->addWidget(noPageNumbers_);
    lower->addLayout(checks);

    auto* options = new QVBoxLayout;
    onlyTotalsPage_ = makeCheck("chkTotalspageonly", "Print ONLY a Totals Page", preset.onlyTotalsPage);
    totalsPage_ = makeCheck("chkTotalspageyes", "Include a Totals Page ", preset.totalsPage);
    bendTypes_ = makeCheck("chkPrintbendtypes", "Also Print Bend Types", preset.bendTypes);
    for (QCheckBox* check : {onlyTotalsPage_, totalsPage_, bendTypes_}) options->addWidget(check);
    // These radio buttons share a box with the check boxes, so they are grouped by hand and not
    // through makeOptions().
    layouts_ = new QButtonGroup(this);
    // The order has to match layoutOrder, because the ids given below are used as indexes into it.
    // With pieceMarkNames only the first two captions change, not the layouts behind them. The
    // doubled ampersand shows as a single one, where one alone would mark a shortcut key.
    const Option layoutOptions[] = {
        {"optLandscape", preset.pieceMarkNames ? "Iron List" : "Landscape"},
        {"optPortrait", preset.pieceMarkNames ? "Piecemark Tags" : "Portrait"},
        {"optCutsheet", "Cut Sheet && Shipping List"},
        {"OptLandscape11x17", "11x17 Landscape"},
        {"optLandscape85x14", "8.5 x 14 Landscape"},
        {"optBendingdetails", "Bending Details"},
        {"optLabellist", "Label List"},
        {"optVarystrbarslist", "Varying Straight Bars List"},
    };
    for (int id = 0; const Option& option : layoutOptions) {
        auto* button = new QRadioButton(option.caption);
        button->setObjectName(option.objectName);
        layouts_->addButton(button, id++);
        options->addWidget(button);
    }
    layouts_->button(layoutId(preset.layout))->setChecked(true);
    lower->addLayout(options);
    left->addWidget(frame);

    // Disabling the box leaves its checked button as it is, so choices() still returns the
    // preset's size unit.
    sizes->setEnabled(!preset.sizesFixed);
    // The weight unit is a choice of the 8.5 x 14 layout only.
    const auto enableWeights = [this, weights] {
        weights->setEnabled(layouts_->checkedId() == layoutId(DetailingLayout::Legal));
    };
    // idClicked reports clicks by the user, not the setChecked() above, so the state for the
    // preset layout is set by the direct call that follows.
    connect(layouts_, &QButtonGroup::idClicked, this, enableWeights);
    enableWeights();

    auto* buttons = new QVBoxLayout;
    QPushButton* okay = makeButton({"cmdOkay", "Okay", [this] { accept(); }}, prompter);
    buttons->addWidget(okay);
    buttons->addWidget(makeButton({"cmdCancel", "Cancel",
                                   [this] {
                                       // Set before reject(), because reject() runs done() at
                                       // once, and done() clears the flag again if it refuses to
                                       // close.
                                       cancelled_ = true;
                                       reject();
                                   }},
                                  prompter));
    buttons->addStretch();
    layout->addLayout(buttons);
    okay->setDefault(true);
    okay->setFocus();
}

// The last line of the preset is the upper limit for both numbers. Each message is shown in turn
// and its box reset: the first line to 1, the last line to the preset's. Which box is meant is
// read from the start of the message, so the wording "Invalid Starting" must stay the same as in
// invalidLineRange(). The corrected numbers are not accepted by themselves; the user has to leave
// the dialog again.
bool DetailingChoicesDialog::rangeIsValid() {
    const std::vector<std::string> refused =
        invalidLineRange(numberIn(*firstLine_), numberIn(*lastLine_), preset_.lastLine);
    for (const std::string& message : refused) {
        prompter_.playErrorSound();
        prompter_.tell({"", message});
        if (message.starts_with("Invalid Starting"))
            firstLine_->setText("1");
        else
            lastLine_->setText(QString::number(preset_.lastLine));
    }
    return refused.empty();
}

// accept() and reject() both end here, so this one check covers every button and the Escape key.
// Returning without calling the base class keeps the dialog open.
void DetailingChoicesDialog::done(int result) {
    if (!rangeIsValid()) {
        // Forgets a refused Cancel. Otherwise Okay, pressed after the number was put right, would
        // still be reported as cancelled.
        cancelled_ = false;
        return;
    }
    QDialog::done(result);
}

void DetailingChoicesDialog::closeEvent(QCloseEvent* event) {
    // A spontaneous event comes from the window system, as when the user clicks the close box. It
    // is ignored first and accept() decides: if done() refuses the range, the window stays. A
    // close() from the program goes to the base class, which rejects.
    if (isVisible() && event->spontaneous()) {
        event->ignore();
        accept();
        return;
    }
    QDialog::closeEvent(event);
}

// Settings without a control here keep their preset values, since the copy is the starting point.
DetailingChoices DetailingChoicesDialog::choices() const {
    DetailingChoices choices = preset_;
    choices.imperialLengths = lengths_->checkedId() == 0;
    choices.imperialSizes = sizes_->checkedId() == 0;
    choices.pounds = weights_->checkedId() == 0;
    // checkedId() is -1 when no button is checked; the lower bound of 0 keeps the index inside the
    // table.
    choices.layout = layoutOrder[static_cast<std::size_t>(std::max(layouts_->checkedId(), 0))];
    choices.totalsPage = totalsPage_->isChecked();
    choices.onlyTotalsPage = onlyTotalsPage_->isChecked();
    choices.hideWeights = hideWeights_->isChecked();
    choices.suppressPageNumbers = noPageNumbers_->isChecked();
    choices.bendTypes = bendTypes_->isChecked();
    const auto lineNumber = [](const QLineEdit& box) {
        // Clamped while still 64 bits wide and narrowed only then, so a very large entry ends at
        // maxBarLines and does not wrap round. An entry of -3 becomes 0.
        return narrowToInt16(std::clamp<std::int64_t>(roundHalfEven64(numberIn(box)), 0, maxBarLines));
    };
    choices.firstLine = lineNumber(*firstLine_);
    choices.lastLine = lineNumber(*lastLine_);
    choices.cancelled = result() != Accepted || cancelled_;
    return choices;
}

} // namespace torvik
