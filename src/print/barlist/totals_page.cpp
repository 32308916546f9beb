/*
 * Prints the page of weight totals by material and bending class, followed by remarks, release
 * notes and the signing lines. TotalsPage weighs the list once on construction and then works down
 * the paper. Its methods share y_, the height reached so far, so their order in print is the order
 * on paper. Most rows move on through advance, which also starts further pages. weightSummaryOf is
 * open to other printouts, so that they can work from the same totals.
 */
#include "print/barlist/totals_page.h"

#include "barlist/totals/longest_bars.h"
#include "barlist/totals/tag_bundles.h"
#include "barlist/totals/totals.h"
#include "core/lengths/conversion.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "print/barlist/list_cursor.h"
#include "print/barlist/printout_texts.h"
#include "print/barlist/work_lines.h"

#include <cmath>

namespace torvik {
namespace {

struct ClassColumn {
    TotalsClass bending;
    std::string_view title;
    double piecesX;
    double weightX;
};

// The titles are right-aligned at weightX, and blanks at the anchored end count, so the trailing
// blanks push each title left, over both of its columns.
constexpr ClassColumn classColumns[] = {
    {TotalsClass::All, "TOTAL           ", 15, 23},
    {TotalsClass::Straight, "STRAIGHT        ", 32, 40},
    {TotalsClass::LightBent, "LIGHT BENT       ", 49, 57},
    {TotalsClass::HeavyBent, "HEAVY BENT      ", 66, 74},
};
constexpr double summaryRules[] = {10, 25, 42, 59};
constexpr RowFrame summaryFrame{.rules = summaryRules, .alwaysDrawn = true};
constexpr std::string_view poundsTitle = "IMPERIAL WEIGHT SUMMARY (LBS)";
constexpr const char* nonStandardNote = "Note: Barlist Includes Non-standard Bend Type(s)";
constexpr double firstRowOfLaterPages = 12;

// Read both when the list is totalled and when the rows are chosen. The two have to agree, or rows
// would ask for coatings that were not totalled apart.
bool splitsEveryCoating(const PlannedBarlist& list) {
    const Settings& settings = list.shop.settings;
    return settings.totalsPageEstimating && list.form.isStyle125() && !settings.customerStyle101;
}

/// The rows that a material can have; nothing stands for all coatings together.
std::vector<std::optional<Coating>> coatingRows(const PlannedBarlist& list) {
    // Tested first, so this style keeps its three coatings whatever the estimating setting says.
    if (list.shop.settings.customerStyle101) return {Coating::Black, Coating::Epoxy, Coating::Galvanized};
    if (!splitsEveryCoating(list)) return {std::nullopt};
    std::vector<std::optional<Coating>> coatings;
    // Counts through the enum by value, so the coatings from Black to Frp have to stay contiguous.
    for (int row = static_cast<int>(Coating::Black); row <= static_cast<int>(Coating::Frp); ++row)
        coatings.push_back(static_cast<Coating>(row));
    return coatings;
}

// The cases run from the special to the general: other materials print as they are, alternative
// size names come next, then bar numbers where the units show them. What remains is a size text,
// with a grade where needed.
std::string materialLabel(const MaterialRecord& material, const PlannedBarlist& list) {
    const Units units = list.units.job;
    const PrintTexts texts = sizeGradeLookup(material.mat6, list.release.grade.trimmed(), units, list.shop);
    if (materialCategoryClass(material) != MaterialClass::Rebar) return texts.material;
    if (isAltSizeName(material.mat6))
        return sameText(texts.size, texts.material) ? texts.size + " Smooth" : texts.material;
    if (list.units.showsBarNumbers(list.shop.settings)) {
        return sizeTextWithHash(texts.size, units)
            .value_or("#" + std::to_string(sizeModeConvert(barSizeNumber(texts.size), units)));
    }
    if (!contains(upperCase(texts.material), 'G')) return texts.material;
    // The grade is added to the label only when the release names none of its own.
    return barSizeTextDefault(texts.size, units, list.shop) + (list.release.grade.blank() ? " Gr " + texts.grade : "");
}

class TotalsPage {
public:
    explicit TotalsPage(BarlistSheet& sheet)
        : sheet_(sheet), list_(sheet.list()), form_(list_.form), summary_(weightSummaryOf(list_)) {}

    void print(PageHeading& heading) {
        moveBelowHeading(heading.startPage({.afterList = !list_.choices.onlyTotalsPage}));
        printTitle(list_.units.pounds ? poundsTitle : "METRIC WEIGHT SUMMARY (KG)", 0);
        printColumnHeadings();
        for (const int material : summary_.materials()) printMaterial(material);
        printTotalsRow(list_.units.weightFactor());
        // A metric job printed in kilograms gets a second totals row in pounds. It uses the same
        // summary with another factor, so only the grand total is repeated, not the materials.
        if (!list_.shop.settings.customerStyle101 && list_.units.job.metric() && !list_.units.pounds) {
            printTitle(poundsTitle, 6);
            printTotalsRow(poundsPerKilogram);
        }
        y_ += 2;
        if (form_.is(BarlistStyle::CutSheet)) printAccessories();
        printLongestBars();
        printLine(linesNotWeighedText(list_.lines, list_.units.job, list_.shop), 2);
        printNotes();
        printReceivingBlock();
    }

private:
    void moveBelowHeading(double headingBottom) {
        const CustomerVariants& variants = list_.shop.variants;
        if (variants.customerStyleOrderHeading) {
            // The order line must clear the heading before it is printed. The position is checked
            // again at the end of the method, because the other branch sets a row without looking
            // at the heading.
            y_ = clearOf(headingBottom, form_.firstRow + 2);
            printLine("Our Order # " + fitWidth(list_.release.orderNo.trimmed(), 15) + "     Customer P.O. # " +
                          fitWidth(list_.job.poJobNo.trimmed(), 15) + "     Customer Job # " +
                          list_.job.customerJobNo.trimmed(),
                      0, 0);
            y_ += 5;
        } else {
            y_ = form_.firstRow + (form_.is(BarlistStyle::PrintedForm) ? 5 : form_.itemNumbers ? 2 : -2);
        }
        if (list_.choices.onlyTotalsPage) y_ += 10;
        if (form_.is(BarlistStyle::CutSheet) && variants.customerStyleCustomerJob) y_ += 10;
        y_ = clearOf(headingBottom, y_);
    }

    static double clearOf(double headingBottom, double y) {
        // A heading that a preference has made absurdly tall is passed at once, not two rows at a time.
        constexpr double farDown = 1000;
        // Gives the row that the loop would reach. With a heading bottom of 10 and y at 7, both
        // end at 11: the loop by way of 9, the formula with ceil(3.5 / 2) = 2 steps.
        if (headingBottom - y > farDown) return y + 2 * std::ceil((headingBottom + 0.5 - y) / 2);
        while (y - 0.5 < headingBottom) y += 2;
        return y;
    }

    /// Moves down to the next row, or to the top of a page without heading when that row would leave the paper.
    double advance(double step, double height = 1.5) {
        y_ += step;
        // The flag is read and cleared before the room is tested. The other way round, a row
        // without room would leave it set, and the next row would start yet another page.
        if (std::exchange(pageFull_, false) || !sheet_.hasRoom(y_, height)) {
            // Carried over by hand, so that the rows after the break keep the font of those before
            // it.
            const PageFont font = sheet_.canvas().font;
            sheet_.startPage();
            sheet_.canvas().font = font;
            sheet_.printTexts({sheet_.takePageMark()});
            // The step is dropped here: the first row of a later page stands at the same height
            // whatever gap was asked for.
            y_ = firstRowOfLaterPages;
        }
        return y_;
    }

    void printTitle(std::string_view title, double step) {
        // Asks for more height than a plain row, so that the row two units below the title fits on
        // the same page.
        const double y = advance(step, 3.5);
        sheet_.printRow({sheet_.text(title, 28, y)}, y, {});
    }

    void printColumnHeadings() {
        std::vector<PlacedText> titles;
        // The measures are placed from y_ + 4 before y_ moves. With y_ at 10 the titles print at
        // 12 and the measures at 14, where y_ ends.
        std::vector<PlacedText> measures{sheet_.text("SIZE", 1, y_ + 4)};
        for (const ClassColumn& column : classColumns) {
            titles.push_back(sheet_.text(column.title, column.weightX, y_ + 2, PrintAlign::Right));
            measures.push_back(sheet_.text("Qty", column.piecesX, y_ + 4, PrintAlign::Right));
            measures.push_back(sheet_.text("Weight", column.weightX, y_ + 4, PrintAlign::Right));
        }
        sheet_.printRow(std::move(titles), y_ += 2, summaryFrame);
        sheet_.printRow(std::move(measures), y_ += 2, summaryFrame);
    }

    void printMaterial(int material) {
        const MaterialRecord* record = materialAt(material, list_.shop);
        // A material without a record has no label to print, so it is passed over.
        if (!record) return;
        for (const std::optional<Coating> coating : coatingRows(list_)) {
            const TotalsCell all = summary_.of(material, {.coating = coating});
            // Coatings without pieces get no row, so a material prints only the rows it uses.
            if (all.pieces <= 0) continue;
            std::string label = materialLabel(*record, list_);
            if (coating) label = stripMetricSuffix(label) + coatingCodeByIndex(*coating);
            // The feet are shown only for a material with the weight factor "F"; for others the 0
            // suppresses them.
            const bool byTheFoot = sameText(record->wtFactor, "F");
            printFigures(label, list_.units.weightFactor(), byTheFoot ? all.feet : 0, [&](TotalsClass bending) {
                return summary_.of(material, {bending, coating});
            });
        }
    }

    void printTotalsRow(double weightFactor) {
        if (summary_.grandTotal().pieces <= 0) return;
        printFigures("TOTALS", weightFactor, 0, [&](TotalsClass bending) {
            return summary_.grandTotal({bending, std::nullopt});
        });
    }

    template <class CellOf>
    void printFigures(std::string_view label, double weightFactor, double feet, CellOf cellOf) {
        const double y = advance(2);
        std::vector<PlacedText> texts{sheet_.text(label, 1, y)};
        const auto addFigure = [&](double value, double x) {
            const auto whole = static_cast<double>(roundHalfEven64(value));
            // Figures that round to 0 or less leave their cell empty: 0.4 pounds prints nothing.
            if (whole > 0) texts.push_back(sheet_.text(numberField(whole, 7), x, y, PrintAlign::Right));
        };
        for (const ClassColumn& column : classColumns) {
            const TotalsCell cell = cellOf(column.bending);
            addFigure(cell.pieces, column.piecesX);
            addFigure(cell.weight * weightFactor, column.weightX);
        }
        if (feet != 0) {
            const double x = 48 + list_.shop.settings.estimatingListOffset - form_.leftOffset;
            texts.push_back(sheet_.text(padLeft(formatNumberText(feet, "#####.0"), 8) + " LnFt.", x, y));
        }
        sheet_.printRow(std::move(texts), y, summaryFrame);
        // On a cut sheet, a row at or past the page length makes the next advance start a page,
        // even if there is still room. Setting a flag instead of breaking here avoids an empty
        // page when nothing follows.
        pageFull_ = form_.is(BarlistStyle::CutSheet) && y >= form_.pageLength;
    }

    void printAccessories() {
        for (const BarlineRecord& line : list_.lines)
            if (lineIsAcc(line)) printItemRow(sheet_, line, advance(2));
    }

    /// A blank line takes its room, but starts no page.
    void printLine(std::string_view text, double step, double x = 1) {
        if (isBlank(text))
            y_ += step;
        else
            sheet_.printTexts({sheet_.text(text, x, advance(step))});
    }

    void printLongestBars() {
        // This style gets only the gap: no longest bars, widest bar or bend type note.
        if (list_.shop.settings.customerStyle101) return printLine("", 3);
        const Shop& shop = list_.shop;
        const Units units = list_.units.job;
        const std::string stock = stockRebarTotalsText(list_.lines, list_.job.jobNumber.trimmed(), true, list_.release,
                                                       units, shop, list_.disk);
        printLine(list_.units.showsBarNumbers(shop.settings)
                      ? longBarsText(list_.lines, LengthUnit::Imperial, true, stock, units, shop)
                      : longestBarText(list_.lines, stock, units, shop),
                  3);

        const std::string widest = widestBentBarText(list_.lines, list_.units.showsMillimetresAsFeet(), units, shop);
        if (!hasNonStandardBendTypes(list_.lines, shop)) return printLine(widest, 2);

        // The seven blanks separate the two remarks; without a widest bar the note starts at the
        // left edge.
        const std::string both = widest + std::string(isBlank(widest) ? 0 : 7, ' ') + nonStandardNote;
        // The line starts at 1, so one unit less than the form's width is available. When both
        // remarks do not fit, each gets a line of its own.
        if (sheet_.text(both, 1, 0).width <= (BarlistForm::width - 1) * twipsPerTenth) return printLine(both, 2);
        printLine(widest, 2);
        printLine(nonStandardNote, 2);
    }

    void printNotes() {
        y_ += 2;
        for (const auto& note : list_.release.note) {
            if (note.blank()) continue;
            // With releaseNoteLines only the right end is trimmed, which keeps indents. The step
            // is at least 1, however small the font.
            printLine(list_.shop.settings.releaseNoteLines ? rTrimNulls(note) : note.trimmed(),
                      std::max(1.0, sheet_.textHeight()));
        }
    }

    void printReceivingBlock() {
        if (!list_.shop.settings.receivedByBlock && !list_.shop.settings.receivedApproved) return;
        // The exchange hands out 3 for the first line and the text height for those after it,
        // which sets the block off from the notes.
        for (double step = 3; const std::string& line : receivedByBlockText(list_.shop, list_.disk))
            printLine(line, std::exchange(step, sheet_.textHeight()));
    }

    BarlistSheet& sheet_;
    // Members are initialised in the order they are declared, and form_ and summary_ are both
    // built from list_, so it has to stay above them.
    const PlannedBarlist& list_;
    const BarlistForm& form_;
    WeightSummary summary_;
    double y_ = 0; ///< Of the last row printed.
    bool pageFull_ = false;
};

} // namespace

WeightSummary weightSummaryOf(const PlannedBarlist& list) {
    TotalsOptions options;
    options.allCoatingColumns = splitsEveryCoating(list);
    // Totals split by coating need the estimating style as well, and customerStyle101 turns that
    // on by itself for its three coating rows.
    options.estimateStyleTotals = options.allCoatingColumns || list.shop.settings.customerStyle101;
    options.release = &list.release;
    return {totalBarList(list.lines, list.units.job, list.shop, options), list.units.job, list.shop};
}

void printTotalsPage(BarlistSheet& sheet, PageHeading& heading) {
    TotalsPage(sheet).print(heading);
}

} // namespace torvik
