/*
 * Totals the bar lists of one job, either all its releases or a picked few, and prints them as a
 * single weight summary. After the questions are answered, the releases are loaded, the wanted
 * ones are handed to a ListsToTotal, and addInto sums them into the grand totals. An early Yes
 * passes the whole run to the job tracking report instead.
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

constexpr std::string_view summaryTitle = "Job Weight Summary Report";

} // namespace

void runJobWeightSummary(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const std::string title(summaryTitle);
    if (prompter.askYes({title + " or Job Tracking Report?",
                         "Instead of the " + title + ", do you want the Job Tracking Report?", Icon::None,
                         Buttons::YesNo, Answer::No, Asked::Always}))
        return runJobTrackingReport(jobs, memory, desk);

    // Only an empty memory is filled from the job in hand, so the last number typed is proposed
    // again even if the cursor has moved.
    if (isBlank(memory.weightSummaryJob)) memory.weightSummaryJob = jobs.current.jobNumber.trimmed();
    memory.weightSummaryJob =
        trimUpper(prompter.inputOrEmpty({title,
                                         "For a particular Job #: Print a Weight Summary Report " +
                                             memory.weightSummaryJob + "\n\nEnter Job Number below\n\n",
                                         memory.weightSummaryJob, Asked::ByCommand}));
    const std::string jobNumber = memory.weightSummaryJob;
    // The empty answer is already in the memory by now, which makes the next run start from the
    // job in hand.
    if (jobNumber.empty()) return prompter.playErrorSound();
    const bool detailing =
        prompter.askYes({title, "Do you want to use Detailing Files (.DET) instead of Barlist files (.DAT) ",
                         Icon::None, Buttons::YesNo, Answer::No, Asked::Always});
    // No value means every release; the loop and the count line both rely on that.
    std::optional<ReleaseSelection> selection;
    if (!prompter.askYes({title, "Include all releases for report?", Icon::None, Buttons::YesNo, {}, Asked::Always})) {
        selection = desk.dialogs.pickReleases("Select Releases for Job Weight Summary Report", jobNumber);
        if (!selection) return prompter.playErrorSound();
    }

    const Shop& shop = workstation.shop;
    const BundlingTable bundles = loadTagBundles(jobNumber, shop, workstation.disk);
    // Holds a pointer to `bundles`, so the table must outlive the call of addInto.
    const SummaryRules rules{.gradeFromRelease = true, .bundles = &bundles};
    const ListKind kind = detailing ? ListKind::Detailing : ListKind::Barlisting;
    BarlistTotals grand;
    std::vector<std::string> jobList;
    // The lists keep addresses of these records, so the vector comes first and stays unchanged
    // until they are totalled.
    const std::vector<ReleaseRecord> releases = releasesOf(jobNumber, workstation.store);
    ListsToTotal lists(kind, desk);
    for (const ReleaseRecord& release : releases) {
        if (selection && !selection->has(release.releaseNumber.trimmed())) continue;
        noteJob(jobList, jobNumber);
        lists.take(release, jobOf(jobNumber, jobs));
    }
    MissingLists missing;
    // Take only collects; the totals are filled here, and `missing` gets the releases whose list
    // was not found.
    lists.addInto(grand, rules, missing);
    missing.tell(title, prompter);

    const std::string countText = selection ? signedCount(countOf(selection->numbers)) + " Releases selected from " +
                                                  signedCount(selection->listedCount) + " Total Releases"
                                            : " All " + signedCount(countOf(releases)) + " Releases Included";
    const std::string fileKind = detailing ? "DETAILING (.det)" : "BARLISTING (.dat)";
    // The page gets the record of the job that was asked for, or the one in hand if that number is
    // not on the screen.
    printWeightSummary(grand,
                       {.title = "***  " + fileKind + "  ***      Weight Summary Report",
                        .heading1 = jobListText(jobList),
                        .heading2 = countText,
                        .job = jobOf(jobNumber, jobs)},
                       workstation, desk.printer);
}

} // namespace torvik
