/*
 * Totals the rebar of chosen releases by bar size and writes four tables: straight and bent bars
 * with length bands, seven length classes, batch figures, and bent bars by number of bends. The
 * run asks for jobs and class breaks, reads each release's list and passes its lines to
 * addProductionLine, which fills a ProductionTotals grid of row, column and measure. The writer
 * then only formats that grid, so both sides have to agree on the column numbers. Measures 1, 2
 * and 3 are tons, pieces and feet.
 */
#include "print/reports/production_report.h"

#include "barlist/totals/report_page.h"
#include "barlist/totals/tag_bundles.h"
#include "core/dates/date_text.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/pieces.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "jobs/bend_count.h"
#include "print/page/text_printout.h"
#include "print/reports/summary_totals.h"

#include <cmath>

namespace torvik {
namespace {

// These numbers serve as printed size, as row in the totals and as index into the bundle table.
// Lines of other sizes are left out before they get that far.
constexpr std::array sizeRows{3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18};
// Must stay clear of the size rows, since both kinds share one grid.
constexpr int totalsRow = 20;
constexpr int width = 75;
constexpr const char* defaultClassBreaks = "30,35,40,45,50,55";

/// Columns of the totals.
enum Column {
    allLines = 1,
    straight = 2,
    bent = 4,
    belowFirstBreak = 6,
    betweenBreaks = 7,
    aboveSecondBreak = 8,
    // From here to longest the columns are kept for size rows and measure 1 only. They hold
    // counts, extremes and sums of feet, and the totals row gets none of them.
    batches = 9,
    lightestBatch = 10,
    heaviestBatch = 11,
    batchFeet = 12,
    shortest = 13,
    longest = 14,
    bentCopy = 15,
    fewBends = 16,
    manyBends = 18,
    // Seven columns in a row: 24 to 29 for the six breaks and 30 for bars longer than the last
    // break. The code reaches them as firstClass + k.
    firstClass = 24,
    lastClass = 30,
};

/// The bundle class of a bend type: 3 for spirals and ties, 4 for types 15, 25 and 26, 2 for the rest.
int bundleKind(const BarlineRecord& line) {
    const std::string type = trimUpper(line.typ);
    // The letters are tested before the number, so a type such as 15S gives 3 and not 4.
    if (contains(type, 'S') || contains(type, 'T')) return 3;
    const int number = static_cast<int>(leadingNumber(type));
    return number == 15 || number == 25 || number == 26 ? 4 : 2;
}

// Number of bundles a line needs: the larger of the counts by pieces and by weight. With the
// default limits, 500 pieces weighing 4500 give floor(499 / 200) + 1 = 3 by pieces and floor(1.5)
// + 1 = 2 by weight, so 3.
std::int64_t batchCount(const BarlineRecord& line, int sizeRow, double weight, const BundlingTable& bundles) {
    double piecesLimit = 200;
    double weightLimit = 3000;
    const BundleLimit& limit = bundles.at(static_cast<std::size_t>(sizeRow)).limits.at(bundleKind(line) - 1);
    // An entry without a piece limit keeps both defaults; its weight limit is not looked at.
    if (limit.pieces != 0) {
        piecesLimit = limit.pieces;
        weightLimit = limit.weight;
    }
    const double pieces = line.qty;
    const std::int64_t byPieces = pieces == 0 ? 0 : floorToInt64((pieces - 1) / piecesLimit) + 1;
    // A table that limits pieces but not weight leaves the count to the pieces.
    const std::int64_t byWeight = weightLimit > 0 ? floorToInt64(weight / weightLimit) + 1 : 0;
    return std::max(byPieces, byWeight);
}

/// The measure's word: in the heading and tables 1 and 2, and in table 4.
std::pair<std::string, std::string> measureWords(int units) {
    if (units == 2) return {"Pieces", "Pcs."};
    if (units == 3) return {"Ln.Ft.", "LnFt"};
    return {"Tons", "Tons"};
}

// Right-aligns in 8 places. Longer text keeps its last 8 characters and loses the front.
std::string cell(std::string_view text) {
    return safeRight(std::string(8, ' ') + trimNulls(text), 8);
}

/// "-" for a cell whose figure is 0.
std::string orDash(const std::string& text) {
    // Tests the formatted text, not the value, so a figure that rounds to zero, such as 0.04 tons,
    // also becomes a dash.
    return leadingNumber(replaceAll(text, "%", "")) == 0 ? cell("-") : cell(text);
}

std::string measureText(double value, int units) {
    return formatNumberText(value, units == 1 ? "######.0" : "########");
}

// An empty or negative whole gives empty text instead of a division; totals can go negative
// because lines are added with a sign.
std::string percentText(double part, double whole) {
    return whole > 0 ? formatNumberText(part * 100 / whole, "###.0") + "%" : "";
}

void putCentred(ReportLine& line, const std::string& text) {
    // Text of 74 characters or more gives column 0 and is not put on the line.
    const int column = (width - countOf(text)) / 2;
    if (column >= 1) line.put(column, text);
}

} // namespace

// Takes exactly six numbers in strictly rising order, and gives nothing otherwise:
// "30,35,35,45,50,55" fails at the repeated 35. The parts are returned as typed, since the
// headings print them.
std::optional<std::array<std::string, 6>> readClassBreaks(std::string_view typed) {
    const std::vector<std::string> parts = splitList(',', typed);
    if (parts.size() != 6) return std::nullopt;
    std::array<std::string, 6> breaks;
    for (std::size_t k = 0; k < 6; ++k) {
        if (!isNumericText(trimNulls(parts[k]))) return std::nullopt;
        if (k > 0 && leadingNumber(parts[k]) <= leadingNumber(parts[k - 1])) return std::nullopt;
        breaks[k] = parts[k];
    }
    return breaks;
}

// Adds one list line to its size row. The caller must pass a sizeRow from sizeRows, with
// breaks.lengths already in quarter-inches. Each line lands in one column of every grouping, so
// straight and bent add up to allLines, and so do the three bands and the seven classes.
void addProductionLine(ProductionTotals& totals, const BarlineRecord& line, int sizeRow, int sign,
                       const ProductionBreaks& breaks, const BundlingTable& bundles, Units units, const Shop& shop) {
    const bool isBent = lineIsBent(line);
    const double weight = lineWeight(line, units, shop) * (units.metric() ? kilogramsPerPound : 1);
    const double pieces = line.qty;
    const Length quarters = lenToQuarters(line.tagLen, units);
    const double feet = quarters / 48.0;
    const std::int64_t count = batchCount(line, sizeRow, weight, bundles);

    const auto add = [&](int column) {
        // Writing the totals row together with the size row keeps it equal to the sum of the sizes
        // in all three measures.
        for (const int row : {sizeRow, totalsRow}) {
            totals.at(row, column, 1) += sign * weight / 2000;
            totals.at(row, column, 2) += sign * pieces;
            totals.at(row, column, 3) += sign * pieces * feet;
        }
    };
    add(allLines);
    add(isBent ? bent : straight);
    // A length equal to either break belongs to the middle band: with breaks at 20 and 40 feet,
    // 960 and 1920 quarter-inches both count as between.
    add(quarters < breaks.lengths[0]   ? belowFirstBreak
        : quarters > breaks.lengths[1] ? aboveSecondBreak
                                       : betweenBreaks);
    // Starts at the over-the-last-break class and moves to the first break that is not exceeded.
    // With a first break of 30 feet, 1440 quarter-inches stay in class 24 and 1441 go to class 25.
    int lengthClass = lastClass;
    for (int k = 0; k < 6; ++k)
        if (quarters <= roundHalfEven(leadingNumber(breaks.classes[k])) * quartersPerFoot) {
            lengthClass = firstClass + k;
            break;
        }
    add(lengthClass);

    const auto statistic = [&](int column) -> double& { return totals.at(sizeRow, column, 1); };
    statistic(batches) += static_cast<double>(count);
    // The line's weight is spread evenly over its batches, so this is an average: 9000 in 4
    // batches gives 1.125 tons, which the table prints as 2250.
    const double batchTons = count == 0 ? 0 : weight / 2000 / static_cast<double>(count);
    if (count > 0) {
        // Zero stands for "nothing yet", so the first batch always sets the minimum; shortest
        // below works the same way.
        if (statistic(lightestBatch) == 0 || statistic(lightestBatch) > batchTons) statistic(lightestBatch) = batchTons;
        if (statistic(heaviestBatch) < batchTons) statistic(heaviestBatch) = batchTons;
    }
    // Each length is weighted by its batches, so that dividing by the batch count gives the
    // average length per batch.
    statistic(batchFeet) += feet * static_cast<double>(count);
    if (statistic(shortest) == 0 || statistic(shortest) > feet) statistic(shortest) = feet;
    if (statistic(longest) < feet) statistic(longest) = feet;

    if (isBent) add(bendsInBar(line.dim) < 2 ? fewBends : manyBends);
}

std::string writeProductionReport(const ProductionTotals& totals, const ProductionChoices& choices,
                                  const ProductionBreaks& breaks, Units units, const Shop& shop) {
    // Any other choice falls back to tons, which keeps the third grid index within 1 to 3.
    const int measure = choices.units >= 1 && choices.units <= 3 ? choices.units : 1;
    const auto [word, bentWord] = measureWords(measure);
    std::string text;
    const auto write = [&text](const std::string& line) { text.append(line).append("\r\n"); };
    const auto value = [&](int row, int column) { return totals.at(row, column, measure); };
    const auto label = [](int row) { return row == totalsRow ? std::string("Totals") : numberField(row, 4); };

    std::string jobsText;
    const std::vector<std::string>& jobs = choices.jobs;
    if (jobs.size() <= 1)
        jobsText = " Job " + trimNulls(jobs.empty() ? "" : jobs.front());
    else
        jobsText = " " + std::to_string(jobs.size()) + " Jobs, Job " + trimNulls(jobs.front()) + " thru Job " +
                   trimNulls(jobs.back());
    ReportLine first(width);
    putCentred(first, "Production Report " + word + ": " + jobsText);
    const std::string fabLocation = isBlank(choices.onlyFabLocation) ? "All" : trimNulls(choices.onlyFabLocation);
    if (!sameText(fabLocation, "ALL")) first.put(1, "Fab Loc. " + fabLocation);
    write(first.text());

    // The positions must match the date fields that runProductionReport picks by the same number.
    // The empty first entry makes the numbering start at 1.
    constexpr std::array<std::string_view, 5> dateNames{"", "Delivery Date", "Date Tagged", "Date Ordered",
                                                        "Date Fabbed"};
    ReportLine second(width);
    if (isBlank(choices.dateRange[0]))
        putCentred(second, "No Date Range");
    else
        putCentred(second, std::string(choices.andRange ? "-AND-" : "-OR- any release with") + " a " +
                               std::string(dateNames.at(std::clamp(choices.dateField, 1, 4))) + " Range of " + "  " +
                               choices.dateRange[0] + " thru " + choices.dateRange[1]);
    write(second.text());
    write("");

    const std::string break1 = choices.lengthBreaks[0];
    const std::string break2 = choices.lengthBreaks[1];
    ReportLine header1(width);
    header1.put(1, "Size").put(9, cell(word)).put(17, "  StrTot").put(25, "  %ofTot").put(33, "  BntTot");
    header1.put(42, " %ofTot");
    // Whole feet lose their "-00" to fit the 8-place column: 20-00 and 40-00 appear as <20',
    // >20<40 and >40' in the three headings.
    header1.put(49, "    <" + trimNulls(replaceAll(break1, "-00", "'")));
    header1.put(57, "  >" + trimNulls(replaceAll(break1, "-00", "")) + "<" + trimNulls(replaceAll(break2, "-00", "")));
    header1.put(65, "    >" + trimNulls(replaceAll(break2, "-00", "'")));
    write(header1.text());
    std::vector<int> rowsWithTotals(sizeRows.begin(), sizeRows.end());
    rowsWithTotals.push_back(totalsRow);
    for (const int row : rowsWithTotals) {
        ReportLine line(width);
        line.put(1, label(row));
        const double all = value(row, allLines);
        // The order must follow the headings above, since cell j goes to column 8 * j + 1. Both
        // percentages are of the row's own total, not of the grand total.
        const std::array<std::string, 8> cells{measureText(all, measure),
                                               measureText(value(row, straight), measure),
                                               percentText(value(row, straight), all),
                                               measureText(value(row, bent), measure),
                                               percentText(value(row, bent), all),
                                               measureText(value(row, belowFirstBreak), measure),
                                               measureText(value(row, betweenBreaks), measure),
                                               measureText(value(row, aboveSecondBreak), measure)};
        for (int j = 1; j <= 8; ++j) line.put(8 * j + 1, orDash(cells[j - 1]));
        write(line.text());
    }
    write("");
    write("");

    ReportLine header2(width);
    header2.put(1, "Size").put(9, cell(word));
    for (int k = 0; k < 6; ++k) header2.put(18 + 8 * k, cell("<=" + breaks.classes[k] + "'"));
    header2.put(66, cell(">" + breaks.classes[5] + "'"));
    write(header2.text());
    for (const int row : rowsWithTotals) {
        ReportLine line(width);
        line.put(1, label(row)).put(9, cell(measureText(value(row, allLines), measure)));
        // Runs to 6, one more than the number of breaks, to take in the class above the last
        // break.
        for (int k = 0; k <= lastClass - firstClass; ++k)
            line.put(17 + 8 * k, cell(measureText(value(row, firstClass + k), measure)));
        write(line.text());
    }
    write("");
    write("");

    write(ReportLine(width).put(21, "Batch (Tag) Data").text());
    ReportLine header3(width);
    header3.put(1, "Size").put(9, "  AvgLbs").put(17, "  MinLbs").put(25, "  MaxLbs").put(33, "  AvgLen");
    header3.put(41, "  MinLen").put(49, "  MaxLen");
    write(header3.text());
    const auto lengthOf = [&](double feet) { return lenText(roundHalfEven(feet * 48), units, shop); };
    // Size rows only, because the batch figures have no totals row. They are read from measure 1
    // whatever measure was chosen, and tons are turned back into pounds by 2000.
    for (const int row : sizeRows) {
        const auto at = [&](int column) { return totals.at(row, column, 1); };
        ReportLine line(width);
        line.put(1, label(row));
        const double count = at(batches);
        line.put(9, orDash(count > 0 ? formatNumberText(at(allLines) * 2000 / count, "########") : ""));
        line.put(17, orDash(formatNumberText(at(lightestBatch) * 2000, "########")));
        line.put(25, orDash(formatNumberText(at(heaviestBatch) * 2000, "########")));
        line.put(33, orDash(count > 0 ? lengthOf(at(batchFeet) / count) : ""));
        line.put(41, orDash(lengthOf(at(shortest))));
        line.put(49, orDash(lengthOf(at(longest))));
        write(line.text());
    }
    // The bent table starts a new page, with three blank lines as its top margin.
    write("\f");
    write("");
    write("");
    write("");

    write(ReportLine(width).put(20, "Bent " + bentWord).text());
    ReportLine header4(width);
    header4.put(1, "Size").put(9, cell(bentWord + "Bend")).put(17, " OneBend").put(25, "  %ofTot").put(33, "  >1Bend");
    header4.put(41, "  %ofTot");
    write(header4.text());
    for (const int row : rowsWithTotals) {
        const double bentAll = value(row, bent);
        ReportLine line(width);
        line.put(1, label(row));
        line.put(9, orDash(measureText(bentAll, measure)));
        // Bars for which bendsInBar counts fewer than two bends all stand here, including those
        // with none.
        line.put(17, orDash(measureText(value(row, fewBends), measure)));
        line.put(25, orDash(percentText(value(row, fewBends), bentAll)));
        line.put(33, orDash(measureText(value(row, manyBends), measure)));
        line.put(41, orDash(percentText(value(row, manyBends), bentAll)));
        write(line.text());
    }
    return text;
}

// Cancelling the job dialog ends the run before anything is asked or read. After that, the breaks
// must be settled before the first list is read, because lines are sorted into classes as they are
// added.
void runProductionReport(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const Shop& shop = workstation.shop;
    ProductionChoices& choices = memory.production;
    if (!desk.dialogs.pickJobs(choices, {jobs.jobs.begin(), jobs.jobs.end()}, false)) return;

    ProductionBreaks breaks;
    const InputRequest request{"Production Report 7 Length Breaks",
                               "Enter 6 length breaks in whole feet\n\n(separate with commas)", "", Asked::ByCommand};
    InputRequest asked = request;
    for (;;) {
        // A blank answer takes the defaults and so ends the loop. A wrong answer is remembered and
        // proposed again, so the user can correct it instead of retyping it.
        if (isBlank(memory.productionClassBreaks)) memory.productionClassBreaks = defaultClassBreaks;
        asked.proposal = memory.productionClassBreaks;
        const std::string typed = prompter.inputOrEmpty(asked);
        memory.productionClassBreaks = isBlank(typed) ? defaultClassBreaks : typed;
        if (const auto classes = readClassBreaks(memory.productionClassBreaks)) {
            breaks.classes = *classes;
            break;
        }
        prompter.playErrorSound();
        asked = askedAgain(request, trimNulls(typed) + " is not 6 length breaks in whole feet, separated by commas.");
    }

    const std::optional<DateWindow> window = dateWindowOf(choices.dateRange[0], choices.dateRange[1]);
    ProductionTotals totals;
    MissingLists missing;
    Units lastUnits = imperialUnits;
    // Adds one job's releases to the shared totals. It also sets lastUnits and parses the two
    // length breaks anew, because their text is read in the job's own units; the report is thus
    // written in the units of the last job read.
    const auto readJob = [&](const JobRecord& job, bool dated) {
        const std::string number = job.jobNumber.trimmed();
        if (number.empty() || !isPlainName(number)) return;
        const Units units = unitsFromHeader(job);
        lastUnits = units;
        // Tag lengths are compared in quarter-inches, whatever the job's unit.
        for (int k = 0; k < 2; ++k)
            breaks.lengths[k] = lenToQuarters(parseLen(choices.lengthBreaks[k], units, shop).value, units);
        const BundlingTable bundles = loadTagBundles(number, shop, workstation.disk);
        for (const ReleaseRecord& release : workstation.store.loadReleases(number)) {
            // The date counts only when the caller asks for it and a window exists; otherwise
            // every release goes on to the next tests.
            if (dated && window) {
                const std::string date = choices.dateField == 2   ? release.dateTagged.trimmed()
                                         : choices.dateField == 3 ? release.dateOrdered.trimmed()
                                         : choices.dateField == 4 ? release.dateToFab.trimmed()
                                                                  : release.dateToDeliver.trimmed();
                if (!window->holds(date)) continue;
            }
            const std::string name = release.releaseNumber.trimmed();
            if (name.empty() || isEstimateRelease(shortReleaseNumber(name, number, shop.settings), shop)) continue;
            const std::string only = isBlank(choices.onlyFabLocation) ? "All" : choices.onlyFabLocation;
            if (!sameText(only, "ALL") && !sameText(release.fabLocation, only)) continue;
            const std::string path = releaseListPath(name, ListKind::Detailing, shop.settings);
            const std::optional<std::vector<BarlineRecord>> lines = loadListLines(path, workstation.store);
            // A missing list is noted and skipped, so one absent file does not stop the report.
            if (!lines) {
                missing.note(name);
                continue;
            }
            const int sign = releaseSign(path, shop.settings);
            for (const BarlineRecord& line : *lines) {
                if (!lineIsRebar(line, shop)) continue;
                // Brings the size to the numbering of the rows. A size not among them is passed
                // over, which also protects the row index used in addProductionLine.
                const int row = sizeModeConvert(barSizeNumber(line.szGr.trimmed()), units);
                if (std::ranges::find(sizeRows, row) == sizeRows.end()) continue;
                addProductionLine(totals, line, row, sign, breaks, bundles, units, shop);
            }
        }
    };
    // Picked jobs come first. With AND their releases must also fall within the dates; with OR
    // they are taken whatever their dates. The break stops at the first match, so a job number
    // listed twice is read once.
    for (const std::string& chosen : choices.jobs)
        for (const JobRecord& job : jobs.jobs)
            if (sameText(job.jobNumber, chosen)) {
                readJob(job, choices.andRange);
                break;
            }
    // OR also brings in dated releases from the jobs not picked. Leaving out the picked ones keeps
    // their lines from being counted twice.
    if (!choices.andRange)
        for (const JobRecord& job : jobs.jobs)
            if (!job.jobNumber.blank() && !choices.hasJob(job.jobNumber.trimmed())) readJob(job, true);

    missing.tell("Production Report", prompter);
    const std::string text = writeProductionReport(totals, choices, breaks, lastUnits, shop);
    showReport(text, {"Production Report"}, desk);
    printTextFile(shop.settings.reportFile, shadedPrintout("Production Report", false, 3, shop.settings), workstation,
                  desk.printer);
}

} // namespace torvik
