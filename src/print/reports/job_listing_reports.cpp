/*
 * Builds two text reports from the jobs in hand and the weights stored with them, then shows and
 * prints each one. The weight table is written for the job of the cursor first and then for the
 * sum of the whole list, with the same unit in both. The release listing first settles its job
 * lines, date ranges and columns through a chain of questions, then reads the releases job by job,
 * filters them and gathers pages and a grand total in one string. Its range answers are written
 * straight into the JobReportMemory of the caller, so a later run proposes them again.
 */
#include "print/reports/job_listing_reports.h"

#include "barlist/totals/totals_reports.h"
#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/files/data_store.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"
#include "core/workstation.h"
#include "print/page/canvas.h"
#include "print/page/printer.h"
#include "print/page/text_printout.h"

#include <limits>

namespace torvik {
namespace {

/// The question, the printer dialog and the pages. The answer to the question is told apart from a cancelled
/// printer dialog.
bool printWeightTable(const std::string& report, const std::string& title, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    // False is returned for a refused question alone. The caller uses that to decide whether the
    // table of all jobs still follows.
    if (!confirmProceed(title, workstation.prompter)) return false;
    const Settings& settings = workstation.shop.settings;
    const std::optional<int> copies = desk.printer.askPrinter(
        {"Portrait Printout", 1, printFontText(settings.textPrintFontName, settings.textPrintFontSize)});
    // Cancelling the printer dialog skips this one printout but still counts as having proceeded,
    // so the caller goes on.
    if (!copies) return true;
    Canvas canvas;
    layOutPortraitText(canvas, textLines(report), {.title = title}, settings);
    desk.printer.print(canvas.document(), *copies);
    return true;
}

} // namespace

void runJobWeightPerSize(const JobsInHand& jobs, JobReportMemory&, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const Shop& shop = workstation.shop;
    // This check must come before the record is fetched: with an empty list the index below would
    // work out as -1.
    if (jobs.jobs.empty() || jobs.cursorLine < 1) return;
    const JobRecord& job = jobs.jobs[std::min(jobs.cursorLine, countOf(jobs.jobs)) - 1];
    if (job.jobNumber.blank()) return prompter.tell({"", "No Job selected -- Please click on a job"});

    // Pounds are taken without asking when szIsh is "I" and neither customer style is set; in the
    // other cases the user chooses. The answer is kept for the table of all jobs too, so both
    // tables show the same unit.
    bool kilograms = false;
    if (!sameText(job.szIsh, "I") || shop.settings.customerStyle101 || shop.settings.customerStyle102)
        kilograms = prompter.askYes(
            {"Job Weight Report", "Show Kg rather than Lbs", Icon::None, Buttons::YesNo, {}, Asked::Always});
    // The shop having hard metric sizes is not enough for their names to appear. The single table
    // also needs szIsh "H" on its job, and the table of all jobs needs it on each job of the list.
    const bool hardNames = hasHardMetricSizes(shop);
    const std::string jobNumber = job.jobNumber.trimmed();
    const std::string single =
        writeWeightBySizeTable(job.weightTotals, "Job " + jobNumber + "  " + job.jobName.trimmed(), !kilograms,
                               sameText(job.szIsh, "H") && hardNames);
    showReport(single, {"View File - Click on X to Exit"}, desk);
    // Refusing the printout ends the run only for shops with the customer shipper variant, judged
    // by the company lines of this job. Elsewhere the table of all jobs is shown whatever the
    // answer was.
    const bool proceeded = printWeightTable(single, "Printout 'Wt Per Size' Report For Job " + jobNumber, desk);
    if (!proceeded && shop.variants.isCustomerShipperReportVariant(
                          companyLines(job.companyIndex, shop.companies, shop.settings, workstation.disk)))
        return;

    WeightTotals all;
    // Starts true and is cleared for good by the first job whose szIsh is not "H", so one such job
    // is enough to take the hard metric names off the combined table.
    bool allHardMetric = true;
    for (const JobRecord& each : jobs.jobs) {
        if (!sameText(each.szIsh, "H")) allHardMetric = false;
        for (std::size_t cell = 0; cell < all.cells.size(); ++cell) {
            // The addition is done in 64 bits so that it cannot overflow before the range is
            // tested. A cell holding 2,000,000,000 that meets 500,000,000 would reach
            // 2,500,000,000, above the 32-bit limit of 2,147,483,647; it stays at 2,000,000,000,
            // and a smaller weight of a later job can still be added.
            const std::int64_t sum = std::int64_t{all.cells[cell]} + each.weightTotals.cells[cell];
            // A sum beyond the stored range is left out, as that cell's addition fails.
            if (sum >= std::numeric_limits<std::int32_t>::min() && sum <= std::numeric_limits<std::int32_t>::max())
                all.cells[cell] = static_cast<std::int32_t>(sum);
        }
    }
    const std::string whole =
        writeWeightBySizeTable(all, "**** ALL JOBS **** TOTALS FOLLOW", !kilograms, hardNames && allHardMetric);
    showReport(whole, {"View File - Click on X to Exit"}, desk);
    printWeightTable(whole, "Printout 'Wt Per Size' Report For ALL Jobs", desk);
}

namespace {

// Width of the title, heading, release and total lines. The weight fields are placed to end in
// this column: 73 with 6 places or 71 with 8 places both reach 78, as does the pound total at 70
// with 9.
constexpr int listingWidth = 78;

/// A range of one release date: "ALL" (or nothing asked) leaves it off.
struct DateRange {
    // While this is false each date passes, even a blank one.
    bool on = false;
    std::optional<DateWindow> window;

    // A range that is on but has no window holds no date at all. The window is tested before it is
    // used, so such a range can be asked without harm.
    bool holds(std::string_view date) const { return !on || (window && window->holds(date)); }
};

/// Asks the start, and unless it is ALL the end. False when the range is wanted but an end is no date.
bool askDateRange(const std::string& name, std::string& from, std::string& thru, DateRange& range, Prompter& prompter) {
    std::string start = prompter.inputOrEmpty(
        {"Releases Report", "Enter Starting " + name, isBlank(from) ? "ALL" : from, Asked::ByCommand});
    // Only text that reads as a date is rewritten, so that "ALL" comes through unchanged for the
    // test below.
    if (readDate(start)) start = dateTextMmDdYy(start);
    // Stored before the answer is judged, so the next run proposes what was typed here even if
    // this run stops.
    from = start;
    // The range stays off and the remembered ending date is left as it was.
    if (sameText(from, "ALL")) return true;
    thru = dateTextMmDdYy(prompter.inputOrEmpty(
        {"Releases Report", "Enter Ending " + name, isBlank(thru) ? "ALL" : thru, Asked::ByCommand}));
    // Switched on before the window is known. If no window can be made from the two dates the
    // result is false, and runReleaseListing then returns without a report.
    range.on = true;
    range.window = dateWindowOf(from, thru);
    return range.window.has_value();
}

// What is printed at column 23. The two questions that choose it are asked in turn, and
// OrderNumber remains when both are refused.
enum class ThirdColumn { TagDate, OrderNumber, FabDate };
// What is printed at column 62. The position of a value here is also its index in
// column62Headings, so a value added or moved here needs the same change there.
enum class Column62 { None, Shipper, Delivery, BidItem, Drawing };

} // namespace

void runReleaseListing(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const Shop& shop = workstation.shop;
    const Settings& settings = shop.settings;
    // A reference and not a copy: each answer lands in the caller's memory at once and stays there
    // even if a later question ends the run.
    JobReportMemory::ReleaseListing& answers = memory.releaseListing;
    const int jobCount = countOf(jobs.jobs);

    answers.firstJobLine = std::max(answers.firstJobLine, 1);
    const std::string firstAnswer = prompter.inputOrEmpty(
        {"Job-Releases Report", "Enter Starting Job Line #\n\nor, to select particular jobs, type: S",
         " " + std::to_string(answers.firstJobLine), Asked::ByCommand});
    bool picked = false;
    if (sameText(firstAnswer, "S")) {
        // The picked jobs are held in memory.production. The range is then set to the full list,
        // and the loop over the jobs drops those that were not picked.
        if (!desk.dialogs.pickJobs(memory.production, {jobs.jobs.begin(), jobs.jobs.end()}, true))
            return prompter.playErrorSound();
        picked = true;
        answers.firstJobLine = 1;
        answers.lastJobLine = jobCount;
    } else {
        answers.firstJobLine = roundHalfEven(leadingNumber(firstAnswer));
        const int proposal =
            answers.firstJobLine > 1
                ? (answers.lastJobLine >= answers.firstJobLine ? answers.lastJobLine : answers.firstJobLine)
                : jobCount;
        answers.lastJobLine = roundHalfEven(leadingNumber(prompter.inputOrEmpty(
            {"Job-Releases Report", "Enter Ending Job Line #", std::to_string(proposal), Asked::ByCommand})));
    }
    // With no jobs this brings the last line down to 0, which the next check turns away. A
    // negative first line passes that check, and the loop skips the line numbers below 1.
    answers.lastJobLine = std::min(answers.lastJobLine, jobCount);
    if (answers.firstJobLine == 0 || answers.lastJobLine == 0 || answers.lastJobLine < answers.firstJobLine)
        return prompter.playErrorSound();

    // The answer is turned round: Yes keeps only releases with a tag date, No lets the untagged
    // ones in as well.
    const bool withoutTagDate = !prompter.askYes(
        {"Releases Report", "Show Only Releases With a Tag Date", Icon::Question, Buttons::YesNo, {}, Asked::Always});
    const DateTime today = workstation.clock.now();
    answers.tagDateFrom = dateTextMmDdYy(prompter.inputOrEmpty(
        {"Releases Report", "Enter Starting Tag Date",
         isBlank(answers.tagDateFrom) ? "01-01-" + std::to_string(today.year) : answers.tagDateFrom,
         Asked::ByCommand}));
    answers.tagDateThru = dateTextMmDdYy(prompter.inputOrEmpty(
        {"Releases Report", "Enter Ending Tag Date",
         isBlank(answers.tagDateThru) ? dateTextMmDdYyyy(today) : answers.tagDateThru, Asked::ByCommand}));
    // The tag dates always need a usable window, as there is no "ALL" for them. Without one the
    // run ends here.
    const std::optional<DateWindow> tagWindow = dateWindowOf(answers.tagDateFrom, answers.tagDateThru);
    if (!tagWindow) return;

    DateRange orderRange;
    DateRange deliveryRange;
    DateRange fabRange;
    // The order, delivery and fab ranges exclude one another: each is asked only while those
    // before it are off. So at most one is on, and writeHeading can name it with a plain chain of
    // else-if.
    if (!askDateRange("Order Date", answers.orderDateFrom, answers.orderDateThru, orderRange, prompter)) return;
    ThirdColumn third = ThirdColumn::OrderNumber;
    if (prompter.askYes({"Job-Releases Report", "Print Fab Date instead of Order # ?", Icon::None, Buttons::YesNo,
                         Answer::No, Asked::Always}))
        third = ThirdColumn::FabDate;
    else if (prompter.askYes({"Job-Releases Report",
                              "Print Tag Date instead of Order # ?",
                              Icon::None,
                              Buttons::YesNo,
                              {},
                              Asked::Always}))
        third = ThirdColumn::TagDate;
    if (!orderRange.on &&
        !askDateRange("Delivery Date", answers.deliveryDateFrom, answers.deliveryDateThru, deliveryRange, prompter))
        return;
    if (!orderRange.on && !deliveryRange.on &&
        !askDateRange("Fab Date", answers.fabDateFrom, answers.fabDateThru, fabRange, prompter))
        return;
    const bool tons =
        prompter.askYes({"Jobs Report", "Show Tons rather than Lbs", Icon::None, Buttons::YesNo, {}, Asked::Always});
    std::string detailer = trimNulls(prompter.inputOrEmpty(
        {"Releases Report",
         "To report on just one detailer (BY field on release screen) Enter the matching 'BY' field initials (ex "
         "JTK)",
         "ALL", Asked::ByCommand}));
    // An empty detailer means no narrowing, both in the filter and in the title line.
    if (sameText(detailer, "ALL")) detailer.clear();
    const bool dwgColumn = settings.releaseListingDwgColumn;
    const auto askJobs = [&](const std::string& text) {
        return prompter.askYes({"Jobs Report", text, Icon::None, Buttons::YesNo, Answer::No, Asked::Always});
    };
    // The drawing number is the starting choice where the setting asks for it. The first question
    // answered with Yes wins and the rest are not asked; refusing them all keeps the starting
    // choice.
    Column62 column62 = dwgColumn ? Column62::Drawing : Column62::None;
    if (askJobs("Show Shipper #"))
        column62 = Column62::Shipper;
    else if (askJobs(dwgColumn ? "Show Delivery Date rather than Dwg #" : "Show Delivery Date"))
        column62 = Column62::Delivery;
    else if (dwgColumn && askJobs("Show SAC (Bid Item) rather than Dwg #"))
        column62 = Column62::BidItem;

    std::string text;
    const auto write = [&text](const std::string& line) { text.append(line).append("\r\n"); };
    // Counts the release lines written, not headings or blank lines, and so decides where a page
    // begins.
    int lines = 0;
    int page = 0;
    std::int64_t grand = 0;
    // Begins a page. The form feed is written from the second page on, so the text does not open
    // with an empty page.
    const auto writeHeading = [&] {
        if (++page > 1) write("\f");
        ReportLine title(listingWidth);
        title.put(1, reportTimeStamp(workstation.clock.now()));
        title.put(21, "RELEASE LISTING FROM " + answers.tagDateFrom + " THRU " + answers.tagDateThru +
                          (detailer.empty() ? "" : " " + detailer));
        title.putAtEnd("PAGE " + std::to_string(page));
        write(title.text());
        if (orderRange.on) {
            write(ReportLine(75)
                      .put(21, "Order Dates Are From " + answers.orderDateFrom + " thru " + answers.orderDateThru)
                      .text());
            write("");
            write("");
        } else if (deliveryRange.on) {
            write(ReportLine(75)
                      .put(21,
                           "Delivery Dates Are From " + answers.deliveryDateFrom + " thru " + answers.deliveryDateThru)
                      .text());
            write("");
        } else if (fabRange.on) {
            write(ReportLine(75)
                      .put(21, "Fab Dates Are From " + answers.fabDateFrom + " thru " + answers.fabDateThru)
                      .text());
        } else {
            write("");
            write("");
            write("");
        }
        ReportLine headings(listingWidth);
        headings.put(1, "JOB#").put(10, "RLS NO.");
        headings.put(23, third == ThirdColumn::FabDate       ? "FABDATE"
                         : third == ThirdColumn::OrderNumber ? "ORDER#"
                                                             : "TAGDATE");
        headings.put(32, "CUSTOMER").put(41, "DESCRIPTION");
        constexpr std::array<std::string_view, 5> column62Headings{"", " SHIPPER", " DELIVER", " BIDITEM", " DWG#"};
        headings.put(62, column62Headings[static_cast<int>(column62)]);
        headings.put(75, tons ? "TONS" : " LBS");
        write(headings.text());
        write("");
    };

    for (int lineNumber = answers.firstJobLine; lineNumber <= answers.lastJobLine; ++lineNumber) {
        if (lineNumber < 1 || lineNumber > jobCount) continue;
        const JobRecord& job = jobs.jobs[lineNumber - 1];
        if (picked && !memory.production.hasJob(job.jobNumber.trimmed())) continue;
        // The job number is used to load the releases from the store, so a blank one or one that
        // is not a plain name is passed over first.
        if (job.jobNumber.blank() || !isPlainName(job.jobNumber)) continue;
        for (const ReleaseRecord& release : workstation.store.loadReleases(job.jobNumber.trimmed())) {
            if (release.releaseNumber.blank()) continue;
            if (isEstimateRelease(
                    shortReleaseNumber(release.releaseNumber.trimmed(), job.jobNumber.trimmed(), settings), shop))
                continue;
            if (!detailer.empty() && !sameText(release.inputBy, detailer)) continue;
            if (!orderRange.holds(release.dateOrdered.trimmed()) ||
                !deliveryRange.holds(release.dateToDeliver.trimmed()) || !fabRange.holds(release.dateToFab.trimmed()))
                continue;
            // A release counts as tagged only if its tag date can be read. The tag window is
            // applied to tagged releases alone; the others depend wholly on the answer about
            // showing only those with a tag date.
            const bool tagged = readDate(release.dateTagged.trimmed()).has_value();
            if (tagged && !tagWindow->holds(release.dateTagged.trimmed())) continue;
            if (!tagged && !withoutTagDate) continue;

            ReportLine line(listingWidth);
            line.put(1, job.jobNumber.trimmed()).put(10, release.releaseNumber.trimmed());
            if (third == ThirdColumn::FabDate)
                line.put(23, dateTextMmDdYy(release.dateToFab.trimmed()));
            else if (third == ThirdColumn::OrderNumber)
                line.put(23, release.orderNo.trimmed());
            else if (!release.dateTagged.blank())
                line.put(23, dateTextMmDdYy(release.dateTagged.trimmed()));
            // Eight characters from column 32 end at column 39, which leaves a blank before the
            // description at 41.
            line.put(32, safeLeft(job.customer.trimmed(), 8)).put(41, safeLeft(release.materialUsage.trimmed(), 30));
            if (column62 == Column62::Shipper)
                line.put(62, " " + fitWidth(release.shipperNo.trimmed(), 8));
            else if (column62 == Column62::BidItem)
                line.put(62, " " + release.relBidItem.trimmed());
            else if (column62 == Column62::Delivery)
                line.put(62, " " + fitWidth(trimNulls(dateTextOrNone(release.dateToDeliver.trimmed())), 8));
            else if (column62 == Column62::Drawing && !release.dwgNo.blank())
                line.put(62, " " + release.dwgNo.trimmed());
            const std::int64_t pounds = release.weightTotals.total();
            grand += pounds;
            if (tons) {
                const std::string code = release.matCode.trimmed();
                // The material code fits in only with tons, whose narrower field leaves columns 71
                // and 72 free. Code "B" is left off.
                if (!code.empty() && !sameText(code, "B")) line.put(71, code);
                line.put(73, weightField(pounds, {.tons = true}, 6));
            } else {
                line.put(71, numberField(static_cast<double>(pounds), 8));
            }
            // Tested after the filters and before the line is written, so only printed releases
            // fill a page. The count is raised after the test: release 1 sees 0 and release 51
            // sees 50, and both begin a page.
            if (lines++ % 50 == 0) writeHeading();
            write(line.text());
        }
    }
    // A listing that no release matched still says what it is and over which dates.
    if (lines == 0) writeHeading();
    write("");
    ReportLine totals(listingWidth);
    if (tons)
        totals.put(67, "TOTALS").put(73, weightField(grand, {.tons = true}, 6));
    else
        totals.put(63, "TOTALS").put(70, numberField(static_cast<double>(grand), 9));
    write(totals.text());

    showReport(text, {"Job Report"}, desk);
    offerExport(
        {"Export Releases Report to File", "Releases Report", "Export Releases Report", "C:\\QUENRA\\RELSREP.TXT"},
        desk);
    // Printing is given the path of the report file, not the text built above, so it comes after
    // showReport.
    printTextFile(settings.reportFile, {.title = "Printout Releases Report"}, workstation, desk.printer);
}

} // namespace torvik
