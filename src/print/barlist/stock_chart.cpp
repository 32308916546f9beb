/*
 * Prints a page that splits the rebar weight of three size groups into stock lengths and
 * fabricated bars. The stock part is added up line by line from the bar list, the whole of a group
 * comes from the weight summary by material, and the fabricated part is the difference. Both sides
 * must therefore weigh a bar alike, markup included, for that difference to hold.
 */
#include "barlist/totals/weighing.h"
#include "core/lines/line_kinds.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/records/material_record.h"
#include "core/sizes/bar_size.h"
#include "print/barlist/totals_page.h"

#include <algorithm>

namespace torvik {
namespace {

struct SizeGroup {
    int smallest;
    int largest;
    std::string_view code;
    std::string_view sizes;
    std::string_view stockLengths;
    Length shortestFeet;
    Length longestFeet;

    bool holds(int size) const { return size >= smallest && size <= largest; }
    /// Stock comes in steps of 20 feet.
    bool isStock(Length length) const {
        // For #3 and #4, 20 and 40 feet pass, 30 fails the step and 60 is too long. Length 0 fits
        // the step, so it is the lower bound that rejects it.
        return length % (20 * quartersPerFoot) == 0 && length >= shortestFeet * quartersPerFoot &&
               length <= longestFeet * quartersPerFoot;
    }
};

constexpr SizeGroup sizeGroups[] = {
    {3, 4, "JV34", "#3 & #4", "20' & 40'", 20, 40},
    {5, 6, "JV56", "#5 & #6", "20', 40' & 60'", 20, 60},
    {7, 11, "JV711", "#7 THRU #11", "40' & 60'", 40, 60},
};

double stockWeight(const SizeGroup& group, const PlannedBarlist& list) {
    double weight = 0;
    for (const BarlineRecord& line : list.lines) {
        if (!lineIsBent(line) && group.isStock(line.tagLen) && group.holds(barSizeNumber(line.szGr)) &&
            lineIsRebar(line, list.shop))
            weight += lineWeightWithMarkup(line, list.release, list.units.job, list.shop);
    }
    return weight;
}

double rebarWeight(const SizeGroup& group, const WeightSummary& summary, const Shop& shop) {
    double weight = 0;
    for (const int material : summary.materials()) {
        // The class is tested first, so the record is dereferenced for rebar only.
        if (materialCategoryClass(material, shop) == MaterialClass::Rebar &&
            group.holds(barSizeNumber(materialAt(material, shop)->mat6)))
            weight += summary.of(material).weight;
    }
    return weight;
}

void printChartRow(BarlistSheet& sheet, double y, std::string_view code, std::string_view description, double weight) {
    // A weight that rounds to 0 or less prints no figure; the title row passes 0 to use this.
    const auto whole = static_cast<double>(roundHalfEven64(weight));
    sheet.printRow({sheet.text(code, 15, y), sheet.text(description, 28, y),
                    sheet.text(whole > 0 ? numberField(whole, 7) + " LBS" : "", 60, y, PrintAlign::Right)},
                   y, {});
}

} // namespace

void printStockChart(BarlistSheet& sheet, PageHeading& heading) {
    const PlannedBarlist& list = sheet.list();
    const WeightSummary summary = weightSummaryOf(list);
    const double titleY = std::max(heading.startPage({.numbered = false}) + 2, list.form.firstRow + 5.0);
    printChartRow(sheet, titleY, "", "STOCK AND FABRICATED WEIGHT SUMMARY", 0);

    double y = list.form.firstRow + 10;
    double total = 0;
    for (const SizeGroup& group : sizeGroups) {
        const double stock = stockWeight(group, list);
        const double all = rebarWeight(group, summary, list.shop);
        const std::string sizes(group.sizes);
        sheet.printRow({}, y += 2, {});
        // Each group takes three rows: with firstRow 10 the first has its empty row at 22, stock
        // at 24 and fabricated at 26.
        printChartRow(sheet, y += 2, group.code, sizes + " STOCK (" + std::string(group.stockLengths) + ")", stock);
        printChartRow(sheet, y += 2, std::string(group.code) + "F", sizes + " FABRICATED", all - stock);
        // Stock and fabricated together make up `all`, so it is added once. Sizes above 11 belong
        // to no group and are not in the total.
        total += all;
    }
    sheet.printRow({}, y += 2, {});
    printChartRow(sheet, y + 2, "TOTALS", "TOTALS", total);
}

} // namespace torvik
