/*
 * Compares estimated with produced tons for a range of jobs, or for one job split by SAC code. The
 * questions come first and fix the jobs, order dates and kind of list; one loop then reads the
 * lists of each job and its releases and keeps their totals, already in tons, in an estimate and a
 * production collection. Only after the loop are these added up into the two tables that the
 * report writer sets side by side. A cancelled question leaves at once, without a report.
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
#include "print/reports/comparison_questions.h"
#include "print/reports/summary_totals.h"

#include <cmath>

namespace torvik {
namespace {

/// The weights of one list's totals as pounds, then as tons of 2000 pounds.
void toTons(BarlistTotals& totals, const JobRecord& job) {
    // Metric weights become pounds first, so the same division serves both units: 1000 kg is about
    // 2204.6 pounds, or 1.10 tons. Each table may pass through here only once, since a second call
    // would divide its weights by 2000 again.
    if (unitsFromHeader(job).metric()) totals.scaleWeights(poundsPerKilogram);
    totals.scaleWeights(1.0 / 2000);
}

/// A table that holds `from`'s grand totals as the figures of material `row`.
void addAsRow(BarlistTotals& into, int row, const BarlistTotals& from) {
    // Four classes, each untagged and tagged, give eight cells to carry over. The split of `from`
    // by material is lost, because the row number now stands for something else, a SAC code in the
    // bid-item report.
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
        missing.note(std::string(name));
        // An empty list totals to nothing, so the report goes on with the other lists and the gap
        // is told at the end.
        return {};
    }
    if (detailing) keepElementLines(*lines);
    // The move is needed because `*lines` names the content of the optional, and returning it
    // plainly would copy every line.
    return std::move(*lines);
}

} // namespace

void runFabVersusEstimate(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const Shop& shop = workstation.shop;
    const Settings& settings = shop.settings;
    std::string title = "Estimated Tons Versus Production Barlists Comparison Report";
    const bool standard =
        prompter.askYes({title,
                         "Do you want the standard Comparison Report (instead of the SAC code comparison report)?",
                         Icon::None,
                         Buttons::YesNo,
                         {},
                         Asked::Always});
    // True only for OK. Both callers leave the report on any other answer.
    const auto explain = [&](const std::string& text) {
        return prompter.ask({title, text, Icon::None, Buttons::OkCancel, {}, Asked::Always}) == Answer::Ok;
    };

    ReportedJobLines lines;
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
        const std::optional<ReportedJobLines> asked = askJobLines(title, proposal, true, jobs, memory, desk);
        if (!asked) return;
        lines = *asked;
        jobText = jobLinesHeading(lines, jobs, memory.production);
        const auto window = askDateWindow(title, "Enter Starting Order Date", "Enter Ending Order Date", dateText,
                                          "For All Order Dates", "For Order Dates ", workstation.clock.now(), prompter);
        if (!window) return;
        orderWindow = *window;
        detailing =
            prompter.askYes({title, "Do you want to use Detailing Files (.DET) instead of Barlist files (.DAT) ",
                             Icon::None, Buttons::YesNo, Answer::No, Asked::Always});
        if (detailing) {
            title = "Estimated Tons Versus Detailing Comparison Report";
        } else {
            // Only the first letter counts, in either case: "s" and "Shipped" both choose shipped.
            // Anything else, an empty answer included, means all.
            const std::string answer = trimUpper(prompter.inputOrEmpty(
                {"", "Do you want to include Unshipped, Shipped, or All (U/S/A) ?", "A", Asked::ByCommand}));
            shipping = answer.starts_with('U')   ? ProductionSelection::Unshipped
                       : answer.starts_with('S') ? ProductionSelection::Shipped
                                                 : ProductionSelection::All;
            // The note goes in front of the text that askDateWindow has filled in, so it must be
            // added after that call.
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
        const std::string number =
            trimUpper(prompter.inputOrEmpty({title, "Enter the Job Number below\n\n", "", Asked::ByCommand}));
        if (number.empty()) return prompter.playErrorSound();
        int found = 0;
        // The search stops at the first job with this number. Line numbers count from 1, which
        // leaves 0 free to mean not found.
        for (int line = 1; line <= countOf(jobs.jobs) && found == 0; ++line)
            if (sameText(jobs.jobs[line - 1].jobNumber, number)) found = line;
        if (found == 0) {
            prompter.tell({title, "Must cancel. Job not found: " + number});
            return prompter.playErrorSound();
        }
        // First and last are the same line, so the loop over jobs below runs for this job alone.
        // No order window is set on this path, so its releases count whatever their order date.
        lines = {false, found, found};
        jobText = jobHeading(jobs.jobs[found - 1]);
        for (const std::string& entry :
             loadSacCodes(jobs.jobs[found - 1].companyIndex, number, settings, workstation.disk))
            sacCodes.push_back(entry);
        // A single empty entry stands in when no codes are found. Its code is empty, so it is
        // passed over when the rows are built.
        if (sacCodes.empty()) sacCodes.emplace_back();
    }

    // Each list is read once; the bid-item report splits the lines by their codes afterwards.
    struct CodedTotals {
        // The code in upper case that the bid-item report matches on. It is empty for an estimate
        // file read whole, as the standard report adds up everything without looking at it.
        std::string code;
        BarlistTotals totals;
    };
    std::vector<CodedTotals> production;
    std::vector<CodedTotals> estimate;
    MissingLists missing;
    const ProgramMode listMode = detailing ? ProgramMode::Detailing : ProgramMode::Barlisting;
    // Every table in both collections is made here, so all are in tons before they are added
    // together, even where jobs differ in their units. The mode matters because the units are read
    // from the job's header for that mode.
    const auto totalled = [&](const std::vector<BarlineRecord>& part, const JobRecord& job, ProgramMode mode) {
        BarlistTotals totals = totalBarList(part, unitsFromHeader(job, mode), shop);
        toTons(totals, job);
        return totals;
    };
    // The range is cut to the lines that exist, so a first line below 1 or a last line past the
    // end can't index outside the jobs.
    for (int lineNumber = std::max(lines.first, 1); lineNumber <= std::min(lines.last, countOf(jobs.jobs));
         ++lineNumber) {
        const JobRecord& job = jobs.jobs[lineNumber - 1];
        if (!lines.takes(job, memory.production) || job.jobNumber.blank() || !isPlainName(job.jobNumber)) continue;
        const std::string estimatePath =
            pathOfName(dataFolder(settings, "ESTIMATE"), job.jobCompareToThisEs.trimmed(), ".DAT");
        // Named and found are kept apart because they lead to three cases: no estimate file named,
        // one named but absent, and one ready to read. Without a name, the job's estimate can come
        // only from its EST release.
        const bool estimateNamed = !job.jobCompareToThisEs.blank();
        const bool estimateFound = !estimatePath.empty() && workstation.disk.info(estimatePath).has_value();
        for (const ReleaseRecord& release : workstation.store.loadReleases(job.jobNumber.trimmed())) {
            if (orderWindow && !orderWindow->holds(release.dateOrdered.trimmed())) continue;
            const std::string name = release.releaseNumber.trimmed();
            if (name.empty()) continue;
            const std::string shortName = shortReleaseNumber(name, job.jobNumber.trimmed(), settings);
            if (shop.variants.customerStyleEstimateSuffix && trimNulls(shortName).ends_with('_')) continue;
            const std::string path =
                releaseListPath(name, detailing ? ListKind::Detailing : ListKind::Barlisting, settings);
            std::vector<BarlineRecord> listLines = comparedLines(path, detailing, workstation.store, missing, name);
            const std::string code = trimUpper(release.relBidItem);
            // The EST release holds an estimate and never counts as production. It is passed over
            // when the named estimate file exists, as the job's estimate would otherwise be
            // counted twice.
            if (sameText(shortName, "EST")) {
                if (estimateFound) continue;
                // The question comes only if a file was named and is absent; with no name, the EST
                // list is taken without asking. Any answer but OK ends the whole report, not just
                // this job.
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
            // Lists with a negative sign are subtracted from production: one of 10 tons and a
            // negative one of 2 tons leave 8.
            if (releaseSign(path, settings) < 0) totals.negate();
            production.push_back({code, std::move(totals)});
        }
        if (!estimateNamed) continue;
        // This is asked once the releases are done, so after OK the job keeps whatever its EST
        // release has given and the loop goes on to the next job.
        if (!estimateFound) {
            if (prompter.ask({title,
                              (estimatePath.empty() ? job.jobCompareToThisEs.trimmed() : estimatePath) +
                                  " Estimating Job Comparison file not found!",
                              Icon::Error, Buttons::OkCancel}) != Answer::Ok)
                return;
            continue;
        }
        const std::vector<BarlineRecord> estimateLines =
            comparedLines(estimatePath, detailing, workstation.store, missing, job.jobCompareToThisEs.trimmed());
        if (standard) {
            estimate.push_back({"", totalled(estimateLines, job, ProgramMode::Estimating)});
        } else {
            // The list is totalled once per code. Lines of other codes are replaced by blank ones
            // instead of being dropped, so each line keeps its position: for FT, the lines FT, SL,
            // FT become FT, blank, FT. A line whose code is in no entry adds to no row.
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
        // The row is the entry's position in sacCodes, the same list the writer gets, so figures
        // and codes stay in step. An entry without a code leaves its row unused, and the rows
        // after it keep their numbers.
        for (int row = 1; row <= countOf(sacCodes); ++row) {
            const std::string code = trimUpper(safeLeft(sacCodes[row - 1], 2));
            if (code.empty()) continue;
            BarlistTotals estimateOfCode;
            BarlistTotals productionOfCode;
            for (const CodedTotals& each : estimate)
                if (each.code == code) estimateOfCode.addTotals(each.totals);
            for (const CodedTotals& each : production)
                if (sameText(each.code, code)) productionOfCode.addTotals(each.totals);
            // Estimate and production of a code must go to the same row, since the two tables are
            // compared row by row.
            addAsRow(estimated, row, estimateOfCode);
            addAsRow(produced, row, productionOfCode);
        }
    }

    missing.tell(title, prompter);
    // The titles are collected only now because title and date text change with the answers above.
    const TotalsReportLayout layout{.titles = {title, jobText, dateText},
                                    .printed = workstation.clock.now(),
                                    .tons = true,
                                    .pageLength = 36,
                                    .byIndex = true};
    // Imperial units are right for every job here, since metric weights were converted when the
    // lists were totalled. The codes are passed only for the bid-item report; a null pointer marks
    // the standard one.
    const std::string report = writeProductionVsEstimate(estimated, produced, shipping, layout,
                                                         standard ? nullptr : &sacCodes, imperialUnits, shop);
    showReport(report, {title, 88, 0}, desk);
    // Printing works from the report file named in the settings, not from the text held in
    // `report`.
    printTextFileOriented(settings.reportFile, {.title = title, .maxPages = 200},
                          {.characters = 115, .fontSize = 10.5, .inches = 10.3}, workstation, desk.printer);
}

} // namespace torvik
