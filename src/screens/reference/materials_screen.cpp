/*
 * Lets the user edit the shop's materials in a paged grid, and print, copy, import and merge them.
 * The screen is the RecordTable behind the grid and leaves the content to a MaterialEditor, which
 * also decides which columns are locked. Commands that change the table outside the grid are
 * followed by a refresh, and gridChanged() rewrites the line that says which part is shown.
 */
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/reference/material_columns.h"
#include "jobs/reference/material_editor.h"
#include "jobs/reference/material_transfer.h"
#include "jobs/reference/table_listings.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"
#include "screens/common/named_widget.h"
#include "screens/common/record_grid.h"
#include "screens/common/saving_dialog.h"
#include "screens/preview/listing_printing.h"
#include "screens/reference/reference_screens.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace torvik {
namespace {

// The 25 rows make up one page, and the first four columns are frozen.
constexpr RecordGridOptions gridOptions{
    .rowsPerPage = 25, .frozenColumns = 4, .showsLineTitles = false, .plusStartsNextLine = true};

class MaterialsScreen : public SavingDialog, private RecordTable {
public:
    MaterialsScreen(Workstation& workstation, QWidget* parent)
        : SavingDialog("materials", workstation.prompter, parent), workstation_(workstation), editor_(workstation) {
        setObjectName("frmMaterial");
        setWindowTitle("Quenra MATERIAL SCREEN");
        setEscapeCloses(true);
        // Opened before the grid and the foot are built, because the line count, the cells and the
        // question whether a password is required all come from the editor.
        guarded(prompter_, [this] { editor_.open(); });

        grid_ = new RecordGrid(*this, materialColumns(), gridOptions, prompter_);
        grid_->setObjectName("zgrid");
        // The scroll bars are off because the table is paged by keys, as the text at the foot
        // tells the user.
        grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QLabel* prompt = makePromptLabel("FieldPrompt");
        grid_->setPromptLabel(prompt);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(makeButtons());
        layout->addWidget(grid_, 1);
        layout->addWidget(prompt);
        layout->addLayout(makeFoot());
        // The first refresh waits until makeFoot() has run: gridChanged() writes to pageLabel_,
        // which is null until then.
        grid_->refresh();
        grid_->setFocus();
        fitToScreen(*this);
    }

private:
    void save() override { editor_.save(); }

    int lineCount() const override { return countOf(editor_.lines()); }
    std::string cellText(GridCell cell) const override { return editor_.cellText(cell); }
    // The lock depends on the column alone, so a field is locked on all lines or on none.
    bool isLocked(GridCell cell) const override { return editor_.isLocked(cell.field); }
    void editCell(GridCell cell, const std::string& typed) override { editor_.editCell(cell, typed); }
    void insertPressed(int line) override { editor_.insertLine(line); }

    /// The page shown is that of the line above.
    void deletePressed(int line) override {
        if (editor_.deleteLine(line) && line == grid_->topLine())
            grid_->moveTo({std::max(1, line - grid_->pageRows()), material_field::category});
    }

    void gridChanged() override {
        pageLabel_->setText(QString("Above are Lines %1 through  %2   (Total Material Lines =%3, Maximum is %4)")
                                .arg(grid_->topLine())
                                .arg(std::min(grid_->topLine() + grid_->pageRows() - 1, lineCount()))
                                .arg(workstation_.shop.materials.count())
                                .arg(lineCount()));
    }

    QLayout* makeButtons() {
        // The two commands that bring materials in are passed to bringIn() as plain functions, so
        // they share its error handling and redraw.
        QHBoxLayout* bar = makeButtonBar(
            {{"cmdExit", "ESC to Exit", [this] { reject(); }},
             {"cmdPrintmaterials", "Print Materials", [this] { print(); }},
             {"cmdCopytofloppy", "Copy TO Floppy", [this] { copyToDrive(); }},
             {"cmdCopyfromfloppy", "Copy FROM Floppy", [this] { bringIn(copyMaterialsFromDrive); }},
             {"cmdImportandmergematerialfile", "Import && Merge", [this] { bringIn(importAndMergeMaterials); }}},
            prompter_);
        auto* reminder = named(new QLabel("If file is modified, you should update ALL computers"), "Label1");
        bar->addStretch();
        bar->addWidget(reminder);
        return bar;
    }

    QLayout* makeFoot() {
        auto* password = named(new QLineEdit(this), "txtPassword");
        password->setEchoMode(QLineEdit::Password);
        password->setFixedWidth(fontMetrics().horizontalAdvance(QString(16, '0')));
        // The box is always created but shown only when the editor asks for a password.
        password->setVisible(editor_.passwordRequired());
        // The password is tried at every change of the text, so no Enter is needed. The grid is
        // redrawn each time because the locked columns may have changed.
        connect(password, &QLineEdit::textChanged, this, [this](const QString& typed) {
            guarded(prompter_, [&] { editor_.tryPassword(fromQString(typed)); });
            grid_->refresh();
        });

        pageLabel_ = named(new QLabel, "Label3");
        QFont large = font();
        large.setPointSizeF(large.pointSizeF() * 1.25);
        pageLabel_->setFont(large);
        auto* paging = named(new QLabel("Use PageUP or PageDown keys to view more lines"), "Label2");
        QFont bold = font();
        bold.setBold(true);
        paging->setFont(bold);

        auto* foot = new QHBoxLayout;
        foot->addWidget(password);
        foot->addWidget(pageLabel_, 1);
        foot->addWidget(paging);
        return foot;
    }

    void print() {
        // Lists the lines the editor holds at the moment, without saving them first.
        printTableListing(materialsListing(editor_.lines()), "Printout Materials File", workstation_, this);
        grid_->setFocus();
    }

    void copyToDrive() {
        guarded(prompter_, [this] { copyMaterialsToDrive(editor_, workstation_); });
        grid_->refresh();
        grid_->setFocus();
    }

    /// The grid is brought up to date also after a command that failed half-way.
    void bringIn(bool (*command)(MaterialEditor&, Workstation&)) {
        guarded(prompter_, [&] {
            if (command(editor_, workstation_)) grid_->moveTo({1, material_field::category});
        });
        grid_->refresh();
        grid_->setFocus();
    }

    Workstation& workstation_;
    MaterialEditor editor_;
    RecordGrid* grid_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

} // namespace

void editMaterials(Workstation& workstation, QWidget* parent) {
    // The editor is a member of the screen, so it is opened afresh for each call and ends with it.
    MaterialsScreen screen(workstation, parent);
    runDialog(screen, Asked::ByCommand);
}

} // namespace torvik
