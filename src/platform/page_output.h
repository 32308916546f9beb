#pragma once

#include "print/page/printer.h"

#include <QStringList>

namespace torvik {

class Prompter;

QStringList installedPrinters();
/// Empty when no printer is installed.
QString defaultPrinter();
/// The installed printer of that name, case and surrounding blanks aside, as the system spells it; empty when none.
QString findPrinterName(const QString& name);

struct PrinterChoice {
    QString name;
    int copies = 1;
    bool collate = true;
    int paperBin = 0; ///< 0 leaves it to the printer
};

// Both show their progress and throw when they fail. When the user cancels, they leave nothing behind and return false.
bool printPages(const Document& document, PageRange range, const PrinterChoice& choice, Prompter& prompter);
bool writePdf(const Document& document, PageRange range, const QString& file, Prompter& prompter);

} // namespace torvik
