/*
 * Lays out the weight summary as a document, row by row, from a finished table of totals. The
 * layout first prints title and column headings, then chooses between one section per coating and
 * a plain listing, and both send their rows through printRow. The shared state is counter_, the
 * current row below the heading, which printRow may reset when it starts a new page. Code that
 * places text after a row therefore has to work out its line from counter_ again.
 */
#include "print/reports/weight_summary_pages.h"

#include "barlist/totals/report_page.h"
#include "core/lengths/conversion.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/records/material_record.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "print/page/canvas.h"
#include "print/reports/weight_summary_grid.h"
#include "print/reports/weight_summary_heading.h"
#include "print/reports/weight_summary_labels.h"

#include <algorithm>
#include <utility>

namespace torvik {
namespace {

// Stands in a list of material rows for the grand total, so that one loop prints both; it has no
// material record.
constexpr int totalRow = -1;

/// The rows of one printout, the page it is on, and the grid that its texts are placed on.
class SummaryPages {
public:
    // The arguments are held by reference and must outlive the object.
    SummaryPages(const BarlistTotals& totals, const WeightSummaryRequest& request, const SummaryHeading& heading,
                 const Shop& shop)
        : totals_(totals), request_(request), heading_(heading), shop_(shop), settings_(shop.settings),
          units_(unitsFromHeader(request.job).with(LengthUnit::Imperial)) {
        rowsPerPage_ = request.fixedPage ? 70 : settings_.estimatingLinesPerPage;
        // A setting outside 40 to 80 falls back to 80: 39 and 81 both give 80.
        if (rowsPerPage_ < 40 || rowsPerPage_ > 80) rowsPerPage_ = 80;
        grid_.shift = settings_.estimatingListOffset;
        const bool reportImperial = !cutOptimising();
        convert_ = !reportImperial;
        // The factor also picks the unit of the tonnage, since summaryTonnage takes any value
        // other than 1 for kilograms.
        factor_ = convert_ ? kilogramsPerPound : 1.0;
        if (settings_.customerStyle101 || settings_.customerStyle102) factor_ = kilogramsPerPound;
        columnPercentages_ = upperCase(settings_.estimateSummaryMode) == 'V';
        // The summary is set in the face of the page, whatever the lists are printed in: its columns are placed for
        // that face, and a wider one runs each text into the next.
        grid_.canvas.font.name = "Arial";
        grid_.canvas.font.size = summaryFontSize(settings_);
    }

    // The title must come first because it sets counter_ to 0, and the column headings move it to
    // 2. An empty table ends here with title and headings only. The canvas gives up its document
    // at the end, so this is called once.
    Document layOut() {
        printTitle();
        printKindHeadings();
        if (hasCoatedGroups())
            printSections();
        else
            printUncoatedListing();
        return grid_.canvas.takeDocument();
    }

private:
    bool cutOptimising() const {
        return shop_.cutOptions.cutOptionMode || settings_.customerStyle101 || settings_.customerStyle102;
    }

    // The number is placed before the canvas moves on, so it lands on the page being closed. Only
    // newPage calls this, so the page laid out last is not numbered here.
    void endPage() {
        ++pageNumber_;
        grid_.textAt("Page " + std::to_string(pageNumber_), 75, 3, true);
        grid_.canvas.newPage();
    }

    void printTitle() {
        counter_ = 0;
        printSummaryTitle(grid_, request_, heading_, settings_, convert_);
    }

    void printKindHeadings() {
        printSummaryColumnHeadings(grid_, request_, counter_ + summaryHeadingRows);
        counter_ += 2;
    }

    // The order matters: the old page is closed before the title is drawn on the new one, and the
    // title resets counter_ before the column headings are placed by it.
    void newPage() {
        endPage();
        printTitle();
        printKindHeadings();
    }

    // Figures of the table.

    TotalsCell cell(int row, TotalsClass kind, int coating) const {
        // Coating 1 means all coatings together and so gives no filter. The other indices are cast
        // directly, so they must agree with the values of Coating.
        const TotalsPick pick{kind, coating == 1 ? std::nullopt : std::optional(static_cast<Coating>(coating))};
        return row == totalRow ? totals_.grandTotal(pick) : totals_.of(row, pick);
    }

    bool filled(int row, int coating) const {
        const TotalsCell all = cell(row, TotalsClass::All, coating);
        return all.pieces != 0 || all.weight != 0;
    }

    bool hasCoatedGroups() const {
        // Starts at 3 because 2 is plain black: a table with black bars only gets the plain
        // listing.
        for (int coating = 3; coating <= lastSummaryCoating; ++coating)
            if (filled(totalRow, coating)) return true;
        return false;
    }

    // Null for the total row, which callers must check before use.
    const MaterialRecord* materialOf(int row) const { return row == totalRow ? nullptr : materialAt(row, shop_); }

    bool isLabour(int row) const {
        const MaterialRecord* material = materialOf(row);
        return material && materialCategoryClass(*material) == MaterialClass::Labour;
    }

    // Labels.

    std::string sizeLabel(int row, int coating) const {
        const MaterialRecord* material = materialOf(row);
        return material ? summarySizeLabel(*material, coating, units_, shop_) : std::string();
    }

    std::pair<std::string, std::string> tonnage(int coating) const {
        return summaryTonnage(cell(totalRow, TotalsClass::All, coating).weight, factor_);
    }

    std::string sectionTotalLabel(int coating) const {
        return summarySectionTotal(coating, tonnage(coating), request_.piecesNotPercent,
                                   cell(totalRow, TotalsClass::All, coating).pieces);
    }

    // Here `line` is the row before the total, not the total's own. For coating 1 the total stands
    // at line + 4 and the averages fill the gap at line + 2. For other coatings the total stands
    // at line + 2 and the averages go below it.
    void printAverages(int coating, int line) {
        const std::optional<Coating> group = coating == 1 ? std::nullopt : std::optional(static_cast<Coating>(coating));
        const std::string perFoot = formatNumberText(averageLbsPerFoot(totals_, group, shop_), "###.0000");
        const std::string size = formatNumberText(averageBarSize(totals_, group, shop_), "###.00");
        if (coating == 1) {
            grid_.textAtLine("Average Lbs per Linear Feet = " + perFoot, 30, line + 2);
            grid_.textAtLine("Average Rebar Size = " + size, 60, line + 2);
            return;
        }
        const std::string code = coating == 2 ? "BLACK" : safeMid(summaryCoatingCode(coating), 2);
        grid_.textAtLine(code + " ONLY: Average Lbs per Linear Feet = " + perFoot, 20, line + 4);
        grid_.textAtLine(code + " ONLY: Average Rebar Size = " + size, 52, line + 4);
    }

    // Rows.

    void printRow(int row, int coating, const std::string& label, bool secondPass) {
        int line = counter_ + summaryHeadingRows;
        if (line + 4 >= rowsPerPage_) {
            newPage();
            counter_ = 4;
            line = counter_ + summaryHeadingRows;
        }
        grid_.rowBox(line);
        const TotalsCell all = cell(row, TotalsClass::All, coating);
        // The weight of the row in all coatings, so a group's percentages are shares of the whole
        // size: 400 of 1000 pounds in one coating shows 40, not 100.
        const double rowWeight = cell(row, TotalsClass::All, 1).weight;
        for (int col = 1; col <= 5; ++col) {
            const TotalsClass kind = summaryKindColumns[col - 1].kind;
            const TotalsCell figures = cell(row, kind, coating);
            // The first figure of a kind is its pieces or percentage, the second its weight.
            for (int sub = 1; sub <= 2; ++sub) {
                std::int64_t value = 0;
                std::string quantity;
                if (sub == 2) {
                    value = roundHalfEven64(factor_ * figures.weight);
                } else if (request_.piecesNotPercent) {
                    value = roundHalfEven64(figures.pieces);
                } else if (columnPercentages_) {
                    // Here the base is the kind's weight over the whole table: 250 pounds of 5000
                    // shows 5, where the row's own 1000 pounds would give 25.
                    const double base = cell(totalRow, kind, 1).weight;
                    value = base != 0 ? roundHalfEven64(100 * figures.weight / base) : 0;
                } else if (rowWeight != 0) {
                    value = roundHalfEven64(100 * figures.weight / rowWeight);
                } else if (col == 1) {
                    // A row without weight has no percentages, so its pieces are shown once, in
                    // the first column. In the second pass of the listing a labour row shows its
                    // pieces of all coatings.
                    double pieces = all.pieces;
                    if (secondPass && isLabour(row) && coating == 2 && cell(row, TotalsClass::All, 1).pieces != 0)
                        pieces = cell(row, TotalsClass::All, 1).pieces;
                    if (pieces != 0) quantity = " Qty = " + trimNulls(formatNumberText(pieces, "#####.0"));
                }
                // A figure that rounds to 0 is left blank: 2 pounds of 500 is 0.4 percent and
                // prints nothing.
                if (value != 0 || !isBlank(quantity)) {
                    const std::string text =
                        value != 0 ? formatNumberText(static_cast<double>(value), "#,###,###") : quantity;
                    printTicks(row, col, sub, line);
                    // The places match the column headings: the weight of column 2 is at 15 + 13 +
                    // 8 = 36, under "Weight" at 23 + 13. The longer quantity text is set 7 columns
                    // further right.
                    const int x = (contains(text, "Qty =") ? 22 : 15) + 13 * (col - 1) + 8 * (sub - 1);
                    grid_.textAtLine(text, x, line, true);
                }
                if (col == 3 && sub == 2) printQuantityNote(row, coating, line);
            }
        }
        grid_.textAtLine(label, 1, line);
    }

    // Reached only for a figure that is printed, so a blank weight gets no ticks.
    void printTicks(int row, int col, int sub, int line) {
        if (!request_.fixedPage || request_.grandTotals || sub != 2 || row == totalRow) return;
        const MaterialRecord* material = materialOf(row);
        if (!material || trimUpper(material->category) != "R") return;
        // A control character would print as a blank, so a letter stands for the tick.
        const std::string tick = "v";
        if (col == 2) grid_.textAtLine(tick, 29, line);
        // Column 3 gives 8 + 26 + 8 = 42, the place of its "C B" heading at 16 + 26.
        if (col == 3 || col == 4) grid_.textAtLine(tick + " " + tick, 8 + 13 * (col - 1) + 8, line);
    }

    // Called once per row, even where the third kind has no weight.
    void printQuantityNote(int row, int coating, int line) {
        const MaterialRecord* material = materialOf(row);
        if (!material) return;
        const std::string note = summaryQuantityNote(*material, row, cell(row, TotalsClass::All, coating),
                                                     cell(row, TotalsClass::All, 1), !sections_, shop_);
        if (!note.empty()) grid_.textAtLine(note, 39, line);
    }

    void printSections() {
        // Makes the quantity notes count the group's own coating instead of all coatings.
        sections_ = true;
        int lastGroup = 2;
        for (int coating = 2; coating <= lastSummaryCoating; ++coating)
            if (filled(totalRow, coating)) lastGroup = coating;
        std::vector<int> groups;
        for (int coating = 2; coating <= lastGroup; ++coating) groups.push_back(coating);
        // All coatings together come last, after the single groups.
        groups.push_back(1);
        for (const int coating : groups) {
            if (!filled(totalRow, coating)) continue;
            counter_ += 2;
            int line = counter_ + summaryHeadingRows;
            if (coating == 1)
                grid_.textAtLine("TOT ALL", 1, line - 2);
            else
                grid_.textAtLine(upperCase(estCoatingName(coating)), 1, line);
            std::vector<int> rows = totals_.materials();
            rows.push_back(totalRow);
            for (const int row : rows) {
                if (!filled(row, coating)) continue;
                counter_ += 2;
                std::string label;
                if (row == totalRow) {
                    // The extra step leaves the row on which printAverages puts the averages of
                    // all coatings.
                    if (coating == 1) counter_ += 2;
                    label = sectionTotalLabel(coating);
                    printAverages(coating, line);
                } else {
                    counter_ = std::max(counter_, 4);
                    label = sizeLabel(row, coating);
                }
                printRow(row, coating, label, false);
                // Read again because printRow may have begun a new page.
                line = counter_ + summaryHeadingRows;
                if (row == totalRow) break;
            }
            line = counter_ + summaryHeadingRows;
            if (line + 2 >= rowsPerPage_) {
                // The next section starts below the headings of the new page.
                if (coating != 1) newPage();
            } else {
                // Steps past the averages below the group's total, so that the next group's name
                // does not run into them.
                counter_ += 2;
            }
        }
    }

    void printUncoatedListing() {
        std::vector<int> rows = totals_.materials();
        rows.push_back(totalRow);
        // The first pass prints the materials, the second repeats the labour rows and ends with
        // the total.
        for (int pass = 1; pass <= 2; ++pass) {
            int line = counter_ + summaryHeadingRows;
            for (const int row : rows) {
                const bool inPass = pass == 1 ? row != totalRow : row == totalRow || isLabour(row);
                if (!inPass) continue;
                const int firstCoating = row == totalRow ? 1 : 2;
                const int lastGroup = row == totalRow ? 1 : lastSummaryCoating;
                for (int coating = firstCoating; coating <= lastGroup; ++coating) {
                    // A labour row with pieces in any coating is printed under coating 2 even if
                    // that coating is empty; printRow then fetches the pieces of all coatings.
                    const bool labourPieces =
                        pass == 2 && isLabour(row) && coating == 2 && cell(row, TotalsClass::All, 1).pieces != 0;
                    if (!filled(row, coating) && !labourPieces) continue;
                    counter_ += 2;
                    std::string label;
                    if (row == totalRow) {
                        counter_ += 2;
                        const auto [tons, unit] = tonnage(1);
                        label = "Total " + tons + unit;
                        printAverages(1, line);
                    } else {
                        label = sizeLabel(row, coating);
                    }
                    printRow(row, coating, label, pass == 2);
                    line = counter_ + summaryHeadingRows;
                }
            }
        }
    }

    const BarlistTotals& totals_;
    const WeightSummaryRequest& request_;
    const SummaryHeading& heading_;
    const Shop& shop_;
    const Settings& settings_;
    const Units units_;
    SummaryGrid grid_;
    int rowsPerPage_ = 80;
    bool convert_ = false;
    double factor_ = 1;
    bool columnPercentages_ = false;
    bool sections_ = false;
    // Rows used below the heading; summaryHeadingRows is added to get a line on the page.
    int counter_ = 0;
    int pageNumber_ = 0;
};

} // namespace

double summaryFontSize(const Settings& settings) {
    const double size = settings.printoutFontSize;
    // Both bounds are excluded: 9.5 is kept, while 4 and 10 give 8.5.
    return size > 4 && size < 10 ? size : 8.5;
}

Document layOutWeightSummary(const BarlistTotals& totals, const WeightSummaryRequest& request,
                             const SummaryHeading& heading, const Shop& shop) {
    return SummaryPages(totals, request, heading, shop).layOut();
}

} // namespace torvik
