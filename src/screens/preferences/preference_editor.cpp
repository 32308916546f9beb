/*
 * Edits one of two preference sets in a grid with a locked column of prompts and a column of
 * values. The dialog is itself the table behind the grid: the grid asks it for the line count and
 * the texts, and hands typed values back to it. All of this passes to one PreferenceEditing
 * object, which also saves, searches and writes the listing. The set given at construction decides
 * the titles, the object name and the ways to leave by Esc or by a button.
 */
#include "screens/preferences/preference_editor.h"

#include "core/doors/prompter.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/preference_editing.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "print/page/text_printout.h"
#include "screens/common/commands.h"
#include "screens/common/record_grid.h"
#include "screens/common/saving_dialog.h"
#include "screens/preview/preview_printer.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace torvik {
namespace {

constexpr int promptField = 1;
constexpr int valueField = 2;
constexpr int columnCharacters = 42;

std::vector<GridColumn> columnsOf(const std::string& program) {
    return {{.field = promptField, .title = program + " Preference Prompt", .width = columnCharacters, .locked = true},
            {.field = valueField,
             .title = program + " Preference Input",
             .width = columnCharacters,
             .maxLength = PreferenceEditing::maxValueLength}};
}

/// Esc in a cell that is being typed in drops what was typed there; with no cell open it reaches the screen.
class PreferenceGrid : public RecordGrid {
public:
    using RecordGrid::RecordGrid;

protected:
    bool endsEdit(const QKeyEvent& key) const override {
        return key.key() != Qt::Key_Escape && RecordGrid::endsEdit(key);
    }
};

// RecordTable is a private base, so only the class itself can pass itself to a grid as the table.
class PreferenceEditor : public SavingDialog, private RecordTable {
public:
    PreferenceEditor(PreferenceSet set, Workstation& workstation, QWidget* parent)
        : SavingDialog("preferences", workstation.prompter, parent), workstation_(workstation),
          editing_(set, workstation), isSuite_(set == PreferenceSet::Suite) {
        const std::string program = isSuite_ ? "Quenra" : "Torvik";
        setObjectName(isSuite_ ? "frmGetparms" : "CADfrmGetparms");
        setWindowTitle(toQString(program + " Preferences Entry Screen"));
        // Goes with the Exit button in makeButtons: the suite's editor has both the button and
        // closing by Esc, the other one has neither.
        setEscapeCloses(isSuite_);
        // Made in the body, when editing_ is complete, because the grid gets its lines and texts
        // through this object.
        grid_ = new PreferenceGrid(*this, columnsOf(program),
                                   {.rowsPerPage = 0, .enterMovesDown = true, .homeField = valueField},
                                   workstation.prompter);
        grid_->setObjectName("vaSpread1");
        grid_->setRowShade(0);
        grid_->refresh();

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(makeButtons());
        // The grid was made without a parent; the layout makes it a child of the dialog, which
        // then deletes it.
        layout->addWidget(grid_);
        grid_->setFocus();
        // Asks for the full height of the screen, whatever the number of lines.
        fitToScreen(*this, {sizeHint().width(), screen()->size().height()});
    }

private:
    void save() override { editing_.saveAndRefresh(); }

    int lineCount() const override { return editing_.lineCount(); }

    // Any field other than the prompt is answered with the value, which is enough for the two
    // columns there are.
    std::string cellText(GridCell cell) const override {
        return cell.field == promptField ? editing_.prompt(cell.line) : editing_.value(cell.line);
    }

    // The field is not looked at, because the prompt column is locked and only values can be
    // typed.
    void editCell(GridCell cell, const std::string& typed) override { editing_.setValue(cell.line, typed); }

    QLayout* makeButtons() {
        Prompter& prompter = workstation_.prompter;
        // Kept in a member, since findText changes its text while a search runs.
        find_ = makeButton({"cmdFind", "Find", [this] { findText(); }}, prompter);
        QHBoxLayout* bar = makeButtonBar({{"cmdPrintfile", "Print Hardcopy", [this] { printHardcopy(); }}}, prompter);
        bar->addWidget(find_);
        bar->addStretch();
        // Leaves by reject(), the same call that QDialog makes for Esc, so both ways out take one
        // path.
        if (isSuite_) bar->addWidget(makeButton({"cmdExit", "Esc to Exit", [this] { reject(); }}, prompter));
        return bar;
    }

    // The search starts from the grid's current line. For a line reported to the callback, the
    // grid moves to its value and the button shows the text that is sought; once find returns, the
    // button gets its own text back.
    void findText() {
        editing_.find(grid_->currentCell().line, [this](int line, const std::string& text) {
            grid_->moveTo({line, valueField});
            // Qt takes a single & in a button's text as the mark of a shortcut, so it is doubled:
            // R&D is set as R&&D and shows as R&D.
            find_->setText("Searching for '" + toQString(text).replace("&", "&&") + "'");
        });
        find_->setText("Find");
        grid_->setFocus();
    }

    void printHardcopy() {
        // The listing is written before the report file goes to the printer, and the grid is then
        // refreshed from the editing object.
        editing_.writeListing();
        grid_->refresh();
        const Settings& settings = workstation_.shop.settings;
        const TextPrintout printout{
            .title = "Printout Setup File", .ruled = settings.textPrintRules, .firstRuledRow = 6};
        PreviewPrinter printer(workstation_, this);
        printTextFile(settings.reportFile, printout, workstation_, printer);
        grid_->setFocus();
    }

    Workstation& workstation_;
    PreferenceEditing editing_;
    bool isSuite_;
    RecordGrid* grid_ = nullptr;
    QPushButton* find_ = nullptr;
};

} // namespace

void editSuitePreferences(Workstation& workstation, QWidget* parent) {
    // The editor lives for this call only, and runDialog returns when it has closed.
    PreferenceEditor editor(PreferenceSet::Suite, workstation, parent);
    runDialog(editor, Asked::ByCommand);
}

void editCadPreferences(Workstation& workstation, QWidget* parent) {
    PreferenceEditor editor(PreferenceSet::Detailing, workstation, parent);
    runDialog(editor, Asked::ByCommand);
}

} // namespace torvik
