#include "print/detailing/detailing_pages_impl.h"
#include "print/detailing/weight_summary_page.h"

#include "barlist/totals/longest_bars.h"
#include "barlist/totals/report_texts.h"
#include "barlist/totals/tag_bundles.h"
#include "barlist/totals/weighing.h"
#include "core/lines/f_column.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/picture_paths.h"

#include <algorithm>
#include <cmath>

namespace torvik {

namespace {

constexpr double millTestSize = 28;

/// A chart cell: a count, or a share in tenths of a percent ("25.0"); nothing for 0 or below.
std::string chartCellText(long long value, bool share) {
    if (value <= 0) return {};
    std::string text = numberField(static_cast<double>(value), 7);
    if (share) text.insert(text.size() - 1, ".");
    return text;
}

/// The rows of the totals chart, in lines of two rows: one for each material (each coating of it when they are
/// broken out) with pieces, two for the total, and the margin of the layout for the headings.
int chartRows(const DetailingRequest& request, std::span<const BarlineRecord> lines) {
    TotalsOptions options;
    options.estimateStyleTotals = options.allCoatingColumns = request.breakoutByCoating;
    const BarlistTotals totals = totalBarList(lines, request.units, request.shop, options);
    int rows = request.choices.layout == DetailingLayout::CutSheet ? 3 : 5;
    for (const int material : totals.materials()) {
        if (!request.breakoutByCoating) {
            rows += totals.of(material).pieces > 0 ? 1 : 0;
            continue;
        }
        for (int index = static_cast<int>(Coating::Black); index <= static_cast<int>(Coating::Frp); ++index)
            rows += totals.of(material, {.coating = static_cast<Coating>(index)}).pieces > 0 ? 1 : 0;
    }
    return rows + (totals.grandTotal().pieces > 0 ? 2 : 0);
}

/// Below the heading row of a sheet: where a chart on the sheet of the lines must end.
int chartStartRow(const DetailingRequest& request, std::span<const BarlineRecord> /*lines*/) {
    switch (request.choices.layout) {
    case DetailingLayout::Legal: return 58 - 12;
    case DetailingLayout::Tabloid: return 66 - 4;
    default: return 50 - 8;
    }
}

} // namespace

/// The totals of the cut sheet by size, on a page of their own, which ends in its sheet block.
void DetailingPages::printTotalsChart(bool onPageOne) {
    // The cut sheet may add a column of the bars that ship in tag bundles, and show each column's share of the
    // row's weight in place of its pieces.
    const bool stock = is(DetailingLayout::CutSheet) && settings_.cutSheetBundledTotals;
    const bool shares = stock && settings_.cutSheetBundledRows;
    std::vector<std::pair<std::string_view, TotalsClass>> columns{{"TOTAL", TotalsClass::All},
                                                                  {"STRAIGHT", TotalsClass::Straight},
                                                                  {"LIGHT BENT", TotalsClass::LightBent},
                                                                  {"HEAVY BENT", TotalsClass::HeavyBent}};
    if (stock) columns.emplace_back("STOCK", TotalsClass::All);
    const double o = originX();
    std::vector<double> rules = stock ? std::vector<double>{o + 13, o + 36, o + 53, o + 70, o + 87}
                                      : std::vector<double>{o + 13, o + 36, o + 59, o + 82};
    const bool remarks = is(DetailingLayout::Tabloid) || is(DetailingLayout::Legal);
    if (remarks) rules.push_back(o + 105);
    const auto titleCentre = [&](std::size_t c) {
        const auto n = static_cast<double>(c);
        return c == 0 ? o + 24.5 : stock ? o + 19 + (n + 0.5) * 17 : o + 24.5 + 23 * n;
    };
    const auto cellEdge = [&](std::size_t c) {
        const auto n = static_cast<double>(c);
        return c == 0 ? o + 20 : stock ? o + 23 + 17 * n : o + 20 + 23 * n;
    };
    const ChartTotals chart = chartTotals(stock);
    int row = 0;
    bool turns = !onPageOne;
    const auto startChart = [&] {
        if (turns) {
            sheet_.turnPage();
            started_ = true;
            printPageHeading();
            row = firstRow_;
        } else {
            row = firstRow_ + chartStartRow(request_, lines_) - 2 * chartRows(request_, lines_);
        }
        turns = true;
        std::vector<PlacedText> titles;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            PlacedText title = sheet_.text(columns[c].first, titleCentre(c), row);
            title.left -= title.width / 2;
            titles.push_back(title);
        }
        if (remarks) {
            PlacedText remarks = sheet_.text("REMARKS", o + 116.5, row);
            remarks.left -= remarks.width / 2;
            titles.push_back(remarks);
        }
        sheet_.print(std::move(titles));
        sheet_.lineBox(row, o, spec_.rightEdge, rules);
        row += 2;
        std::vector<StyledCell> captions{{"SIZE", o + 1}};
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string_view pieces = shares && c > 0 ? "%" : stock ? "QTY" : "PIECES";
            captions.push_back({std::string(pieces), cellEdge(c), PrintAlign::Right});
            captions.push_back({"WEIGHT", cellEdge(c) + 12, PrintAlign::Right});
        }
        sheet_.printRow(captions, row, o, spec_.rightEdge, rules);
        sheet_.lineBox(row, o, spec_.rightEdge, rules);
    };
    const auto printChartRow = [&](const std::string& label, const ChartPick& pick, int gap) {
        // A row that would run into the sheet block goes on a new page under the headings again.
        if (row + gap > spec_.lastRow) {
            printSheetBlock(true);
            startChart();
        }
        row += gap;
        std::vector<StyledCell> cells{{label, o + 1}};
        const std::vector<ChartFigures> figures = chartFigures(chart, pick, stock, shares);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string pieces = chartCellText(figures[c].pieces, figures[c].share);
            const std::string weight = chartCellText(figures[c].weight, false);
            if (!pieces.empty()) cells.push_back({pieces, cellEdge(c), PrintAlign::Right});
            if (!weight.empty()) cells.push_back({weight, cellEdge(c) + 12, PrintAlign::Right});
        }
        sheet_.printRow(cells, row, o, spec_.rightEdge, rules);
        sheet_.lineBox(row, o, spec_.rightEdge, rules);
    };

    startChart();
    forEachTotalsRow(
        chart.all, [&](const std::string& label, const ChartPick& pick, int gap) { printChartRow(label, pick, gap); });
    const LengthUnit shown = request_.choices.imperialLengths ? LengthUnit::Imperial : LengthUnit::Metric;
    sheet_.print({sheet_.text(longBarsText(lines_, shown, request_.choices.imperialSizes, "", request_.units, shop_), 1,
                              row + 3),
                  sheet_.text(widestBentBarText(lines_, request_.choices.imperialSizes && request_.units.metric(),
                                                request_.units, shop_),
                              1, row + 5)});
    printLinesNotWeighed(row + 7);
    if (settings_.detailingTotalsChart) printMillTestNotice(row + 9);
    if (onPageOne) return;
    printSheetBlock(true);
    started_ = false;
}

/// "MTR'S REQUIRED", and "DOMESTIC" above it, at the left under the chart; lower when the chart reaches there.
void DetailingPages::printMillTestNotice(double firstFreeRow) {
    const std::string mtr = request_.job.mtrRequired.trimmed();
    if (!sameText(mtr, "Y") && !sameText(mtr, "D")) return;
    const double shift = std::max(0.0, firstFreeRow - 5.35 * 8);
    std::vector<PlacedText> texts{centred("MTR'S REQUIRED", 15, 58 + shift * 1.25, millTestSize, false)};
    // A line of this size apart; 0.3 inch would let the two lines touch.
    if (sameText(mtr, "D")) texts.push_back(centred("DOMESTIC", 15, 53.5 + shift * 1.25, millTestSize, false));
    // Centred so near the edge, the notice would start off the paper; it keeps to the paper's edge.
    for (PlacedText& text : texts) text.left = text.anchor = std::max(text.left, 0.0);
    printPlacedTexts(sheet_.canvas(), texts);
}

DetailingPages::ChartTotals DetailingPages::chartTotals(bool stock) const {
    TotalsOptions options;
    options.estimateStyleTotals = options.allCoatingColumns = request_.breakoutByCoating;
    ChartTotals totals{totalBarList(lines_, request_.units, shop_, options), {}};
    if (stock) {
        const BundlingTable bundles = loadTagBundles(request_.job.jobNumber.trimmed(), shop_, request_.disk);
        totals.bundled = totalRebarLines(lines_, &bundles, request_.units, shop_, options);
    }
    totals.rows = totalsRowCells(totals.all, totals.bundled, request_.breakoutByCoating);
    if (takesOutNonRebarStraight(request_)) leaveOutNonRebarStraight(totals.rows, shop_);
    return totals;
}

/// Each material with pieces, in each coating when they are broken out, then the grand total below a blank row.
void DetailingPages::forEachTotalsRow(
    const BarlistTotals& totals, const std::function<void(const std::string&, const ChartPick&, int)>& print) const {
    for (const int material : totals.materials()) {
        if (!request_.breakoutByCoating) {
            if (totals.of(material).pieces > 0) print(totalsLabel(material), {material, {}}, 2);
            continue;
        }
        for (int index = static_cast<int>(Coating::Black); index <= static_cast<int>(Coating::Frp); ++index) {
            const auto coating = static_cast<Coating>(index);
            if (totals.of(material, {.coating = coating}).pieces > 0)
                print(totalsLabel(material) + coatingCodeByIndex(coating), {material, coating}, 2);
        }
    }
    if (totals.grandTotal().pieces > 0) print("Total", {}, 4);
}

/// TOTAL, STRAIGHT, LIGHT BENT, HEAVY BENT and, with the stock column, STOCK. Straight bars that ship in tag
/// bundles count as stock, and with `shares` each column but the first shows its share of the row's weight.
std::vector<DetailingPages::ChartFigures> DetailingPages::chartFigures(const ChartTotals& totals, const ChartPick& pick,
                                                                       bool stock, bool shares) const {
    const double factor = request_.weightFactor();
    const auto found = std::ranges::find_if(totals.rows, [&](const TotalsRowCells& row) {
        return row.material == pick.material && row.coating == pick.coating;
    });
    const TotalsRowCells cells = found != totals.rows.end() ? *found : TotalsRowCells{};
    const TotalsCell all = cells.of(TotalsClass::All);
    const TotalsCell straight = cells.of(TotalsClass::Straight);
    const TotalsCell light = cells.of(TotalsClass::LightBent);
    const TotalsCell heavy = cells.of(TotalsClass::HeavyBent);
    const TotalsCell bundledStraight = stock ? cells.bundledOf(TotalsClass::Straight) : TotalsCell{};
    const TotalsCell bundled = stock ? cells.bundledOf(TotalsClass::All) : TotalsCell{};
    const auto figures = [&](double pieces, double weight) {
        return ChartFigures{roundHalfEven64(pieces), roundHalfEven64(weight * factor), false};
    };
    std::vector<ChartFigures> row{
        figures(all.pieces, all.weight),
        figures(straight.pieces - bundledStraight.pieces, straight.weight - bundledStraight.weight),
        figures(light.pieces, light.weight), figures(heavy.pieces, heavy.weight)};
    if (stock) row.push_back(figures(bundled.pieces, bundled.weight));
    if (!shares) return row;

    const double total = all.weight;
    const auto share = [&](double weight) {
        return total > 0 ? static_cast<long long>(std::floor((weight / total + 0.0005) * 1000)) : 0LL;
    };
    for (std::size_t c = 1; c < row.size(); ++c) {
        ChartFigures& cell = row[c];
        cell.share = true;
        if (cell.pieces < 1) continue;
        if (c == 1) {
            cell.pieces = total > 0 ? std::max(share(straight.weight - bundledStraight.weight), 1LL)
                          : all.pieces > 0
                              ? static_cast<long long>(std::floor((straight.pieces / all.pieces + 0.0005) * 1000))
                              : 0;
        } else if (c == 4) {
            cell.pieces = share(bundled.weight);
        } else {
            cell.pieces = std::max(share(c == 2 ? light.weight : heavy.weight), 1LL);
        }
    }
    if (!takesOutNonRebarStraight(request_)) return row;
    // The customer that counts only rebar takes the total's shares of what its classes weigh, and leaves a tenth of
    // a percent blank.
    if (!pick.material) {
        const double classes = straight.weight + light.weight + heavy.weight + cells.of(TotalsClass::StockMill).weight;
        const auto shareOfClasses = [&](double pieces, double weight) {
            if (roundHalfEven64(pieces) < 1) return 0LL;
            const double part = classes > 0 ? std::floor((weight / classes + 0.0005) * 1000) : 0;
            return std::max(static_cast<long long>(part), 1LL);
        };
        row[1].pieces = shareOfClasses(straight.pieces, straight.weight - bundledStraight.weight);
        row[2].pieces = shareOfClasses(light.pieces, light.weight);
        row[3].pieces = shareOfClasses(heavy.pieces, heavy.weight);
        if (stock) row[4].pieces = shareOfClasses(bundled.pieces, bundled.weight);
    }
    for (std::size_t c = 1; c < row.size(); ++c)
        if (row[c].pieces == 1) row[c].pieces = 0;
    return row;
}

// The shipping list totals page.
std::string DetailingPages::totalsLabel(int material) const {
    const MaterialRecord* record = materialAt(material, shop_);
    if (!record) return {};
    const Units units = request_.units;
    const PrintTexts texts = sizeGradeLookup(record->mat6, request_.release.grade.trimmed(), units, shop_);
    if (!sameText(record->category, "R")) return texts.material;
    // Rebar is named in the sizes that the printout asks for.
    std::string label = texts.material;
    if (isAltSizeName(record->mat6.trimmed()))
        label = trimNulls(texts.size) + "  SMOOTH";
    else if (contains(upperCase(texts.material), 'G'))
        label = barSizeText(texts.size, units, shop_) + " Gr " + trimNulls(texts.grade);
    return chartSizeLabel(label, record->mat6.trimmed(), request_);
}

void DetailingPages::printTotalsPage() {
    const bool portrait = spec_.orientation == Orientation::Portrait;
    const double width = portrait ? 14 : 23;
    const double step = portrait ? 7 : 12;
    const double shift = portrait ? 5 : 0;
    const std::vector<double> rules =
        portrait ? std::vector<double>{20, 34, 48, 62} : std::vector<double>{13, 36, 59, 82};
    constexpr std::pair<std::string_view, TotalsClass> columns[] = {{"TOTAL", TotalsClass::All},
                                                                    {"STRAIGHT", TotalsClass::Straight},
                                                                    {"LIGHT BENT", TotalsClass::LightBent},
                                                                    {"HEAVY BENT", TotalsClass::HeavyBent}};
    const std::string unit = request_.printsPounds() ? "(LBS)" : "(KG)";
    title_ = request_.placingTitle.empty() ? "** SHIPPING LIST TOTALS PAGE " + unit + " **"
                                           : "** " + request_.placingTitle + " TOTALS PAGE" + unit + " **";
    const ChartTotals chart = chartTotals(false);
    // Under a narrower layout the table keeps the width of its page, and it starts at the paper's edge where the label
    // list is indented: its columns would otherwise run past their boxes or off the paper.
    const double right = std::max(spec_.rightEdge, portrait ? 76.0 : 105.0);
    const auto boxRow = [&](double y) { sheet_.lineBox(y, 0, right, rules); };

    const auto printHeadings = [&] {
        sheet_.turnPage();
        started_ = true;
        sheet_.setShift(labelList() ? request_.labelIndent : 0);
        printPageHeading();
        sheet_.setShift(0);
        int row = firstRow_;
        std::vector<PlacedText> titles;
        for (std::size_t c = 0; c < std::size(columns); ++c) {
            const double centre = (static_cast<double>(c) + 0.5) * width + (portrait ? 19.5 : 13);
            PlacedText text = sheet_.text(columns[c].first, centre, row);
            text.left -= text.width / 2;
            titles.push_back(text);
        }
        sheet_.print(std::move(titles));
        boxRow(row);
        row += 2;
        std::vector<StyledCell> captions{{"SIZE", 1}};
        for (std::size_t c = 0; c < std::size(columns); ++c) {
            const double x = shift + 20 + static_cast<double>(c) * width;
            captions.push_back({"Qty", x, PrintAlign::Right});
            captions.push_back({"Weight", x + step, PrintAlign::Right});
        }
        sheet_.printRow(captions, row, 0, right, rules);
        boxRow(row);
        return row;
    };

    int row = printHeadings();
    const auto printTotalsRow = [&](const std::string& label, const ChartPick& pick, int gap) {
        // A row that would leave the paper goes on a page of its own, under the headings again.
        if (row + gap > spec_.lastRow) {
            endPage();
            row = printHeadings();
        }
        row += gap;
        std::vector<StyledCell> cells{{label, 1}};
        const std::vector<ChartFigures> figures = chartFigures(chart, pick, false, false);
        for (std::size_t c = 0; c < std::size(columns); ++c) {
            const double x = shift + 20 + static_cast<double>(c) * width;
            const std::string pieces = chartCellText(figures[c].pieces, false);
            const std::string weight = chartCellText(figures[c].weight, false);
            if (!pieces.empty()) cells.push_back({pieces, x, PrintAlign::Right});
            if (!weight.empty()) cells.push_back({weight, x + step, PrintAlign::Right});
        }
        sheet_.printRow(cells, row, 0, right, rules);
        boxRow(row);
    };
    forEachTotalsRow(chart.all, printTotalsRow);

    const LengthUnit shown = request_.choices.imperialLengths ? LengthUnit::Imperial : LengthUnit::Metric;
    const std::string longBars = longBarsText(lines_, shown, request_.choices.imperialSizes, "", request_.units, shop_);
    const std::string widest =
        widestBentBarText(lines_, request_.choices.imperialSizes && request_.units.metric(), request_.units, shop_);
    sheet_.print({sheet_.text(longBars, 1, row + 3), sheet_.text(widest, 1, row + 5)});
    printLinesNotWeighed(row + 7);
    sheet_.setShift(labelList() ? request_.labelIndent : 0);
}

/// Under the totals: the lines that they leave out because no material weighs them.
void DetailingPages::printLinesNotWeighed(double row) {
    const std::string notWeighed = linesNotWeighedText(lines_, request_.units, shop_);
    if (!notWeighed.empty()) sheet_.print({sheet_.text(notWeighed, 1, row)});
}

bool chartFitsOnPageOne(const DetailingRequest& request, std::span<const BarlineRecord> lines) {
    const DetailingChoices& choices = request.choices;
    const DetailingLayout layout = choices.layout;
    if (layout != DetailingLayout::CutSheet && layout != DetailingLayout::Legal && layout != DetailingLayout::Tabloid)
        return false;
    if (weightSummaryFirst(request)) return false;
    if (lines.size() >= 21 || choices.onlyTotalsPage || choices.hideWeights || !choices.totalsPage) return false;
    const int limit = layout == DetailingLayout::CutSheet ? 20 : layout == DetailingLayout::Legal ? 22 : 31;
    return static_cast<int>(lines.size()) + chartRows(request, lines) < limit;
}

} // namespace torvik
