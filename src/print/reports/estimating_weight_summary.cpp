/*
 * Totals the estimating bar lists of the jobs on hand into one weight summary and prints it. The
 * answers given first set an optional date window and the heading; each job that passes has its
 * list loaded, totalled with its tag bundles and added to one shared table. Jobs whose list can't
 * be loaded are left out and reported together before printing.
 */
#include "print/reports/job_weight_reports.h"

#include "barlist/totals/tag_bundles.h"
#include "core/dates/date_text.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_names.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/reports/summary_totals.h"
#include "print/reports/weight_summary_printout.h"

namespace torvik {

void runEstimatingWeightSummary(const JobsInHand& jobs, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    // Any answer other than B, S or D, such as ALL, leaves both flags false, so no window is set
    // and no job is turned away for its date.
    const std::string answer = trimUpper(prompter.inputOrEmpty(
        {"", "Use a range of Bid Dates or Start Dates or ALL Dates (B/D/ALL): ", "ALL", Asked::ByCommand}));
    // The box offers D beside B, and S has always chosen start dates: both do.
    const bool byBid = answer == "B";
    const bool byStart = answer == "S" || answer == "D";
    std::optional<DateWindow> window;
    std::string heading = "All Jobs";
    if (byBid || byStart) {
        const std::string name = byBid ? "Bid Date" : "Start Date";
        std::string start = trimNulls(prompter.inputOrEmpty({"", "Enter Starting " + name, "", Asked::ByCommand}));
        // Only text that reads as a date is rewritten; other text stays as typed, so that ALL can
        // still be recognised below.
        if (readDate(start)) start = dateTextMmDdYy(start);
        if (sameText(start, "ALL")) {
            heading = "For All " + name + "s";
        } else {
            const std::string end =
                dateTextMmDdYy(prompter.inputOrEmpty({"", "Enter Ending " + name, "", Asked::ByCommand}));
            window = dateWindowOf(start, end);
            // Dates that make no window end the run here, before any list is read.
            if (!window) return prompter.playErrorSound();
            heading = " For " + name + "s " + start + " thru " + end;
        }
    }

    const Shop& shop = workstation.shop;
    BarlistTotals summary;
    MissingLists missing;
    for (const JobRecord& job : jobs.jobs) {
        // Without a window the job's date isn't looked at, so jobs with blank dates count too.
        if (window && !window->holds(byBid ? job.bidDate.trimmed() : job.startDate.trimmed())) continue;
        const std::string number = job.jobNumber.trimmed();
        if (number.empty() || !isPlainName(number)) continue;
        const std::string path = barListFilePath(number + ".DAT", shop.settings, ProgramMode::Estimating);
        std::optional<std::vector<BarlineRecord>> lines = loadListLines(path, workstation.store);
        if (!lines) {
            missing.note(number);
            continue;
        }
        // The table is passed on by address, so it has to live until the totals are made.
        const BundlingTable bundles = loadTagBundles(number, shop, workstation.disk);
        summary.addTotals(totalSummaryLines(
            std::move(*lines), {}, job, {.estimateRules = true, .countLabour = true, .bundles = &bundles}, 1, shop));
    }
    missing.tell("Estimating Weight Summary", prompter);
    printWeightSummary(
        summary, {.title = "***  ESTIMATING  ***      Weight Summary Report", .heading2 = heading, .job = jobs.current},
        workstation, desk.printer);
}

} // namespace torvik
