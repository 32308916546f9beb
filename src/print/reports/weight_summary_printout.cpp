/*
 * Asks for a printer, builds the heading from the shop's settings, the clock and the disk, then
 * lays out the weight summary and prints it. The printer question comes first, so cancelling it
 * ends the call before a date is asked for or a logo read. Layout comes last because it needs the
 * finished heading.
 */
#include "print/reports/weight_summary_printout.h"

#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/file_names.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/page/printer.h"

namespace torvik {
namespace {

// Null when the name comes out empty or the disk has no such file. For the wide logo, null is the
// cue to try the small one instead.
std::shared_ptr<const std::string> logoBytes(std::string_view name, int company, const Disk& disk) {
    const std::string path = insertCompanyNumber(trimmedView(name), company);
    if (path.empty() || !disk.info(path)) return nullptr;
    return std::make_shared<const std::string>(disk.read(path));
}

} // namespace

bool printWeightSummary(const BarlistTotals& totals, const WeightSummaryRequest& request, Workstation& workstation,
                        Printer& printer) {
    const Shop& shop = workstation.shop;
    const Settings& settings = shop.settings;
    const std::optional<int> copies =
        printer.askPrinter({request.title, 1, printFontText(settings.printoutFontName, summaryFontSize(settings))});
    if (!copies) return false;

    SummaryHeading heading;
    const DateTime now = workstation.clock.now();
    heading.dateText = settings.printoutNoDate ? longDateText(now) : longDateTimeText(now);
    if (settings.estimatingListToday) {
        std::string listDate = trimNulls(workstation.prompter.inputOrEmpty(
            {"Estimate List Date", "For heading, Enter Estimate List Date", heading.dateText, Asked::ByCommand}));
        // An answer of up to 8 characters, such as 01/02/25, goes through the short date
        // conversion; a longer one stands as typed. An empty answer leaves the heading's date
        // empty.
        if (!listDate.empty() && listDate.size() <= 8) listDate = dateTextMmDdYy(listDate);
        heading.dateText = listDate;
    }
    const int company = request.job.companyIndex;
    heading.company = companyLines(company, shop.companies, settings, workstation.disk);
    heading.wideLogo = logoBytes(settings.headingPictureFile, company, workstation.disk);
    if (!heading.wideLogo) heading.smallLogo = logoBytes(settings.logoFile, company, workstation.disk);
    printer.print(layOutWeightSummary(totals, request, heading, shop), *copies);
    return true;
}

} // namespace torvik
