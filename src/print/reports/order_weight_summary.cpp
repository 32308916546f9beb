/*
 * Prints one weight summary for the releases that carry a given order number, searched across the
 * jobs whose number begins with the typed text. The user's answers narrow the jobs first; each
 * job's matching releases are then collected and added into one grand total, using that job's own
 * bundle table. What was found decides the notices, the headings and the job handed to
 * printWeightSummary. The order and job texts live in JobReportMemory, so the next run proposes
 * them again.
 */
#include "print/reports/job_weight_reports.h"

#include "barlist/totals/tag_bundles.h"
#include "core/doors/prompter.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/reports/summary_totals.h"
#include "print/reports/weight_summary_lists.h"
#include "print/reports/weight_summary_printout.h"

namespace torvik {
namespace {

constexpr std::string_view orderTitle = "Order Weight Summary Report";

} // namespace

void runOrderWeightSummary(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const std::string title(orderTitle);
    const auto ask = [&](const std::string& text, Answer preset) {
        return prompter.askYes({title, text, Icon::None, Buttons::YesNo, preset, Asked::Always});
    };
    // The answer is stored before it is tested, so an empty one ends the run and also clears the
    // remembered order.
    memory.orderReportOrder =
        trimUpper(prompter.inputOrEmpty({title,
                                         "For a particular Order #: Print a Weight Summary Report " +
                                             memory.orderReportOrder + "\n\nEnter Order Number below\n\n",
                                         memory.orderReportOrder, Asked::ByCommand}));
    const std::string order = memory.orderReportOrder;
    if (order.empty()) return prompter.playErrorSound();
    memory.orderReportJobs = trimUpper(prompter.inputOrEmpty(
        {title,
         "Print a Weight Summary Report for Order # " + order +
             "\n\nTo search every job for the occurrence of this order will require a lengthy search.\n\n"
             "Therefore, to expedite this search, you SHOULD enter a job number (or partial job number) "
             "below.\n\n\nEnter Job Number below:\n\n",
         memory.orderReportJobs, Asked::ByCommand}));
    const std::string jobText = memory.orderReportJobs;
    // An empty job text means every job. That search needs a Yes, and the preset answer is No.
    if (jobText.empty() && !ask("Search ALL Jobs. Are you sure?", Answer::No)) return prompter.playErrorSound();
    const bool pieces = ask("Print Total Pieces Quantity instead of PerCent?", Answer::No);

    std::vector<const JobRecord*> candidates;
    for (const JobRecord& job : jobs.jobs) {
        const std::string number = trimUpper(job.jobNumber);
        // Compares only as many characters as were typed: "12" takes in jobs 12, 120 and 1204.
        if (jobText.empty() || sameText(safeLeft(number, countOf(jobText)), jobText)) candidates.push_back(&job);
    }
    if (candidates.empty()) {
        prompter.playErrorSound();
        return prompter.tell({"Job(s) # Not Found!", "NO Jobs matching " + jobText + " were Found"});
    }

    const Shop& shop = workstation.shop;
    BarlistTotals grand;
    MissingLists missing;
    std::vector<std::string> foundJobs;
    int foundReleases = 0;
    std::string releasesText;
    std::string customer;
    std::string name;
    std::string foundNumber;
    for (const JobRecord* job : candidates) {
        const std::string number = trimUpper(job->jobNumber);
        if (number.empty()) continue;
        // Loaded inside the loop because the table belongs to the job; for the same reason each
        // job gets its own ListsToTotal below.
        const BundlingTable bundles = loadTagBundles(number, shop, workstation.disk);
        const std::vector<ReleaseRecord> releases = releasesOf(number, workstation.store);
        // The lists of the program's own kind, every line of them.
        ListsToTotal lists(ListKind::Detailing, desk, true);
        for (const ReleaseRecord& release : releases) {
            if (!sameText(release.orderNo, order)) continue;
            // The size of foundJobs is later read as the number of different jobs, although this
            // call runs once for each matching release.
            noteJob(foundJobs, number);
            ++foundReleases;
            releasesText += "  " + release.releaseNumber.trimmed();
            // The last matching release wins for these three. They are used only when a single job
            // was found, where each release gives the same values.
            customer = job->customer.trimmed();
            name = job->jobName.trimmed();
            foundNumber = job->jobNumber.trimmed();
            lists.take(release, *job);
        }
        lists.addInto(grand, {.bundles = &bundles}, missing);
    }

    const std::string jobsText = jobListText(foundJobs);
    // Decided only after all candidates are searched, and before anything is printed.
    if (foundReleases == 0) {
        prompter.playErrorSound();
        return prompter.tell({"Order # Not Found!", "Order " + order + " Not Found", Icon::Warning});
    }
    if (foundReleases > 1) {
        // The replacement text also goes into the report's heading, not just into the notice.
        if (foundReleases > 4) releasesText = "Order found in More than 4 releases";
        prompter.tell({"Order # Found in more than one release!",
                       "Note: Order " + order + " was found associated with" + signedCount(foundReleases) +
                           " different releases\n\n" + releasesText,
                       Icon::Information});
    }
    if (foundJobs.size() > 1)
        prompter.tell({"Order # Found in more than one Job!",
                       "Note: Order " + order + " was found associated with" + signedCount(countOf(foundJobs)) +
                           " different Jobs\n\n" + jobsText,
                       Icon::Information});

    // Missing lists are reported but do not stop the run; the summary is printed from the lists
    // that were read.
    missing.tell(title, prompter);
    WeightSummaryRequest request{.title = "***  Order " + order + "  ***      Weight Summary Report",
                                 .piecesNotPercent = pieces,
                                 .job = jobs.current};
    if (foundJobs.size() == 1) {
        // Keeps the second heading short by giving up the job name before the releases. With the
        // 35-character text for more than 4 releases, a name of 6 characters or more is dropped.
        if (name.size() + releasesText.size() > 40) name.clear();
        request.heading1 = jobsText + " " + customer;
        request.heading2 = trimNulls(name + " " + releasesText);
        // The request starts out with the current job; a single found job replaces it, while an
        // order spread over several jobs leaves it in place.
        request.job = jobOf(foundNumber, jobs);
    } else {
        request.heading1 = jobsText;
        request.heading2 = releasesText;
    }
    printWeightSummary(grand, request, workstation, desk.printer);
}

} // namespace torvik
