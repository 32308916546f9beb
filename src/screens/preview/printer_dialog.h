#pragma once

#include "print/page/printer.h"

#include <QDialog>

class QLineEdit;

namespace torvik {

class Prompter;

/// Asks for the printer and the number of copies.
class PrinterDialog : public QDialog {
public:
    PrinterDialog(const PrintJobSettings& job, const QStringList& printers, const QString& current, Prompter& prompter,
                  QWidget* parent);

    QString printerName() const;
    int copies() const { return copies_; }

protected:
    /// The close box counts as "Okay".
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeCopies();
    void okay();

    Prompter& prompter_;
    QLineEdit* printer_;
    QLineEdit* copiesEntry_;
    int copies_;
};

} // namespace torvik
