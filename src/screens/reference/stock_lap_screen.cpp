/*
 * Shows the default stock and lap table in a grid, beside boxes and buttons that act on whole
 * tables. The screen is itself the table its grid asks for lines and texts, and it passes typed
 * cells on to one StockLapEditing, which holds the data. Commands that may alter many cells change
 * that object first and refresh the grid afterwards. Closing finishes a pending company entry and
 * then saves.
 */
#include "core/workstation.h"
#include "jobs/reference/stock_lap_editing.h"
#include "platform/dialog_runner.h"
#include "platform/proposed_text.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"
#include "screens/common/named_widget.h"
#include "screens/common/record_grid.h"
#include "screens/common/saving_dialog.h"
#include "screens/preview/screen_printing.h"
#include "screens/reference/reference_screens.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace torvik {
namespace {

/// A small box under the sentence that explains it.
QLineEdit* addNumberBox(QVBoxLayout& column, const char* boxName, const char* labelName, const QString& text) {
    // The text is a whole sentence, so it wraps instead of widening the column of controls.
    auto* label = named(new QLabel(text), labelName);
    label->setWordWrap(true);
    auto* box = named(new QLineEdit, boxName);
    // Wide enough for eight digits in whatever font the box has.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(8, '0')));
    column.addSpacing(box->fontMetrics().height());
    column.addWidget(label);
    column.addWidget(box);
    return box;
}

class StockLapScreen : public SavingDialog, private RecordTable {
public:
    // `editing_` is built before the body runs, so it can answer when the grid first asks for its
    // texts.
    StockLapScreen(std::string currentJob, Workstation& workstation, QWidget* parent)
        : SavingDialog("stock and lap lengths", workstation.prompter, parent), currentJob_(std::move(currentJob)),
          workstation_(workstation), editing_(workstation) {
        setObjectName("frmStocklap");
        setWindowTitle("Quenra - Stock and Lap File");
        // A page holds as many rows as the table has lines, so the whole table stands on one page.
        grid_ = new RecordGrid(*this, stockLapColumns(), {.rowsPerPage = StockLapTable::rowCount}, prompter_);
        grid_->setObjectName("vaSpread1");
        grid_->verticalHeader()->setFont(gridFont());
        grid_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid_->refresh();

        auto* layout = new QHBoxLayout(this);
        layout->addWidget(grid_, 1);
        layout->addSpacing(fontMetrics().height() / 2);
        layout->addLayout(makeControls());
        // Has to follow makeControls(), which creates the label that this fills.
        showActivated();
        grid_->setFocus();
        fitToScreen(*this);
    }

private:
    // A company index that was typed but not yet finished would otherwise be lost on closing.
    void save() override {
        finishCompanyEntry();
        editing_.save();
    }

    int lineCount() const override { return StockLapTable::rowCount; }
    std::string lineTitle(int line) const override { return stockLapRowTitle(line); }
    std::string cellText(GridCell cell) const override { return editing_.cellText(cell); }
    void editCell(GridCell cell, const std::string& typed) override { editing_.editCell(cell, typed); }

    QLayout* makeControls() {
        activated_ = named(new QLabel, "Label1");
        QFont bold = font();
        bold.setPointSize(12);
        bold.setBold(true);
        activated_->setFont(bold);
        auto* column = new QVBoxLayout;
        column->addWidget(activated_);

        QLineEdit* set =
            addNumberBox(*column, "txtWhichone", "lblWhichone",
                         "To Activate a particular Stock and Lap #, Click in this box, then Enter 1, 2, or 3");
        // Acts at each change of the text, without waiting for Enter, because the choices 1, 2 and
        // 3 are single digits.
        connect(set, &QLineEdit::textChanged, this, [this](const QString& typed) { activate(fromQString(typed)); });
        company_ = addNumberBox(*column, "txtWhichonecompany", "lblStocklapforcompanyindex",
                                "For Detailers who use Company Indices, Activate above, then Enter index 1-50 ");
        connect(company_, &QLineEdit::returnPressed, this, [this] {
            // Enter counts as an entry even when the text is unchanged. Without the flag,
            // finishCompanyEntry() would return at once, and the same index could not be stored a
            // second time.
            company_->setModified(true);
            finishCompanyEntry();
        });
        // Qt also reports a change to another window, which leaves the entry unfinished.
        const auto finishIfLeft = [this] {
            // focusWidget() names the window's own focus child even while another window is
            // active. If that is still the company box, the user has merely switched windows.
            if (focusWidget() != company_) finishCompanyEntry();
        };
        // Queued, so that the focus has settled in its new place before finishIfLeft looks at it.
        connect(company_, &QLineEdit::editingFinished, this, finishIfLeft, Qt::QueuedConnection);

        column->addStretch();
        column->addLayout(
            makeButtonGrid({{"cmdPrintscreen", "Print Screen", [this] { printScreen(*this, workstation_); }},
                            {"cmdSetlapsbymultipleofbardiameter", "Set Laps x Bar Diameter", [this] { setLaps(); }},
                            {"cmdStockLapfileforajob", "Stk/Lap File for a Job", [this] { editJobFile(); }}},
                           1, prompter_));
        return column;
    }

    void showActivated() {
        activated_->setText(QString("Currently Activated: Stock and Lap file # %1").arg(editing_.activatedSet()));
    }

    // When the entry is not accepted, the label and the focus stay as they are, and the user can
    // go on typing in the box.
    void activate(const std::string& typed) {
        if (!editing_.activate(typed)) return;
        showActivated();
        grid_->setFocus();
    }

    /// Not at each key: the 1 of 12 would overwrite the table of company 1.
    void finishCompanyEntry() {
        if (!company_->isModified()) return;
        // Cleared before the save, so that another call during it or after it finds nothing
        // pending. Closing the screen right after Enter therefore does not store the table twice.
        company_->setModified(false);
        guarded(prompter_, [this] { editing_.saveForCompany(fromQString(company_->text())); });
        grid_->refresh();
        grid_->moveTo({1, 1});
        // The grid goes back to its first cell, but the focus returns to the box, ready for the
        // next company index.
        company_->setFocus();
        propose(*company_, company_->text());
    }

    void setLaps() {
        // One command may change laps all over the table, so the whole grid is drawn anew.
        editing_.setLapsByDiameters();
        grid_->refresh();
    }

    void editJobFile() {
        editing_.editJobFile(currentJob_);
        grid_->refresh();
        grid_->setFocus();
    }

    std::string currentJob_;
    Workstation& workstation_;
    // Declared after `workstation_`, and built from the same workstation. That one belongs to the
    // caller and must outlive the screen.
    StockLapEditing editing_;
    RecordGrid* grid_ = nullptr;
    QLabel* activated_ = nullptr;
    QLineEdit* company_ = nullptr;
};

} // namespace

// The screen lives on the stack until runDialog() returns, so the caller goes on only when the
// user has left it.
void editStockAndLap(const std::string& currentJob, Workstation& workstation, QWidget* parent) {
    StockLapScreen screen(currentJob, workstation, parent);
    runDialog(screen, Asked::ByCommand);
}

} // namespace torvik
