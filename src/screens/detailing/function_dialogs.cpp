/*
 * Runs the two dialogs of function lines: the list from which a code is picked, and the grid in
 * which a code's prompts are answered. Both are FunctionDialogs, which refuse to let the screen
 * behind them close. The prompt dialog is sized first and then placed by placeBesideRow, which
 * needs its size to keep it off the line's row and the hint box. Both report a cancelled dialog
 * through their return value.
 */
#include "screens/detailing/function_dialogs.h"

#include "barlist/functions/popup/function_popup.h"
#include "core/doors/prompter.h"
#include "platform/dialog_runner.h"
#include "platform/keyboard_focus.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"
#include "screens/common/theme.h"
#include "screens/detailing/function_inputs_view.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace torvik {
namespace {

/// A dialog that has to be left before the detailing screen can be closed, and says so.
class FunctionDialog : public QDialog {
public:
    FunctionDialog(QWidget& screen, std::string name, Prompter& prompter)
        : QDialog(&screen), name_(std::move(name)), prompter_(prompter) {}

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // Qt asks the filter installed last first, which is why this waits until the dialog is
        // being shown. The filter goes away with the dialog.
        qApp->installEventFilter(this); // last, so that it sees the request before the dialog's own blocking does
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a close request to the screen's own window counts, and only while this dialog is in
        // front; with another window over it, the request passes on untouched.
        if (event->type() != QEvent::Close || watched != parentWidget()->windowHandle() || frontWindow() != this)
            return false;
        prompter_.playErrorSound();
        prompter_.tell({"Exiting Torvik", "Before leaving this screen, Please leave the " + name_});
        // Ignoring the event tells its sender that the close was refused; returning true keeps it
        // from the window and from other filters.
        event->ignore();
        return true;
    }

private:
    std::string name_;
    Prompter& prompter_;
};

} // namespace

QPoint placeBesideRow(const QRect& room, const QRect& row, QSize dialog, const QRect& keptClear) {
    const int height = dialog.height();
    const int width = dialog.width();
    // QRect::bottom() is the last row of pixels inside, hence the + 1. In a room of 1000 by 800 at
    // the origin, a dialog 200 high goes to 520 under a row that ends at 519; under a row from 700
    // to 719 it would pass 799, so it goes to 700 - 200 = 500.
    const int under = row.bottom() + 1;
    const int above = row.top() - height;
    const int usualTop = row.bottom() + height <= room.bottom() ? under : above;
    const int usualLeft = std::max(room.left(), std::min(row.left(), room.right() - width));
    const auto placed = [&](int left, int top) { return QRect(left, top, width, height); };
    const QPoint usual(usualLeft, std::max(room.top(), usualTop));
    if (keptClear.isEmpty() || !placed(usual.x(), usual.y()).intersects(keptClear)) return usual;
    // The usual side of the row is tried first, then the other; on each, right of the box, left of
    // it, then the usual left. With a dialog 300 wide usually at 100 and a box from 50 to 249
    // across, the first try is max(100, 250) = 250. When no place fits, the usual one is taken
    // even though it covers the box.
    for (const int top : {usualTop, usualTop == under ? above : under}) {
        const auto fits = [&](int left) {
            const QRect place = placed(left, top);
            return room.contains(place) && !place.intersects(keptClear);
        };
        for (const int left :
             {std::max(usualLeft, keptClear.right() + 1), std::min(usualLeft, keptClear.left() - width), usualLeft}) {
            if (fits(left)) return {left, top};
        }
    }
    return usual;
}

std::optional<FunctionCode> pickFunctionCodeFromList(QWidget& screen, Prompter& prompter) {
    FunctionDialog dialog(screen, "detailing function code list", prompter);
    dialog.setObjectName("functionCodeList");
    dialog.setWindowTitle("Function Codes");

    auto* list = new QListWidget;
    list->setObjectName("lstFunctioncodes");
    list->setFont(gridFont());
    // Rows have to stay in the table's order, because the chosen row number is used below as the
    // index into the same table.
    for (const FunctionCodeEntry& entry : functionCodeTable()) list->addItem(toQString(entry.text));
    list->setCurrentRow(0);
    QObject::connect(list, &QListWidget::activated, &dialog, &QDialog::accept);
    (new QVBoxLayout(&dialog))->addWidget(list);

    const int rowHeight = list->sizeHintForRow(0);
    fitToScreen(dialog, {list->sizeHintForColumn(0) + 4 * rowHeight, (list->count() + 2) * rowHeight});
    if (runDialog(dialog, Asked::ByCommand) != QDialog::Accepted) return std::nullopt;
    return functionCodeTable()[list->currentRow()].code;
}

bool fcnPopupDrive(FunctionPopup& popup, QWidget& screen, const QRect& row, Prompter& prompter,
                   std::function<void(const std::string&)> showHint) {
    FunctionDialog dialog(screen, "detailing function code", prompter);
    dialog.setObjectName("functionInputs");
    dialog.setWindowTitle(toQString(popup.title()));

    // The grid writes answers into `popup` as they are entered, so after Cancel it may already
    // hold some of them; the false result tells the caller to drop them.
    auto* grid = new FunctionInputsView(popup, prompter, dialog, std::move(showHint));
    QHBoxLayout* bar = makeButtonBar(
        {{"cmdDone", "Done", [&dialog] { dialog.accept(); }}, {"cmdCancel", "Cancel", [&dialog] { dialog.reject(); }}},
        prompter);
    bar->insertWidget(0, new QLabel("Enter = next answer     Page Down = done     Esc = cancel"), 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    layout->addLayout(bar);

    fitToScreen(dialog);
    const QWidget* hint = screen.findChild<QWidget*>("FieldPrompt");
    // The hint box is measured in display coordinates, as are the row and the room. An absent or
    // hidden box gives an empty rectangle, which placeBesideRow disregards.
    const QRect hinted = hint && hint->isVisible() ? QRect(hint->mapToGlobal(QPoint()), hint->size()) : QRect();
    // The dialog's size before it is shown leaves out the window frame, so two text heights are
    // added for it.
    const QSize framed(dialog.width(), dialog.height() + 2 * dialog.fontMetrics().height());
    dialog.move(placeBesideRow(screen.screen()->availableGeometry(), row, framed, hinted));
    grid->setFocus();
    return runDialog(dialog, Asked::ByCommand) == QDialog::Accepted;
}

} // namespace torvik
