/*
 * Asks which jobs, releases and lists to total, then prints a weight summary for each job, unless
 * only the grand totals are wanted, and one for all of them together. The questions come first
 * because their answers set the rules for the whole loop; the loop then adds a job's lists to its
 * own totals and those to the grand totals. The limit from askTrackingLimit decides which releases
 * count and also supplies the second heading of the summaries. The typed range is kept in the
 * caller's memory object and proposed again the next time.
 */
#include "print/reports/job_weight_reports.h"

#include "barlist/totals/tag_bundles.h"
#include "core/doors/prompter.h"
#include "core/files/release_names.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/reports/summary_totals.h"
#include "print/reports/weight_summary_lists.h"
#include "print/reports/weight_summary_printout.h"

namespace torvik {
namespace {

int typedLine(Prompter& prompter, const std::string& title, const std::string& text, const std::string& proposal) {
    return roundHalfEven(leadingNumber(prompter.inputOrEmpty({title, text, proposal, Asked::ByCommand})));
}

/// The job line of the cursor, or 1.
int cursorJobLine(const JobsInHand& jobs) {
    // Lines count from 1. A cursor at 0, or at 8 in a list of 7 jobs, falls back to 1, as it does
    // when the list is empty.
    return jobs.cursorLine >= 1 && jobs.cursorLine <= countOf(jobs.jobs) ? jobs.cursorLine : 1;
}

/// The release field that a choice of the limit menu tests.
std::string limitedField(const ReleaseRecord& release, int choice) {
    // The numbers are those of the menu in askTrackingLimit and of limitNames, and the three must
    // change together. Choice 8 is served by the default; takes deals with 0 before it gets here.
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

// Indexed by the menu choice. The empty first entry stands for 0, no limitation, and spares the
// others an offset.
constexpr std::array<std::string_view, 9> limitNames{"",
                                                     "Order Date Range",
                                                     "Tag Date Range",
                                                     "Delivery Date Range",
                                                     "Fab Date Range",
                                                     "Order # Range",
                                                     "Fab Location",
                                                     "Input By",
                                                     "Shipper # Range"};

// The window is set for the date choices 1 to 4. Start and end hold the text as typed, which
// choices 5 to 8 compare with and limitDescription prints.
struct TrackingLimitChoice {
    int choice = 0;
    std::string start;
    std::string end;
    std::optional<DateWindow> window;

    // Choices 1 to 4 test the date window, 6 and 7 compare the text with the start, and 5 and 8
    // compare numbers. An empty field fails a limit of 5 to 8.
    bool takes(const ReleaseRecord& release) const {
        if (choice == 0) return true;
        const std::string field = limitedField(release, choice);
        if (choice <= 4) return window && window->holds(field);
        if (field.empty()) return false;
        if (choice == 6 || choice == 7) return sameText(field, start);
        // Compared as numbers with both ends included, so 9 thru 12 takes order 10, which a
        // comparison of text would sort before 9.
        const double value = leadingNumber(field);
        return value >= leadingNumber(start) && value <= leadingNumber(end);
    }
};

TrackingLimitChoice askTrackingLimit(JobReportMemory& memory, Prompter& prompter) {
    std::string menu = "If you would like this report to be limited\nto a range of one of the following items, "
                       "then\n\nEnter your choice below:\n\n";
    for (std::string_view line : {"0) No limitations", "1) Order Date Range", "2) Tag Date Range",
                                  "3) Delivery Date Range", "4) Fab Date Range", "5) Order # Range", "6) Fab Location",
                                  "7) Input By", "8) Shipper # Range", "Please enter your choice below (0-8)"})
        menu += std::string(line) + "\n\n";
    TrackingLimitChoice limit;
    const InputRequest choiceRequest{"Limit Report to a Range of one of the above data items?", menu, "",
                                     Asked::ByCommand};
    InputRequest choiceAsked = choiceRequest;
    for (;;) {
        const std::string answer = prompter.inputOrEmpty(choiceAsked);
        // A blank answer becomes -1 and is asked again, so that it cannot pass for 0 and drop the
        // limit unasked.
        limit.choice = isBlank(answer) ? -1 : roundHalfEven(leadingNumber(answer));
        if (limit.choice >= 0 && limit.choice <= 8) break;
        prompter.playErrorSound();
        // Built from the first request each time, so the reasons of earlier tries do not pile up.
        choiceAsked = askedAgain(choiceRequest, noneOfChoices("A number from 0 to 8", trimNulls(answer)));
    }
    if (limit.choice == 0) return limit;
    const std::string name(limitNames[limit.choice]);
    const bool single = limit.choice == 6 || limit.choice == 7;
    std::string why;
    for (;;) {
        const InputRequest first{name, (single ? "Enter " : "Enter Starting ") + name, memory.trackingRangeStart,
                                 Asked::ByCommand};
        // The answers go into the memory before they are checked, so a refused one is proposed
        // again for correction. Choices 6 and 7 ask for no end; the remembered one is copied along
        // but not used for them.
        memory.trackingRangeStart = prompter.inputOrEmpty(why.empty() ? first : askedAgain(first, why));
        if (!single)
            memory.trackingRangeEnd =
                prompter.inputOrEmpty({name, "Enter Ending " + name, memory.trackingRangeEnd, Asked::ByCommand});
        limit.start = memory.trackingRangeStart;
        limit.end = memory.trackingRangeEnd;
        const std::string range = trimNulls(limit.start) + " thru " + trimNulls(limit.end);
        if (isBlank(limit.start) || (!single && isBlank(limit.end))) {
            why = single ? name + ", please: nothing was typed."
                         : std::string("A start and an end, please: the ") + (isBlank(limit.start) ? "start" : "end") +
                               " was empty.";
        } else if (limit.choice <= 4) {
            limit.window = dateWindowOf(limit.start, limit.end);
            // std::tie compares the year, then the month, then the day, so 31 December 2023 comes
            // before 5 January 2024. The same day as start and end is valid.
            const bool valid = limit.window &&
                               std::tie(limit.window->start.year, limit.window->start.month, limit.window->start.day) <=
                                   std::tie(limit.window->end.year, limit.window->end.month, limit.window->end.day);
            if (valid) return limit;
            why = range + " is no range of dates: two dates, please, the first not after the second.";
        } else if (single || leadingNumber(limit.end) >= leadingNumber(limit.start)) {
            // A single value only has to be there. For numbers equal ends will do: 500 thru 500
            // limits the report to 500.
            return limit;
        } else {
            why = range + " is no range: the ending number must not be below the starting one.";
        }
        prompter.playErrorSound();
    }
}

std::string limitDescription(const TrackingLimitChoice& limit) {
    if (limit.choice == 0) return {};
    const std::string name(limitNames[limit.choice]);
    if (limit.choice == 6 || limit.choice == 7) return "For " + name + " " + limit.start;
    return "For " + name + " " + limit.start + " thru " + limit.end;
}

/// The shipped state asked as U, S or A, with the text that heads the summaries.
std::pair<char, std::string> askShippedState(Prompter& prompter) {
    // Only the first letter counts, so "unshipped" works like "U". An empty answer, or one with
    // another first letter, means all.
    const std::string answer = trimUpper(prompter.inputOrEmpty(
        {"", "Do you want to include Unshipped, Shipped, or All (U/S/A) ?", "A", Asked::ByCommand}));
    if (answer.starts_with('U')) return {'U', "** Unshipped only **   "};
    if (answer.starts_with('S')) return {'S', "** Shipped only **   "};
    return {'A', "** Shipped & Unshipped **   "};
}

} // namespace

void runJobTrackingReport(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    std::string title = "Job Tracking Report";
    if (prompter.ask({title,
                      "You will select one (or several jobs)\n\nA Job Tracking report will be printed for each job "
                      "and also Grand Totals\n",
                      Icon::None,
                      Buttons::OkCancel,
                      {},
                      Asked::Always}) != Answer::Ok)
        return;
    const int jobCount = countOf(jobs.jobs);
    const std::string firstAnswer =
        prompter.inputOrEmpty({title, "Enter Starting Job Line #\n\nor, to select particular jobs, type: S",
                               " " + std::to_string(cursorJobLine(jobs)), Asked::ByCommand});
    bool picked = false;
    int first = 0;
    int last = 0;
    // Picking particular jobs sets the range to the whole list, and the loop further down drops
    // the jobs that were not picked. If the dialog returns false, the report ends here.
    if (sameText(firstAnswer, "S")) {
        if (!desk.dialogs.pickJobs(memory.production, {jobs.jobs.begin(), jobs.jobs.end()}, true))
            return prompter.playErrorSound();
        picked = true;
        first = 1;
        last = jobCount;
    } else {
        first = roundHalfEven(leadingNumber(firstAnswer));
        last = typedLine(prompter, title, "Enter Ending Job Line #", std::to_string(first < 2 ? jobCount : first));
    }
    // A 0 from either question ends the run without a message, and so does an end before the
    // start, such as 5 to 3. Picking from an empty list also stops here, with last at 0.
    if (first == 0 || last == 0 || last < first) return;

    const TrackingLimitChoice limit = askTrackingLimit(memory, prompter);
    const bool detailing =
        prompter.askYes({title, "Do you want to use Detailing Files (.DET) instead of Barlist files (.DAT) ",
                         Icon::None, Buttons::YesNo, Answer::No, Asked::Always});
    // These values stand for detailing lists, for which the U/S/A question is not asked; for
    // barlists the answer replaces both.
    char shipped = 'A';
    std::string shippedText = "** Detailing (Shipped & Unshipped) **   ";
    // Set before the lambdas below are called. They take title by reference, so the remaining
    // questions and the printouts carry the new one.
    title = detailing ? "Job Tracking Report - Detailing" : "Job Tracking Report - Barlisting";
    if (!detailing) std::tie(shipped, shippedText) = askShippedState(prompter);
    const auto ask = [&](const std::string& text, Answer preset) {
        return prompter.askYes({title, text, Icon::None, Buttons::YesNo, preset, Asked::Always});
    };
    const bool pieces = ask("Print Total Pieces Quantity instead of PerCent?", Answer::Yes);
    const bool rebarOnly = ask("Show Rebar Only (exclude mesh and accessories)", Answer::No);
    const bool grandOnly = ask("Do you want to print ONLY the Grand Totals?", Answer::Yes);

    const Shop& shop = workstation.shop;
    const ListKind kind = detailing ? ListKind::Detailing : ListKind::Barlisting;
    // Returns false when the printout did not go through, and the callers then stop with the error
    // sound.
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
    // Typed lines are held within the list here: -3 to 500 over 40 jobs runs from 1 to 40.
    for (int line = std::max(first, 1); line <= std::min(last, jobCount); ++line) {
        const JobRecord& job = jobs.jobs[line - 1];
        if (picked && !memory.production.hasJob(job.jobNumber.trimmed())) continue;
        const std::string number = job.jobNumber.trimmed();
        // Starts empty for each job. A job without a number reads no lists, and its summary is
        // then printed from empty totals unless only the grand totals are wanted.
        BarlistTotals jobTotals;
        if (!number.empty()) {
            const BundlingTable bundles = loadTagBundles(number, shop, workstation.disk);
            // The rules hold the address of this table, so it must stay alive until addInto is
            // done.
            const SummaryRules rules{
                .shipped = shipped, .rebarOnly = rebarOnly, .countLabour = true, .bundles = &bundles};
            const std::vector<ReleaseRecord> releases = releasesOf(number, workstation.store);
            ListsToTotal lists(kind, desk);
            for (const ReleaseRecord& release : releases) {
                if (release.releaseNumber.blank() || !limit.takes(release)) continue;
                // Estimates are left out even when the limit takes them. The test needs the short
                // release number, worked out from the release and job numbers.
                if (isEstimateRelease(shortReleaseNumber(release.releaseNumber.trimmed(), number, shop.settings), shop))
                    continue;
                lists.take(release, job);
            }
            // The releases were only handed over in the loop; they are added up here in one go,
            // under one set of rules.
            lists.addInto(jobTotals, rules, missing);
        }
        // A job summary that fails ends the run at once, so the remaining jobs and the grand
        // totals are not printed.
        if (!grandOnly && !summary("***  Job " + number + "  ***      ", jobTotals, false))
            return prompter.playErrorSound();
        // Done also when the job's own summary is switched off, since the grand totals are built
        // from nothing else.
        grand.addTotals(jobTotals);
    }
    // Told once for all jobs, and before the last printout, so the user hears which lists the
    // grand totals lack.
    missing.tell(title, prompter);
    if (!summary("GRAND TOTALS ", grand, true)) prompter.playErrorSound();
}

} // namespace torvik
