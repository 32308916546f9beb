/*
 * Shows the macro formulas of one file in a grid, with a list of the files and buttons to create,
 * delete and print them. The screen is itself the RecordTable the grid works on, and it passes
 * cell reads and edits on to a MacroFilesEditing object. That object reports a change of files
 * through filesChanged, which runs showFiles() to bring the list, the name, the title and the grid
 * position into line.
 */
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/reference/macro_files_editing.h"
#include "jobs/reference/table_listings.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"
#include "screens/common/job_file_list.h"
#include "screens/common/named_widget.h"
#include "screens/common/record_grid.h"
#include "screens/common/saving_dialog.h"
#include "screens/preview/listing_printing.h"
#include "screens/reference/reference_screens.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScreen>

namespace torvik {
namespace {

class MacroFilesScreen : public SavingDialog, private RecordTable {
public:
    MacroFilesScreen(std::string currentJob, Workstation& workstation, QWidget* parent)
        : SavingDialog("macro formulas", workstation.prompter, parent), currentJob_(std::move(currentJob)),
          workstation_(workstation), macros_(workstation) {
        setObjectName("frmGetmacros");
        grid_ = new RecordGrid(*this, macroColumns(), {.rowsPerPage = 0, .homeField = macro_field::id}, prompter_);
        grid_->setObjectName("vaSpread1");

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(makeFileControls());
        layout->addWidget(grid_, 1);
        // Hooked up only now because showFiles() uses the grid, the list and the name label, which
        // must all exist. The direct call after it fills them for the first time.
        macros_.filesChanged = [this] { showFiles(); };
        showFiles();
        // As wide as the contents ask for and as tall as the screen.
        fitToScreen(*this, {sizeHint().width(), screen()->size().height()});
    }

private:
    void save() override { macros_.save(); }

    int lineCount() const override { return MacroTable::size; }
    std::string cellText(GridCell cell) const override { return macros_.cellText(cell); }
    void editCell(GridCell cell, const std::string& typed) override { macros_.editCell(cell, typed); }

    QLayout* makeFileControls() {
        files_ = new JobFileList(macros_, prompter_);
        fileName_ = named(new QLabel, "Label2");
        // Keeps a file name that happens to contain markup from being shown as rich text.
        fileName_->setTextFormat(Qt::PlainText);
        fileName_->setAlignment(Qt::AlignCenter);
        QFont large = font();
        large.setPointSize(18);
        fileName_->setFont(large);
        auto* middle = new QVBoxLayout;
        middle->addWidget(JobFileList::makeHint());
        middle->addWidget(fileName_);

        auto* controls = new QHBoxLayout;
        controls->addWidget(files_);
        controls->addLayout(middle, 1);
        controls->addLayout(
            makeButtonGrid({{"cmdCreateandeditnewmacroformulasfile",
                             "Create a New Macro Formulas File for a Specific Job", [this] { createFile(); }},
                            {"cmdDeleteafile", "Delete a Job's Macro Formulas File", [this] { deleteFile(); }},
                            {"cmdPrintmacroformuals", "Print a Job's Macro Formulas File", [this] { print(); }}},
                           1, prompter_));
        return controls;
    }

    void showFiles() {
        files_->showFiles();
        const QString name = toQString(macros_.currentFile());
        if (name != fileName_->text()) grid_->moveTo({1, macro_field::instructions});
        fileName_->setText(name);
        setWindowTitle("Currently Editing Macro Formulas File: " + name);
        grid_->setFocus();
    }

    void createFile() {
        macros_.createFile(currentJob_);
        grid_->setFocus();
    }

    void deleteFile() {
        macros_.deleteFile();
        grid_->setFocus();
    }

    void print() {
        // Saving comes first, and the grid is redrawn from the result. The listing is then made
        // from the shop's macro table and not from the text in the grid.
        macros_.save();
        grid_->refresh();
        printTableListing(macrosListing(workstation_.shop.macros, macros_.currentFile()), "Printout Macro File",
                          workstation_, this);
        grid_->setFocus();
    }

    std::string currentJob_;
    Workstation& workstation_;
    MacroFilesEditing macros_;
    RecordGrid* grid_ = nullptr;
    JobFileList* files_ = nullptr;
    QLabel* fileName_ = nullptr;
};

} // namespace

void editMacroFiles(const std::string& currentJob, Workstation& workstation, QWidget* parent) {
    // The screen lives on the stack, so its edits and widgets end with this call.
    MacroFilesScreen screen(currentJob, workstation, parent);
    runDialog(screen, Asked::ByCommand);
}

} // namespace torvik
