/*
 * Prints a fixed-width table of shipped and unshipped weights, straight and bent, with one ruled
 * line for each bar size that has any weight. The stored pounds are turned into the report's unit
 * row by row, and rounded only as they are printed. The report entry point does no more than
 * choose the unit from the shop's settings and hand over to the table writer.
 */
#include "barlist/totals/totals_reports.h"

#include "barlist/totals/report_page.h"
#include "core/lengths/conversion.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/records/weight_totals.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

namespace torvik {
namespace {

constexpr int width = 55;
constexpr int accessoryRow = 17;
constexpr std::array columns{WeightColumn::ShippedStraight, WeightColumn::ShippedBent, WeightColumn::UnshippedStraight,
                             WeightColumn::UnshippedBent};

struct RowSizes {
    int imperial;
    int hardMetric; ///< 0 when no hard-metric bar is counted in the row.
};

/// Of rows 2 to 12.
constexpr RowSizes barRows[] = {{3, 0}, {4, 10},  {5, 15},  {6, 0},   {7, 20}, {8, 25},
                                {9, 0}, {10, 30}, {11, 35}, {14, 45}, {18, 55}};

// Hard metric goes before the choice of pounds: row 4 reads 15 when `hardMetric` is set, otherwise
// 5 in pounds or the soft metric size of #5. Row 5 has no hard-metric bar and falls through to the
// other two.
std::string rowLabel(int row, bool inPounds, bool hardMetric) {
    if (row == 1) return "1/4\"";
    if (row > 12) return sizeRowLabel(row);
    const RowSizes& sizes = barRows[row - 2];
    if (hardMetric && sizes.hardMetric != 0) return std::to_string(sizes.hardMetric);
    return std::to_string(inPounds ? sizes.imperial : softMetricSize(sizes.imperial));
}

/// Nothing for a row that adds up to 0.
std::optional<ReportLine> rowOf(const WeightTotals& weights, int row, bool inPounds, bool hardMetric) {
    // Accessories are not a weight to convert, as the note in the heading says, so their row keeps
    // its figures in either unit.
    const double factor = inPounds || row == accessoryRow ? 1 : kilogramsPerPound;
    const auto converted = [&](double stored) { return static_cast<double>(roundHalfEven64(factor * stored)); };
    ReportLine line(width);
    line.put(1, rowLabel(row, inPounds, hardMetric));
    double sum = 0;
    for (int i = 0; i < countOf(columns); ++i) {
        const double stored = weights.at(row, columns[i]);
        sum += stored;
        // The columns start at 10, 19, 28 and 37, each field 8 wide with one blank between. A
        // figure that rounds to 0 leaves its column empty.
        if (converted(stored) != 0) line.put(10 + 9 * i, numberField(converted(stored), 8));
    }
    // Tested before rounding, so a row of 0.3 pounds still gets its line.
    if (sum == 0) return std::nullopt;
    // The sum is rounded by itself, not added up from the printed columns: two figures of 0.4
    // pounds leave their columns empty but give a total of 1.
    return line.putAtEnd(numberField(converted(sum), 8));
}

} // namespace

std::string writeWeightBySizeTable(const WeightTotals& weights, std::string_view heading, bool inPounds,
                                   bool hardMetric) {
    FixedWidthReport report;
    const auto writeRuled = [&](std::string_view line) {
        report.writeLine(padRight(line, width));
        report.writeLine(std::string(width, '_'));
    };
    report.writeLine(heading);
    report.writeLine(std::string(width, '_'));
    writeRuled(inPounds ? "NOTE: All figures are LBS (except Accessories)"
                        : "NOTE: All figures are KG. (except Accessories)");
    writeRuled("SIZE     SHPD STR SHPD BNT UNSH STR UNSH BNT  **TOTAL**");
    // Place 0 is given to the total row, so the total is printed ahead of the sizes, which follow
    // from row 1.
    for (int place = 0; place < WeightTotals::rowCount; ++place) {
        const auto line = rowOf(weights, place == 0 ? WeightTotals::totalRow : place, inPounds, hardMetric);
        if (!line) continue;
        report.writeLine();
        writeRuled(line->text());
    }
    return report.text();
}

std::string writeWeightBySizeReport(const WeightTotals& weights, std::string_view heading, bool hardMetric,
                                    const Shop& shop) {
    // Either of the two customer styles turns the report to kilograms.
    const bool inPounds = !shop.settings.customerStyle101 && !shop.settings.customerStyle102;
    return writeWeightBySizeTable(weights, heading, inPounds, hardMetric);
}

} // namespace torvik
