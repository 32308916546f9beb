/*
 * Asks how a bar list is to be printed and turns the controls back into a PrintoutChoices. The
 * constructor builds the groups, switches and number boxes from the preset, and choices() reads
 * them back over a copy of it. Button ids double as enumerator values or as the option constants
 * below, so the order of the captions matters. Okay and the close box both accept the dialog, but
 * only Okay sets the flag behind leftByOkay().
 */
#include "screens/printing/printout_choices_dialog.h"

#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"
#include "screens/common/named_widget.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace torvik {
namespace {

// Button ids within a group, counted from 0 as makeOptions() assigns them. The third one is found
// only in the group for lengths.
constexpr int firstOption = 0;
constexpr int secondOption = 1;
constexpr int bothUnitsOption = 2;

// Rounds the number to a whole one before narrowing it to 16 bits; the style, page length and bar
// list number are all read this way.
int numberIn(const QLineEdit& box) {
    return narrowToInt16(roundHalfEven(leadingNumber(fromQString(box.text()))));
}

QLineEdit* addNumberBox(QFormLayout& form, const QString& label, const QString& objectName, int value) {
    auto* box = new QLineEdit(QString::number(value));
    box->setObjectName(objectName);
    // Wide enough for eight digits in the box's own font.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance("00000000"));
    form.addRow(label, box);
    return box;
}

// The column has no parent yet. The caller has to add it to a layout of the dialog, which then
// takes it over.
QVBoxLayout* stacked(std::initializer_list<QWidget*> widgets) {
    auto* column = new QVBoxLayout;
    for (QWidget* widget : widgets) column->addWidget(widget);
    return column;
}

} // namespace

PrintoutChoicesDialog::PrintoutChoicesDialog(const PrintoutChoices& preset, Prompter& prompter, QWidget* parent)
    : QDialog(parent), preset_(preset) {
    setObjectName("frmzBLinputs");
    setWindowTitle("Barlist Printout Choices");
    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(12);

    QVBoxLayout* printout = stacked({makeKinds()});
    printout->addLayout(makeNumbers());
    layout->addLayout(printout);

    layout->addLayout(stacked(
        {named(makeOptions("Lengths",
                           {{"optLenimperial", "Print IMPERIAL Lengths"},
                            {"optLenmetric", "Print METRIC Lengths"},
                            {"optLenboth", "BOTH (Imperial and Metric)"}},
                           preset.lengths == LengthUnit::Imperial ? firstOption : secondOption, lengths_),
               "Frame2"),
         named(makeOptions("Weights", {{"optWtimperial", "Print IMPERIAL LBS"}, {"optWtmetric", "Print METRIC  KG"}},
                           preset.pounds ? firstOption : secondOption, weights_),
               "Frame3"),
         named(makeOptions("Length Column", {{"optTaglen", "Tag Lengths"}, {"optCutlen", "Cut Lengths"}},
                           preset.cutLengths ? secondOption : firstOption, lengthKind_),
               "Frame6")}));

    QGroupBox* switches = makeSwitches();
    // The coating is cast to a button id here and back in choices(), so the three options must
    // stand in the order of the CoatingChoice enumerators.
    QGroupBox* coating =
        makeOptions("Coating", {{"optKPVall", "All Bars"}, {"optKPVblack", "Black"}, {"optKPVepoxy", "Epoxy"}},
                    static_cast<int>(preset.coating), coating_);
    coating->setObjectName("Frame7");
    QVBoxLayout* extras = stacked({switches, coating});
    extras->addStretch();
    layout->addLayout(extras);
    // Only hidden, not left out: the group keeps its checked button, so choices() returns the
    // preset coating when none is offered.
    coating->setVisible(preset.offersCoating);

    QPushButton* okay = makeButton({"cmdOkay", "Okay",
                                    [this] {
                                        // Set here and not in closeEvent(), which is what lets a
                                        // caller tell Okay from the close box although both give
                                        // Accepted.
                                        leftByOkay_ = true;
                                        accept();
                                    }},
                                   prompter);
    QVBoxLayout* buttons = stacked({okay, makeButton({"cmdCancel", "Cancel", [this] { reject(); }}, prompter)});
    buttons->addStretch();
    layout->addLayout(buttons);
    okay->setDefault(true);
    okay->setFocus();
}

// Also sets group, which belongs to the new box. If selected matches no index, no button is
// checked and checkedId() returns -1.
QGroupBox* PrintoutChoicesDialog::makeOptions(const QString& title, const std::vector<Option>& options, int selected,
                                              QButtonGroup*& group) {
    auto* box = new QGroupBox(title, this);
    auto* column = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int id = 0; const Option& option : options) {
        auto* button = new QRadioButton(option.caption);
        button->setObjectName(option.objectName);
        button->setChecked(id == selected);
        group->addButton(button, id++);
        column->addWidget(button);
    }
    column->addStretch();
    return box;
}

// The order follows BarlistKind, since kinds are cast to button ids and back. The Union Recut
// button is hidden when it is not offered but still takes its id, so the ids after it do not
// shift.
QGroupBox* PrintoutChoicesDialog::makeKinds() {
    QGroupBox* box = makeOptions("Printout",
                                 {{"optStandardbarlist", "Portrait Barlist"},
                                  {"optLandscapebarlist", "Landscape Barlist"},
                                  {"optKzlrecutlist", "Union Recut List"},
                                  {"optBendschedule", "Bend Schedule"},
                                  {"optDotschedule", "DOT Schedule"}},
                                 static_cast<int>(preset_.kind), kind_);
    kind_->button(static_cast<int>(BarlistKind::UnionRecut))->setVisible(preset_.offersUnionRecut);
    return box;
}

// Each row ties a check box to the bool member it sets. The pairs are kept in switches_, and
// choices() writes them back in a loop, so a new switch needs only a new row here.
QGroupBox* PrintoutChoicesDialog::makeSwitches() {
    const std::pair<Option, bool PrintoutChoices::*> switches[] = {
        {{"chkTotalspageonly", "ONLY Totals Page"}, &PrintoutChoices::onlyTotalsPage},
        {{"chkHidewts", "Hide Weights"}, &PrintoutChoices::hideWeights},
        {{"chkPrintbendtypes", "Also Print Bend Types"}, &PrintoutChoices::bendTypes},
        {{"chkChecklist", "Checklist "}, &PrintoutChoices::checkList},
        {{"chkUnitpric", "Unit Pricing List"}, &PrintoutChoices::unitPricing},
    };
    auto* box = new QGroupBox("Options", this);
    auto* column = new QVBoxLayout(box);
    for (const auto& [option, choice] : switches) {
        auto* check = new QCheckBox(option.caption);
        check->setObjectName(option.objectName);
        check->setChecked(preset_.*choice);
        column->addWidget(check);
        switches_.push_back({check, choice});
    }
    return box;
}

QLayout* PrintoutChoicesDialog::makeNumbers() {
    auto* form = new QFormLayout;
    style_ = addNumberBox(*form, "Barlist Style", "txtBarliststyle", static_cast<int>(preset_.style));
    pageLength_ = addNumberBox(*form, "Page Length", "txtPagelength", preset_.pageLength);
    // A bar list number of 0 gets no box at all. barListNumber_ then stays null, and choices() has
    // to test for that.
    if (preset_.barListNumber != 0) {
        barListNumber_ = addNumberBox(*form, "Bar List Number", "txtBarlistsequencenumber", preset_.barListNumber);
        form->labelForField(barListNumber_)->setObjectName("Label3");
    }

    // Typing a style also picks the kind: 4, 6 and above select Landscape, while 5 and anything
    // below 4 select Portrait. It is connected after the box has its first text, so opening the
    // dialog does not override the preset kind. Choosing a kind by hand leaves the style text as
    // it is.
    connect(style_, &QLineEdit::textChanged, this, [this] {
        const int style = numberIn(*style_);
        const BarlistKind kind = style >= 4 && style != 5 ? BarlistKind::Landscape : BarlistKind::Portrait;
        kind_->button(static_cast<int>(kind))->setChecked(true);
    });
    return form;
}

PrintoutChoices PrintoutChoicesDialog::choices() const {
    PrintoutChoices choices = preset_;
    choices.kind = static_cast<BarlistKind>(kind_->checkedId());
    // The kind has to be read first, because the style is worked out from the typed number and the
    // kind together.
    choices.style = barlistStyleOf(numberIn(*style_), choices.kind);
    // "BOTH" has id 2, so it gives Metric here and sets bothUnits on the next line.
    choices.lengths = lengths_->checkedId() == firstOption ? LengthUnit::Imperial : LengthUnit::Metric;
    choices.bothUnits = lengths_->checkedId() == bothUnitsOption;
    choices.pounds = weights_->checkedId() == firstOption;
    choices.cutLengths = lengthKind_->checkedId() == secondOption;
    choices.coating = static_cast<CoatingChoice>(coating_->checkedId());
    for (const auto& [check, choice] : switches_) choices.*choice = check->isChecked();
    choices.pageLength = schedulePageLengthOf(numberIn(*pageLength_));
    // A 0 in the box is not taken over; the preset number stays.
    if (barListNumber_ && numberIn(*barListNumber_) != 0) choices.barListNumber = numberIn(*barListNumber_);
    choices.cancelled = result() != Accepted;
    return choices;
}

void PrintoutChoicesDialog::closeEvent(QCloseEvent* event) {
    // accept() hides the dialog and sets the result before the base class runs. The base class
    // rejects a dialog that is still visible, which would turn the close box into a Cancel.
    if (isVisible() && event->spontaneous()) accept();
    QDialog::closeEvent(event);
}

} // namespace torvik
