/*
 * Lets the user pick a printer from a list and type a number of copies. The printer box cannot be
 * typed into: it follows the list, and printerName() reads its text. Copies are checked when their
 * box loses the focus and once more by okay(), so an accepted dialog holds a whole number from 1
 * to 9.
 */
#include "screens/preview/printer_dialog.h"

#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace torvik {
namespace {

QLineEdit* makeBox(const QString& objectName, const QString& text, bool typedInto) {
    auto* box = new QLineEdit(text);
    box->setObjectName(objectName);
    box->setEnabled(typedInto);
    if (!typedInto) box->setStyleSheet("color: palette(link);");
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * (typedInto ? 6 : 34));
    return box;
}

} // namespace

PrinterDialog::PrinterDialog(const PrintJobSettings& job, const QStringList& printers, const QString& current,
                             Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), printer_(makeBox("txtPrinter", current, false)),
      copiesEntry_(makeBox("txtCopies", QString::number(std::max(1, job.copies)), true)),
      copies_(std::max(1, job.copies)) {
    setObjectName("frmPrinterdialogbox");
    setWindowTitle((isBlank(job.dialogTitle) ? QString() : toQString(job.dialogTitle) + " - ") + "Printer Dialog Box");
    copiesEntry_->setMaximumWidth(copiesEntry_->minimumWidth());
    copiesEntry_->installEventFilter(this);

    auto* list = new QListWidget;
    list->setObjectName("lstPrinters");
    list->addItems(printers);
    // A current printer that is not in the list gives row -1, which selects nothing. The row is
    // set before the connection, so the box keeps the name it was given.
    list->setCurrentRow(static_cast<int>(printers.indexOf(current)));
    connect(list, &QListWidget::currentTextChanged, printer_, &QLineEdit::setText);

    auto* form = new QFormLayout;
    form->setSpacing(8);
    form->addRow("Copies", copiesEntry_);
    form->addRow("Selected Printer", printer_);
    form->addRow("Font", makeBox("txtFontnameandsize", toQString(job.fontText), false));
    form->labelForField(copiesEntry_)->setObjectName("Label1");
    form->labelForField(printer_)->setObjectName("Label2");
    QPushButton* okayButton = makeButton({"cmdOkay", "Okay", [this] { okay(); }}, prompter);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(8);
    form->setContentsMargins(0, 0, 10, 0);
    layout->addWidget(okayButton, 0, 1);
    layout->addWidget(makeButton({"cmdCancel", "Cancel", [this] { reject(); }}, prompter), 1, 1);
    layout->addLayout(form, 0, 0, 3, 1);
    layout->addWidget(list, 2, 1);
    okayButton->setDefault(true);
    okayButton->setFocus();
}

QString PrinterDialog::printerName() const {
    return printer_->text();
}

// The range is tested before rounding: 0.9 is refused, while 2.5 becomes 2, since halves go to the
// even number. Refused input puts 1 in the box and sounds the error; a valid entry leaves the text
// as typed.
void PrinterDialog::takeCopies() {
    const double typed = leadingNumber(fromQString(copiesEntry_->text()));
    const bool valid = typed >= 1 && typed <= 9;
    copies_ = valid ? roundHalfEven(typed) : 1;
    if (valid) return;
    copiesEntry_->setText("1");
    prompter_.playErrorSound();
}

void PrinterDialog::okay() {
    takeCopies();
    accept();
}

// QDialog's own handler would reject, so it is not called.
void PrinterDialog::closeEvent(QCloseEvent* event) {
    okay();
    event->accept();
}

bool PrinterDialog::eventFilter(QObject* watched, QEvent* event) {
    // A box that loses the focus because the dialog is being hidden is not checked again. The
    // event still goes on to the base class, and the box handles it as usual.
    if (watched == copiesEntry_ && event->type() == QEvent::FocusOut && isVisible()) takeCopies();
    return QDialog::eventFilter(watched, event);
}

} // namespace torvik
