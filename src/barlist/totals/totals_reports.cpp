/*
 * Lays totals out as fixed-width text charts, with rows by material, a grand total last, and a
 * quantity and a weight in each group of columns. The writers share one path: they choose the
 * column groups, startChart() prints titles and captions, and a loop over the rows fills a
 * ReportLine through putCells(). An estimate goes through EstimateTables, which appends table
 * after table to one report, while the other writers make a single chart. Most figures come ready
 * from BarlistTotals; feet from weight, mesh area and bags are derived here, row by row.
 */
#include "barlist/totals/totals_reports.h"

#include "barlist/totals/estimate_groups.h"
#include "barlist/totals/report_page.h"
#include "barlist/totals/report_texts.h"
#include "barlist/totals/tag_bundles.h"
#include "core/files/file_access.h"
#include "core/lengths/conversion.h"
#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>
#include <set>

namespace torvik {
namespace {

/// Two columns of a chart: a quantity and a weight.
struct ColumnGroup {
    std::string label;
    // Not read when `stock` is set.
    TotalsClass bending = TotalsClass::All;
    const StockLengthTotals::Column* stock = nullptr; ///< When the group shows a stock length instead.
};

// TOTAL has to stay first, because writeSelectedReleasesTotals() inserts its stock groups right
// behind it, and the notes of an estimate hang on the LIGHT BENT entry.
std::vector<ColumnGroup> bendingGroups() {
    return {{"--   TOTAL      --", TotalsClass::All},
            {"--   STRAIGHT   --", TotalsClass::Straight},
            {"--   LIGHT BENT --", TotalsClass::LightBent},
            {"--   HEAVY BENT --", TotalsClass::HeavyBent}};
}

constexpr int groupWidth = 20;

// The four usual groups make a line of 12 + 4 * 20 = 92 columns, and a fifth makes it 112.
int chartWidth(const std::vector<ColumnGroup>& groups) {
    return 12 + groupWidth * countOf(groups);
}

// Group 0 has its quantity at column 15 and its weight at 25, group 1 at 35 and 45. The captions
// are placed through here too, so headings and figures move together.
void putCells(ReportLine& line, int group, std::string_view quantity, std::string_view weight) {
    line.put(15 + groupWidth * group, quantity).put(25 + groupWidth * group, weight);
}

// Prints the titles, then hands labels and captions to the report as the heading of the table. An
// empty layout prints no title lines, which lets EstimateTables write its own beforehand.
void startChart(FixedWidthReport& report, const std::vector<ColumnGroup>& groups, const TotalsReportLayout& layout,
                bool linearFeet, Units units) {
    const int width = chartWidth(groups);
    for (const std::string& title : layout.titles) {
        if (isBlank(title)) continue;
        // Compared by address and not by text, so that a later title with the same words gets no
        // second stamp. A blank first title is skipped together with its stamp.
        const bool stamped = &title == &layout.titles.front();
        report.writeLine(
            ReportLine(width).putCentred(title).putAtEnd(stamped ? printedStamp(layout.printed) : "").text());
    }

    ReportLine labels(width);
    ReportLine captions(width);
    captions.put(1, "SIZE");
    const std::string_view jobUnit = units.imperial() ? "LBS" : " KG";
    for (int group = 0; group < countOf(groups); ++group) {
        labels.put(14 + groupWidth * group, groups[group].label);
        putCells(captions, group, linearFeet ? "   LnFt" : "    Qty", layout.tons ? "TON" : jobUnit);
    }
    report.startTable(labels, captions, layout.pageLength);
}

// The grand total must come last: writeTotalsByCategory() shows there the feet gathered from the
// rows before it.
std::vector<int> rowsOf(const BarlistTotals& totals) {
    std::vector<int> rows = totals.materials();
    rows.push_back(grandTotalRow);
    return rows;
}

/// The whole feet of a rebar material that weigh so much; 0 for anything else.
double rebarFeetOf(double weight, int row, Units units, const Shop& shop) {
    const MaterialRecord* material = materialAt(row, shop);
    if (!material || !sameText(material->category, "R") || material->lbsPerUnit <= 0) return 0;
    // The weights of a metric list are in kilograms, while lbsPerUnit is in pounds.
    const double pounds = units.metric() ? weight / kilogramsPerPound : weight;
    // The pounds are rounded before the division and the feet after it, both half to even. So 10.5
    // pounds become 10, which at 0.4 pounds a foot give 25 feet, where the unrounded weight would
    // give 26.
    return static_cast<double>(roundHalfEven64(static_cast<double>(roundHalfEven64(pounds)) / material->lbsPerUnit));
}

// A material that the column lacks gives zeros. The grand total adds up every entry of the map, so
// an entry stored under grandTotalRow would be counted on top of the materials. Lines and feet
// stay 0 in that sum.
TotalsCell stockTotalsOf(const StockLengthTotals::Column& column, int row) {
    if (row != grandTotalRow) return column.byMaterial.contains(row) ? column.byMaterial.at(row) : TotalsCell{};
    TotalsCell sum;
    for (const auto& [material, cell] : column.byMaterial) {
        sum.pieces += cell.pieces;
        sum.weight += cell.weight;
    }
    return sum;
}

/// The rows with pieces or with some weight of a stock length.
std::vector<int> rowsWithStockOf(const BarlistTotals& totals, const StockLengthTotals& stock) {
    // A set, because a material can qualify by its pieces and again by several stock columns, yet
    // must give one row.
    std::set<int> wanted;
    for (const int row : rowsOf(totals)) {
        if (rowTotals(totals, row).pieces != 0) wanted.insert(row);
    }
    for (const StockLengthTotals::Column& column : stock.columns) {
        for (const auto& [material, cell] : column.byMaterial) {
            // Stock weight brings in the material's row and the grand total even where the pieces
            // in `totals` cancel out to 0.
            if (cell.weight > 0) wanted.insert({material, grandTotalRow});
        }
    }
    // The set is sorted by number, so the grand total is lifted out of its place and put at the
    // end, where the line count of the report needs it. Numbers below grandTotalRow are dropped.
    std::vector<int> rows(wanted.upper_bound(grandTotalRow), wanted.end());
    if (wanted.contains(grandTotalRow)) rows.push_back(grandTotalRow);
    return rows;
}

/// What an estimate's row tells of mesh, of goods sold by the foot and of bagged goods.
void putMaterialNote(ReportLine& line, int row, const TotalsCell& all, const Shop& shop) {
    const MaterialRecord* material = materialAt(row, shop);
    if (!material) return;
    // A row gets one note at most: a mesh area is tried first, then feet, then bags.
    if (const double area = meshSquareFeet(row, all.pieces, shop); area != 0) {
        line.put(65, fmt::format("{} {}, {} SqFt.", formatNumberText(all.pieces, "#####.0"),
                                 trimUpper(material->mat6).starts_with('S') ? "Sheets" : "Rolls",
                                 formatNumberText(area, "#########")));
    } else if (sameText(material->wtFactor, "F") && all.feet != 0) {
        line.put(62, rightField(formatNumberText(all.feet, "#####.#"), 8) + " LnFt.");
    } else if (sameText(material->wtFactor, "B") && all.pieces != 0) {
        const auto bags = static_cast<double>(bagCount(all.pieces, row, shop));
        line.put(62, rightField(formatNumberText(bags, "#######"), 8) + " Bags");
    }
}

/// The tables of an estimate, which have a row for each coating of a material.
class EstimateTables {
public:
    // The initializer of groups_ has run before this body, so STOCK/MILL becomes the fifth group
    // and the other four keep their columns.
    EstimateTables(Units units, const Shop& shop) : units_(units), shop_(shop) {
        if (units.estimating()) groups_.push_back({"--  STOCK/MILL  --", TotalsClass::StockMill});
    }

    // Appends one table to the shared report. The header is left out where it would repeat the
    // title, as for a structure without an alternate's code; with a code, "WALLS" stands above
    // "ADD 2> WALLS".
    void write(const BarlistTotals& totals, std::string_view header, std::string_view title) {
        if (!isBlank(header) && !sameText(header, title)) report.writeLine(header);
        report.writeLine(title);
        startChart(report, groups_, {}, false, units_);
        for (const int material : totals.materials()) {
            writeRow(totals, material, Coating::Black, "");
            writeRow(totals, material, Coating::Epoxy, " EP");
            writeRow(totals, material, Coating::Galvanized, " GA");
        }
        // Asked for without a coating, so the row is read from the table and not added up from the
        // rows above.
        writeRow(totals, grandTotalRow, std::nullopt, "");
    }

    FixedWidthReport report;

private:
    void writeRow(const BarlistTotals& totals, int row, std::optional<Coating> coating, std::string_view suffix) {
        const TotalsCell all = rowTotals(totals, row, {.coating = coating});
        // Pieces alone decide whether a row is printed, so one whose pieces cancel out is left off
        // even if some weight remains.
        if (all.pieces == 0) return;
        const bool mesh = materialCategoryClass(row, shop_) == MaterialClass::Mesh;
        ReportLine line(chartWidth(groups_));
        line.put(1, totalsRowLabel(row, false, units_, shop_).append(suffix));
        for (int group = 0; group < countOf(groups_); ++group) {
            const TotalsCell cell = rowTotals(totals, row, {groups_[group].bending, coating});
            // Part sheets of mesh are rounded up in each group by itself, so the groups need not
            // add up to TOTAL: 1.5 straight and 1.5 bent print as 2 and 2 beside a total of 3.
            putCells(line, group, figureCellText(mesh ? ceilingValue(cell.pieces) : cell.pieces),
                     figureCellText(cell.weight));
            // The place in the loop matters: the note starts at column 62 or 65, among the light
            // bent cells at 55 and 65, and goes in after them but before the heavy bent cells at
            // 75.
            if (groups_[group].bending == TotalsClass::LightBent) putMaterialNote(line, row, all, shop_);
        }
        report.writeRow(line);
    }

    const Units units_;
    const Shop& shop_;
    std::vector<ColumnGroup> groups_ = bendingGroups();
};

/// "WALLS", or "ADD 2> WALLS" for an alternate.
std::string structureTitle(const BarlineRecord& line) {
    std::string code = trimUpper(line.adde);
    if (code.empty()) return line.structure.trimmed();
    // Only a letter with something behind it is spelled out: "A2" becomes "ADD 2" and "D3" becomes
    // "DED 3", while a lone "A" or a code such as "B1" stays as it is.
    if (code.size() > 1 && (code[0] == 'A' || code[0] == 'D')) code.replace(0, 1, code[0] == 'A' ? "ADD " : "DED ");
    return code + "> " + line.structure.trimmed();
}

} // namespace

// Every report goes to the one path in the shop's settings, whichever writer made it.
void saveReportFile(std::string_view report, Workstation& workstation) {
    writeFileBytes(workstation.shop.settings.reportFile, report, workstation.disk);
}

std::string writeTotalsByCategory(const BarlistTotals& totals, const TotalsReportLayout& layout, bool linearFeet,
                                  Units units, const Shop& shop) {
    const std::vector<ColumnGroup> groups = bendingGroups();
    FixedWidthReport report;
    startChart(report, groups, layout, linearFeet, units);
    std::vector<double> feetSoFar(groups.size());
    for (const int row : rowsOf(totals)) {
        if (rowTotals(totals, row).pieces == 0) continue;
        ReportLine line(chartWidth(groups));
        line.put(1, totalsRowLabel(row, layout.byIndex, units, shop));
        for (int group = 0; group < countOf(groups); ++group) {
            const TotalsCell cell = rowTotals(totals, row, {groups[group].bending});
            const double feet = rebarFeetOf(cell.weight, row, units, shop);
            feetSoFar[group] += feet;
            // The grand total shows the sum of the feet printed above it, each already rounded, so
            // that the column adds up. Converting its own weight would not work, as materials
            // differ in weight per foot.
            const std::string quantity = linearFeet ? figureCellText(row == grandTotalRow ? feetSoFar[group] : feet)
                                                    : wholeCellText(cell.pieces);
            putCells(line, group, quantity, weightCellText(cell.weight, layout.tons));
        }
        report.writeRow(line);
    }
    return report.text();
}

std::string writeSelectedReleasesTotals(const BarlistTotals& totals, const StockLengthTotals& stock,
                                        const TotalsReportLayout& layout, bool withLineCounts, Units units,
                                        const Shop& shop) {
    std::vector<ColumnGroup> groups = bendingGroups();
    auto place = groups.begin();
    // insert() returns the place of the new group, so the next one lands behind it and the
    // captions keep their order: TOTAL, first stock length, second, STRAIGHT. The old iterator
    // could not be reused, since inserting may move the vector. Each group points into `stock`,
    // which outlives it here.
    for (const StockLengthTotals::Column& column : stock.columns)
        place = groups.insert(place + 1, {.label = "--   STOCK " + column.caption + "   --", .stock = &column});

    FixedWidthReport report;
    startChart(report, groups, layout, false, units);
    double linesSoFar = 0;
    for (const int row : rowsWithStockOf(totals, stock)) {
        ReportLine line(chartWidth(groups));
        line.put(1, totalsRowLabel(row, layout.byIndex, units, shop));
        for (int group = 0; group < countOf(groups); ++group) {
            const ColumnGroup& shown = groups[group];
            const TotalsCell cell =
                shown.stock ? stockTotalsOf(*shown.stock, row) : rowTotals(totals, row, {shown.bending});
            putCells(line, group, wholeCellText(cell.pieces), weightCellText(cell.weight, layout.tons));
        }
        const double lines = stock.lineCounts.contains(row) ? stock.lineCounts.at(row) : 0;
        // The grand total row comes last and so finds the counts of all printed rows in
        // linesSoFar: after rows of 3 and 4 lines it shows 7.
        const std::string count = row == grandTotalRow ? "  Tot Lines " + trimNulls(wholeCellText(linesSoFar))
                                                       : "    Lines " + trimNulls(wholeCellText(lines));
        linesSoFar += lines;
        report.writeRow(line, withLineCounts ? count : "");
    }
    return report.text();
}

std::string writeEstimateGroupTotals(std::span<const BarlineRecord> lines, Units units, const Shop& shop,
                                     TotalsOptions options) {
    options.countLabour = true;
    EstimateTables tables(units, shop);
    // Grouping and sorting work on a copy, as the caller's lines are read-only.
    std::vector<BarlineRecord> grouped(lines.begin(), lines.end());
    for (const LineGroup& group : estimateGroupRanges(grouped)) {
        const auto structure = std::span(grouped).subspan(group.start, group.count);
        // Copied before mergeSortLines() runs, so every table of the structure gets the same
        // header whichever line comes first later.
        const std::string header = structure.front().structure.trimmed();
        const auto writeTable = [&](std::span<const BarlineRecord> part) {
            // The title is taken from the first line of the part, so a range must hold at least
            // one line.
            tables.write(totalBarList(part, units, shop, options), header, structureTitle(part.front()));
            for (int gap = 0; gap < 3; ++gap) tables.report.writeLine();
        };
        writeTable(structure);
        // The sub-ranges count from the start of the structure, not of the whole list.
        for (const LineGroup& sub : mergeSortLines(structure)) writeTable(structure.subspan(sub.start, sub.count));
    }
    // Totalled from the lines in the caller's order, not from the grouped copy. The blank header
    // leaves only the title.
    tables.write(totalsByGroup(lines, units, shop, options).base, "", "GRAND TOTALS");
    return tables.report.text();
}

std::string writeReleaseTotals(std::span<const BarlineRecord> lines, bool linearFeet, Units units, const Shop& shop,
                               const Disk& disk) {
    if (units.estimating()) {
        // The options keep just a pointer to this table, so it has to live until the report text
        // is returned.
        const BundlingTable bundles = loadTagBundles("", shop, disk);
        return writeEstimateGroupTotals(lines, units, shop, {.stockBundles = &bundles});
    }
    // The empty layout means no titles, no stamp and no page breaks. An estimate has returned
    // above, without regard to `linearFeet`.
    return writeTotalsByCategory(totalBarList(lines, units, shop, {.countLabour = true}), {}, linearFeet, units, shop);
}

} // namespace torvik
