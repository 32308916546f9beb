/*
 * Lays out the bars derived from a function line as fixed-width text rows, and for the viewer
 * closes them with a blank row and a total row. writeEstimateFunctionQuantities() goes through the
 * derived lines once: a note becomes a row of text, and a bar passes through barRow() and adds its
 * weight to the total. In the viewer the weights are first divided by the multipliers of the
 * function line, and totalRow() multiplies them in again for the grand total.
 */
#include "barlist/functions/listing.h"

#include <algorithm>

#include "core/lengths/conversion.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {
namespace {

constexpr int rowWidth = 78;

class Row {
public:
    // Columns count from 1. The text replaces as many blanks as it is long and is cut at the right
    // edge, so a row keeps its 78 characters; from column 67 there is room for 12.
    Row& from(int column, std::string_view text) {
        const std::string fitting = safeLeft(text, rowWidth - column + 1);
        text_.replace(column - 1, fitting.size(), fitting);
        return *this;
    }
    // The column is where the text ends: three characters up to column 22 start at column 20. Text
    // too long for that starts at column 1 and runs past the column.
    Row& upTo(int column, std::string_view text) { return from(std::max(column - countOf(text) + 1, 1), text); }
    const std::string& text() const { return text_; }

private:
    std::string text_ = std::string(rowWidth, ' ');
};

/// Only an estimate multiplies a function line's bars; 0 counts as 1.
struct Multipliers {
    double mult = 1;
    std::int32_t required = 1;
    std::int32_t times = 1;

    double product() const { return mult * required * times; }
};

Multipliers multipliersOf(const BarlineRecord& line, Units units) {
    // Outside an estimate the product is therefore 1, which leaves the weights undivided and the
    // total row without a breakdown.
    if (!units.estimating()) return {};
    return {line.estMult != 0 ? line.estMult : 1.0, line.req != 0 ? line.req : 1, line.times != 0 ? line.times : 1};
}

std::string weightText(double weight, const Shop& shop) {
    // A negative number brings its own sign in place of the blank. The weight is rounded down, so
    // 12.9 shows as 12.
    return (weight < 0 ? "" : " ") + std::to_string(floorToInt64(weight)) +
           (shop.cutOptions.cutOptionMode ? " KG" : " LB");
}

Row barRow(const BarlineRecord& line, ListingUse use, Units units, const Shop& shop) {
    const bool rebar = lineIsRebar(line, shop);
    Row row;
    row.from(1, formatNumberText(units.estimating() ? line.qty : lineTotalPieces(line), "#####"));
    row.from(8, (rebar ? "#" : "") + line.szGr.trimmed());
    row.upTo(22, trimNulls(lenText(line.tagLen, units, shop)));
    if (rebar) row.from(28, lineIsBent(line) ? line.typ.trimmed() : "STR");
    return row.from(use == ListingUse::Viewer ? 36 : 34, line.comment.trimmed());
}

Row totalRow(double total, const Multipliers& by, const Shop& shop) {
    Row row;
    // The product decides, not the single factors: a mult of 0.5 with 2 required gives 1, and the
    // plain total is then already the grand total.
    if (by.product() != 1) {
        std::string text;
        if (by.mult != 1) text += "Mult = " + formatNumberText(by.mult, "####.####");
        if (by.required != 1) text += "   Required = " + std::to_string(by.required);
        if (by.times != 1) text += "   Times = " + std::to_string(by.times);
        row.upTo(61, trimNulls(text + "   Total = " + trimNulls(weightText(total * by.product(), shop))));
    }
    return row.upTo(rowWidth, weightText(total, shop));
}

} // namespace

std::vector<std::string> writeEstimateFunctionQuantities(const BarlineRecord& functionLine,
                                                         std::span<const BarlineRecord> derived, ListingUse use,
                                                         Units units, const Shop& shop) {
    const bool viewer = use == ListingUse::Viewer;
    const Multipliers multipliers = multipliersOf(functionLine, units);
    // The same switch picks the unit in weightText(), so the number and its KG or LB must go on
    // changing together.
    const double perPound = shop.cutOptions.cutOptionMode ? kilogramsPerPound : 1;
    std::vector<std::string> rows;
    double total = 0;
    for (const BarlineRecord& line : derived) {
        if (lineIsNote(line)) {
            rows.push_back(Row().from(1, rTrimNulls(line.commentExpanded)).text());
            continue;
        }
        // With 2 required and 3 times, a line weight of 600 shows as 100 in the viewer, and the
        // total row brings back 600. A multiplier left at 0 was already turned into 1, so it
        // cannot make the divisor 0.
        const double weight = lineWeight(line, units, shop) * perPound / (viewer ? multipliers.product() : 1);
        total += weight;
        Row row = barRow(line, use, units, shop);
        // The weight is written last and so covers the end of a note that reaches into its
        // columns.
        rows.push_back(
            (viewer ? row.upTo(rowWidth, weightText(weight, shop)) : row.from(67, weightText(weight, shop))).text());
    }
    if (viewer) rows.insert(rows.end(), {Row().text(), totalRow(total, multipliers, shop).text()});
    return rows;
}

std::string derivedLinesTitle(const BarlineRecord& functionLine, LineNo line) {
    return functionLine.code.trimmed() + " function on line " + std::to_string(line) + " -- Derived Barlines Follow";
}

} // namespace torvik
