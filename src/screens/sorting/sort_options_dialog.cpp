/*
 * Shows the sort options as check boxes and radio buttons, stores what was chosen, and can sort
 * bar lines by it. Tables tie each control to a member of SortOptions, and the dialog uses the
 * same table entries to set the controls and to read them back. chooseSortOptions loads the
 * options, runs the dialog and writes the result to the shop's sorting preferences and to disk.
 * sortWithChosenOptions puts the sort itself behind that, so the sort finds the new preferences in
 * the shop.
 */
#include "screens/sorting/sort_options_dialog.h"

#include "barlist/sort/sort.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "platform/dialog_runner.h"
#include "screens/common/commands.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace torvik {
namespace {

using Option = bool SortOptions::*;

// Ties one control to the option it switches through a pointer to member, so a new option needs
// only a row in a table below.
struct OptionControl {
    const char* objectName;
    const char* caption;
    Option option; ///< Null for the choice that stands for none of its group.
};

// With sortByMark off, no option of this group is on, and "Sort By Length" is the button shown as
// chosen.
constexpr OptionControl orderChoices[] = {
    {"optSortbylength", "Sort By Length", nullptr},
    {"optSortbymark", "Sort By Mark", &SortOptions::sortByMark},
};

constexpr OptionControl arrangementChoices[] = {
    {"optSortallbentfirst", "Sort by placing all bent bars first, then all straight bars",
     &SortOptions::sortAllBentFirst},
    {"optSortallstrfirst", "Sort by placing all straight bars first, then all bent bars",
     &SortOptions::sortAllStrFirst},
    {"optSortbysize", "Sort by size; bent 8, str 8, bent 7, str 7, bent 6, str 6, etc.", nullptr},
    {"optSortbysizestrfirst", "Sort by size; str 8, bent 8, str 7, bent 7, str 6, bent 6, etc.",
     &SortOptions::sortBySizeStrFirst},
    {"optSortbylengthwithinsizemixingbentandstr", "Sort by Length within Size, Mixing Bent and Straight together",
     &SortOptions::sortByLengthWithinSize},
};

// These are independent of one another, unlike the radio groups. The entry for dotSort must stay
// in a table, because adopt() finds the box there that the constructor connects.
constexpr OptionControl switches[] = {
    {"chkVarygroupsort", "Keep all varying bars grouped together", &SortOptions::varyGroupSort},
    {"chkSortallnonemptyepfieldlinesfirst", "Group together all lines with the EP field not empty (Epoxy bars) ",
     &SortOptions::sortEpFirst},
    {"chkDotsort", "DOT Sort - sorts by mark (ignoring size prefix within the mark)", &SortOptions::dotSort},
    {"chkSortallmarkedbeforeallnonmarked", "All Bars are Straight: Sort all Marked bars before all Unmarked bars",
     &SortOptions::sortMarkedFirst},
    {"chkSortbycutlengthnottaglength", "Sort by CUT length instead of Tag length", &SortOptions::sortByCutLength},
    {"chkSortallmeshandaccessoriesfirst", "Sort all Mesh and Accessories items first, followed by rebar items",
     &SortOptions::sortMeshAccFirst},
};

/// The file can name several arrangements; the dialog shows one.
SortOptions withOneArrangement(SortOptions options) {
    // The order of this list is the order of precedence: the first option that is on stays, and
    // later ones are cleared. With sortBySizeStrFirst and sortAllStrFirst both on, the former sets
    // `found` and the latter is switched off. The test comes before `found` is updated, or the
    // first hit would clear itself.
    bool found = false;
    for (const Option arrangement : {&SortOptions::sortByLengthWithinSize, &SortOptions::sortBySizeStrFirst,
                                     &SortOptions::sortAllBentFirst, &SortOptions::sortAllStrFirst}) {
        if (found) options.*arrangement = false;
        found = found || options.*arrangement;
    }
    return options;
}

class SortOptionsDialog : public QDialog {
public:
    SortOptionsDialog(const SortOptions& options, QWidget* parent)
        : QDialog(parent), shown_(withOneArrangement(options)) {
        setObjectName("frmSortoptions");
        setWindowTitle("Sort Options");
        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addLayout(makeTopRow());
        layout->addWidget(makeChoices("Frame1", orderChoices, QBoxLayout::LeftToRight));
        layout->addWidget(makeChoices("Frame2", arrangementChoices, QBoxLayout::TopToBottom));
        for (const OptionControl& control : switches) layout->addWidget(adopt(new QCheckBox, control));

        // This must come after the switches are built, since dotSort_ is null until adopt() meets
        // its entry. The direct call then sets the starting state, as a box checked before the
        // connection was made has told nobody.
        connect(dotSort_, &QAbstractButton::toggled, this, [this] { enableControls(); });
        enableControls();
    }

    SortOptions options() const {
        SortOptions options;
        // Disabled controls are read as well, so choices greyed out by the DOT sort are kept. The
        // entries with a null option are skipped: their choice shows in the group's other options
        // being false.
        for (const auto& [button, option] : controls_) {
            if (option) options.*option = button->isChecked();
        }
        return options;
    }

    bool doNotSort() const { return doNotSort_->isChecked(); }
    /// By the button or Esc; closing the window counts as Okay.
    bool cancelled() const { return cancelled_; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The flag is set before the base class handles the key, because QDialog closes on Esc
        // there.
        if (event->matches(QKeySequence::Cancel)) cancelled_ = true;
        QDialog::keyPressEvent(event);
    }

private:
    QLayout* makeTopRow() {
        doNotSort_->setObjectName("chkSortnot");
        auto* row = new QHBoxLayout;
        row->addWidget(doNotSort_);
        row->addStretch();
        // Both buttons accept the dialog, so only cancelled_ tells them apart. Okay is the default
        // button and answers the Enter key.
        for (const bool cancels : {true, false}) {
            auto* button = new QPushButton(cancels ? "Cancel" : "Okay", this);
            button->setObjectName(cancels ? "cmdCancel" : "cmdOkay");
            button->setDefault(!cancels);
            connect(button, &QPushButton::clicked, this, [this, cancels] {
                cancelled_ = cancels;
                accept();
            });
            row->addWidget(button);
        }
        return row;
    }

    QWidget* makeChoices(const char* objectName, std::span<const OptionControl> choices,
                         QBoxLayout::Direction direction) {
        auto* frame = new QGroupBox;
        frame->setObjectName(objectName);
        auto* layout = new QBoxLayout(direction, frame);
        // The button without an option is checked only when no other choice is on, so one button
        // at most is checked when they come together in the frame. Qt then keeps radio buttons
        // under the same parent exclusive.
        const bool noneChosen =
            std::ranges::none_of(choices, [&](const OptionControl& choice) { return isOn(choice); });
        for (const OptionControl& choice : choices) {
            QAbstractButton* button = adopt(new QRadioButton, choice);
            if (!choice.option) button->setChecked(noneChosen);
            layout->addWidget(button);
        }
        return frame;
    }

    bool isOn(const OptionControl& control) const { return control.option && shown_.*control.option; }

    QAbstractButton* adopt(QAbstractButton* button, const OptionControl& control) {
        button->setObjectName(control.objectName);
        button->setText(control.caption);
        button->setChecked(isOn(control));
        controls_.emplace_back(button, control.option);
        if (control.option == &SortOptions::dotSort) dotSort_ = button;
        return button;
    }

    /// A DOT sort goes by the mark alone.
    void enableControls() {
        // The DOT box itself stays enabled, or it could not be switched off again. doNotSort_ is
        // not in controls_ and so is never greyed out here.
        for (const auto& [button, option] : controls_) button->setEnabled(button == dotSort_ || !dotSort_->isChecked());
    }

    const SortOptions shown_;
    std::vector<std::pair<QAbstractButton*, Option>> controls_;
    QCheckBox* doNotSort_ = new QCheckBox("Do NOT Sort", this);
    QAbstractButton* dotSort_ = nullptr;
    bool cancelled_ = false;
};

} // namespace

bool chooseSortOptions(Workstation& workstation, QWidget* parent) {
    const Settings& settings = workstation.shop.settings;
    SortPreferences& sorting = workstation.shop.sorting;
    SortOptionsDialog dialog(loadSortOptions(settings, workstation.disk, sorting.chosen), parent);
    runDialog(dialog, Asked::ByCommand);

    const SortOptions options = dialog.options();
    const bool sorts = !dialog.cancelled() && !dialog.doNotSort();
    // The DOT rules are applied only to the options a sort will use. The plain options go to disk
    // below, so the next dialog shows the user's own choices and not the adjusted ones.
    sorting.chosen = sorts ? withDotSortRules(options) : options;
    sorting.doNotSort = dialog.doNotSort() && !dialog.cancelled();
    // The choice holds for this run of the program even when it cannot be saved.
    if (guarded(workstation.prompter, [&] { saveSortOptions(options, settings, workstation.disk); }))
        sorting.stored = options;
    return !dialog.cancelled();
}

bool sortWithChosenOptions(std::vector<BarlineRecord>& lines, Units units, Workstation& workstation, QWidget* parent) {
    // Only Cancel ends the command here. "Do NOT Sort" is not tested: the call below still runs
    // and finds that choice in the shop's preferences.
    if (!chooseSortOptions(workstation, parent)) return false;
    const BusyCursor busy;
    sortAndAccumulate(lines, SortMode::AsChosen, units, workstation.shop, workstation.prompter);
    return true;
}

} // namespace torvik
