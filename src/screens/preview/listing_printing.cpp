/*
 * Prints a table's listing by way of the report file: the lines are written there first, and the
 * file is then printed from its path through a PreviewPrinter.
 */
#include "screens/preview/listing_printing.h"

#include "core/files/text_file.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "print/page/text_printout.h"
#include "screens/preview/preview_printer.h"

namespace torvik {

void printTableListing(const std::vector<std::string>& lines, const std::string& title, Workstation& workstation,
                       QWidget* parent) {
    const Settings& settings = workstation.shop.settings;
    writeLines(settings.reportFile, lines, workstation.disk);
    PreviewPrinter printer(workstation, parent);
    // Ruling starts just below the five heading lines.
    printTextFile(settings.reportFile, {.title = title, .ruled = settings.textPrintRules, .firstRuledRow = 6},
                  workstation, printer);
}

} // namespace torvik
