/*
 * Runs the dialog in which bend types are listed, looked at and printed. Typing a prefix fills the
 * list again, and selecting an entry stores its type and shows its picture. Printing makes its own
 * choice from the prefix, puts that in the list and closes the dialog if the printing reports
 * success. The stored type outlasts every new listing and is read once the dialog has closed,
 * however that happened; it is empty if nothing was selected.
 */
#include "screens/pictures/bend_types_screen.h"

#include "core/doors/prompter.h"
#include "core/files/file_names.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "print/pictures/bend_sheet.h"
#include "print/pictures/type_lists.h"
#include "screens/common/commands.h"
#include "screens/common/named_widget.h"
#include "screens/pictures/bend_picture_view.h"
#include "screens/preview/preview_printer.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace torvik {
namespace {

class BendTypesScreen : public QDialog {
public:
    BendTypesScreen(Workstation& workstation, QWidget* parent)
        : QDialog(parent), workstation_(workstation),
          picture_(named(new BendPictureView(workstation, this), "Picture1")), types_(named(new QListWidget, "File1")),
          chosenLabel_(named(new QLabel("Type: "), "Label2")), toChoose_(named(new QLabel, "Label3")),
          prefix_(named(new QLineEdit("ALL"), "txtSubset")) {
        setObjectName("frmZZprintbendtypes");
        setWindowTitle("Bendtypes");
        // Must run before the list is filled, because each entry takes its size from the grid size
        // set there.
        layOut();
        connect(types_, &QListWidget::itemSelectionChanged, this, [this] { choose(); });
        // textEdited comes from the user's typing only, not from setText, so takePrefix can
        // correct the box without being called again by its own change.
        connect(prefix_, &QLineEdit::textEdited, this,
                [this] { guarded(workstation_.prompter, [this] { takePrefix(); }); });
        list(picturedBendTypes("ALL", workstation), "ALL");
        types_->setFocus();
    }

    const std::optional<std::string>& chosen() const { return chosen_; }

private:
    void layOut() {
        QFont large = font();
        large.setBold(true);
        large.setPointSizeF(large.pointSizeF() * 1.4);
        chosenLabel_->setFont(large);
        picture_->setMinimumSize(picture_->sizeHint());
        types_->setFlow(QListView::LeftToRight);
        types_->setWrapping(true);
        types_->setResizeMode(QListView::Adjust);
        // A cell is as wide as four capital Ms and one and a half text lines high: a font height
        // of 16 gives 24.
        types_->setGridSize({fontMetrics().horizontalAdvance("MMMM"), fontMetrics().height() * 3 / 2});
        auto* hint = named(new QLabel("Enter a Prefix below if you do not want to print ALL bend types"), "Label1");
        hint->setWordWrap(true);

        auto* choice = new QVBoxLayout;
        choice->addWidget(chosenLabel_);
        // A folder's path has nowhere to wrap: the word breaks its lines itself.
        choice->addWidget(toChoose_);
        choice->addStretch();
        choice->addWidget(hint);
        choice->addWidget(prefix_);
        auto* grid = new QGridLayout(this);
        grid->addWidget(picture_, 0, 0);
        // Exit accepts the dialog, but nothing depends on that result: the caller reads the chosen
        // type either way.
        grid->addLayout(makeButtonGrid({{"cmdPrintbendtypes", "Print Bend Types", [this] { print(); }},
                                        {"cmdExit", "Exit", [this] { accept(); }}},
                                       1, workstation_.prompter),
                        0, 1, Qt::AlignTop);
        grid->addWidget(types_, 1, 0);
        grid->addLayout(choice, 1, 1);
        // Extra width goes to the picture and the list; the buttons and the prefix keep to what
        // they need.
        grid->setColumnStretch(0, 1);
    }

    /// Where nothing can be listed, the screen says why: a new installation has no pictures.
    void list(const PicturedTypes& found, std::string_view prefix) {
        // Clearing the list drops its selection but leaves chosen_ as it is.
        types_->clear();
        toChoose_->setText(found.types.empty() ? toQString(noPicturesListed(prefix, found.folder))
                                               : "<< Click to Choose");
        // An item made with the list as its parent adds itself to the list, which then owns it.
        for (const std::string& type : found.types) {
            // A code of one figure is as easy to hit as one of three.
            (new QListWidgetItem(toQString(type), types_))->setSizeHint(types_->gridSize());
        }
    }

    void choose() {
        // Refilling the list empties the selection and can lead here too. The last type, its label
        // and its picture then stay.
        if (types_->selectedItems().empty()) return;
        const QString type = types_->selectedItems().front()->text();
        chosen_ = fromQString(type);
        chosenLabel_->setText("Type " + type);
        picture_->showType(*chosen_);
    }

    // Cleans the prefix as it is typed and lists what matches. Case alone is no reason to correct
    // the box: "a1" stands if its cleaned form is "A1". A lone space counts as blank, so it is
    // replaced by an empty box, with the error sound.
    void takePrefix() {
        const std::string typed = fromQString(prefix_->text());
        const std::string safe = isBlank(typed) ? "" : cleanFileName(typed, workstation_.prompter);
        if (upperCase(typed) != safe) {
            prefix_->setText(toQString(safe));
            workstation_.prompter.playErrorSound();
        }
        list(picturedBendTypes(safe, workstation_), safe);
    }

    void print() {
        const std::string prefix = fromQString(prefix_->text());
        // Takes the box's text as it stands and asks afresh, so what is printed does not depend on
        // what the list held before.
        const PicturedTypes chosen = chooseBendTypesToPrint(prefix, workstation_);
        // The list shows what was chosen, so an empty choice explains why nothing prints.
        list(chosen, prefix);
        if (chosen.types.empty()) return;
        PreviewPrinter printer(workstation_, this);
        // When the printing returns false the dialog stays open, with the list still showing the
        // types that were to be printed.
        if (printBendTypes(chosen.types, workstation_, printer)) accept();
    }

    Workstation& workstation_;
    BendPictureView* picture_;
    QListWidget* types_;
    QLabel* chosenLabel_;
    QLabel* toChoose_;
    QLineEdit* prefix_;
    // Empty until the first selection, which tells the caller that nothing was chosen.
    std::optional<std::string> chosen_;
};

} // namespace

std::optional<std::string> showBendTypesScreen(Workstation& workstation, QWidget* parent) {
    BendTypesScreen screen(workstation, parent);
    runDialog(screen, Asked::ByCommand);
    // The result is copied out while the local dialog still exists.
    return screen.chosen();
}

} // namespace torvik
