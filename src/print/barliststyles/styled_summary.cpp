#include "print/barliststyles/styled_summary.h"

#include "barlist/totals/longest_bars.h"
#include "barlist/totals/report_texts.h"
#include "barlist/totals/totals.h"
#include "barlist/totals/weighing.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"
#include "print/barlist/weight_summary.h"

#include <cmath>
#include <fmt/core.h>
#include <functional>

namespace torvik {
namespace {

constexpr double columnWidth = 23;
constexpr double titleX = 37;
constexpr double labelX = 1;
constexpr double poundsPerKilogram = 2.2046;
constexpr double kilogramsPerPound = 0.4536;
constexpr double spanRules[] = {10, 31, 54, 77};

struct ClassColumn {
    std::string_view title;
    TotalsClass bending;
};

constexpr ClassColumn classColumns[] = {{"HEAVY BENT", TotalsClass::HeavyBent},
                                        {" LIGHT BENT", TotalsClass::LightBent},
                                        {"  STRAIGHT", TotalsClass::Straight},
                                        {"   TOTAL", TotalsClass::All}};

enum class Figure { Pieces, Weight, Lines };

double figureX(std::size_t column, Figure figure) {
    const double x = 15 + static_cast<double>(column) * columnWidth;
    switch (figure) {
    case Figure::Pieces: return x;
    case Figure::Weight: return x + 8;
    case Figure::Lines: return x + 16 - 2;
    }
    return x;
}

class SummaryBlock {
public:
    SummaryBlock(StyledSheet& sheet, std::span<const BarlineRecord> lines, const StyledSummaryOptions& options)
        : sheet_(sheet), list_(sheet.list()), lines_(lines), options_(options), units_(list_.units.job),
          summary_(options.allMaterials ? totalBarList(lines, units_, list_.shop)
                                        : totalRebarLines(lines, nullptr, units_, list_.shop),
                   units_, list_.shop) {}

    int print() {
        findMeshAndAccessories();
        printHeader(false);
        for (const int material : summary_.materials()) {
            if (!isListed(material)) continue;
            printRow(label(material), [&](const TotalsPick& pick) { return summary_.of(material, pick); });
        }
        if (options_.meshTotal && meshWeight_ > 0) printMeshRow();
        printRow("TOTALS", [&](const TotalsPick& pick) { return totalsCell(pick); });
        if (options_.imperialTotals && units_.metric() && !list_.units.convertsWeights()) printImperialTotals();
        printClosingLines();
        return continuations_;
    }

private:
    using CellOf = std::function<TotalsCell(const TotalsPick&)>;

    void findMeshAndAccessories() {
        double mesh = 0;
        for (const BarlineRecord& line : lines_) {
            if (!lineIsMesh(line, units_, list_.shop)) continue;
            const double pounds = lineCalcWeight(line, list_.release, units_, list_.shop);
            mesh += units_.imperial() ? pounds : pounds * kilogramsPerPound;
        }
        meshWeight_ = mesh;
        if (!options_.allLinesTotal) return;
        const WeightSummary all(totalBarList(lines_, units_, list_.shop), units_, list_.shop);
        const double allWeight = all.grandTotal().weight;
        if (allWeight <= summary_.grandTotal().weight) return;
        accessoriesIncluded_ = allWeight - summary_.grandTotal().weight - meshWeight_ > 0;
        allLinesWeight_ = allWeight;
    }

    TotalsCell totalsCell(const TotalsPick& pick) const {
        TotalsCell cell = summary_.grandTotal(pick);
        if (allLinesWeight_ && pick.bending == TotalsClass::All) cell.weight = *allLinesWeight_;
        return cell;
    }

    bool isListed(int material) const {
        if (summary_.of(material).pieces <= 0) return false;
        const MaterialRecord* record = materialAt(material, list_.shop);
        return options_.allMaterials || (record && sameText(record->category, "R"));
    }

    bool showsBarNumbers() const { return list_.units.showsBarNumbers(list_.shop.settings); }

    std::string label(int material) const {
        const MaterialRecord* record = materialAt(material, list_.shop);
        const PrintTexts texts = materialPrintTexts(material, list_.release.grade.trimmed(), units_, list_.shop);
        if (!record || !sameText(record->category, "R")) return texts.material;
        if (isAltSizeName(record->mat6.trimmed()))
            return sameText(texts.size, texts.material) ? texts.size + " Smooth" : texts.material;
        if (showsBarNumbers()) return "#" + std::to_string(sizeModeConvert(barSizeNumber(texts.size), units_));
        if (!contains(upperCase(texts.material), 'G')) return texts.material;
        std::string label = trimNulls(barSizeTextDefault(texts.size, units_, list_.shop));
        const std::string grade = trimNulls(texts.grade);
        if (list_.release.grade.blank() && !grade.empty() && !contains(label, grade)) label += " Gr " + grade;
        return label;
    }

    /// One more line; the page that it would leave goes on under a repeated header.
    void advance() {
        if (sheet_.lineCount >= sheet_.lineLimit()) {
            sheet_.turnPage();
            ++continuations_;
            printHeader(true);
        }
        ++sheet_.lineCount;
    }

    std::string title(bool continued) const {
        std::string title = "WEIGHT SUMMARY (LBS)";
        if (!list_.units.pounds) {
            title = "METRIC WEIGHT SUMMARY (KG)";
        } else if (options_.totalInTitle) {
            const double pounds = totalsCell({}).weight * (units_.metric() ? poundsPerKilogram : 1);
            title =
                "WEIGHT SUMMARY (" + trimNulls(numberField(static_cast<double>(roundHalfEven64(pounds)), 7)) + " LBS)";
        }
        return continued ? "(Continued) " + title : title;
    }

    void printHeader(bool continued) {
        ++sheet_.lineCount;
        double y = sheet_.lineY();
        sheet_.printRow({{title(continued), titleX}}, y);
        sheet_.lineBox(y, 0, StyledSheet::width);

        ++sheet_.lineCount;
        y = sheet_.lineY();
        std::vector<StyledCell> titles;
        for (std::size_t c = 0; c < std::size(classColumns); ++c)
            titles.push_back({std::string(classColumns[c].title), 13 + static_cast<double>(c) * columnWidth});
        sheet_.printRow(titles, y, 0, StyledSheet::width, spanRules);
        sheet_.lineBox(y, 0, StyledSheet::width, spanRules);

        ++sheet_.lineCount;
        y = sheet_.lineY();
        std::vector<StyledCell> captions{{"SIZE", labelX}};
        for (std::size_t c = 0; c < std::size(classColumns); ++c) {
            captions.push_back({"Qty", figureX(c, Figure::Pieces), PrintAlign::Right});
            captions.push_back({"Weight", figureX(c, Figure::Weight), PrintAlign::Right});
            if (options_.lineCounts) captions.push_back({"Lines", figureX(c, Figure::Lines), PrintAlign::Right});
        }
        sheet_.printRow(captions, y, 0, StyledSheet::width, spanRules);
        sheet_.lineBox(y, 0, StyledSheet::width, spanRules);
    }

    static void addFigure(std::vector<StyledCell>& cells, double value, double x) {
        const auto rounded = roundHalfEven64(value);
        if (rounded > 0) cells.push_back({numberField(static_cast<double>(rounded), 7), x, PrintAlign::Right});
    }

    void printFigures(std::string_view label, const CellOf& cellOf, double weightFactor, bool lineCounts) {
        std::vector<StyledCell> cells{{std::string(label), labelX}};
        for (std::size_t c = 0; c < std::size(classColumns); ++c) {
            const TotalsCell cell = cellOf({classColumns[c].bending});
            addFigure(cells, cell.pieces, figureX(c, Figure::Pieces));
            addFigure(cells, cell.weight * weightFactor, figureX(c, Figure::Weight));
            if (lineCounts) addFigure(cells, cell.lines, figureX(c, Figure::Lines));
            if (classColumns[c].bending == TotalsClass::Straight && cellOf({}).feet != 0) {
                const std::string feet = formatNumberText(cellOf({}).feet, "#####.0") + " LnFt.";
                cells.push_back({feet, 40 + 2 * columnWidth, PrintAlign::Right});
            }
        }
        const double y = sheet_.lineY();
        sheet_.printRow(cells, y, 0, StyledSheet::width, spanRules);
        sheet_.lineBox(y, 0, StyledSheet::width, spanRules);
    }

    void printRow(std::string_view label, const CellOf& cellOf) {
        advance();
        printFigures(label, cellOf, list_.units.weightFactor(), options_.lineCounts);
    }

    void printMeshRow() {
        advance();
        const double weight = std::floor(meshWeight_) * list_.units.weightFactor();
        const std::size_t last = std::size(classColumns) - 1;
        const std::vector<StyledCell> cells{{"Mesh Total", labelX},
                                            {numberField(static_cast<double>(roundHalfEven64(weight)), 7),
                                             figureX(last, Figure::Weight), PrintAlign::Right}};
        const double y = sheet_.lineY();
        sheet_.printRow(cells, y, 0, StyledSheet::width, spanRules);
        sheet_.lineBox(y, 0, StyledSheet::width, spanRules);
    }

    void printImperialTotals() {
        advance();
        advance();
        const double y = sheet_.lineY();
        sheet_.printRow({{"IMPERIAL WEIGHT SUMMARY (LBS)", titleX}}, y);
        sheet_.lineBox(y, 0, StyledSheet::width);
        advance();
        printFigures(
            "TOTALS", [&](const TotalsPick& pick) { return totalsCell(pick); }, poundsPerKilogram, false);
    }

    std::string note() const {
        std::string note;
        if (accessoriesIncluded_) note = "Note: Accessories line(s) are included in Total Weight.    ";
        if (meshWeight_ > 0)
            note = note.empty() ? "Note: Mesh line(s) are included in Total Weight.    "
                                : "Note: Mesh & Accessories line(s) are included in Total Weight.    ";
        return note;
    }

    std::string longBars() const {
        if (showsBarNumbers()) return longBarsText(lines_, list_.units.lengths, true, "", units_, list_.shop);
        return longestBarText(lines_, "", units_, list_.shop);
    }

    void printClosingLines() {
        advance();
        const double y = sheet_.lineY();
        sheet_.printRow({{trimNulls(note() + longBars()), 99, PrintAlign::Right}}, y);
        sheet_.lineBox(y, 0, StyledSheet::width);
        sheet_.lineCount += 3;
        const std::string threading = threadingLaborText(lines_, units_, list_.shop);
        if (!threading.empty()) sheet_.printRow({{threading, labelX}}, sheet_.lineY() - 3);
        // The lines that no material weighs are missing from the figures above: they are named, not left out.
        const std::string notWeighed = linesNotWeighedText(lines_, units_, list_.shop);
        if (notWeighed.empty()) return;
        if (!threading.empty()) ++sheet_.lineCount;
        sheet_.printRow({{notWeighed, labelX}}, sheet_.lineY() - 3);
    }

    StyledSheet& sheet_;
    const PlannedBarlist& list_;
    std::span<const BarlineRecord> lines_;
    const StyledSummaryOptions& options_;
    Units units_;
    WeightSummary summary_;
    double meshWeight_ = 0;
    bool accessoriesIncluded_ = false;
    std::optional<double> allLinesWeight_;
    int continuations_ = 0;
};

} // namespace

StyledSummaryOptions styledSummaryOptionsOf(const PlannedBarlist& list) {
    const Settings& settings = list.shop.settings;
    return {.lineCounts = settings.styleFourLineCount && !list.form.unitPricing,
            .allMaterials = settings.weightSummaryAllMaterials,
            .meshTotal = settings.meshTotalLine,
            .totalInTitle = settings.altWeightSummary,
            .allLinesTotal = settings.styledListTotals,
            .imperialTotals = !settings.noImperialWeightSummary};
}

int printStyledWeightSummary(StyledSheet& sheet, std::span<const BarlineRecord> lines,
                             const StyledSummaryOptions& options) {
    return SummaryBlock(sheet, lines, options).print();
}

} // namespace torvik
