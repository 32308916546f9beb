/*
 * Prints estimated against produced weight, row by row, as a fixed-width table with estimate,
 * production and difference for each bending class. The headings and the cells both walk
 * comparedClasses, so its order sets the column groups. Rows stand for materials or for SAC codes,
 * depending on whether a code list is passed.
 */
#include "barlist/totals/totals_reports.h"

#include "barlist/totals/report_page.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr int width = 112;
// Three cells at steps of 8 take 24 columns, which leaves one blank between groups. The last cell
// of the fourth group starts at 13 + 75 + 16 = 104 and, 8 wide, ends at 111, inside the page
// width.
constexpr int groupWidth = 25;

struct ComparedClass {
    std::string_view title;
    TotalsClass bending;
};

constexpr std::array comparedClasses{
    ComparedClass{"-----   TOTAL     -----", TotalsClass::All},
    ComparedClass{"-----  STRAIGHT   -----", TotalsClass::Straight},
    ComparedClass{"-----  LIGHT BENT -----", TotalsClass::LightBent},
    ComparedClass{"-----  HEAVY BENT -----", TotalsClass::HeavyBent},
};

/// Stock and mill lengths count as straight here.
double weightOf(const BarlistTotals& totals, int row, TotalsClass bending, bool taggedOnly = false) {
    const auto of = [&](TotalsClass part) { return rowTotals(totals, row, {part, std::nullopt, taggedOnly}).weight; };
    // The stock and mill part follows the same tagged-only choice as the class itself, and is
    // added to the straight class alone.
    return of(bending) + (bending == TotalsClass::Straight ? of(TotalsClass::StockMill) : 0);
}

double producedWeight(const BarlistTotals& production, int row, TotalsClass bending, ProductionSelection selection) {
    // Tagged weight is what counts as shipped. With 1000 produced and 300 of it tagged, shipped
    // gives 300, unshipped 700, and the remaining choice 1000.
    const double shipped = weightOf(production, row, bending, true);
    if (selection == ProductionSelection::Shipped) return shipped;
    return weightOf(production, row, bending) - (selection == ProductionSelection::Unshipped ? shipped : 0);
}

void startComparison(FixedWidthReport& report, const TotalsReportLayout& layout, std::string_view rowCaption) {
    for (const std::string& title : layout.titles) {
        if (!isBlank(title)) report.writeLine(ReportLine(width).putCentred(title).text());
    }
    ReportLine groups(width);
    ReportLine captions(width);
    captions.put(1, rowCaption);
    for (int group = 0; group < countOf(comparedClasses); ++group) {
        groups.put(14 + groupWidth * group, comparedClasses[group].title);
        captions.put(15 + groupWidth * group, "   EST  - PROD  = DIFF");
    }
    report.startTable(groups, captions, layout.pageLength);
}

std::string sacCodeLabel(int row, const std::vector<std::string>& codes) {
    // The grand total is tested first because its row is no place in the code list. Other rows
    // count from 1, so row 1 takes codes[0], and a row past the end gets a blank label.
    if (row == grandTotalRow) return "TOTALS";
    return row <= countOf(codes) ? codes[row - 1] : "";
}

} // namespace

std::string writeProductionVsEstimate(const BarlistTotals& estimate, const BarlistTotals& production,
                                      ProductionSelection selection, const TotalsReportLayout& layout,
                                      const std::vector<std::string>* sacCodes, Units units, const Shop& shop) {
    FixedWidthReport report;
    startComparison(report, layout, sacCodes ? "SAC CODE" : "SIZE");

    std::vector<int> rows;
    // The union lists a row found on either side once, and needs both row lists in ascending
    // order. The grand total is appended afterwards so that it closes the table.
    std::ranges::set_union(estimate.materials(), production.materials(), std::back_inserter(rows));
    rows.push_back(grandTotalRow);
    for (const int row : rows) {
        const TotalsCell allProduced = rowTotals(production, row);
        // Production is tested here whatever the selection, so a row with nothing shipped still
        // prints when something was produced.
        if (rowTotals(estimate, row).pieces == 0 && allProduced.pieces + allProduced.weight == 0) continue;

        ReportLine line(width);
        line.put(1, sacCodes ? sacCodeLabel(row, *sacCodes) : totalsRowLabel(row, layout.byIndex, units, shop));
        for (int group = 0; group < countOf(comparedClasses); ++group) {
            const double estimated = weightOf(estimate, row, comparedClasses[group].bending);
            const double produced = producedWeight(production, row, comparedClasses[group].bending, selection);
            // The difference is positive while production lags behind: 1000 estimated and 700
            // produced show 300.
            const std::array cells{estimated, produced, estimated - produced};
            for (int cell = 0; cell < countOf(cells); ++cell)
                line.put(13 + groupWidth * group + 8 * cell, weightCellText(cells[cell], layout.tons, 8));
        }
        report.writeRow(line);
    }
    return report.text();
}

} // namespace torvik
