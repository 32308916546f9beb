/*
 * Asks how the releases of one job are to be reported, and lays them out as paged text with
 * shipped and unshipped weights. The questions fill a JobReleasesChoices, and the writer works
 * from that, the releases and a given date without asking anything itself. The writer sorts first,
 * then applies the selection, and only then the range of lines, so line numbers mean positions in
 * the finished order. The text is shown, offered for export and printed once it is complete.
 */
#include "print/reports/release_reports.h"

#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/materials/coatings.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/settings/companies.h"
#include "core/shop.h"
#include "core/text/shell_sort.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/page/text_printout.h"
#include "print/reports/reported_releases.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace torvik {
namespace {

constexpr int releasesWidth = 75;
constexpr int releasesPerPage = 25;

std::string trimmedNumber(double value, int width) {
    return trimNulls(numberField(value, width));
}

// Callers take an answer of 0 as a wish to stop.
int lineNumberAnswer(Prompter& prompter, const std::string& text, const std::string& proposal) {
    return roundHalfEven(
        leadingNumber(prompter.inputOrEmpty({"Job-Releases Report", text, proposal, Asked::ByCommand})));
}

} // namespace

// choices.first must be 1 or more, since it is used as a position counted from 1;
// runJobReleasesReport sees to that. choices.last may be too large, as it is cut to the entries
// here.
std::string writeJobReleasesReport(std::span<const ReleaseRecord> releases, const JobRecord& job,
                                   const JobReleasesChoices& choices, const DateTime& today, const Shop& shop) {
    const Settings& settings = shop.settings;
    std::vector<ReleaseRecord> screen(releases.begin(), releases.end());
    if (choices.sortByNote) {
        // The keys run parallel to the releases, one for each in the same order. They are in
        // capitals so that case does not affect the sorting, and releases without a first note go
        // to the end.
        std::vector<std::string> keys;
        keys.reserve(screen.size());
        for (const ReleaseRecord& release : screen) keys.push_back(trimUpper(release.note[0]));
        screen = releasesInKeyOrder(screen, keys, TextOrder::AscendingBlanksLast);
    }
    // Only the copy gets the dash; the caller's records stay as they are. It is set before
    // isReportedRelease looks at the release.
    if (!choices.subset)
        for (ReleaseRecord& release : screen)
            if (release.releaseNumber.blank()) release.releaseNumber = "-";

    std::vector<ReleaseRecord> entries;
    for (const ReleaseRecord& release : screen) {
        if (choices.subset && !choices.selection.has(release.releaseNumber.trimmed())) continue;
        entries.push_back(isReportedRelease(release, job, shop) ? release : ReleaseRecord{});
    }
    // If the selection matches no release, one empty record still brings out the page heading and
    // the totals.
    if (entries.empty()) entries.emplace_back();

    const WeightUnit unit = choices.unit;
    std::string text;
    const auto write = [&text](const std::string& line) { text.append(line).append("\r\n"); };
    std::int64_t shippedSum = 0;
    std::int64_t unshippedSum = 0;
    std::int64_t epoxyShipped = 0;
    std::int64_t epoxyUnshipped = 0;
    int page = 0;
    // For a selection the caller passes the count of all releases. With 40 releases and 6 of them
    // selected, this brings 40 down to 6.
    const int last = std::min(choices.last, countOf(entries));
    for (int entry = choices.first; entry <= last; ++entry) {
        // With a first line of 11, pages begin at entries 11, 36 and 61.
        if ((entry - choices.first) % releasesPerPage == 0) {
            if (++page > 1) write("\f");
            write(ReportLine(releasesWidth)
                      .put(2, "JOB " + job.jobNumber.trimmed() +
                                  (choices.subset ? " Selected Releases: " : " RELEASES: ") + job.jobName.trimmed())
                      .putAtEnd(pageStamp(today, page))
                      .text());
            write(ReportLine(releasesWidth).put(2, "Contractor: " + job.customer.trimmed()).text());
            write("");
            ReportLine headings(releasesWidth);
            headings.put(6, "REL #").put(15, choices.notes ? "NOTES" : "RELEASES").put(46, "DWG");
            // The setting for order numbers outranks the choice of revision. The value at column
            // 54 further down is picked by the same two tests in the same order, and the two must
            // stay alike for the heading to fit its column.
            headings.put(54, settings.releaseReportOrderNumber ? "ORDER#  "
                             : choices.revision                ? "REVISION"
                                                               : "ORD.DATE");
            headings.put(63, weightHeading(unit)).put(70, "  UNSH");
            write(headings.text());
            write("");
        }

        const ReleaseRecord& release = entries[entry - 1];
        ReportLine line(releasesWidth);
        if (choices.lineNumbers)
            line.put(1, numberField(entry, 4)).put(6, shortenName(release.releaseNumber.trimmed()));
        else
            line.put(2, release.releaseNumber.trimmed());
        if (choices.notes) {
            // The first two notes that are filled go to columns 15 and 31. A blank note takes up
            // no column, so if the first is blank the next filled one moves to column 15. The loop
            // ends once column 31 is used.
            int column = 15;
            for (const auto& note : release.note) {
                if (note.blank()) continue;
                line.put(column, note.trimmed());
                if (column == 31) break;
                column = 31;
            }
        } else {
            line.put(15, release.materialUsage.trimmed());
        }
        line.put(46, release.dwgNo.trimmed());
        line.put(54, settings.releaseReportOrderNumber ? release.orderNo.trimmed()
                     : choices.revision                ? release.revision.trimmed()
                                                       : dateTextMmDdYy(release.dateOrdered.trimmed()));
        const std::int64_t shipped = shippedWeight(release.weightTotals);
        const std::int64_t unshipped = unshippedWeight(release.weightTotals);
        // The field widths differ, but the columns end alike: 63 with 6 places and 62 with 7 both
        // end at 68, and the unshipped weight ends at 75 either way.
        if (unit.tons)
            line.put(63, weightField(shipped + unshipped, unit, 6)).put(70, weightField(unshipped, unit, 6));
        else
            line.put(62, weightField(shipped + unshipped, unit, 7)).put(69, weightField(unshipped, unit, 7));
        write(line.text());
        shippedSum += shipped;
        unshippedSum += unshipped;
        epoxyShipped += release.epoxyTotalLbsShipp;
        // Only the total and the shipped part of the epoxy weight are stored, so the unshipped
        // part is the difference, taken in 64 bits.
        epoxyUnshipped += std::int64_t{release.epoxyTotalLbs} - release.epoxyTotalLbsShipp;
    }

    write("");
    ReportLine totals(releasesWidth);
    if (unit.tons)
        totals.put(56, "TOTALS")
            .put(63, weightField(shippedSum + unshippedSum, unit, 6))
            .put(70, weightField(unshippedSum, unit, 6));
    else
        totals.put(55, "TOT")
            .put(59, weightField(shippedSum + unshippedSum, unit, 8))
            .put(68, weightField(unshippedSum, unit, 8));
    // Turns pounds into the chosen unit. 10,000 pounds become 4,536 kilograms or 4.536 metric
    // tons, and 5 tons when not metric.
    double factor = unit.metric ? 0.4536 : 1;
    if (unit.tons) factor /= unit.metric ? 1000 : 2000;
    const auto part = [factor](std::int64_t pounds) { return trimmedNumber(static_cast<double>(pounds) * factor, 8); };
    // The B figures are what remains after the epoxy weight is taken off, so BS and ES add up to
    // TS. With 9,000 shipped, 2,000 of it epoxy, the line reads BS=7000, ES=2000 and TS=9000 in
    // pounds.
    totals.put(2, "BS=" + part(shippedSum - epoxyShipped) + " BU=" + part(unshippedSum - epoxyUnshipped) +
                      " ES=" + part(epoxyShipped) + " EU=" + part(epoxyUnshipped) + " TS=" + part(shippedSum));
    write(totals.text());
    return text;
}

void runJobReleasesReport(std::span<const ReleaseRecord> releases, const JobRecord& job, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const Shop& shop = workstation.shop;
    const std::string jobNumber = job.jobNumber.trimmed();
    JobReleasesChoices choices;
    // Reads the title at the time of each question, so the title set for a selection appears on
    // the questions after it.
    const auto ask = [&](const std::string& text, Answer preset = Answer::Yes) {
        return prompter.askYes({choices.title, text, Icon::None, Buttons::YesNo, preset, Asked::Always});
    };

    if (!ask("Include All releases (or a range of line numbers) for this report?")) {
        std::optional<ReleaseSelection> picked =
            desk.dialogs.pickReleases("Select Releases for Releases Report", jobNumber);
        if (!picked) return prompter.playErrorSound();
        choices.selection = std::move(*picked);
        // Picking as many releases as the job has counts as no selection. The usual title then
        // stays, and the range of lines is asked below.
        choices.subset = countOf(choices.selection.numbers) < countOf(releases);
        if (choices.subset)
            choices.title = "Releases report for job " + jobNumber + " - " +
                            std::to_string(choices.selection.numbers.size()) + " Selected Releases";
    }
    choices.unit =
        askWeightUnit(hasMetricLengths(job), choices.title, prompter, shop.variants.customerStyleTonsDefaultNo);
    // Yes means material usage, so the answer is turned round. Sorting by note is offered only
    // when the notes are printed.
    choices.notes = !ask("Show Material Usage rather than 2 Notes");
    if (choices.notes) choices.sortByNote = ask("Sort by Note #1");
    choices.lineNumbers = ask("Show Line Numbers on report");
    if (!shop.settings.releaseReportOrderNumber)
        choices.revision = ask("Show 'Revision' in Heading instead of  'Ord. Date'", Answer::No);

    // A selection is not asked for lines, as it already says which releases are wanted.
    if (choices.subset) {
        choices.first = 1;
        choices.last = countOf(releases);
    } else {
        choices.first = lineNumberAnswer(prompter, "FIRST LINE # of first release for this report", "1");
        if (choices.first == 0) return;
        choices.last =
            lineNumberAnswer(prompter, "LAST LINE # of last release for this report", std::to_string(releases.size()));
        if (choices.last == 0) return;
        // A negative first line is raised to 1. A job without releases has its last line cut to 0
        // and ends at the comparison that follows.
        choices.first = std::max(choices.first, 1);
        choices.last = std::min(choices.last, countOf(releases));
        if (choices.last < choices.first) return;
    }

    const std::string text = writeJobReleasesReport(releases, job, choices, workstation.clock.now(), shop);
    showReport(text, {"Job-Release Report"}, desk);
    offerExport({"Export Job-Releases Report to File", "Job-Releases Report", "Export Job-Releases Report",
                 upperCase(shop.settings.miscFolder) + jobNumber + ".TXT"},
                desk);
    printTextFile(shop.settings.reportFile, shadedPrintout("Printout Report For This Job", true, 5, shop.settings),
                  workstation, desk.printer);
}

} // namespace torvik
