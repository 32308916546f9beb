/*
 * Lets the user gather release numbers of one job into a list and hands them back as a
 * ReleaseSelection. The constructor reads the releases once, and their order matches the grid's
 * rows, so a clicked row leads straight back to its record. Picking, removing and the two bulk
 * buttons change only the list widget, which is the sole record of what is chosen.
 * pickReleasesOnScreen runs the dialog and afterwards asks it whether it was cancelled and, if
 * not, what the list holds.
 */
#include "screens/reports/release_pick_dialog.h"

#include "core/doors/prompter.h"
#include "core/files/data_store.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "screens/common/named_widget.h"
#include "screens/common/theme.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

namespace torvik {
namespace {

class ReleasePickDialog : public QDialog {
public:
    ReleasePickDialog(const std::string& caption, const std::string& jobNumber, Workstation& workstation,
                      QWidget* parent)
        : QDialog(parent), prompter_(workstation.prompter) {
        setObjectName("frmRelselect");
        setWindowTitle(toQString(caption));
        releases_ = workstation.store.loadReleases(jobNumber);
        // A job without releases gets one blank record, so the grid still has a row. The loop
        // below skips it, listed_ stays 0, and a click on it brings only the error sound.
        if (releases_.empty()) releases_.emplace_back();

        list_ = named(new QListWidget, "List1");
        list_->setFont(QFont("Courier", 10));
        grid_ = named(new QTableWidget(countOf(releases_), 2), "zgrid");
        grid_->setHorizontalHeaderLabels({"Release", "Material Usage"});
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionMode(QAbstractItemView::NoSelection);
        grid_->horizontalHeader()->setStretchLastSection(true);
        grid_->setStyleSheet("QTableWidget { background: blue; color: white; gridline-color: black; }");
        // A blank record keeps its empty row instead of being closed up, because pick() uses the
        // grid row as the index into releases_. With the records "A", blank and "B", row 2 is
        // still "B" and listed_ ends at 2.
        for (int row = 0; row < countOf(releases_); ++row) {
            const ReleaseRecord& release = releases_[row];
            if (release.releaseNumber.blank()) continue;
            ++listed_;
            grid_->setItem(row, 0, new QTableWidgetItem(toQString(release.releaseNumber.trimmed())));
            grid_->setItem(row, 1, new QTableWidgetItem(toQString(release.materialUsage.trimmed())));
        }
        connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { pick(row); });
        // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is
        // needed. The release can then be picked again.
        connect(list_, &QListWidget::itemClicked, this, [](QListWidgetItem* item) { delete item; });

        auto* buttons = new QVBoxLayout;
        const auto addButton = [&](const char* name, const char* text, auto run) {
            auto* button = named(new QPushButton(text), name);
            connect(button, &QPushButton::clicked, this, run);
            buttons->addWidget(button);
        };
        addButton("cmdOkay", "Okay", [this] { accept(); });
        // The flag, not the dialog's result, tells Cancel from the other ways out: the close box
        // rejects the dialog too, but leaves the flag false.
        addButton("cmdCancel", "Cancel", [this] {
            cancelled_ = true;
            reject();
        });
        addButton("cmdSelectallmand1", "Select ALL", [this] { selectAll(); });
        addButton("cmdUnselectallCommand2", "Unselect ALL", [this] { list_->clear(); });
        buttons->addStretch();

        auto* left = new QVBoxLayout;
        left->addWidget(named(new QLabel("Click a File to Remove"), "Label1"));
        left->addWidget(list_, 1);
        auto* middle = new QVBoxLayout;
        middle->addWidget(named(new QLabel("Click a Release Below to Add It to the List"), "Label2"));
        middle->addWidget(grid_, 1);
        // The widgets above were made without a parent; they become children of the dialog, which
        // then owns them, when their column joins this layout.
        auto* layout = new QHBoxLayout(this);
        layout->addLayout(left, 1);
        layout->addLayout(middle, 3);
        layout->addLayout(buttons);
        // The whole screen, less the frame, so that the foot of the lists stays in sight.
        if (parent) fitToScreen(*this, parent->screen()->availableGeometry().size());
    }

    bool cancelled() const { return cancelled_; }

    // The numbers that a new ReleaseSelection starts with are dropped only if something was
    // picked, so an empty list passes them on unchanged. listedCount tells how many releases were
    // offered, not chosen: with 5 in the grid and 2 picked, it is 5 beside two numbers.
    ReleaseSelection selection() const {
        ReleaseSelection result;
        result.listedCount = listed_;
        if (list_->count() > 0) result.numbers.clear();
        for (int row = 0; row < list_->count(); ++row) result.numbers.push_back(fromQString(list_->item(row)->text()));
        return result;
    }

private:
    bool listed(const std::string& number) const {
        for (int row = 0; row < list_->count(); ++row)
            if (sameText(fromQString(list_->item(row)->text()), number)) return true;
        return false;
    }

    /// An empty row, and a release already listed, are refused.
    void pick(int row) {
        const std::string number = row < countOf(releases_) ? releases_[row].releaseNumber.trimmed() : "";
        if (number.empty() || listed(number)) return prompter_.playErrorSound();
        list_->addItem(toQString(number));
    }

    void selectAll() {
        // Starting from an empty list keeps releases picked by hand from appearing twice, as this
        // loop does not ask listed(). The result follows the order of the records, whatever the
        // order of earlier clicks.
        list_->clear();
        for (const ReleaseRecord& release : releases_)
            if (!release.releaseNumber.blank()) list_->addItem(toQString(release.releaseNumber.trimmed()));
    }

    Prompter& prompter_;
    std::vector<ReleaseRecord> releases_;
    QListWidget* list_;
    QTableWidget* grid_;
    int listed_ = 0;
    bool cancelled_ = false;
};

} // namespace

std::optional<ReleaseSelection> pickReleasesOnScreen(const std::string& caption, const std::string& jobNumber,
                                                     Workstation& workstation, QWidget* parent) {
    ReleasePickDialog dialog(caption, jobNumber, workstation, parent);
    runDialog(dialog, Asked::ByCommand);
    if (dialog.cancelled()) return std::nullopt;
    return dialog.selection();
}

} // namespace torvik
