#include "print/barlist/unit_pricing.h"

#include "barlist/totals/weighing.h"
#include "bends/letters/bend_class.h"
#include "core/lengths/conversion.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr double poundsPerTon = 2000;
constexpr std::size_t priceUnitColumn = 9;
constexpr std::size_t longestShapeText = 15;

enum class Measure { Pounds, Pieces, Feet };

struct PriceUnit {
    std::string_view code;
    Measure measure;
    double per = 1;
};

// Codes must be in capitals, as the text looked for is trimmed and capitalised first. For weights,
// per is the pounds in one unit: 500 pounds are 5 in CWT and 0.25 in T.
constexpr PriceUnit priceUnits[] = {
    {"KG", Measure::Pounds, poundsPerKilogram},
    {"T", Measure::Pounds, poundsPerTon},
    {"WH", Measure::Pounds, 100},
    {"CWT", Measure::Pounds, 100},
    {"W", Measure::Pounds},
    {"LB", Measure::Pounds},
    {"EA", Measure::Pieces},
    {"Q", Measure::Pieces},
    {"LF", Measure::Feet},
    {"F", Measure::Feet},
};

std::string thousandths(double quantity) {
    return formatNumberText(quantity, "####0.000");
}

std::string money(double amount) {
    return formatNumberText(amount, "####0.00");
}

/// "1-00x2-06x1-00"
std::string joinedDimensions(const ListCells& cells) {
    std::string joined;
    for (std::size_t cell = ListCells::of(Dim::A); cell <= ListCells::of(Dim::K); ++cell) {
        if (isBlank(cells[cell])) continue;
        // The length is tested before a dimension is added, so the text can pass the limit: 14
        // characters still take a fourth dimension, and "x etc" follows if a fifth is filled.
        if (joined.size() > longestShapeText) return joined + "x etc";
        joined += (joined.empty() ? "" : "x") + trimNulls(cells[cell]);
    }
    return joined;
}

} // namespace

LinePricer::LinePricer(const PlannedBarlist& list)
    : list_(list), bundles_(loadTagBundles(list.job.jobNumber.trimmed(), list.shop, list.disk)) {
    // Of two price rows for one size the first counts. The map points into list.prices, so the
    // list must outlive the pricer and its prices must stay in place.
    for (const UnitPriceRow& row : list.prices) rows_.try_emplace(trimUpper(row.front()), &row);
}

std::string LinePricer::quantityInUnit(std::string_view priceUnit, const BarlineRecord& line, double pounds) const {
    const auto* unit = std::ranges::find(priceUnits, trimUpper(priceUnit), &PriceUnit::code);
    if (unit == std::end(priceUnits)) return {};
    if (unit->measure == Measure::Pieces) return thousandths(line.qty);
    if (unit->measure == Measure::Feet) {
        const double quarters = lenToQuarters(line.tagLen, list_.units.job);
        return thousandths(line.qty * quarters / quartersPerFoot);
    }
    std::string text = thousandths(pounds / unit->per);
    // Pieces and feet have returned by now, so this trims whole pounds: "120.000" becomes "120".
    if (unit->per == 1 && list_.shop.variants.customerStyleTrimDecimals && text.ends_with(".000"))
        text.resize(text.size() - 4);
    return text;
}

/// The price stands in the column after it.
std::size_t LinePricer::descriptionColumn(const BarlineRecord& line) const {
    // A price row holds its size in column 0, pairs of description and price in 1 to 8 and the
    // unit in 9. Bundling goes before bending: a bundled heavy bent line takes 7 and 8, not 5 and
    // 6.
    if (bundleQuantity(line, bundles_, list_.units.job, list_.shop) != 0) return 7;
    const BendClass bending = bendClassOfLine(line, list_.units.job, list_.shop);
    return bending == BendClass::Heavy ? 5 : bending == BendClass::Light ? 3 : 1;
}

ListCells LinePricer::priceRow(const BarlineRecord& line, const ListCells& ordinary) {
    ListCells cells;
    cells[ListCells::quantity] = ordinary[ListCells::quantity];
    cells[ListCells::item] = ordinary[ListCells::mark];
    cells[ListCells::material] = ordinary[ListCells::size];
    cells[ListCells::shape] = lineIsBent(line) ? joinedDimensions(ordinary) : ordinary[ListCells::length];
    cells[ListCells::amount] = "???";

    const double pounds = lineWeightWithMarkup(line, list_.release, list_.units.job, list_.shop);
    // Added before the lookup, so a line without a price still counts in the weight and the
    // freight.
    pounds_ += pounds;
    const auto found = rows_.find(trimUpper(line.szGr));
    if (found == rows_.end()) return cells;

    const UnitPriceRow& row = *found->second;
    const std::size_t column = descriptionColumn(line);
    cells[ListCells::description] = row[column];
    cells[ListCells::units] = quantityInUnit(row[priceUnitColumn], line, pounds);
    if (cells[ListCells::units].empty()) return cells;

    // The figures are multiplied and added as they are printed, so that a customer's check comes out even.
    const std::string& price = row[column + 1];
    cells[ListCells::price] = price + row[priceUnitColumn];
    // A quantity of 0.33333 prints as 0.333 and at 900 gives 299.70, not 300.00.
    cells[ListCells::amount] = money(leadingNumber(cells[ListCells::units]) * leadingNumber(price));
    amount_ += leadingNumber(cells[ListCells::amount]);
    return cells;
}

std::vector<ListCells> LinePricer::takeTotalRows() {
    const double pounds = std::exchange(pounds_, 0);
    const double amount = std::exchange(amount_, 0);
    const PricingAnswers& answers = list_.pricing;
    const bool shipped = !isBlank(answers.freightPerTon);
    const std::string freight = money(leadingNumber(answers.freightPerTon) * pounds / poundsPerTon);

    ListCells subtotal;
    if (shipped)
        subtotal[ListCells::quantity] = "Freight @ " + trimNulls(answers.freightPerTon) + " per ton = $" + freight;
    subtotal[ListCells::shape] = formatNumberText(pounds, "######0") + " lbs";
    subtotal[ListCells::description] = "Tons";
    subtotal[ListCells::units] = thousandths(pounds / poundsPerTon);
    subtotal[ListCells::price] = "Subtotal";
    subtotal[ListCells::amount] = money(amount);

    const double taxPercent = leadingNumber(answers.tax);
    if (taxPercent <= 0) return {subtotal};
    ListCells total;
    total[ListCells::description] = (shipped ? "With Shipping & " : "With ") + answers.tax;
    total[ListCells::price] = "Total";
    // The tax is laid on the freight too: 4000 pounds at 25 per ton give 50.00, and with an amount
    // of 1000 and a tax of 8 the total is 1050 * 108 / 100 = 1134.00.
    total[ListCells::amount] = money((leadingNumber(freight) + amount) * (100 + taxPercent) / 100);
    return {subtotal, total};
}

} // namespace torvik
