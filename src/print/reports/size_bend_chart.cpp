/*
 * Asks a chain of questions, then totals the detailing lists of the chosen jobs' releases into one
 * chart by size and bending class, which it shows and prints. The answers are gathered before any
 * list is read. Each release that passes the filters is loaded, totalled, scaled, given its sign
 * and added to one grand total. With stock columns on, its straight rebar is also matched by
 * length and moved from the straight class into those columns. The grand total then goes to one of
 * two writers, depending on whether stock columns were asked for.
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

// Leaving the job, date, material or stock column question, or the choice of releases, ends the
// run without a report. The default stock lengths may have been stored by then, and they stay
// stored.
void runSizeBendChart(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const Shop& shop = workstation.shop;
    const Settings& settings = shop.settings;
    const std::string title = "Totals Chart by Size/Bending Report";
    // The memory outlives this run, so job numbers picked for an earlier report are replaced by
    // one blank entry before the question is asked.
    memory.production.jobs = {""};
    const std::optional<ReportedJobLines> asked = askJobLines(title, 1, true, jobs, memory, desk);
    if (!asked) return;
    const ReportedJobLines lines = *asked;
    const int jobCount = countOf(jobs.jobs);

    std::string heading1;
    if (lines.picked) {
        // A single picked job is named in the heading. If its number matches none of the jobs in
        // hand, the heading stays empty.
        if (memory.production.jobs.size() <= 1) {
            for (const JobRecord& job : jobs.jobs)
                if (sameText(job.jobNumber, memory.production.jobs.front())) {
                    heading1 = jobHeading(job);
                    break;
                }
        } else {
            heading1 = "For" + signedNumberText(countOf(memory.production.jobs)) + " SELECTED Jobs";
        }
    } else {
        heading1 = jobLinesHeading(lines, jobs, memory.production);
    }

    // Read once, so that the three date questions and the printed date rest on the same moment.
    const DateTime today = workstation.clock.now();
    std::string orderText;
    std::string tagText;
    std::string deliveryText;
    // There are two levels here: an empty outer value means that the question was abandoned, an
    // empty inner one that releases of all dates pass. The wording for the heading comes back
    // through orderText.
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
    const std::string shippedAnswer = trimUpper(prompter.inputOrEmpty(
        {"", "Do you want to include Unshipped, Shipped, or All (U/S/A) ?", "A", Asked::ByCommand}));
    // Only the first letter counts, and whatever is neither U nor S means All, an empty answer
    // included: "ship" gives S, "x" gives A.
    const char shipped = shippedAnswer.starts_with('U') ? 'U' : shippedAnswer.starts_with('S') ? 'S' : 'A';
    std::string heading2 = orderText + ", " + tagText + ", " + deliveryText + ", " +
                           (shipped == 'U'   ? "** Unshipped only **   "
                            : shipped == 'S' ? "** Shipped only **   "
                                             : "** Shipped & Unshipped **   ");

    const InputRequest materialRequest{"Select Material", materialPrompt(), "ALL", Asked::ByCommand};
    InputRequest materialAsked = materialRequest;
    std::string material;
    // Repeats until the code has a coating name of at least three characters; an empty answer
    // leaves the report. Each repeat is built from the untouched materialRequest, so earlier
    // refusals do not pile up in the prompt.
    for (;;) {
        material = trimUpper(prompter.inputOrEmpty(materialAsked));
        if (material.empty()) return;
        if (coatingNameOfCode(material, shop).size() >= 3) break;
        prompter.playErrorSound();
        materialAsked = askedAgain(materialRequest, noneOfChoices("A material code above, or ALL", material));
    }
    if (material != "ALL") heading2 += ", Material = " + material;

    const auto ask = [&](const std::string& text, Answer preset, Buttons buttons = Buttons::YesNo) {
        return prompter.ask({title, text, Icon::None, buttons, preset, Asked::Always});
    };
    const bool tons = ask("Show Tons rather than Lbs or Linear Feet", Answer::Yes) == Answer::Yes;
    const bool lineCounts = ask("Show Bar Line Counts", Answer::No) == Answer::Yes;
    // Only the writer for stock columns takes line counts, so asking for them turns the columns on
    // without a further question.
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
             settings.defaultStockLengths, Asked::ByCommand});
        // The added comma closes the last entry, so that each one ends the same way: "20,30"
        // becomes "20,30,", gives 20 and then 30, and leaves an empty rest that stops the loop. A
        // comma at the front also stops it, so an empty answer gives no columns and "20,,40" gives
        // only 20.
        std::string rest = typed + ",";
        while (stockLengths.size() < 4) {
            const std::size_t comma = rest.find(',');
            if (comma == std::string::npos || comma == 0) break;
            const std::string entry = rest.substr(0, comma);
            // Typed lengths are read as imperial even for metric jobs; the comparison further down
            // converts the bar's length instead.
            stockLengths.push_back({trimNulls(entry), parseLen(entry, imperialUnits, shop).value});
            rest = rest.substr(comma + 1);
        }
        // The answer becomes the next default only when its first entry came out as a positive
        // length, so a mistyped start does not replace a usable default.
        if (!stockLengths.empty() && stockLengths.front().length > 0)
            storePreference(workstation, &Settings::defaultStockLengths, fitWidth(typed, 40));
    }
    // Asked only without stock columns and without tons. The question offers quantity, so it is No
    // that turns linear feet on.
    const bool linearFeet =
        !stockColumns && !tons && ask("Show Quantity rather than Linear Feet", Answer::Yes) == Answer::No;
    const bool rebarOnly = ask("Show Rebar Only (exclude mesh and accessories)", Answer::No) == Answer::Yes;
    // Cut to one letter, so "ZA" excludes by Z alone. An empty answer excludes nothing.
    const std::string excluding = safeLeft(
        trimUpper(prompter.inputOrEmpty(
            {title,
             "Optional: To exclude any release with a particular letter,\nEnter the letter below:\n\n\nFor "
             "instance, if you enter Z,\nthen releases 1234-1ZA & 1234-2Z will be excluded,\nbut releases Z1234-1A "
             "& Z4567-14 will be included in this report\n\n",
             "", Asked::ByCommand})),
        1);

    // Stays without a value unless the run covers a single job and the user declines to take all
    // its releases. Without a value, no release is dropped for not being picked.
    std::optional<ReleaseSelection> selection;
    std::string singleJob;
    if (lines.picked && memory.production.jobs.size() == 1)
        singleJob = trimUpper(memory.production.jobs.back());
    else if (!lines.picked && lines.first == lines.last && lines.first <= jobCount)
        singleJob = trimUpper(jobs.jobs[lines.first - 1].jobNumber);
    if (!singleJob.empty() &&
        ask("Include all releases for job " + singleJob + " in this report?", Answer::Yes) == Answer::No) {
        selection = desk.dialogs.pickReleases("Select Releases for " + title, singleJob);
        if (!selection) return prompter.playErrorSound();
    }

    BarlistTotals grand;
    StockLengthTotals stock;
    MissingLists missing;
    // Built in the order of stockLengths. The matching below uses one index for both, so they must
    // stay in step.
    for (const StockLength& entry : stockLengths) stock.columns.push_back({entry.label, {}});
    for (int lineNumber = lines.first; lineNumber <= std::min(lines.last, jobCount); ++lineNumber) {
        if (lineNumber < 1) continue;
        const JobRecord& job = jobs.jobs[lineNumber - 1];
        if (!lines.takes(job, memory.production) || job.jobNumber.blank() || !isPlainName(job.jobNumber)) continue;
        // Units are taken from each job's header, so one run can mix metric and imperial jobs.
        const Units units = unitsFromHeader(job, ProgramMode::Detailing);
        if (selection) heading2 = "For Selected Releases, " + heading2;
        for (const ReleaseRecord& release : workstation.store.loadReleases(job.jobNumber.trimmed())) {
            const std::string name = release.releaseNumber.trimmed();
            if (selection && !selection->has(name)) continue;
            // The letter is sought in the short number, not the full one, so that a Z in the job
            // number does not exclude the release, as the question promises.
            const std::string shortName = shortReleaseNumber(name, job.jobNumber.trimmed(), settings);
            if (!excluding.empty() && contains(shortName, excluding)) continue;
            if ((*orders && !(*orders)->holds(release.dateOrdered.trimmed())) ||
                (*tags && !(*tags)->holds(release.dateTagged.trimmed())) ||
                (*deliveries && !(*deliveries)->holds(release.dateToDeliver.trimmed())))
                continue;
            if (material != "ALL" && releaseMaterialClass(release) != material) continue;
            const std::int64_t unshipped = unshippedWeight(release.weightTotals);
            // A release passes as shipped only when nothing of it is left to ship: with 500
            // unshipped it is taken for U and left out for S, with 0 the other way round.
            if ((shipped == 'U' && unshipped == 0) || (shipped == 'S' && unshipped > 0)) continue;
            if (name.empty() || isEstimateRelease(shortName, shop)) continue;

            const std::string path = releaseListPath(name, ListKind::Detailing, settings);
            const std::optional<std::vector<BarlineRecord>> listLines = loadListLines(path, workstation.store);
            // A release without a list does not stop the report. Its name is gathered, and the
            // user is told of them together after the loop.
            if (!listLines) {
                missing.note(name);
                continue;
            }
            BarlistTotals totals =
                rebarOnly ? totalRebarLines(*listLines, nullptr, units, shop) : totalBarList(*listLines, units, shop);
            // Metric totals must become pounds before the step to tons, which divides pounds by
            // 2000: 1000 kg gives about 2204.6 lb and then about 1.10 tons.
            if (units.metric()) totals.scaleWeights(poundsPerKilogram);
            if (tons) totals.scaleWeights(1.0 / 2000);
            const int sign = isRsRelease(name, settings) ? -1 : 1;
            if (sign < 0) totals.negate();
            grand.addTotals(totals);
            if (!stockColumns) continue;

            for (const BarlineRecord& line : *listLines) {
                const int index = materialIndex(line.szGr, units, shop);
                // Counted ahead of the test for straight rebar, so bent lines count too. The count
                // goes up by one whatever the sign of the release.
                if (lineCounts && index != 0) stock.lineCounts[index] += 1;
                if (!lineIsRebar(line, shop) || lineIsBent(line) || index == 0) continue;
                // A line counts in the first stock length that it has, with the sign of its release.
                for (std::size_t column = 0; column < stockLengths.size(); ++column) {
                    const Length wanted = stockLengths[column].length;
                    // Imperial lengths must match exactly. A metric one is turned into quarter
                    // inches and may differ by less than 5 of them: 6100 mm gives about 960.6
                    // against 960 for 20 feet and matches, while 12000 mm gives about 1889.8
                    // against 1920 for 40 feet and does not.
                    const bool matches =
                        units.imperial() ? line.tagLen == wanted : std::abs(line.tagLen * inchesPerMm * 4 - wanted) < 5;
                    if (!matches) continue;
                    const double weight = sign * lineWeight(line, units, shop) / (tons ? 2000 : 1);
                    const double pieces = sign * lineTotalPieces(line);
                    TotalsCell& cell = stock.columns[column].byMaterial[index];
                    cell.weight += weight;
                    cell.pieces += pieces;
                    // Out of the straight class, into the stock class that this chart leaves out of its columns,
                    // so that TOTAL keeps the bars.
                    grand.add(index, {TotalsClass::Straight}, {0, -pieces, -weight, 0});
                    grand.add(index, {TotalsClass::StockMill}, {0, pieces, weight, 0});
                    // Without this, a length typed twice, or two that lie within the metric
                    // tolerance, would take the same bars out of the straight class twice.
                    break;
                }
            }
        }
    }

    missing.tell(title, prompter);
    const TotalsReportLayout layout{
        .titles = {title, heading1, heading2}, .printed = today, .tons = tons, .pageLength = 36, .byIndex = true};
    std::string report = stockColumns
                             ? writeSelectedReleasesTotals(grand, stock, layout, lineCounts, imperialUnits, shop)
                             : writeTotalsByCategory(grand, layout, linearFeet, imperialUnits, shop);
    // Shops with this variant get a checklist under the totals, to be answered by hand on the
    // printed page.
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
    // Each stock length widens the page by 20 characters: three of them give 95 + 60 = 155, which
    // goes with the smaller font.
    printTextFileOriented(settings.reportFile, {.title = title, .maxPages = 200},
                          {.characters = stockColumns ? 95 + 20 * countOf(stockLengths) : 95,
                           .fontSize = stockColumns ? 8.5 : 10.5,
                           .inches = 10.3},
                          workstation, desk.printer);
}

} // namespace torvik
