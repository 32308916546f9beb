/*
 * Asks the questions of four weight reports, collects the bar lists they call for and adds them
 * into one BarlistTotals, which printWeightSummary turns into a page. The job, order and tracking
 * reports walk a job's releases, hand the wanted ones to a ListsToTotal and have them totalled by
 * addInto; the estimating report reads one list per job and totals it directly. A list that cannot
 * be found does not stop a report: it is noted in MissingLists and told before the last printout.
 * JobReportMemory carries some of the answers from one run to the next.
 */
#include "print/reports/job_weight_reports.h"

#include "barlist/totals/tag_bundles.h"
#include "core/dates/date_text.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/reports/summary_totals.h"
#include "print/reports/weight_summary_printout.h"

#include <tuple>

namespace torvik {
namespace {

constexpr std::string_view summaryTitle = "Job Weight Summary Report";
constexpr std::string_view orderTitle = "Order Weight Summary Report";

/// A count as numbers are joined into texts: a blank in front of one that is not negative.
std::string signedCount(std::int64_t count) {
    // The blank takes the place of a sign, so 3 gives " 3" and -3 gives "-3". Callers lean on it
    // as a separator: "associated with" is joined directly to the count.
    return (count >= 0 ? " " : "") + std::to_string(count);
}

/// The job of that number on the screen, or the one in hand.
const JobRecord& jobOf(std::string_view number, const JobsInHand& jobs) {
    // The result refers into `jobs`, so it must not be kept longer than the caller's records. If a
    // number is listed twice, the first line wins.
    for (const JobRecord& job : jobs.jobs)
        if (sameText(job.jobNumber, number)) return job;
    // A typed number need not be on the screen, so callers get a usable record in every case,
    // though it may be that of another job.
    return jobs.current;
}

/// One empty release for a job without a release file.
std::vector<ReleaseRecord> releasesOf(std::string_view jobNumber, DataStore& store) {
    // The number can come straight from an input box. One that is no plain name is not passed to
    // the store and counts as a job without releases.
    std::vector<ReleaseRecord> releases =
        isPlainName(jobNumber) ? store.loadReleases(trimNulls(jobNumber)) : std::vector<ReleaseRecord>{};
    // Callers can loop without a special case for an empty result. ListsToTotal::take passes over
    // the added record because its number is empty.
    if (releases.empty()) releases.emplace_back();
    return releases;
}

// Each number is followed by two blanks, the last one too: A1 and B2 give "Jobs: A1  B2  ". No
// jobs give an empty text without a label.
std::string jobListText(const std::vector<std::string>& jobs) {
    if (jobs.empty()) return {};
    std::string text = jobs.size() == 1 ? "Job: " : "Jobs: ";
    for (const std::string& job : jobs) text += job + "  ";
    return text;
}

// Only the last entry is compared, so a job is noted once as long as its releases come one after
// another, as they do in the loops here that walk job by job.
void noteJob(std::vector<std::string>& jobs, const std::string& number) {
    if (jobs.empty() || !sameText(jobs.back(), number)) jobs.push_back(number);
}

/// The lists of the releases taken, to be totalled together.
class ListsToTotal {
public:
    /// Function lines and notes of detailing lists are cleared unless `allLines`.
    ListsToTotal(ListKind kind, ReportDesk& desk, bool allLines = false)
        : kind_(kind), elementLinesOnly_(kind == ListKind::Detailing && !allLines), desk_(desk) {}

    /// A release without a number has no list.
    void take(const ReleaseRecord& release, const JobRecord& job) {
        const std::string name = trimUpper(release.releaseNumber);
        if (name.empty()) return;
        // Only the addresses of the release and the job are kept. Both must stay in place until
        // addInto has run, so a temporary must not be passed, nor may the vector of releases
        // change in between.
        lists_.push_back({&release, &job, releaseListPath(name, kind_, desk_.workstation.shop.settings)});
    }

    /// Nothing is added for a missing list; its release is noted.
    void addInto(BarlistTotals& totals, const SummaryRules& rules, MissingLists& missing) {
        Workstation& workstation = desk_.workstation;
        // The results stand in the order of lists_, one for each entry, and an empty one means
        // that the list was not found. The index n therefore leads back to the release to be
        // noted.
        const std::vector<std::optional<BarlistTotals>> results =
            totalLists(lists_, elementLinesOnly_, rules, workstation.store, workstation.shop);
        for (std::size_t n = 0; n < results.size(); ++n) {
            if (results[n])
                totals.addTotals(*results[n]);
            else
                missing.note(lists_[n].release->releaseNumber.trimmed());
        }
        // Cleared only now, because the loop still reads the release numbers from it. Without this
        // a second call would add the same lists again.
        lists_.clear();
    }

private:
    ListKind kind_;
    // False for barlist files whatever `allLines` says; the choice matters only for detailing
    // lists.
    bool elementLinesOnly_;
    ReportDesk& desk_;
    // Filled by take and emptied by addInto. Its pointers are not owned.
    std::vector<ListToTotal> lists_;
};

int typedLine(Prompter& prompter, const std::string& title, const std::string& text, const std::string& proposal) {
    return roundHalfEven(leadingNumber(prompter.inputOrEmpty({title, text, proposal})));
}

/// The job line of the cursor, or 1.
int cursorJobLine(const JobsInHand& jobs) {
    // Lines count from 1, so the last valid one equals the number of jobs. An empty screen also
    // gives 1, which serves only as a proposal in the input box.
    return jobs.cursorLine >= 1 && jobs.cursorLine <= countOf(jobs.jobs) ? jobs.cursorLine : 1;
}

} // namespace

// All questions come before the totalling, and an empty job number or an abandoned choice of
// releases ends the run with the error sound and no page.
void runJobWeightSummary(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const std::string title(summaryTitle);
    if (prompter.askYes({title + " or Job Tracking Report?",
                         "Instead of the " + title + ", do you want the Job Tracking Report?", Icon::None,
                         Buttons::YesNo, Answer::No}))
        return runJobTrackingReport(jobs, memory, desk);

    // The job in hand is proposed only if nothing is remembered, so a number typed in an earlier
    // run takes precedence over the cursor.
    if (isBlank(memory.weightSummaryJob)) memory.weightSummaryJob = jobs.current.jobNumber.trimmed();
    // Stored before it is tested: an empty answer ends the run but also clears the memory, and the
    // next run proposes the job in hand again.
    memory.weightSummaryJob =
        trimUpper(prompter.inputOrEmpty({title,
                                         "For a particular Job #: Print a Weight Summary Report " +
                                             memory.weightSummaryJob + "\n\nEnter Job Number below\n\n",
                                         memory.weightSummaryJob}));
    const std::string jobNumber = memory.weightSummaryJob;
    if (jobNumber.empty()) return prompter.playErrorSound();
    const bool detailing =
        prompter.askYes({title, "Do you want to use Detailing Files (.DET) instead of Barlist files (.DAT) ",
                         Icon::None, Buttons::YesNo, Answer::No});
    // Left empty when all releases are wanted. The loop and the heading below both test for that,
    // so it differs from a selection that holds no numbers.
    std::optional<ReleaseSelection> selection;
    if (!prompter.askYes({title, "Include all releases for report?", Icon::None, Buttons::YesNo})) {
        selection = desk.dialogs.pickReleases("Select Releases for Job Weight Summary Report", jobNumber);
        if (!selection) return prompter.playErrorSound();
    }

    const Shop& shop = workstation.shop;
    const BundlingTable bundles = loadTagBundles(jobNumber, shop, workstation.disk);
    // The rules hold only the address of `bundles`, which therefore has to live until addInto has
    // returned.
    const SummaryRules rules{.gradeFromRelease = true, .bundles = &bundles};
    const ListKind kind = detailing ? ListKind::Detailing : ListKind::Barlisting;
    BarlistTotals grand;
    std::vector<std::string> jobList;
    // Declared ahead of `lists`, which points into it, and not changed after the first take.
    const std::vector<ReleaseRecord> releases = releasesOf(jobNumber, workstation.store);
    ListsToTotal lists(kind, desk);
    for (const ReleaseRecord& release : releases) {
        // The pick is by trimmed release number, so the number is trimmed here in the same way
        // before it is looked up.
        if (selection && !selection->has(release.releaseNumber.trimmed())) continue;
        noteJob(jobList, jobNumber);
        lists.take(release, jobOf(jobNumber, jobs));
    }
    MissingLists missing;
    lists.addInto(grand, rules, missing);
    missing.tell(title, prompter);

    // With 2 picked out of 5 listed, the line reads " 2 Releases selected from  5 Total Releases";
    // the double blank comes from signedCount.
    const std::string countText = selection ? signedCount(countOf(selection->numbers)) + " Releases selected from " +
                                                  signedCount(selection->listedCount) + " Total Releases"
                                            : " All " + signedCount(countOf(releases)) + " Releases Included";
    const std::string fileKind = detailing ? "DETAILING (.det)" : "BARLISTING (.dat)";
    printWeightSummary(grand,
                       {.title = "***  " + fileKind + "  ***      Weight Summary Report",
                        .heading1 = jobListText(jobList),
                        .heading2 = countText,
                        .job = jobs.current},
                       workstation, desk.printer);
}

// Searches in two steps: first the jobs whose numbers begin with the typed text, then the releases
// of each that carry the order. The headings depend on how many jobs and releases turned up, so
// they are put together only after the whole search.
void runOrderWeightSummary(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const std::string title(orderTitle);
    const auto ask = [&](const std::string& text, Answer preset) {
        return prompter.askYes({title, text, Icon::None, Buttons::YesNo, preset});
    };
    // Nothing is proposed from the job in hand here, only the order of the last run. An empty
    // answer ends the report.
    memory.orderReportOrder =
        trimUpper(prompter.inputOrEmpty({title,
                                         "For a particular Order #: Print a Weight Summary Report " +
                                             memory.orderReportOrder + "\n\nEnter Order Number below\n\n",
                                         memory.orderReportOrder}));
    const std::string order = memory.orderReportOrder;
    if (order.empty()) return prompter.playErrorSound();
    memory.orderReportJobs = trimUpper(prompter.inputOrEmpty(
        {title,
         "Print a Weight Summary Report for Order # " + order +
             "\n\nTo search every job for the occurrence of this order will require a lengthy search.\n\n"
             "Therefore, to expedite this search, you SHOULD enter a job number (or partial job number) "
             "below.\n\n\nEnter Job Number below:\n\n",
         memory.orderReportJobs}));
    const std::string jobText = memory.orderReportJobs;
    // An empty job text means every job, which can take long, so it needs a Yes of its own, with
    // No as the preset.
    if (jobText.empty() && !ask("Search ALL Jobs. Are you sure?", Answer::No)) return prompter.playErrorSound();
    const bool pieces = ask("Print Total Pieces Quantity instead of PerCent?", Answer::No);

    std::vector<const JobRecord*> candidates;
    for (const JobRecord& job : jobs.jobs) {
        const std::string number = trimUpper(job.jobNumber);
        // The typed text is compared with the same number of characters at the front of the job
        // number: "12" takes 12, 120 and 1234 but not 312. An empty text takes all.
        if (jobText.empty() || sameText(safeLeft(number, countOf(jobText)), jobText)) candidates.push_back(&job);
    }
    if (candidates.empty()) {
        prompter.playErrorSound();
        return prompter.tell({"Job(s) # Not Found!", "NO Jobs matching " + jobText + " were Found"});
    }

    const Shop& shop = workstation.shop;
    // These collect over all candidates, while the bundles, releases and lists inside the loop
    // belong to one job at a time.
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
        const BundlingTable bundles = loadTagBundles(number, shop, workstation.disk);
        const std::vector<ReleaseRecord> releases = releasesOf(number, workstation.store);
        // The lists of the program's own kind, every line of them.
        ListsToTotal lists(ListKind::Detailing, desk, true);
        for (const ReleaseRecord& release : releases) {
            // The order typed is not empty at this point, so the empty release that releasesOf
            // supplies for a job without a file does not match.
            if (!sameText(release.orderNo, order)) continue;
            noteJob(foundJobs, number);
            ++foundReleases;
            // Each number gets two blanks in front, so the text can follow other words directly.
            releasesText += "  " + release.releaseNumber.trimmed();
            // Each match overwrites these, so they describe the last one found. They are used only
            // if a single job was found, and then every match belongs to that job.
            customer = job->customer.trimmed();
            name = job->jobName.trimmed();
            foundNumber = job->jobNumber.trimmed();
            lists.take(release, *job);
        }
        // Has to run within this pass of the loop: the lists point to `releases` and the rules to
        // `bundles`, and both end with it.
        lists.addInto(grand, {.bundles = &bundles}, missing);
    }

    const std::string jobsText = jobListText(foundJobs);
    if (foundReleases == 0) {
        prompter.playErrorSound();
        return prompter.tell({"Order # Not Found!", "Order " + order + " Not Found", Icon::Warning});
    }
    if (foundReleases > 1) {
        // This replaces the list for good, so with five or more releases the sentence appears in
        // the message and in the second heading of the page as well.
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

    missing.tell(title, prompter);
    // Starts with the job in hand, which stays in place if the order runs over several jobs.
    WeightSummaryRequest request{.title = "***  Order " + order + "  ***      Weight Summary Report",
                                 .piecesNotPercent = pieces,
                                 .job = jobs.current};
    if (foundJobs.size() == 1) {
        // Name and releases share one heading line. A name of 20 characters with "  R1  R2" makes
        // 28 and stays. The sentence for more than four releases has 35 characters, so beside it
        // only a name of up to 5 is kept.
        if (name.size() + releasesText.size() > 40) name.clear();
        request.heading1 = jobsText + " " + customer;
        request.heading2 = trimNulls(name + " " + releasesText);
        request.job = jobOf(foundNumber, jobs);
    } else {
        request.heading1 = jobsText;
        request.heading2 = releasesText;
    }
    printWeightSummary(grand, request, workstation, desk.printer);
}

namespace {

/// The release field that a choice of the limit menu tests.
std::string limitedField(const ReleaseRecord& release, int choice) {
    // The numbers are those of the menu in askTrackingLimit and of limitNames; all three must
    // change together. The default stands for 8, as `takes` answers 0 before it calls this.
    switch (choice) {
    case 1: return release.dateOrdered.trimmed();
    case 2: return release.dateTagged.trimmed();
    case 3: return release.dateToDeliver.trimmed();
    case 4: return release.dateToFab.trimmed();
    case 5: return release.orderNo.trimmed();
    case 6: return release.fabLocation.trimmed();
    case 7: return release.inputBy.trimmed();
    default: return release.shipperNo.trimmed();
    }
}

// Indexed by the menu choice. The empty first entry belongs to choice 0 and keeps the others in
// step with their numbers.
constexpr std::array<std::string_view, 9> limitNames{"",
                                                     "Order Date Range",
                                                     "Tag Date Range",
                                                     "Delivery Date Range",
                                                     "Fab Date Range",
                                                     "Order # Range",
                                                     "Fab Location",
                                                     "Input By",
                                                     "Shipper # Range"};

// Which members count depends on the choice: 1 to 4 use the window, 5 and 8 compare start and end
// as numbers, 6 and 7 use only the start. For 6 and 7 the end may still hold what an earlier range
// left in the memory, and it is not read.
struct TrackingLimitChoice {
    int choice = 0;
    std::string start;
    std::string end;
    std::optional<DateWindow> window;

    bool takes(const ReleaseRecord& release) const {
        if (choice == 0) return true;
        const std::string field = limitedField(release, choice);
        // Dates are settled entirely by the window, an empty date included, so this comes before
        // the test for an empty field.
        if (choice <= 4) return window && window->holds(field);
        // A release that lacks the value is left out instead of being compared as if it had one.
        if (field.empty()) return false;
        if (choice == 6 || choice == 7) return sameText(field, start);
        const double value = leadingNumber(field);
        // Both ends belong to the range: 100 to 200 takes 100 and 200 but not 201.
        return value >= leadingNumber(start) && value <= leadingNumber(end);
    }
};

// Works in two loops, first for the menu choice and then for its range, and repeats each until the
// answer is usable. The caller thus gets either choice 0 or a limit whose range has been checked.
TrackingLimitChoice askTrackingLimit(JobReportMemory& memory, Prompter& prompter) {
    std::string menu = "If you would like this report to be limited\nto a range of one of the following items, "
                       "then\n\nEnter your choice below:\n\n";
    for (std::string_view line : {"0) No limitations", "1) Order Date Range", "2) Tag Date Range",
                                  "3) Delivery Date Range", "4) Fab Date Range", "5) Order # Range", "6) Fab Location",
                                  "7) Input By", "8) Shipper # Range", "Please enter your choice below (0-8)"})
        menu += std::string(line) + "\n\n";
    TrackingLimitChoice limit;
    for (;;) {
        const std::string answer =
            prompter.inputOrEmpty({"Limit Report to a Range of one of the above data items?", menu, ""});
        // A blank answer becomes -1, outside the menu, so that it is asked again and not taken for
        // 0, which would mean no limitations.
        limit.choice = isBlank(answer) ? -1 : roundHalfEven(leadingNumber(answer));
        if (limit.choice >= 0 && limit.choice <= 8) break;
        prompter.playErrorSound();
        prompter.tell({"", "Invalid entry - please try again"});
    }
    if (limit.choice == 0) return limit;
    const std::string name(limitNames[limit.choice]);
    const bool single = limit.choice == 6 || limit.choice == 7;
    // Each try is written to the memory first, so after an invalid entry the boxes propose what
    // was just typed and it can be corrected.
    for (;;) {
        if (single) {
            memory.trackingRangeStart = prompter.inputOrEmpty({name, "Enter " + name, memory.trackingRangeStart});
        } else {
            memory.trackingRangeStart =
                prompter.inputOrEmpty({name, "Enter Starting " + name, memory.trackingRangeStart});
            memory.trackingRangeEnd = prompter.inputOrEmpty({name, "Enter Ending " + name, memory.trackingRangeEnd});
        }
        limit.start = memory.trackingRangeStart;
        limit.end = memory.trackingRangeEnd;
        bool valid = !isBlank(limit.start) && (single || !isBlank(limit.end));
        if (valid && limit.choice <= 4) {
            // The window kept here is what `takes` tests later. It stays empty if the texts give
            // no dates, and then the entry is refused before the window is read.
            limit.window = dateWindowOf(limit.start, limit.end);
            valid = limit.window &&
                    std::tie(limit.window->start.year, limit.window->start.month, limit.window->start.day) <=
                        std::tie(limit.window->end.year, limit.window->end.month, limit.window->end.day);
        } else if (valid && !single) {
            // Compared as numbers, so 9 to 10 is a valid range although "10" sorts before "9" as
            // text.
            valid = leadingNumber(limit.end) >= leadingNumber(limit.start);
        }
        if (valid) return limit;
        prompter.playErrorSound();
        prompter.tell({"", "Invalid entry - please try again"});
    }
}

// Choice 5 from 100 to 200 gives "For Order # Range 100 thru 200"; the single-valued choices have
// no "thru". No limit gives an empty second heading.
std::string limitDescription(const TrackingLimitChoice& limit) {
    if (limit.choice == 0) return {};
    const std::string name(limitNames[limit.choice]);
    if (limit.choice == 6 || limit.choice == 7) return "For " + name + " " + limit.start;
    return "For " + name + " " + limit.start + " thru " + limit.end;
}

/// The shipped state asked as U, S or A, with the text that heads the summaries.
std::pair<char, std::string> askShippedState(Prompter& prompter) {
    const std::string answer =
        trimUpper(prompter.inputOrEmpty({"", "Do you want to include Unshipped, Shipped, or All (U/S/A) ?", "A"}));
    // Only the first letter counts, so "SHIPPED" works like S. Every other answer, an empty one
    // included, means all.
    if (answer.starts_with('U')) return {'U', "** Unshipped only **   "};
    if (answer.starts_with('S')) return {'S', "** Shipped only **   "};
    return {'A', "** Shipped & Unshipped **   "};
}

} // namespace

// Settles the range of jobs first, then one limit and one set of options that hold for all of
// them. Each job is totalled by itself and added to the grand totals, which are printed last.
void runJobTrackingReport(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    std::string title = "Job Tracking Report";
    if (prompter.ask({title,
                      "You will select one (or several jobs)\n\nA Job Tracking report will be printed for each job "
                      "and also Grand Totals\n",
                      Icon::None, Buttons::OkCancel}) != Answer::Ok)
        return;
    const int jobCount = countOf(jobs.jobs);
    const std::string firstAnswer =
        prompter.inputOrEmpty({title, "Enter Starting Job Line #\n\nor, to select particular jobs, type: S",
                               " " + std::to_string(cursorJobLine(jobs))});
    bool picked = false;
    int first = 0;
    int last = 0;
    if (sameText(firstAnswer, "S")) {
        // The pick is stored in memory.production. The loop below then runs over every line and
        // skips the jobs that are not in it.
        if (!desk.dialogs.pickJobs(memory.production, {jobs.jobs.begin(), jobs.jobs.end()}, true))
            return prompter.playErrorSound();
        picked = true;
        first = 1;
        last = jobCount;
    } else {
        first = roundHalfEven(leadingNumber(firstAnswer));
        last = typedLine(prompter, title, "Enter Ending Job Line #", std::to_string(first < 2 ? jobCount : first));
    }
    // Also ends a pick from an empty screen, where `last` is 0.
    if (first == 0 || last == 0 || last < first) return;

    const TrackingLimitChoice limit = askTrackingLimit(memory, prompter);
    const bool detailing =
        prompter.askYes({title, "Do you want to use Detailing Files (.DET) instead of Barlist files (.DAT) ",
                         Icon::None, Buttons::YesNo, Answer::No});
    // These hold for detailing files, for which the shipped state is not asked.
    char shipped = 'A';
    std::string shippedText = "** Detailing (Shipped & Unshipped) **   ";
    // Changed before the remaining questions, so their boxes and all the pages carry the kind of
    // file in their title.
    title = detailing ? "Job Tracking Report - Detailing" : "Job Tracking Report - Barlisting";
    if (!detailing) std::tie(shipped, shippedText) = askShippedState(prompter);
    const auto ask = [&](const std::string& text, Answer preset) {
        return prompter.askYes({title, text, Icon::None, Buttons::YesNo, preset});
    };
    const bool pieces = ask("Print Total Pieces Quantity instead of PerCent?", Answer::Yes);
    const bool rebarOnly = ask("Show Rebar Only (exclude mesh and accessories)", Answer::No);
    const bool grandOnly = ask("Do you want to print ONLY the Grand Totals?", Answer::Yes);

    const Shop& shop = workstation.shop;
    const ListKind kind = detailing ? ListKind::Detailing : ListKind::Barlisting;
    // Job pages and the closing page both go through here and so share the same options and limit.
    // The result tells whether to go on: on false the loop ends the report.
    const auto summary = [&](const std::string& section, const BarlistTotals& totals, bool grand) {
        return printWeightSummary(totals,
                                  {.title = section + title,
                                   .heading1 = section + "    " + shippedText,
                                   .heading2 = limitDescription(limit),
                                   .fixedPage = true,
                                   .grandTotals = grand,
                                   .piecesNotPercent = pieces,
                                   .job = jobs.current},
                                  workstation, desk.printer);
    };
    BarlistTotals grand;
    MissingLists missing;
    // The typed range is cut to the lines that exist: 3 to 999 with 40 jobs runs from 3 to 40.
    // This keeps the index line - 1 inside the span.
    for (int line = std::max(first, 1); line <= std::min(last, jobCount); ++line) {
        const JobRecord& job = jobs.jobs[line - 1];
        if (picked && !memory.production.hasJob(job.jobNumber.trimmed())) continue;
        const std::string number = job.jobNumber.trimmed();
        BarlistTotals jobTotals;
        // A line without a job number loads nothing, and its totals stay empty.
        if (!number.empty()) {
            const BundlingTable bundles = loadTagBundles(number, shop, workstation.disk);
            const SummaryRules rules{
                .shipped = shipped, .rebarOnly = rebarOnly, .countLabour = true, .bundles = &bundles};
            const std::vector<ReleaseRecord> releases = releasesOf(number, workstation.store);
            ListsToTotal lists(kind, desk);
            for (const ReleaseRecord& release : releases) {
                // Also drops the empty release of a job without a release file, before its blank
                // fields are tested against the limit.
                if (release.releaseNumber.blank() || !limit.takes(release)) continue;
                // Estimate releases are recognised by the short number, which is worked out from
                // the release and job numbers together. They are kept out of the totals.
                if (isEstimateRelease(shortReleaseNumber(release.releaseNumber.trimmed(), number, shop.settings), shop))
                    continue;
                lists.take(release, job);
            }
            lists.addInto(jobTotals, rules, missing);
        }
        // A failed page ends the whole run at once, before the message on lists not found and
        // without grand totals.
        if (!grandOnly && !summary("***  Job " + number + "  ***      ", jobTotals, false))
            return prompter.playErrorSound();
        // Added whether or not the job had a page of its own, so the grand totals are the same
        // with either answer to that question.
        grand.addTotals(jobTotals);
    }
    missing.tell(title, prompter);
    if (!summary("GRAND TOTALS ", grand, true)) prompter.playErrorSound();
}

// Works on one list per job, named after the job, and not on releases. The dates select whole
// jobs.
void runEstimatingWeightSummary(const JobsInHand& jobs, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const std::string answer = trimUpper(
        prompter.inputOrEmpty({"", "Use a range of Bid Dates or Start Dates or ALL Dates (B/D/ALL): ", "ALL"}));
    // The box offers D beside B, and S has always chosen start dates: both do.
    const bool byBid = answer == "B";
    const bool byStart = answer == "S" || answer == "D";
    std::optional<DateWindow> window;
    std::string heading = "All Jobs";
    if (byBid || byStart) {
        const std::string name = byBid ? "Bid Date" : "Start Date";
        std::string start = trimNulls(prompter.inputOrEmpty({"", "Enter Starting " + name, ""}));
        // Only a readable date is rewritten, so that the word ALL reaches the next test unchanged.
        if (readDate(start)) start = dateTextMmDdYy(start);
        // Leaves the window empty, so the same jobs are taken as without a date; only the heading
        // differs.
        if (sameText(start, "ALL")) {
            heading = "For All " + name + "s";
        } else {
            const std::string end = dateTextMmDdYy(prompter.inputOrEmpty({"", "Enter Ending " + name, ""}));
            // Texts that do not make a window end the report here, before any list is read.
            window = dateWindowOf(start, end);
            if (!window) return prompter.playErrorSound();
            heading = " For " + name + "s " + start + " thru " + end;
        }
    }

    const Shop& shop = workstation.shop;
    BarlistTotals summary;
    MissingLists missing;
    for (const JobRecord& job : jobs.jobs) {
        // Tests the same date that the heading names. Without a window every job passes.
        if (window && !window->holds(byBid ? job.bidDate.trimmed() : job.startDate.trimmed())) continue;
        const std::string number = job.jobNumber.trimmed();
        // The number becomes a file name below, so one that is empty or not a plain name is passed
        // over without being noted as missing.
        if (number.empty() || !isPlainName(number)) continue;
        const std::string path = barListFilePath(number + ".DAT", shop.settings, ProgramMode::Estimating);
        std::optional<std::vector<BarlineRecord>> lines = loadListLines(path, workstation.store);
        if (!lines) {
            missing.note(number);
            continue;
        }
        const BundlingTable bundles = loadTagBundles(number, shop, workstation.disk);
        // The lines are moved into the call, so `lines` must not be read afterwards. The rules
        // point to this job's `bundles`, which lasts until the end of the pass.
        summary.addTotals(totalSummaryLines(
            std::move(*lines), {}, job, {.estimateRules = true, .countLabour = true, .bundles = &bundles}, 1, shop));
    }
    missing.tell("Estimating Weight Summary", prompter);
    printWeightSummary(
        summary, {.title = "***  ESTIMATING  ***      Weight Summary Report", .heading2 = heading, .job = jobs.current},
        workstation, desk.printer);
}

} // namespace torvik
