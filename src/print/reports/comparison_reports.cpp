/*
 * Runs two reports over job lines: estimated against produced tons, and a chart of bars by size
 * and bending. Both ask their questions first, then walk the chosen jobs and their releases, load
 * the bar list of each release that passes the filters and add up its totals. Lists that cannot be
 * loaded are noted on the way and told once after the walk. The summed tables become one text,
 * which is shown before the print call. Picked jobs live in the caller's report memory: the
 * questions fill it, and the walk and the headings read it.
 */
#include "print/reports/comparison_reports.h"

#include "barlist/totals/totals.h"
#include "barlist/totals/totals_reports.h"
#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/estimating_files.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_entry.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/coatings.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/page/text_printout.h"
#include "print/reports/summary_totals.h"

#include <cmath>

namespace torvik {
namespace {

/// A count joined into a text: a blank in front of one that is not negative.
std::string withBlank(std::int64_t number) {
    // Callers join the number without a blank of their own: "For" and 3 give "For 3", while "For"
    // and -3 give "For-3".
    return (number >= 0 ? " " : "") + std::to_string(number);
}

std::string jobHeading(const JobRecord& job) {
    return "For Job " + job.jobNumber.trimmed() + "  " + job.jobName.trimmed() + "  " + job.customer.trimmed();
}

/// The job lines to report, asked as a start (or "S") and an end. Nothing when the report ends.
struct JobLines {
    bool picked = false;
    int first = 0;
    int last = 0;

    bool takes(const JobRecord& job, const ProductionChoices& choices) const {
        return !picked || choices.hasJob(job.jobNumber.trimmed());
    }
};

// Nothing comes back when the pick is cancelled, when an end reads as 0 or when the end lies
// before the start. A negative start and an end beyond the last job pass, so that the loops over
// the lines must keep to the list themselves.
std::optional<JobLines> askJobLines(const std::string& title, int firstProposal, bool endFromStart,
                                    const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Prompter& prompter = desk.workstation.prompter;
    const int jobCount = countOf(jobs.jobs);
    const std::string answer = prompter.inputOrEmpty(
        {title, "Enter Starting Job Line #\n\nor, to select particular jobs, type: S", withBlank(firstProposal)});
    JobLines lines;
    if (sameText(answer, "S")) {
        if (!desk.dialogs.pickJobs(memory.production, {jobs.jobs.begin(), jobs.jobs.end()}, true)) {
            prompter.playErrorSound();
            return std::nullopt;
        }
        // A pick spans the whole list, and takes() then sieves the lines by job number. With no
        // jobs the end is 0, and the check below ends the report.
        lines = {true, 1, jobCount};
    } else {
        lines.first = roundHalfEven(leadingNumber(answer));
        // With endFromStart, a start of 7 proposes 7 as the end, so that accepting it reports one
        // job. A start of 1 proposes the last line, so that accepting both proposals can report
        // the whole list.
        const int proposal = endFromStart && lines.first > 1 ? lines.first : jobCount;
        lines.last = roundHalfEven(
            leadingNumber(prompter.inputOrEmpty({title, "Enter Ending Job Line #", std::to_string(proposal)})));
    }
    if (lines.first == 0 || lines.last == 0 || lines.last < lines.first) return std::nullopt;
    return lines;
}

std::string jobLinesHeading(const JobLines& lines, const JobsInHand& jobs, const ProductionChoices& choices) {
    const int jobCount = countOf(jobs.jobs);
    // Tested first, because a pick also runs from 1 to the last line and would otherwise read as
    // all jobs. The count comes from the selection, since the range does not hold it.
    if (lines.picked) return "For" + withBlank(countOf(choices.jobs)) + " SELECTED Jobs";
    // Goes before the test for a single line, so that a list of one job reads "For All Jobs" and
    // not as that job's heading.
    if (lines.first == 1 && lines.last == jobCount) return "For All Jobs";
    // The bound keeps a line beyond the list from being looked up: 9 to 9 among 5 jobs falls
    // through to the text for a range.
    if (lines.first == lines.last && lines.first <= jobCount) return jobHeading(jobs.jobs[lines.first - 1]);
    return "For Job Lines" + withBlank(lines.first) + " thru" + withBlank(lines.last);
}

/// A window of one release date: "ALL" leaves it open. Nothing when an end is no date.
std::optional<std::optional<DateWindow>> askDateWindow(const std::string& title, const std::string& startText,
                                                       const std::string& endText, std::string& heading,
                                                       const std::string& allText, const std::string& rangeText,
                                                       const DateTime& today, Prompter& prompter) {
    std::string start = prompter.inputOrEmpty({title, startText, "ALL"});
    // Text that is no date stays as typed, so that "ALL" reaches the next test unchanged. Other
    // text goes on to dateWindowOf, which decides whether it makes a window.
    if (readDate(start)) start = dateTextMmDdYy(start);
    if (sameText(start, "ALL")) {
        heading = allText;
        // The outer optional is filled and the inner one empty: the question was answered and sets
        // no limit. An empty outer one, as below, means that no window could be made, and the
        // callers end their report on it. Test the outer one before reading the inner one.
        return std::optional<DateWindow>{};
    }
    const std::string end = dateTextMmDdYy(prompter.inputOrEmpty({title, endText, dateTextMmDdYyyy(today)}));
    std::optional<DateWindow> window = dateWindowOf(start, end);
    if (!window) return std::nullopt;
    // The heading is written just on the two ways that succeed; after a failure the caller's text
    // is unchanged.
    heading = rangeText + start + " thru " + end;
    return window;
}

/// The weights of one list's totals as pounds, then as tons of 2000 pounds.
void toTons(BarlistTotals& totals, const JobRecord& job) {
    // Metric weights become pounds first, because the division below expects pounds: about 907.2
    // kilograms make 2000 pounds and so 1 ton. The totals are changed in place, so call this once
    // for each list.
    if (unitsFromHeader(job).metric()) totals.scaleWeights(poundsPerKilogram);
    totals.scaleWeights(1.0 / 2000);
}

/// A table that holds `from`'s grand totals as the figures of material `row`.
void addAsRow(BarlistTotals& into, int row, const BarlistTotals& from) {
    // Goes through eight cells, four classes each untagged and tagged, and keeps every figure in
    // its own class. The first figure is entered as 0; pieces, weight and feet are carried over.
    for (const TotalsClass kind :
         {TotalsClass::Straight, TotalsClass::HeavyBent, TotalsClass::LightBent, TotalsClass::StockMill})
        for (const bool tagged : {false, true}) {
            const TotalsCell cell = from.grandTotal({kind, std::nullopt, tagged});
            into.add(row, {kind, std::nullopt, tagged}, {0, cell.pieces, cell.weight, cell.feet});
        }
}

/// The lines of one list, with only its bars where detailing lists are read. A missing list is noted by `name`.
std::vector<BarlineRecord> comparedLines(std::string_view path, bool detailing, DataStore& store, MissingLists& missing,
                                         std::string_view name) {
    std::optional<std::vector<BarlineRecord>> lines = loadListLines(path, store);
    if (!lines) {
        // A missing list does not stop the report: its name is kept for the message at the end,
        // and the empty result adds no bars.
        missing.note(std::string(name));
        return {};
    }
    if (detailing) keepElementLines(*lines);
    // The vector sits inside the optional, so without the move the return would copy every line.
    return std::move(*lines);
}

} // namespace

// The standard report takes a range of jobs and a window of order dates; the SAC report takes one
// job and its list of codes. Both end up with a line range and an optional window, so that one
// loop can gather the lists for either. They part again where the estimate is split by code and
// where the tables are summed: the standard report adds everything together, the SAC report makes
// one row per code. Leaving at a question prints nothing.
void runFabVersusEstimate(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const Shop& shop = workstation.shop;
    const Settings& settings = shop.settings;
    std::string title = "Estimated Tons Versus Production Barlists Comparison Report";
    const bool standard = prompter.askYes(
        {title, "Do you want the standard Comparison Report (instead of the SAC code comparison report)?", Icon::None,
         Buttons::YesNo});
    const auto explain = [&](const std::string& text) {
        return prompter.ask({title, text, Icon::None, Buttons::OkCancel}) == Answer::Ok;
    };

    JobLines lines;
    std::string jobText;
    std::string dateText;
    std::optional<DateWindow> orderWindow;
    bool detailing = false;
    ProductionSelection shipping = ProductionSelection::All;
    std::vector<std::string> sacCodes;
    if (standard) {
        if (!explain("For one (or several jobs), this report compares all Production barlist (.DAT) files\n\nTO "
                     "EITHER\n\n(Preferred method) The Estimate file (if it exists) named in the 'ESTCOMPAR' column "
                     "in the (barlisting/det Mode) RIVAVIVIR screen\n\n-OR-\n\nversus a production barlist (.DAT) "
                     "file containing an estimate for the complete job\nIn this case, the estimate file for a given "
                     "job must be named EST,\npreceded by the job number, examples 1234-EST,12345EST\none way to "
                     "generate this file is to convert an estimating file to detailing, then to barlisting\nanother "
                     "way is to key in a summary production barlist for this comparison\n"))
            return;
        const int proposal = jobs.cursorLine >= 1 && jobs.cursorLine <= countOf(jobs.jobs) ? jobs.cursorLine : 1;
        const std::optional<JobLines> asked = askJobLines(title, proposal, true, jobs, memory, desk);
        if (!asked) return;
        lines = *asked;
        jobText = jobLinesHeading(lines, jobs, memory.production);
        const auto window = askDateWindow(title, "Enter Starting Order Date", "Enter Ending Order Date", dateText,
                                          "For All Order Dates", "For Order Dates ", workstation.clock.now(), prompter);
        if (!window) return;
        // The window may still be empty here, which lets every order date through. The SAC report
        // does not ask for dates and leaves it empty as well.
        orderWindow = *window;
        detailing =
            prompter.askYes({title, "Do you want to use Detailing Files (.DET) instead of Barlist files (.DAT) ",
                             Icon::None, Buttons::YesNo, Answer::No});
        if (detailing) {
            title = "Estimated Tons Versus Detailing Comparison Report";
        } else {
            const std::string answer = trimUpper(
                prompter.inputOrEmpty({"", "Do you want to include Unshipped, Shipped, or All (U/S/A) ?", "A"}));
            // The first letter decides, and an answer that begins with neither U nor S counts as
            // All. The choice goes into the heading and to the report writer; the loop below does
            // not filter releases by it. Detailing lists skip the question and keep All.
            shipping = answer.starts_with('U')   ? ProductionSelection::Unshipped
                       : answer.starts_with('S') ? ProductionSelection::Shipped
                                                 : ProductionSelection::All;
            dateText = (shipping == ProductionSelection::Unshipped ? "** Unshipped only **   "
                        : shipping == ProductionSelection::Shipped ? "** Shipped only **   "
                                                                   : "** Shipped & Unshipped **   ") +
                       dateText;
        }
    } else {
        title = "SAC Code: Job Estimated Tons Versus Production Barlists Comparison Report";
        if (!explain(
                "For one job, this SAC report compares this job's Production barlist (.DAT) files to the\nEstimate "
                "file named in the 'ESTCOMPAR' column in the (barlisting/det Mode) RIVAVIVIR screen\n\nThe saccodes "
                "are specified by the (default) file X:\\QUENRA\\DATA\\ESTIMATE\\SACCODES.TXT, or\nby a job "
                "specific saccode file, example X:\\QUENRA\\DATA\\ESTIMATE\\SACCODES-T678.TXT, where\nT678 is the "
                "job and X: is the 'Data Drive' as specified on line 2 of your Quenra setup preferences\n\nThe "
                "file X:\\QUENRA\\DATA\\ESTIMATE\\SACCODES-T678.TXT, can be created with Notepad, and\nhas, for "
                "example, lines like the following:\n\"FT\",\"1001 Footings\"\n\"SL\",\"2002 Slabs\"\nEtc.\n\nIf "
                "the Quenra preference on line 244 is set to Y, you will see\nSAC BidItem on the turqoise release "
                "screen. If you enter, for example FT for SAC BidItem for some releases\nand SL for other releases, "
                "and you set the F column on each barline of your ESTIMATE comparison file\nto either FT or SL, "
                "then you can view/print this SAC code report comparing these SAC codes.\n"))
            return;
        const std::string number = trimUpper(prompter.inputOrEmpty({title, "Enter the Job Number below\n\n", ""}));
        if (number.empty()) return prompter.playErrorSound();
        int found = 0;
        // Stops at the first match. Line numbers start at 1, so that 0 can mean that no job was
        // found.
        for (int line = 1; line <= countOf(jobs.jobs) && found == 0; ++line)
            if (sameText(jobs.jobs[line - 1].jobNumber, number)) found = line;
        if (found == 0) {
            prompter.tell({title, "Must cancel. Job not found: " + number});
            return prompter.playErrorSound();
        }
        // A range of one line with picked off, so that takes() lets the job through without
        // consulting a selection left in the memory.
        lines = {false, found, found};
        jobText = jobHeading(jobs.jobs[found - 1]);
        for (const std::string& entry :
             loadSacCodes(jobs.jobs[found - 1].companyIndex, number, settings, workstation.disk))
            sacCodes.push_back(entry);
        if (sacCodes.empty()) sacCodes.emplace_back();
    }

    // Each list is read once; the bid-item report splits the lines by their codes afterwards.
    struct CodedTotals {
        std::string code;
        BarlistTotals totals;
    };
    std::vector<CodedTotals> production;
    std::vector<CodedTotals> estimate;
    MissingLists missing;
    const ProgramMode listMode = detailing ? ProgramMode::Detailing : ProgramMode::Barlisting;
    // Converts each list before it is added to others, because jobs may differ in their units. The
    // mode is a parameter since an estimate file is read with the estimating units of its job,
    // while the release lists use those of the chosen list kind.
    const auto totalled = [&](const std::vector<BarlineRecord>& part, const JobRecord& job, ProgramMode mode) {
        BarlistTotals totals = totalBarList(part, unitsFromHeader(job, mode), shop);
        toTons(totals, job);
        return totals;
    };
    // Keeps the range inside the list: lines -2 to 40 of 12 jobs run from 1 to 12.
    for (int lineNumber = std::max(lines.first, 1); lineNumber <= std::min(lines.last, countOf(jobs.jobs));
         ++lineNumber) {
        const JobRecord& job = jobs.jobs[lineNumber - 1];
        if (!lines.takes(job, memory.production) || job.jobNumber.blank() || !isPlainName(job.jobNumber)) continue;
        const std::string estimatePath =
            pathOfName(dataFolder(settings, "ESTIMATE"), job.jobCompareToThisEs.trimmed(), ".DAT");
        const bool estimateNamed = !job.jobCompareToThisEs.blank();
        // The empty path is tested first, so that the disk is not asked about a name that gave no
        // path.
        const bool estimateFound = !estimatePath.empty() && workstation.disk.info(estimatePath).has_value();
        for (const ReleaseRecord& release : workstation.store.loadReleases(job.jobNumber.trimmed())) {
            if (orderWindow && !orderWindow->holds(release.dateOrdered.trimmed())) continue;
            const std::string name = release.releaseNumber.trimmed();
            if (name.empty()) continue;
            const std::string shortName = shortReleaseNumber(name, job.jobNumber.trimmed(), settings);
            // For shops with this variant, a release whose short number ends in an underscore is
            // left out. Nulls are trimmed first, since one at the end would hide the underscore.
            if (shop.variants.customerStyleEstimateSuffix && trimNulls(shortName).ends_with('_')) continue;
            const std::string path =
                releaseListPath(name, detailing ? ListKind::Detailing : ListKind::Barlisting, settings);
            std::vector<BarlineRecord> listLines = comparedLines(path, detailing, workstation.store, missing, name);
            const std::string code = trimUpper(release.relBidItem);
            // A release named EST holds an estimate and must not be counted as production. It
            // stands in for the named comparison file just when that file is not found; otherwise
            // counting both would estimate the job twice. When a file was named, the user is told
            // of the replacement, and an answer other than OK ends the whole report.
            if (sameText(shortName, "EST")) {
                if (estimateFound) continue;
                if (estimateNamed &&
                    prompter.ask({title,
                                  (estimatePath.empty() ? job.jobCompareToThisEs.trimmed() : estimatePath) +
                                      " Estimating Job Comparison file not found!\nComparing " + path + " instead",
                                  Icon::Warning, Buttons::OkCancel}) != Answer::Ok)
                    return;
                estimate.push_back({code, totalled(listLines, job, listMode)});
                continue;
            }
            BarlistTotals totals = totalled(listLines, job, listMode);
            // Releases with a negative sign are taken off the production: a list of 3 tons enters
            // as -3, so that 10 tons from other releases come down to 7.
            if (releaseSign(path, settings) < 0) totals.negate();
            production.push_back({code, std::move(totals)});
        }
        // Without a named comparison file, just an EST release can give this job an estimate.
        if (!estimateNamed) continue;
        if (!estimateFound) {
            if (prompter.ask({title,
                              (estimatePath.empty() ? job.jobCompareToThisEs.trimmed() : estimatePath) +
                                  " Estimating Job Comparison file not found!",
                              Icon::Error, Buttons::OkCancel}) != Answer::Ok)
                return;
            continue;
        }
        // The detailing choice also applies to the estimate file, so that both sides of the
        // comparison keep the same kinds of lines.
        const std::vector<BarlineRecord> estimateLines =
            comparedLines(estimatePath, detailing, workstation.store, missing, job.jobCompareToThisEs.trimmed());
        if (standard) {
            // The standard report adds up the estimates without looking at codes, so the code
            // stays empty.
            estimate.push_back({"", totalled(estimateLines, job, ProgramMode::Estimating)});
        } else {
            // Makes one partial list per code and totals each on its own. Lines of other codes
            // become blank records instead of being dropped, so that each line keeps its place:
            // lines coded FT, SL, FT give FT, blank, FT for the first code and blank, SL, blank
            // for the second. The code is the first two characters of an entry.
            for (const std::string& entry : sacCodes) {
                const std::string code = trimUpper(safeLeft(entry, 2));
                std::vector<BarlineRecord> part;
                part.reserve(estimateLines.size());
                for (const BarlineRecord& line : estimateLines)
                    part.push_back(sameText(line.fab, code) ? line : BarlineRecord{});
                estimate.push_back({code, totalled(part, job, ProgramMode::Estimating)});
            }
        }
    }

    BarlistTotals estimated;
    BarlistTotals produced;
    if (standard) {
        for (const CodedTotals& each : estimate) estimated.addTotals(each.totals);
        for (const CodedTotals& each : production) produced.addTotals(each.totals);
    } else {
        // The row number is the place of the code in the list, counted from 1, so that the entry
        // at index 1 fills row 2. The same list goes to the report writer, so its order must not
        // change in between. An entry without a code leaves its row empty and does not move the
        // later ones.
        for (int row = 1; row <= countOf(sacCodes); ++row) {
            const std::string code = trimUpper(safeLeft(sacCodes[row - 1], 2));
            if (code.empty()) continue;
            BarlistTotals estimateOfCode;
            BarlistTotals productionOfCode;
            for (const CodedTotals& each : estimate)
                if (each.code == code) estimateOfCode.addTotals(each.totals);
            // Goes by the bid item of the release, so that a whole production list falls under one
            // code, while an estimate file was split line by line.
            for (const CodedTotals& each : production)
                if (sameText(each.code, code)) productionOfCode.addTotals(each.totals);
            addAsRow(estimated, row, estimateOfCode);
            addAsRow(produced, row, productionOfCode);
        }
    }

    missing.tell(title, prompter);
    const TotalsReportLayout layout{.titles = {title, jobText, dateText},
                                    .printed = workstation.clock.now(),
                                    .tons = true,
                                    .pageLength = 36,
                                    .byIndex = true};
    // The code list is handed over for the SAC report alone, where a row stands for a code and not
    // for a material. Imperial units are passed for every job, because the weights have already
    // become tons.
    const std::string report = writeProductionVsEstimate(estimated, produced, shipping, layout,
                                                         standard ? nullptr : &sacCodes, imperialUnits, shop);
    showReport(report, {title, 88, 0}, desk);
    printTextFileOriented(settings.reportFile, {.title = title, .maxPages = 200},
                          {.characters = 115, .fontSize = 10.5, .inches = 10.3}, workstation, desk.printer);
}

// Asks for jobs, three windows of dates, shipping state, material and columns, then totals the
// detailing lists of the releases that pass all these filters. With stock columns, straight bars
// of a listed length are also moved from the straight class to the stock class. Several questions
// depend on earlier answers, so that their order matters.
void runSizeBendChart(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const Shop& shop = workstation.shop;
    const Settings& settings = shop.settings;
    const std::string title = "Totals Chart by Size/Bending Report";
    // Drops the jobs that an earlier report selected, since the memory outlives this call. One
    // entry is left in place, so that the list is not empty before the pick.
    memory.production.jobs = {""};
    const std::optional<JobLines> asked = askJobLines(title, 1, true, jobs, memory, desk);
    if (!asked) return;
    const JobLines lines = *asked;
    const int jobCount = countOf(jobs.jobs);

    std::string heading1;
    if (lines.picked) {
        // A pick of one job is headed by that job's number, name and customer, looked up by
        // number, because the range of a pick covers the whole list. Without a match the heading
        // stays empty.
        if (memory.production.jobs.size() <= 1) {
            for (const JobRecord& job : jobs.jobs)
                if (sameText(job.jobNumber, memory.production.jobs.front())) {
                    heading1 = jobHeading(job);
                    break;
                }
        } else {
            heading1 = "For" + withBlank(countOf(memory.production.jobs)) + " SELECTED Jobs";
        }
    } else {
        heading1 = jobLinesHeading(lines, jobs, memory.production);
    }

    // Read once, so that the three proposed end dates and the print date agree even when the
    // questions run past midnight.
    const DateTime today = workstation.clock.now();
    std::string orderText;
    std::string tagText;
    std::string deliveryText;
    // Each of the three windows has two levels: an empty outer result ends the report, and an
    // empty inner one leaves that date unlimited. A release must satisfy all three.
    const auto orders = askDateWindow(title, "Enter Starting Order Date", "Enter Ending Order Date", orderText,
                                      "For All Order Dates", "For Order Dates ", today, prompter);
    if (!orders) return;
    const auto tags = askDateWindow(title, "Enter Starting tag Date", "Enter Ending Tag Date", tagText,
                                    "For All Tag Dates", "For Tag Dates ", today, prompter);
    if (!tags) return;
    const auto deliveries =
        askDateWindow(title, "Enter Starting Delivery Date", "Enter Ending Delivery Date", deliveryText,
                      "For All Delivery Dates", "For Delivery Dates ", today, prompter);
    if (!deliveries) return;
    const std::string shippedAnswer =
        trimUpper(prompter.inputOrEmpty({"", "Do you want to include Unshipped, Shipped, or All (U/S/A) ?", "A"}));
    // Reduced to one of three letters, since the heading and the filter both compare it. An answer
    // that begins with neither U nor S becomes A, which the filter below lets through.
    const char shipped = shippedAnswer.starts_with('U') ? 'U' : shippedAnswer.starts_with('S') ? 'S' : 'A';
    std::string heading2 = orderText + ", " + tagText + ", " + deliveryText + ", " +
                           (shipped == 'U'   ? "** Unshipped only **   "
                            : shipped == 'S' ? "** Shipped only **   "
                                             : "** Shipped & Unshipped **   ");

    std::string material;
    for (;;) {
        material = trimUpper(prompter.inputOrEmpty(
            {"Select Material",
             "Important Note: If you choose a particular material (not 'ALL'),\nand you mix material (e.g. epoxy and "
             "black) within one\nrelease, then this report will not be accurate!\n\nThis report matches with 'Mat' "
             "on the releases screen\n\nValid Material Codes follow:\n\nType B or leave blank for Black bar\nEP will "
             "match epoxy codes EP, E, 7, 10\nGA is galvanized\nSS is stainless steel\nother allowable codes: FS W "
             "PB FX FR\nALL will include all releases\n\nEnter your choice:",
             "ALL"}));
        if (material.empty()) return;
        // A code is accepted when its coating name has at least three characters; otherwise the
        // error sound plays and the question comes again.
        if (coatingNameOfCode(material, shop).size() >= 3) break;
        prompter.playErrorSound();
    }
    if (material != "ALL") heading2 += ", Material = " + material;

    // Returns the answer itself and not a yes or no, because the question about stock columns must
    // tell Cancel from No.
    const auto ask = [&](const std::string& text, Answer preset, Buttons buttons = Buttons::YesNo) {
        return prompter.ask({title, text, Icon::None, buttons, preset});
    };
    const bool tons = ask("Show Tons rather than Lbs or Linear Feet", Answer::Yes) == Answer::Yes;
    const bool lineCounts = ask("Show Bar Line Counts", Answer::No) == Answer::Yes;
    // Line counts are shown in the chart with stock columns, so that choosing them settles the
    // next question without asking it.
    bool stockColumns = lineCounts;
    if (!lineCounts) {
        const Answer answer =
            ask("Show Stock Length Columns (for Linear Ft, click No)", Answer::Yes, Buttons::YesNoCancel);
        if (answer == Answer::Cancel) return;
        stockColumns = answer == Answer::Yes;
    }
    struct StockLength {
        std::string label;
        Length length;
    };
    std::vector<StockLength> stockLengths;
    if (stockColumns) {
        const std::string typed = prompter.inputOrEmpty(
            {"Stock Lengths", "Enter from 1 to 4 Stock Lengths, separated by commas: \nExample 20,30,40,60",
             settings.defaultStockLengths});
        // The added comma ends the last entry like the others: "20,30" becomes "20,30," and gives
        // two entries, after which no comma is left. An empty entry stops the reading, so that
        // "20,,40" gives 20 alone. A fifth length is not read.
        std::string rest = typed + ",";
        while (stockLengths.size() < 4) {
            const std::size_t comma = rest.find(',');
            if (comma == std::string::npos || comma == 0) break;
            const std::string entry = rest.substr(0, comma);
            stockLengths.push_back({trimNulls(entry), parseLen(entry, imperialUnits, shop).value});
            rest = rest.substr(comma + 1);
        }
        // The typed text becomes the shop's new proposal just when its first length is above zero,
        // so that an unusable entry does not replace the stored one.
        if (!stockLengths.empty() && stockLengths.front().length > 0)
            storePreference(workstation, &Settings::defaultStockLengths, fitWidth(typed, 40));
    }
    // Asked last of the column questions, and just when neither stock columns nor tons were
    // chosen, since those settle what is shown. Linear feet come from the answer No.
    const bool linearFeet =
        !stockColumns && !tons && ask("Show Quantity rather than Linear Feet", Answer::Yes) == Answer::No;
    const bool rebarOnly = ask("Show Rebar Only (exclude mesh and accessories)", Answer::No) == Answer::Yes;
    const std::string excluding = safeLeft(
        trimUpper(prompter.inputOrEmpty(
            {title,
             "Optional: To exclude any release with a particular letter,\nEnter the letter below:\n\n\nFor "
             "instance, if you enter Z,\nthen releases 1234-1ZA & 1234-2Z will be excluded,\nbut releases Z1234-1A "
             "& Z4567-14 will be included in this report\n\n",
             ""})),
        1);

    // Releases can be picked by hand just for a single job, so the job is worked out first: either
    // the one picked job or a range of one line. With several jobs it stays empty and the question
    // is skipped.
    std::optional<ReleaseSelection> selection;
    std::string singleJob;
    if (lines.picked && memory.production.jobs.size() == 1)
        singleJob = trimUpper(memory.production.jobs.back());
    else if (!lines.picked && lines.first == lines.last && lines.first <= jobCount)
        singleJob = trimUpper(jobs.jobs[lines.first - 1].jobNumber);
    if (!singleJob.empty() &&
        ask("Include all releases for job " + singleJob + " in this report?", Answer::Yes) == Answer::No) {
        selection = desk.dialogs.pickReleases("Select Releases for " + title, singleJob);
        // Closing the picker without a selection ends the report; going on would report every
        // release of the job, which the user has just declined.
        if (!selection) return prompter.playErrorSound();
    }

    BarlistTotals grand;
    StockLengthTotals stock;
    MissingLists missing;
    // One column for each stock length, in the same order, because the loop below uses one index
    // for both lists.
    for (const StockLength& entry : stockLengths) stock.columns.push_back({entry.label, {}});
    for (int lineNumber = lines.first; lineNumber <= std::min(lines.last, jobCount); ++lineNumber) {
        if (lineNumber < 1) continue;
        const JobRecord& job = jobs.jobs[lineNumber - 1];
        if (!lines.takes(job, memory.production) || job.jobNumber.blank() || !isPlainName(job.jobNumber)) continue;
        const Units units = unitsFromHeader(job, ProgramMode::Detailing);
        // Stands after the check of the job, so that the jobs left out do not put these words in
        // front of the heading again.
        if (selection) heading2 = "For Selected Releases, " + heading2;
        for (const ReleaseRecord& release : workstation.store.loadReleases(job.jobNumber.trimmed())) {
            const std::string name = release.releaseNumber.trimmed();
            if (selection && !selection->has(name)) continue;
            const std::string shortName = shortReleaseNumber(name, job.jobNumber.trimmed(), settings);
            if (!excluding.empty() && contains(shortName, excluding)) continue;
            // A window without limits is empty and passes its test; a limited one must hold the
            // date of the release.
            if ((*orders && !(*orders)->holds(release.dateOrdered.trimmed())) ||
                (*tags && !(*tags)->holds(release.dateTagged.trimmed())) ||
                (*deliveries && !(*deliveries)->holds(release.dateToDeliver.trimmed())))
                continue;
            if (material != "ALL" && releaseMaterialClass(release) != material) continue;
            // A release counts as unshipped while some weight is left, even when part of it has
            // gone. With 500 left, U takes it and S does not; with 0 left it is the other way
            // round. A weight below zero passes both tests.
            const std::int64_t unshipped = unshippedWeight(release.weightTotals);
            if ((shipped == 'U' && unshipped == 0) || (shipped == 'S' && unshipped > 0)) continue;
            if (name.empty() || isEstimateRelease(shortName, shop)) continue;

            const std::string path = releaseListPath(name, ListKind::Detailing, settings);
            const std::optional<std::vector<BarlineRecord>> listLines = loadListLines(path, workstation.store);
            if (!listLines) {
                missing.note(name);
                continue;
            }
            // The choice of rebar only is made while totalling, so that mesh and accessories do
            // not enter the grand totals at all.
            BarlistTotals totals =
                rebarOnly ? totalRebarLines(*listLines, nullptr, units, shop) : totalBarList(*listLines, units, shop);
            // Pounds come before tons here too: the division by 2000 expects pounds. When tons are
            // not wanted, the weights stay in pounds.
            if (units.metric()) totals.scaleWeights(poundsPerKilogram);
            if (tons) totals.scaleWeights(1.0 / 2000);
            // RS releases are taken off the chart. The sign is kept because the stock columns
            // below weigh the lines anew and must apply it again.
            const int sign = isRsRelease(name, settings) ? -1 : 1;
            if (sign < 0) totals.negate();
            grand.addTotals(totals);
            if (!stockColumns) continue;

            for (const BarlineRecord& line : *listLines) {
                const int index = materialIndex(line.szGr, units, shop);
                // Counted before the test below, so that bent bars and other lines with a known
                // material are counted as well. The count goes up by 1 for each line, whatever the
                // sign of the release.
                if (lineCounts && index != 0) stock.lineCounts[index] += 1;
                if (!lineIsRebar(line, shop) || lineIsBent(line) || index == 0) continue;
                // A line counts in the first stock length that it has, with the sign of its release.
                for (std::size_t column = 0; column < stockLengths.size(); ++column) {
                    const Length wanted = stockLengths[column].length;
                    // Imperial lengths must match exactly. Metric ones are turned from millimetres
                    // into quarter inches and may differ by less than 5, or 1.25 inches, because
                    // rounded metric lengths rarely hit a length in feet. A tag of 6100 mm gives
                    // about 960.6 against 960 for 20 feet and matches.
                    const bool matches =
                        units.imperial() ? line.tagLen == wanted : std::abs(line.tagLen * inchesPerMm * 4 - wanted) < 5;
                    if (!matches) continue;
                    const double weight = sign * lineWeight(line, units, shop) / (tons ? 2000 : 1);
                    const double pieces = sign * lineTotalPieces(line);
                    // The cell belongs to the column with the same index as the matched length and
                    // to the material of the line, so that repeated lines add up.
                    TotalsCell& cell = stock.columns[column].byMaterial[index];
                    cell.weight += weight;
                    cell.pieces += pieces;
                    // Out of the straight class, into the stock class that this chart leaves out of its columns,
                    // so that TOTAL keeps the bars.
                    grand.add(index, {TotalsClass::Straight}, {0, -pieces, -weight, 0});
                    // Puts back what the line above took out. With 5 in the straight class and 2
                    // in this line, straight falls to 3, stock rises by 2 and the sum is still 5.
                    grand.add(index, {TotalsClass::StockMill}, {0, pieces, weight, 0});
                    // Without this, a bar that fits two listed lengths, such as near ones on a
                    // metric job, would be moved out of the straight class twice.
                    break;
                }
            }
        }
    }

    missing.tell(title, prompter);
    const TotalsReportLayout layout{
        .titles = {title, heading1, heading2}, .printed = today, .tons = tons, .pageLength = 36, .byIndex = true};
    // The chart with stock columns needs the second table of columns and line counts; the plain
    // one takes the choice of linear feet instead.
    std::string report = stockColumns
                             ? writeSelectedReleasesTotals(grand, stock, layout, lineCounts, imperialUnits, shop)
                             : writeTotalsByCategory(grand, layout, linearFeet, imperialUnits, shop);
    // Added to the text before it is shown. Each question becomes a line of its own with room to
    // mark YES or NO by hand.
    if (shop.variants.customerStyleSmoothDowels) {
        report += "\r\n";
        for (const std::string& question :
             {std::string("ARE THERE ANY SMOOTH DOWELS?"),
              std::string("CHECK ALL 4'-0\" & 2'-0\" REBAR TO ASSURE THEY ARE NOT 40'-0\" & 20'-0\" LENGTHS OF "
                          "BARS."),
              std::string("ARE THERE ANY CORNER BARS?"),
              std::string("IS THERE A SECOND FLOOR AND DOES IT HAVE EDGE BARS?"),
              std::string("ARE THERE ANY GIRDER BARS ON THE SECOND FLOOR?"),
              std::string("WHAT ARE THE SIZES OF THE REINFORCEMENT FOR THE SLAB & PAVEMENT?"),
              std::string("DOUBLE CHECK THE SQUARE FOOTAGE OF THE ASSUMED WEIGHT TO THE WEIGHT OF THE PRINTOUT.")})
            report += question + "    ________ YES        ________ NO\r\n";
    }
    showReport(report, {title, stockColumns ? 76 : 84, stockColumns ? 156 : 0}, desk);
    // Each stock length widens the page by 20 characters, so that four of them need 95 + 80 = 175.
    // The smaller type goes with these wider lines, as the printed width stays at 10.3 inches.
    printTextFileOriented(settings.reportFile, {.title = title, .maxPages = 200},
                          {.characters = stockColumns ? 95 + 20 * countOf(stockLengths) : 95,
                           .fontSize = stockColumns ? 8.5 : 10.5,
                           .inches = 10.3},
                          workstation, desk.printer);
}

} // namespace torvik
