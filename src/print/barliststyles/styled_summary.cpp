/*
 * Prints a weight summary as a boxed table, with a row for each material, or for each material and
 * coating, and figures under each bending class. The constructor totals the lines and, with the
 * stock column, totals the bundled bars separately; print() then works out mesh and accessories,
 * and prints the header, the rows, the totals and the closing notes. Material and total rows share
 * printFigures, which asks callbacks for its cells. The sheet's line count is the common cursor:
 * it is raised before a row's y is read, and advance() turns the page when the count has reached
 * the limit.
 */
#include "print/barliststyles/styled_summary.h"

#include "barlist/totals/longest_bars.h"
#include "barlist/totals/report_texts.h"
#include "barlist/totals/tag_bundles.h"
#include "barlist/totals/totals.h"
#include "barlist/totals/weighing.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/coatings.h"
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

constexpr double titleX = 37;
constexpr double labelX = 1;
constexpr double poundsPerKilogram = 2.2046;
constexpr double kilogramsPerPound = 0.4536;
// The first rule ends the label column and each further one parts two class columns, so four rules
// serve four classes and five rules serve five.
constexpr double spanRules[] = {10, 31, 54, 77};
constexpr double stockSpanRules[] = {10, 27, 44, 61, 77};

enum class Figure { Pieces, Weight, Lines };

// The stock column carries TotalsClass::All just as TOTAL does, so `stock` has to be tested before
// the class says which cells to ask for.
struct ClassColumn {
    std::string_view title;
    TotalsClass bending;
    bool stock = false; ///< The bundled bars, which STRAIGHT then leaves out.
};

constexpr ClassColumn heavy{"HEAVY BENT", TotalsClass::HeavyBent};
constexpr ClassColumn light{" LIGHT BENT", TotalsClass::LightBent};
constexpr ClassColumn straight{"  STRAIGHT", TotalsClass::Straight};
constexpr ClassColumn stock{"   STOCK", TotalsClass::All, true};
constexpr ClassColumn total{"   TOTAL", TotalsClass::All};

/// The class columns, and where their figures end.
class SummaryColumns {
public:
    // Five columns of 17 need about the room of four columns of 23: the last titles start at 13 +
    // 4 * 17 = 81 and 13 + 3 * 23 = 82.
    explicit SummaryColumns(bool withStock)
        : columns_(withStock ? std::vector<ClassColumn>{heavy, light, straight, stock, total}
                             : std::vector<ClassColumn>{heavy, light, straight, total}),
          width_(withStock ? 17 : 23), withStock_(withStock) {}

    const std::vector<ClassColumn>& all() const { return columns_; }
    std::span<const double> rules() const {
        return withStock_ ? std::span<const double>(stockSpanRules) : std::span<const double>(spanRules);
    }
    double titleX(std::size_t column) const { return 13 + static_cast<double>(column) * width_; }
    double feetX() const { return 40 + 2 * width_; }

    // The x is a right edge, as figures print right-aligned. Without stock, column 1 ends its
    // pieces at 15 + 23 = 38, its weight at 46 and its lines at 52, short of the rule at 54.
    double figureX(std::size_t column, Figure figure) const {
        const double x = 15 + static_cast<double>(column) * width_;
        switch (figure) {
        case Figure::Pieces: return x;
        // With stock, column 3 is STOCK: its weight ends at 15 + 51 + 8 - 1 = 73 and its lines at
        // 76, just inside the rule at 77.
        case Figure::Weight: return x + 8 - (withStock_ && column == 3 ? 1 : 0);
        case Figure::Lines:
            if (!withStock_) return x + 16 - 2;
            // Columns 0 to 2 end their lines at x + 11, so HEAVY BENT stops at 26, before the rule
            // at 27. TOTAL has no rule on its right and can go to x + 12.
            return x + 16 - (column < 3 ? 5 : column == 3 ? 6 : 4);
        }
        return x;
    }
    // With stock there are only three or four units between the ends of weight and lines, against
    // six without it, so the caption is cut short.
    std::string_view linesCaption() const { return withStock_ ? "Lin" : "Lines"; }

private:
    std::vector<ClassColumn> columns_;
    double width_;
    bool withStock_;
};

class SummaryBlock {
public:
    // The initialisers rely on the order in which the fields are declared: totalsOf reads list_,
    // options_ and units_, which must stay above summary_. The sheet, the lines and the options
    // are referred to, not copied, and must outlive the block.
    SummaryBlock(StyledSheet& sheet, std::span<const BarlineRecord> lines, const StyledSummaryOptions& options)
        : sheet_(sheet), list_(sheet.list()), lines_(lines), options_(options), units_(list_.units.job),
          columns_(options.stockColumn), summary_(totalsOf(lines), units_, list_.shop) {
        // stock_ stays empty without the stock column, so it may be dereferenced only where
        // options_.stockColumn is set.
        if (!options.stockColumn) return;
        const BundlingTable bundles = loadTagBundles(list_.job.jobNumber.trimmed(), list_.shop, list_.disk);
        stock_.emplace(totalRebarLines(lines, &bundles, units_, list_.shop, totalsOptions()), units_, list_.shop);
    }

    int print() {
        // Has to come before the header: a title that shows the total reads allLinesWeight_
        // through totalsCell.
        findMeshAndAccessories();
        printHeader(false);
        for (const int material : summary_.materials()) {
            for (const std::optional<Coating> coating : coatingRows()) {
                // Without a split the one entry is std::nullopt, which equals itself, so the row
                // may show its feet. With a split only a row of the first coating may.
                feetShown_ = coating == coatingRows().front();
                if (!isListed(material, coating)) continue;
                printRow(
                    label(material, coating),
                    [&](const TotalsPick& pick) { return summary_.of(material, withCoating(pick, coating)); },
                    [&](const TotalsPick& pick) { return stock_->of(material, withCoating(pick, coating)); });
            }
        }
        if (options_.meshTotal && meshWeight_ > 0) printMeshRow();
        // The loop can leave this false after its last coating, and the totals row shows feet too.
        feetShown_ = true;
        printRow(
            "TOTALS", [&](const TotalsPick& pick) { return totalsCell(pick); },
            [&](const TotalsPick& pick) { return stock_->grandTotal(pick); });
        if (options_.imperialTotals && units_.metric() && !list_.units.convertsWeights()) printImperialTotals();
        printClosingLines();
        return continuations_;
    }

private:
    using CellOf = std::function<TotalsCell(const TotalsPick&)>;

    TotalsOptions totalsOptions() const {
        TotalsOptions options;
        // Split by coating, the figures follow the rules of an estimate.
        options.estimateStyleTotals = options.allCoatingColumns = options_.coatingSplit;
        options.release = &list_.release;
        return options;
    }

    // No bundling table is passed here, which sets these totals apart from the ones in stock_.
    BarlistTotals totalsOf(std::span<const BarlineRecord> lines) const {
        return options_.allMaterials ? totalBarList(lines, units_, list_.shop, totalsOptions())
                                     : totalRebarLines(lines, nullptr, units_, list_.shop, totalsOptions());
    }

    /// A material's rows: one for each coating when they are split, else one for all.
    std::vector<std::optional<Coating>> coatingRows() const {
        // One empty entry, not an empty list: the loop in print() has to run once, and its front()
        // needs an element.
        if (!options_.coatingSplit) return {std::nullopt};
        std::vector<std::optional<Coating>> coatings;
        // Each number from Black to Frp is cast to a Coating, so these values must follow one
        // another without gaps.
        for (int row = static_cast<int>(Coating::Black); row <= static_cast<int>(Coating::Frp); ++row)
            coatings.push_back(static_cast<Coating>(row));
        return coatings;
    }

    // The pick is a copy: the class that printFigures chose is kept and the coating of the row is
    // added to it.
    static TotalsPick withCoating(TotalsPick pick, std::optional<Coating> coating) {
        pick.coating = coating;
        return pick;
    }

    // Mesh and accessories are told apart by what is left over. With 1000 in summary_, 200 of mesh
    // and 1250 over all lines, 50 remain and accessories are noted; with 1200 over all lines
    // nothing remains and only the mesh is.
    void findMeshAndAccessories() {
        double mesh = 0;
        for (const BarlineRecord& line : lines_) {
            if (!lineIsMesh(line, units_, list_.shop)) continue;
            const double pounds = lineCalcWeight(line, list_.release, units_, list_.shop);
            // Adds up in the job's own units: for a metric job 100 pounds count as 45.36
            // kilograms.
            mesh += units_.imperial() ? pounds : pounds * kilogramsPerPound;
        }
        meshWeight_ = mesh;
        if (!options_.allLinesTotal) return;
        const WeightSummary all(totalBarList(lines_, units_, list_.shop), units_, list_.shop);
        const double allWeight = all.grandTotal().weight;
        // When the lines together weigh no more than the summary, allLinesWeight_ stays empty and
        // totalsCell keeps the summary's own total.
        if (allWeight <= summary_.grandTotal().weight) return;
        accessoriesIncluded_ = allWeight - summary_.grandTotal().weight - meshWeight_ > 0;
        allLinesWeight_ = allWeight;
    }

    // Only the weight of the overall class is replaced. Its pieces and lines still count what
    // summary_ holds, and the bending classes keep their own weights.
    TotalsCell totalsCell(const TotalsPick& pick) const {
        TotalsCell cell = summary_.grandTotal(pick);
        if (allLinesWeight_ && pick.bending == TotalsClass::All) cell.weight = *allLinesWeight_;
        return cell;
    }

    // A row needs pieces under its own coating. A material without a record is listed only with
    // allMaterials, which is tested first so that the missing record is not read.
    bool isListed(int material, std::optional<Coating> coating) const {
        if (summary_.of(material, {.coating = coating}).pieces <= 0) return false;
        const MaterialRecord* record = materialAt(material, list_.shop);
        return options_.allMaterials || (record && sameText(record->category, "R"));
    }

    bool showsBarNumbers() const { return list_.units.showsBarNumbers(list_.shop.settings); }

    // Only a coating that has a code changes the label: a metric suffix goes and the code follows
    // an underscore, so "#5" with the code "E" becomes "#5_E".
    std::string label(int material, std::optional<Coating> coating) const {
        std::string text = materialLabel(material);
        const std::string code = coating ? trimNulls(coatingCodeByIndex(*coating)) : "";
        return code.empty() ? text : stripMetricSuffix(text) + "_" + code;
    }

    // The first case that fits decides. A material without a record must leave at the first test,
    // since the next one reads the record.
    std::string materialLabel(int material) const {
        const MaterialRecord* record = materialAt(material, list_.shop);
        const PrintTexts texts = materialPrintTexts(material, list_.release.grade.trimmed(), units_, list_.shop);
        if (!record || !sameText(record->category, "R")) return texts.material;
        if (isAltSizeName(record->mat6.trimmed()))
            return sameText(texts.size, texts.material) ? texts.size + " Smooth" : texts.material;
        if (showsBarNumbers()) return "#" + std::to_string(sizeModeConvert(barSizeNumber(texts.size), units_));
        if (!contains(upperCase(texts.material), 'G')) return texts.material;
        std::string label = trimNulls(barSizeTextDefault(texts.size, units_, list_.shop));
        const std::string grade = trimNulls(texts.grade);
        // The grade is added only when the release names none, and not twice: "#5" with grade "60"
        // gives "#5 Gr 60", while a text that already holds "60" stays as it is.
        if (list_.release.grade.blank() && !grade.empty() && !contains(label, grade)) label += " Gr " + grade;
        return label;
    }

    /// One more line; the page that it would leave goes on under a repeated header.
    void advance() {
        // The test comes before the count is raised, so a line can still bring the count up to
        // lineLimit() itself. printHeader raises the count directly; calling advance() from there
        // would lead back here.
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
            // A metric job's total is held in kilograms and converted for the title: 1000 become
            // 2204.6, which rounds to 2205.
            const double pounds = totalsCell({}).weight * (units_.metric() ? poundsPerKilogram : 1);
            title =
                "WEIGHT SUMMARY (" + trimNulls(numberField(static_cast<double>(roundHalfEven64(pounds)), 7)) + " LBS)";
        }
        return continued ? "(Continued) " + title : title;
    }

    // Takes three lines: the title, the classes and the captions. Each y is read after the count
    // goes up; read earlier, it would put the row on the line before.
    void printHeader(bool continued) {
        ++sheet_.lineCount;
        double y = sheet_.lineY();
        sheet_.printRow({{title(continued), titleX}}, y);
        sheet_.lineBox(y, 0, StyledSheet::width);

        ++sheet_.lineCount;
        y = sheet_.lineY();
        std::vector<StyledCell> titles;
        for (std::size_t c = 0; c < columns_.all().size(); ++c)
            titles.push_back({std::string(columns_.all()[c].title), columns_.titleX(c)});
        sheet_.printRow(titles, y, 0, StyledSheet::width, columns_.rules());
        sheet_.lineBox(y, 0, StyledSheet::width, columns_.rules());

        ++sheet_.lineCount;
        y = sheet_.lineY();
        std::vector<StyledCell> captions{{"SIZE", labelX}};
        for (std::size_t c = 0; c < columns_.all().size(); ++c) {
            // Captions and figures both take their x from figureX, so moving a column there moves
            // the two together.
            captions.push_back({"Qty", columns_.figureX(c, Figure::Pieces), PrintAlign::Right});
            captions.push_back({"Weight", columns_.figureX(c, Figure::Weight), PrintAlign::Right});
            if (options_.lineCounts)
                captions.push_back(
                    {std::string(columns_.linesCaption()), columns_.figureX(c, Figure::Lines), PrintAlign::Right});
        }
        sheet_.printRow(captions, y, 0, StyledSheet::width, columns_.rules());
        sheet_.lineBox(y, 0, StyledSheet::width, columns_.rules());
    }

    static void addFigure(std::vector<StyledCell>& cells, double rounded, double x) {
        // A figure of zero leaves its place blank, and so does a negative one after the stock bars
        // are subtracted.
        if (rounded > 0) cells.push_back({numberField(rounded, 7), x, PrintAlign::Right});
    }

    struct Figures {
        double pieces = 0;
        double weight = 0;
        double lines = 0;
    };

    /// Each figure rounded to a whole number, as it prints.
    static Figures figuresOf(const TotalsCell& cell, double weightFactor) {
        const auto whole = [](double value) { return static_cast<double>(roundHalfEven64(value)); };
        // The factor is applied before rounding: 10.4 kilograms times 2.2046 is 22.93 and prints
        // as 23, where rounding first would give 22.
        return {whole(cell.pieces), whole(cell.weight * weightFactor), whole(cell.lines)};
    }

    /// `stockOf` gives the bundled bars' cells; it is asked only with the stock column.
    void printFigures(std::string_view label, const CellOf& cellOf, const CellOf& stockOf, double weightFactor,
                      bool lineCounts) {
        std::vector<StyledCell> cells{{std::string(label), labelX}};
        for (std::size_t c = 0; c < columns_.all().size(); ++c) {
            const ClassColumn& column = columns_.all()[c];
            Figures figures = figuresOf(column.stock ? stockOf({}) : cellOf({column.bending}), weightFactor);
            if (column.bending == TotalsClass::Straight && options_.coatingSplit) {
                // The stock and mill bars of an estimate's rules count as straight.
                const Figures mill = figuresOf(cellOf({TotalsClass::StockMill}), weightFactor);
                // Pieces and lines are rounded separately and then added, but weights are added
                // first: 10.4 and 10.4 give 21, not 10 + 10.
                TotalsCell both = cellOf({TotalsClass::Straight});
                both.weight += cellOf({TotalsClass::StockMill}).weight;
                figures = {figures.pieces + mill.pieces, figuresOf(both, weightFactor).weight,
                           figures.lines + mill.lines};
            }
            // Must follow the mill bars, because that step sets the figures anew and would undo
            // this subtraction.
            if (column.bending == TotalsClass::Straight && options_.stockColumn) {
                const Figures bundled = figuresOf(stockOf({}), weightFactor);
                // Subtracting rounded figures keeps the printed columns in step. With 100.6
                // straight and 30.4 bundled, STRAIGHT shows 101 - 30 = 71 beside a STOCK of 30,
                // which add up to 101; rounding the difference of 70.2 would show 70 and lose one.
                figures = {figures.pieces - bundled.pieces, figures.weight - bundled.weight,
                           figures.lines - bundled.lines};
            }
            addFigure(cells, figures.pieces, columns_.figureX(c, Figure::Pieces));
            addFigure(cells, figures.weight, columns_.figureX(c, Figure::Weight));
            if (lineCounts) addFigure(cells, figures.lines, columns_.figureX(c, Figure::Lines));
            // The feet come from an empty pick, not from the straight class, and are left out when
            // they are zero.
            if (column.bending == TotalsClass::Straight && feetShown_ && cellOf({}).feet != 0) {
                const std::string feet = formatNumberText(cellOf({}).feet, "#####.0") + " LnFt.";
                cells.push_back({feet, columns_.feetX(), PrintAlign::Right});
            }
        }
        const double y = sheet_.lineY();
        sheet_.printRow(cells, y, 0, StyledSheet::width, columns_.rules());
        sheet_.lineBox(y, 0, StyledSheet::width, columns_.rules());
    }

    // The line is claimed first, since advance() may turn the page and print a header; lineY()
    // then gives the place below it.
    void printRow(std::string_view label, const CellOf& cellOf, const CellOf& stockOf) {
        advance();
        printFigures(label, cellOf, stockOf, list_.units.weightFactor(), options_.lineCounts);
    }

    void printMeshRow() {
        advance();
        // The fraction is dropped before the factor is applied, so with a factor of 1 a mesh
        // weight of 120.9 prints as 120, not 121.
        const double weight = std::floor(meshWeight_) * list_.units.weightFactor();
        // TOTAL is the last column with or without stock, and the mesh weight goes under it alone.
        const std::size_t last = columns_.all().size() - 1;
        const std::vector<StyledCell> cells{{"Mesh Total", labelX},
                                            {numberField(static_cast<double>(roundHalfEven64(weight)), 7),
                                             columns_.figureX(last, Figure::Weight), PrintAlign::Right}};
        const double y = sheet_.lineY();
        sheet_.printRow(cells, y, 0, StyledSheet::width, columns_.rules());
        sheet_.lineBox(y, 0, StyledSheet::width, columns_.rules());
    }

    // The first advance leaves an empty line above the title. y is read only after the second,
    // because either of them may go on to a new page.
    void printImperialTotals() {
        advance();
        advance();
        const double y = sheet_.lineY();
        sheet_.printRow({{"IMPERIAL WEIGHT SUMMARY (LBS)", titleX}}, y);
        sheet_.lineBox(y, 0, StyledSheet::width);
        advance();
        // print() comes here only for a metric job, so the cells hold kilograms and this factor
        // takes the place of the list's own: 500 become 1102.
        printFigures(
            "TOTALS", [&](const TotalsPick& pick) { return totalsCell(pick); },
            [&](const TotalsPick& pick) { return stock_->grandTotal(pick); }, poundsPerKilogram, false);
    }

    // Accessories alone, mesh alone or both give three different sentences. The blanks at the end
    // part the note from the long bars text that follows it.
    std::string note() const {
        std::string note;
        if (options_.coatingSplit) return note;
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
        // One customer reads the note from the left.
        if (list_.shop.variants.customerStyleCheckList)
            sheet_.printRow({{trimNulls(note() + longBars()), labelX}}, y);
        else
            sheet_.printRow({{trimNulls(note() + longBars()), 99, PrintAlign::Right}}, y);
        sheet_.lineBox(y, 0, StyledSheet::width);
        // The count moves on first, and the texts are then set back by 3 from its y. When both
        // texts print, the second needs one more line or it would cover the first.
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
    // The job's units, in which the weights are totalled; list_.units says how they are printed.
    Units units_;
    SummaryColumns columns_;
    WeightSummary summary_;
    std::optional<WeightSummary> stock_;
    bool feetShown_ = true;
    // Pounds for an imperial job, else kilograms. Above zero, it also makes note() mention the
    // mesh.
    double meshWeight_ = 0;
    bool accessoriesIncluded_ = false;
    // Holds a value only when the lines together weigh more than summary_ does.
    std::optional<double> allLinesWeight_;
    // Counts the page turns made in advance(), which print() returns.
    int continuations_ = 0;
};

} // namespace

// Two settings are not passed on as they stand: line counts also need a form without unit pricing,
// and the imperial setting is stored as a refusal, so it is turned round.
StyledSummaryOptions styledSummaryOptionsOf(const PlannedBarlist& list) {
    const Settings& settings = list.shop.settings;
    return {.lineCounts = settings.styleFourLineCount && !list.form.unitPricing,
            .allMaterials = settings.weightSummaryAllMaterials,
            .meshTotal = settings.meshTotalLine,
            .totalInTitle = settings.altWeightSummary,
            .allLinesTotal = settings.styledListTotals,
            .imperialTotals = !settings.noImperialWeightSummary,
            .stockColumn = settings.bundledWeightSummary,
            .coatingSplit = settings.weightSummaryEstimateForm};
}

int printStyledWeightSummary(StyledSheet& sheet, std::span<const BarlineRecord> lines,
                             const StyledSummaryOptions& options) {
    return SummaryBlock(sheet, lines, options).print();
}

} // namespace torvik
