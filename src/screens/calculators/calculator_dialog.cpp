/*
 * Drives a dialog as an ordered list of stops, the widgets that Enter, Up and Down step through.
 * Derived dialogs add their stops while they are constructed, and run() then shows the window. An
 * event filter on the stops sees key presses and arriving focus; either one moves current_ and
 * runs the callback of the stop just left. The order in which stops are added sets their tab
 * order, the rows of the boxes and the way the keys go.
 */
#include "screens/calculators/calculator_dialog.h"

#include "core/numbers/rounding.h"
#include "platform/dialog_runner.h"
#include "platform/proposed_text.h"
#include "platform/qt_text.h"
#include "screens/common/theme.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace torvik {

CalculatorDialog::CalculatorDialog(const QString& objectName, const QString& title, QWidget* parent)
    : QDialog(parent), grid_(new QGridLayout(this)) {
    setObjectName(objectName);
    setWindowTitle(title);
    grid_->setColumnStretch(1, 1);
}

void CalculatorDialog::addStop(QWidget* widget) {
    if (!stops_.empty()) setTabOrder(stops_.back().widget, widget);
    widget->installEventFilter(this);
    stops_.push_back({widget});
}

QLineEdit* CalculatorDialog::addBox(const QString& objectName, const QString& label,
                                    std::function<void(QLineEdit&)> left) {
    auto* box = new QLineEdit;
    box->setObjectName(objectName);
    // Row 0 is kept for the total: with no stops yet the first box goes to row 1, the second to
    // row 2.
    const int row = countOf(stops_) + 1;
    grid_->addWidget(box, row, 0);
    grid_->addWidget(new QLabel(label), row, 1);
    addStop(box);
    stops_.back().left = std::move(left);
    return box;
}

QLineEdit* CalculatorDialog::addTotalAndClose(const QString& objectName, const QString& label,
                                              const QString& instructions) {
    auto* total = new QLineEdit;
    total->setObjectName(objectName);
    QFont bold = font();
    bold.setBold(true);
    total->setFont(bold);
    auto* close = new QPushButton("Close");
    close->setObjectName("cmdClose");
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, fontMetrics().height() / 2);
    top->addWidget(new QLabel(label));
    top->addWidget(total);
    top->addStretch();
    top->addWidget(close);
    grid_->addLayout(top, 0, 0, 1, 2);

    notes_ = makePromptLabel("txtInstructions");
    instructions_ = instructions;
    notes_->setText(instructions);
    // Counted before the total and "Close" become stops, so after six boxes the notes land in row
    // 7, right under the last one.
    grid_->addWidget(notes_, countOf(stops_) + 1, 0, 1, 2);
    addStop(total);
    addStop(close);
    return total;
}

void CalculatorDialog::sayWhy(const QLineEdit& box, const QString& why) {
    // A box that is now in order must not wipe out what was said of another box.
    if (why.isEmpty() && toldOf_ != &box) return;
    toldOf_ = why.isEmpty() ? nullptr : &box;
    // There are no notes in a dialog that did not call addTotalAndClose, such as the scale
    // calculator.
    if (notes_) notes_->setText(why.isEmpty() ? instructions_ : why + "\n\n" + instructions_);
}

std::string CalculatorDialog::textOf(const QLineEdit* box) {
    return fromQString(box->text());
}

void CalculatorDialog::run() {
    // A constructor may already have put the cursor on a later box, and that choice is kept. At
    // least one stop must have been added by now.
    if (!focusWidget()) stops_.front().widget->setFocus();
    current_ = narrowToInt32(std::ranges::find(stops_, focusWidget(), &Stop::widget) - stops_.begin());
    fitToScreen(*this);
    runDialog(*this, Asked::ByCommand);
    // Closing with Escape brings the focus to no other stop, so the box last stood in gets its
    // callback here, before the caller reads the answer.
    leave(current_);
}

void CalculatorDialog::leave(int stop) {
    if (stop < countOf(stops_) && stops_[stop].left) stops_[stop].left(*static_cast<QLineEdit*>(stops_[stop].widget));
}

bool CalculatorDialog::eventFilter(QObject* watched, QEvent* event) {
    const int stop = narrowToInt32(std::ranges::find(stops_, watched, &Stop::widget) - stops_.begin());
    if (event->type() == QEvent::KeyPress) return step(stop, static_cast<QKeyEvent*>(event)->key());
    if (event->type() == QEvent::FocusIn && stop != current_) leave(std::exchange(current_, stop));
    return false;
}

bool CalculatorDialog::step(int stop, int key) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (auto* button = qobject_cast<QPushButton*>(stops_[stop].widget); button && enter) {
        button->click();
        return true;
    }
    const int target = enter                 ? stopAfterEnter(stop)
                       : key == Qt::Key_Down ? stop + 1
                       : key == Qt::Key_Up   ? stop - 1
                                             : -1;
    // Enter is swallowed even with nowhere to go, or QDialog would take it for its default button.
    // Other keys go on to the widget, so typing works as usual.
    if (target < 0 || target >= countOf(stops_)) return enter;
    // Not left to the focus events: keys typed ahead can arrive before the window has the focus.
    leave(std::exchange(current_, target));
    // current_ already names the target, so the focus event that follows finds no change and does
    // not run the callback a second time.
    stops_[target].widget->setFocus(Qt::TabFocusReason);
    // The text is read only now because the callback just run may have rewritten this box.
    if (auto* box = qobject_cast<QLineEdit*>(stops_[target].widget)) propose(*box, box->text());
    return true;
}

} // namespace torvik
