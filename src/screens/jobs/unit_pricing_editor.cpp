/*
 * Edits unit price files in a grid, with the dialog serving both as the window and as the table
 * the grid reads. The grid's requests for text, edits, insertions and deletions pass straight to
 * prices_, which holds the data. When prices_ reports a change of files, showFiles brings the file
 * list, the title and the cursor up to date. Two switches in aids_ travel with each edit. Key
 * releases in the grid or its cell editor refresh a floating list of material names.
 */
#include "screens/jobs/unit_pricing_editor.h"

#include "core/doors/prompter.h"
#include "core/workstation.h"
#include "jobs/unit_price_editing.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"
#include "screens/common/job_file_list.h"
#include "screens/common/record_grid.h"
#include "screens/common/saving_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace torvik {
namespace {

constexpr const char* helpText =
    "A Unit Pricing File computes the extended price for each item in the Unit Pricing Barlist.\n"
    "'Default' is the file used, unless a Unit Pricing file exists for the job you are pricing.\n"
    "Short name must correspond to a 'short name' for size in the Materials File.\n"
    "Item name is your particular name for this item; examples: 'ITEM 12'  'X123-ABC'  '#12345/67'\n"
    "Price Units: W or LB=Lbs, Q or EA=Qty, F or LF=Ln Ft, WH or CWT=Per 100 lbs, T=Tons, KG=kg";

class UnitPricingEditor : public SavingDialog, private RecordTable {
public:
    UnitPricingEditor(const JobRecord& job, Workstation& workstation, QWidget* parent)
        : SavingDialog("unit prices", workstation.prompter, parent), prices_(job, workstation) {
        setObjectName("frmUnitPric");
        makeGrid();
        QLabel* help = makePromptLabel("Text1");
        help->setFont(gridFont());
        help->setText(helpText);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(makeFileControls());
        layout->addWidget(grid_, 1);
        layout->addWidget(help);

        // Hooked up once the grid and the file list exist, because showFiles uses both. The direct
        // call that follows gives the first display.
        prices_.filesChanged = [this] { showFiles(); };
        showFiles();
        fitToScreen(*this, {sizeHint().width(), screen()->size().height()});
    }

protected:
    void save() override { prices_.save(); }

    // Watches both the grid and its cell editor. The release of a key is used, not the press,
    // because by then the editor holds the new text. The events are passed on, so typing works as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) offerMaterials();
        if (event->type() == QEvent::FocusOut) materials_->hide();
        return QDialog::eventFilter(watched, event);
    }

private:
    int lineCount() const override { return prices_.lineCount(); }
    std::string cellText(GridCell cell) const override { return prices_.cellText(cell); }
    void editCell(GridCell cell, const std::string& typed) override { prices_.editCell(cell, typed, aids_); }
    void insertPressed(int line) override { prices_.insertLine(line); }
    void deletePressed(int line) override { prices_.deleteLine(line); }
    void gridChanged() override { materials_->hide(); }

    void makeGrid() {
        grid_ = new RecordGrid(*this, unitPriceColumns(),
                               {.rowsPerPage = 0, .frozenColumns = 1, .showsLineTitles = false}, prompter_);
        grid_->setObjectName("vaSpread1");
        // A child of the grid, so it floats over the cells. It takes neither focus nor clicks on
        // its items: typing goes on in the cell while the list just shows suggestions.
        materials_ = new QListWidget(grid_);
        materials_->setObjectName("lstMats");
        materials_->setFont(gridFont());
        materials_->setFocusPolicy(Qt::NoFocus);
        materials_->setSelectionMode(QAbstractItemView::SingleSelection);
        materials_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        materials_->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
        materials_->hide();
        grid_->installEventFilter(this);
        // The first QLineEdit found below the grid is taken as its cell editor, so the grid must
        // have made it by now. It needs the filter too, since key events go to it while a cell is
        // edited.
        cellEditor_ = grid_->findChild<QLineEdit*>();
        cellEditor_->installEventFilter(this);
    }

    QLayout* makeFileControls() {
        files_ = new JobFileList(prices_, prompter_);
        auto* middle = new QVBoxLayout;
        middle->addWidget(JobFileList::makeHint(), 1);
        middle->addWidget(makeFillAllBox(), 0, Qt::AlignHCenter);

        QGridLayout* buttons =
            makeButtonGrid({{"cmdCreateandeditnewbundling", "Create a New Unit Pricing File for a Specific Job",
                             [this] { prices_.createFile(); }},
                            {"cmdDeleteafile", "Delete a Job's Unit Pricing File", [this] { prices_.deleteFile(); }}},
                           1, prompter_);
        // This first caption must agree with the starting value of completesMaterials, because
        // switchMaterialList changes the two together.
        materialSwitch_ = makeButton({"cmdMatliston", "Mat List OFF", [this] { switchMaterialList(); }}, prompter_);
        buttons->addWidget(materialSwitch_);

        auto* controls = new QHBoxLayout;
        controls->addWidget(files_);
        controls->addLayout(middle, 1);
        controls->addLayout(buttons);
        return controls;
    }

    QWidget* makeFillAllBox() {
        auto* box =
            new QCheckBox("Apply Data Entry to all 4 Columns for both    the Item # and Unit Price for this Material ");
        box->setObjectName("chkApplycelltoallcolumns");
        box->setFocusPolicy(Qt::TabFocus);
        connect(box, &QCheckBox::toggled, this, [this](bool on) {
            // Commits the open cell before the switch changes, so that text typed earlier is
            // entered under the old setting.
            grid_->commitEdit();
            aids_.fillsAllColumns = on;
            grid_->setFocus();
        });
        return box;
    }

    void switchMaterialList() {
        aids_.completesMaterials = !aids_.completesMaterials;
        materialSwitch_->setText(aids_.completesMaterials ? "Mat List ON" : "Mat List OFF");
        grid_->setFocus();
    }

    void showFiles() {
        files_->showFiles();
        const QString title = "Currently Editing Unit Pricing File: " + toQString(prices_.currentFile());
        if (title != windowTitle()) grid_->moveTo({1, priceMaterialField});
        setWindowTitle(title);
        grid_->setFocus();
    }

    void offerMaterials() {
        const GridCell cell = grid_->currentCell();
        if (!aids_.completesMaterials || cell.field != priceMaterialField) return;
        // While a cell is edited the table still has its old value, so the text comes from the
        // editor.
        const std::string text = grid_->isEditing() ? fromQString(cellEditor_->text()) : cellText(cell);
        materials_->clear();
        // Unchanged text gets no suggestions: with '#4' stored, passing over the cell leaves the
        // list empty and hidden, while typing '#5' asks for the choices for '#5'. A blank cell
        // asks even when unchanged.
        if (isBlank(text) || !sameText(text, cellText(cell)))
            for (const std::string& choice : prices_.materialChoices(text)) materials_->addItem(toQString(choice));
        materials_->setVisible(materials_->count() > 0);
        materials_->setCurrentRow(0);

        // The list starts right of the first column and is cut to the space there. Ten rows of 16
        // pixels with a frame of 1 want 10 * 16 + 2 = 162 pixels; in a viewport 120 high they get
        // 120.
        const QRect room = grid_->viewport()->geometry().adjusted(grid_->columnWidth(0), 0, 0, 0);
        const int border = 2 * materials_->frameWidth();
        const QSize wanted(materials_->sizeHintForColumn(0) + 2 * fontMetrics().height(),
                           materials_->count() * materials_->sizeHintForRow(0) + border);
        materials_->setGeometry({room.topLeft(), wanted.boundedTo(room.size())});
        materials_->raise();
    }

    UnitPriceEditing prices_;
    PriceEntryAids aids_;
    RecordGrid* grid_ = nullptr;
    QLineEdit* cellEditor_ = nullptr;
    JobFileList* files_ = nullptr;
    QListWidget* materials_ = nullptr;
    QPushButton* materialSwitch_ = nullptr;
};

} // namespace

void editUnitPrices(const JobRecord& job, Workstation& workstation, QWidget* parent) {
    UnitPricingEditor editor(job, workstation, parent);
    runDialog(editor, Asked::ByCommand);
}

} // namespace torvik
