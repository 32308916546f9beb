/*
 * Lays out a bar list in two blocks side by side, where a line can also show what its bars are
 * recut to. The first page opens with a job box and a weight summary, and the lines fill the room
 * left below; later pages have a fixed number of lines. count_ numbers the slots used on the
 * current page, and base_ and perBlock_ turn a slot into a place. Column headings wait until a
 * page is finished, when it is known whether the second block is used. Page numbers come last,
 * once the number of pages is known.
 */
#include "print/barliststyles/union_recut_list.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/totals.h"
#include "barlist/totals/weighing.h"
#include "core/dates/date_text.h"
#include "core/files/release_names.h"
#include "core/lengths/length_rounding.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/materials/coatings.h"
#include "core/materials/material_lookup.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"
#include "print/barliststyles/styled_sheet.h"

#include <cmath>
#include <fmt/core.h>

namespace torvik {
namespace {

constexpr double fontSize = 10.5;
constexpr double blockWidth = 50;
constexpr int topRow = 13;
constexpr int laterBaseRow = 11;
// Agrees with the formula in layOut() for laterBaseRow: floor((7.5 - 11 / 8) * 4) - 1 = 23. If the
// row changes, this count has to change with it.
constexpr int laterLinesPerBlock = 23;
// An inch has 25.4 millimetres and four quarters, and 4 / 25.4 = 0.15748; so 1000 millimetres are
// 157.48 quarters.
constexpr double quartersPerMillimetre = 0.15748;
constexpr double spanRules[] = {10, 31, 54, 77};

struct RecutColumn {
    std::string_view heading;
    double x;
    PrintAlign align;
};

// Each x counts from the left edge of a block. The order must match the cells that printItem
// fills, and printHeadings puts LBS or KG in place of the empty heading.
constexpr RecutColumn recutColumns[] = {{"QTY", 4, PrintAlign::Right},
                                        {"SIZE", 9, PrintAlign::Right},
                                        {"LNGTH", 15, PrintAlign::Right},
                                        {"MARK", 17, PrintAlign::Left},
                                        {"", 29, PrintAlign::Right},
                                        {"TYP", 33, PrintAlign::Right},
                                        {"----RECUT TO----", 46, PrintAlign::Right}};

struct SummaryColumn {
    std::string_view title;
    TotalsClass bending;
};

// The place in this table sets the x of the title, the captions and the figures, so reordering the
// entries moves whole columns together.
constexpr SummaryColumn summaryColumns[] = {{"   TOTAL", TotalsClass::All},
                                            {"  STRAIGHT", TotalsClass::Straight},
                                            {" LIGHT BENT", TotalsClass::LightBent},
                                            {"HEAVY BENT", TotalsClass::HeavyBent}};

class RecutList {
public:
    RecutList(Canvas& canvas, const PlannedBarlist& list)
        : list_(list), shop_(list.shop), units_(list.units), sheet_(canvas, list, topRow, 0, 0) {}

    void layOut() {
        sheet_.turnPage();
        printJobBox();
        const int listStart = printSummary();
        // The column headings go on row base_ itself, and the lines follow below it, two rows
        // apart.
        base_ = listStart + topRow;
        // With three materials in the summary the list starts at 20, so base_ is 33 and floor((7.5
        // - 4.125) * 4) - 1 gives 12 lines to a block. When the result is below 1, finishPage also
        // sets the values of a later page, so the loop starts with room for lines.
        perBlock_ = static_cast<int>(std::floor((7.5 - base_ / 8.0) * 4)) - 1;
        // A summary too long for any line beneath it keeps its page to itself.
        if (perBlock_ < 1) finishPage(true);

        const std::span<const BarlineRecord> lines = list_.lines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const BarlineRecord& line = lines[i];
            // An empty boxed row parts two sizes. It is left out at the head of a page and where
            // the second block is about to begin, since the lines are parted there already.
            if (i > 0 && !sameText(line.szGr, lines[i - 1].szGr) && count_ != 0 && count_ != perBlock_) {
                printRowBox(++count_);
                // The current line has yet to be printed, so another page is certain to be needed.
                if (count_ == 2 * perBlock_) finishPage(true);
            }
            printItem(line, ++count_);
            // No page is turned after the last line. If that line fills the page, count_ is back
            // at 0 and the call below the loop does not finish the page twice.
            if (count_ == 2 * perBlock_) finishPage(i + 1 < lines.size());
        }
        if (count_ > 0) finishPage(false);
        // The number of pages is known only now, so each page is taken up again. `number` counts
        // from 1 for this list, whatever page of the canvas the list began on.
        for (const PageNumber& page : pages_) {
            sheet_.canvas().turnToPage(page.canvasPage);
            sheet_.print({text(fmt::format("{} of {}", page.number, pages_.size()), 91, 8.4)});
        }
    }

private:
    struct PageNumber {
        int canvasPage;
        int number;
    };

    PlacedText text(std::string_view text, double x, double y, PrintAlign align = PrintAlign::Left) const {
        return sheet_.text(text, x, y, align, fontSize);
    }

    void printCells(const std::vector<StyledCell>& cells, double y, double left, double right,
                    std::span<const double> rules = {}) {
        // The caller's cells are const, so the font size is set on a copy.
        std::vector<StyledCell> sized = cells;
        for (StyledCell& cell : sized) cell.size = fontSize;
        sheet_.printRow(sized, y, left, right, rules);
    }

    void printJobBox() {
        const JobRecord& job = list_.job;
        const ReleaseRecord& release = list_.release;
        sheet_.columnBox(11, 0, 100, 4);
        const std::array<std::array<std::pair<std::string, std::string>, 3>, 3> rows{{
            {{{"Project Notes:", ""},
              {"Inspector:", job.inspectedBy.trimmed()},
              {"Delivery Date:", release.dateToDeliver.trimmed()}}},
            {{{"D.O.T.:", job.dot.trimmed()},
              {"Contact:", job.contact.trimmed()},
              {"Input By:", release.inputBy.trimmed()}}},
            {{{"ID#:", job.idNo.trimmed()},
              {"Fab Info:", release.fabInfo.trimmed()},
              {"Fab Location:", release.fabLocation.trimmed()}}},
        }};
        constexpr double labelX[] = {12, 42, 90};
        constexpr double valueX[] = {12, 43, 91};
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::vector<StyledCell> cells;
            for (std::size_t c = 0; c < 3; ++c) {
                cells.push_back({rows[r][c].first, labelX[c], PrintAlign::Right});
                // The labels of the first column end at 12, where its values would start too, so
                // those values are moved on by 0.5.
                cells.push_back({rows[r][c].second, valueX[c] + (c == 0 ? 0.5 : 0)});
            }
            printCells(cells, 11 + 1.333 * static_cast<double>(r), 0, 100);
        }
    }

    std::string rowLabel(int material) const {
        const MaterialRecord* record = materialAt(material, shop_);
        if (!record) return {};
        const PrintTexts texts = sizeGradeLookup(record->mat6, list_.release.grade.trimmed(), units_.job, shop_);
        const std::string name = isBlank(texts.material) ? texts.size : texts.material;
        // Only rebar with a 'G' in its name is spelled out by size and grade: a size text of "#5"
        // with grade "60" gives "#5 Gr 60".
        if (sameText(record->category, "R") && contains(upperCase(name), 'G'))
            return trimNulls(barSizeTextDefault(texts.size, units_.job, shop_)) + " Gr " + texts.grade;
        return texts.material;
    }

    // Without a material the cells come from the grand total. Weights are converted before they
    // are rounded, and a figure that rounds to zero is left blank.
    void printSummaryRow(double y, std::string label, const BarlistTotals& totals, std::optional<int> material) {
        std::vector<StyledCell> cells{{std::move(label), 1}};
        for (std::size_t c = 0; c < std::size(summaryColumns); ++c) {
            const TotalsPick pick{summaryColumns[c].bending};
            const TotalsCell cell = material ? totals.of(*material, pick) : totals.grandTotal(pick);
            const auto pieces = roundHalfEven64(cell.pieces);
            const auto weight = roundHalfEven64(cell.weight * units_.weightFactor());
            // STRAIGHT, column 1, ends its pieces at 15 + 23 = 38 and its weight at 46, between
            // the rules at 31 and 54.
            const double x = 15 + 23 * static_cast<double>(c);
            if (pieces > 0) cells.push_back({numberField(static_cast<double>(pieces), 7), x, PrintAlign::Right});
            if (weight > 0) cells.push_back({numberField(static_cast<double>(weight), 7), x + 8, PrintAlign::Right});
        }
        printCells(cells, y, 0, 100, spanRules);
        sheet_.lineBox(y, 0, 100, spanRules);
    }

    /// Returns where the list starts, in rows below the top row.
    int printSummary() {
        const BarlistTotals totals = totalBarList(list_.lines, units_.job, shop_);
        // Counts rows below topRow. Each line of the table takes two, so it goes up in steps of 2.
        int o = 4;
        printCells({{units_.pounds ? "WEIGHT SUMMARY (LBS)" : "METRIC WEIGHT SUMMARY (KG)", 37}}, topRow + o, 0, 100);
        sheet_.lineBox(topRow + o, 0, 100);
        o = 6;
        std::vector<StyledCell> titles;
        for (std::size_t c = 0; c < std::size(summaryColumns); ++c)
            titles.push_back({std::string(summaryColumns[c].title), 13 + 23 * static_cast<double>(c)});
        printCells(titles, topRow + o, 0, 100, spanRules);
        sheet_.lineBox(topRow + o, 0, 100, spanRules);
        o = 8;
        std::vector<StyledCell> captions{{"SIZE", 1}};
        for (std::size_t c = 0; c < std::size(summaryColumns); ++c) {
            captions.push_back({"Qty", 15 + 23 * static_cast<double>(c), PrintAlign::Right});
            captions.push_back({"Weight", 23 + 23 * static_cast<double>(c), PrintAlign::Right});
        }
        printCells(captions, topRow + o, 0, 100, spanRules);
        sheet_.lineBox(topRow + o, 0, 100, spanRules);

        for (const int material : totals.materials()) {
            // Materials left out here can still count below: TOTALS is the grand total of the
            // list's lines, not the sum of the rows printed.
            if (!materialIsRebarRow(material) || totals.of(material).pieces <= 0) continue;
            o += 2;
            printSummaryRow(topRow + o, rowLabel(material), totals, material);
        }
        o += 2;
        printSummaryRow(topRow + o, "TOTALS", totals, std::nullopt);
        // With two materials TOTALS stands at 8 + 2 * 2 + 2 = 14, so the list starts at 18.
        return o + 3 + 1;
    }

    bool materialIsRebarRow(int material) const {
        const MaterialRecord* record = materialAt(material, shop_);
        return record && materialIsRebar(record->mat6, units_.job, shop_);
    }

    // The lines.

    double rowOf(int slot) const { return base_ + 2 * (slot > perBlock_ ? slot - perBlock_ : slot); }
    // Slots count from 1 down the left block and then down the right one. With 12 to a block, slot
    // 12 is the last at x 0, and slot 13 is the first at x 50, on the same row as slot 1.
    double blockOf(int slot) const { return slot > perBlock_ ? blockWidth : 0; }

    static std::vector<double> blockRules(double x) {
        std::vector<double> rules;
        for (const double rule : {4.5, 10.0, 16.0, 24.0, 30.0, 34.0}) rules.push_back(x + rule);
        // Only the left block, at x 0, passes this test; it adds the rule between the two blocks.
        if (x < 20) rules.push_back(x + 49.75);
        return rules;
    }

    void printRowBox(int slot) {
        const double x = blockOf(slot);
        sheet_.lineBox(rowOf(slot), x, x + blockWidth, blockRules(x));
    }

    // `cell3` marks the LNGTH column. The length after the "@" is asked for without it, so it gets
    // neither the fraction marks nor the rule for whole multiples.
    std::string lengthText(Length length, bool cell3, const BarlineRecord& line) const {
        std::string text;
        if (units_.job.metric() && units_.convertsLengths()) {
            const auto converted = [](Length millimetres) {
                return roundLength(roundHalfEven(millimetres * quartersPerMillimetre));
            };
            Length quarters = converted(length);
            // The test on tagLen also keeps the division below from dividing by zero.
            if (cell3 && line.rcShopLen > 0 && line.tagLen > 0) {
                // When the shop length is a whole number of tag lengths, the tag length is
                // converted and rounded first and then multiplied, so that the two printed lengths
                // agree. For 3000 millimetres cut into three of 1000 this gives 3 * 157 = 471
                // quarters; converting 3000 at once would give 472.
                const double times = static_cast<double>(line.rcShopLen) / line.tagLen;
                if (std::abs(times - std::round(times)) < 0.01)
                    quarters =
                        static_cast<Length>(std::floor((line.rcShopLen + 0.02) / line.tagLen)) * converted(line.tagLen);
            }
            text = lenText(quarters, imperialUnits, shop_);
        } else {
            text = lenTextDualUnits(length, units_.convertsLengths(), units_.job, shop_);
        }
        return cell3 && shop_.settings.barListFractionMarks ? quarterFractionText(text, shop_) : text;
    }

    // A recut line is weighed as k9 bars of rcShopLen, the same figures that its QTY and LNGTH
    // cells show, and not by its own pieces. With the code "R" it weighs nothing here.
    double weightOf(const BarlineRecord& line) const {
        const bool recut = lineHasRecut(line);
        if (recut && sameText(line.rcCode, "R")) return 0;
        // The recut figures go into a copy, because printItem still needs the line's own quantity
        // and tag length.
        BarlineRecord weighed = line;
        if (recut) {
            weighed.qty = line.k9;
            weighed.tagLen = line.rcShopLen;
        }
        return units_.printedWeight(lineWeightWithMarkup(weighed, list_.release, units_.job, shop_));
    }

    // A plain line shows its own quantity and length in front. A recut line shows k9 and rcShopLen
    // there, or USE and REMS with the code "R", and moves its own quantity and length to the last
    // column.
    void printItem(const BarlineRecord& line, int slot) {
        const bool recut = lineHasRecut(line);
        const bool remnant = recut && sameText(line.rcCode, "R");
        const Length length = roundLenIfSet(line.tagLen, units_.job, shop_);
        const PrintTexts texts = sizeGradeLookup(line.szGr, list_.release.grade.trimmed(), units_.job, shop_);

        std::array<std::string, 7> cells;
        cells[0] = remnant ? "USE" : numberField(recut ? line.k9 : line.qty, 5);
        cells[1] = lineIsRebar(line, shop_) ? texts.size : line.szGr.trimmed();
        cells[2] = remnant ? "REMS" : lengthText(recut ? line.rcShopLen : length, true, line);
        cells[3] = lTrimNulls(line.mark.raw()) + labourCodeLabel(line);
        // The fraction is dropped, not rounded: 45.9 prints as 45.
        cells[4] = numberField(std::floor(weightOf(line)), 6);
        cells[5] = line.typ.trimmed();
        if (recut) {
            const bool short_ = length < 480;
            // The cell is right-aligned, so the blank before a length under 480 moves the quantity
            // and the "@" one place to the left.
            cells[6] = numberField(line.qty, 5) + "  @  " + (short_ ? " " : "") + lengthText(length, false, line);
        }
        const double x = blockOf(slot);
        std::vector<StyledCell> row;
        for (std::size_t c = 0; c < cells.size(); ++c)
            row.push_back({rTrimNulls(cells[c]), x + recutColumns[c].x, recutColumns[c].align});
        printCells(row, rowOf(slot), x, x + blockWidth, blockRules(x));
        printRowBox(slot);
    }

    void printHeadings(double x) {
        std::vector<StyledCell> row;
        for (const RecutColumn& column : recutColumns) {
            const std::string heading =
                column.heading.empty() ? (units_.pounds ? "LBS" : "KG") : std::string(column.heading);
            row.push_back({heading, x + column.x, column.align});
        }
        printCells(row, base_, x, x + blockWidth, blockRules(x));
        sheet_.lineBox(base_, x, x + blockWidth, blockRules(x));
    }

    void printPageHeading() {
        const JobRecord& job = list_.job;
        const ReleaseRecord& release = list_.release;
        std::string material = coatingNameOfCode(release.matCode.trimmed(), shop_);
        // The comma comes only after a coating name; without one the text starts at GRADE.
        if (!release.grade.blank())
            material += (isBlank(material) ? "" : ", ") + std::string("GRADE ") + release.grade.trimmed();
        const std::string left[][2] = {
            {"Contractor:", job.customer.trimmed()},
            {"Project:", job.jobName.trimmed()},
            {"Location:", job.location1.blank() ? job.cityStZip.trimmed() : job.location1.trimmed()},
            {"Material For:", release.materialUsage.trimmed()},
            {"Material:", material}};
        const std::string right[][2] = {{"Order No.:", release.orderNo.trimmed()},
                                        {"Bar List No.:", releaseNameFromDatPath(release.releaseNumber.trimmed())},
                                        {"Bar List Date:", dateTextMmDdYy(list_.today)},
                                        {"VARNEK Job No.:", job.jobNumber.trimmed()},
                                        {"Drawing No.:", release.dwgNo.trimmed()},
                                        {"Sheet No.:", ""}};
        std::vector<PlacedText> texts;
        for (std::size_t i = 0; i < 6; ++i) {
            const double y = 1.4 * static_cast<double>(i + 1);
            // The left side has five entries and the right side six, so this test keeps the last
            // round from reading past the end of `left`. list_.company must have at least five
            // entries.
            if (i < 5) {
                texts.push_back(text(list_.company[i], 42, y));
                // The labels end at x 9, where they stay on the paper.
                texts.push_back(text(left[i][0], 9, y, PrintAlign::Right));
                texts.push_back(text(upperCase(left[i][1]), 10, y));
            }
            texts.push_back(text(right[i][0], 90, y, PrintAlign::Right));
            texts.push_back(text(right[i][1], 91, y));
        }
        sheet_.print(std::move(texts));
    }

    // The headings read base_, perBlock_ and count_ of the page being finished, so these are set
    // for the next page only afterwards. The page turns last, and only if something follows.
    void finishPage(bool more) {
        printPageHeading();
        // A first page whose summary leaves no room for lines gets no column headings.
        if (perBlock_ >= 1) printHeadings(0);
        if (perBlock_ >= 1 && count_ > perBlock_) printHeadings(blockWidth);
        pages_.push_back({sheet_.canvas().pageNumber(), static_cast<int>(pages_.size()) + 1});
        count_ = 0;
        base_ = laterBaseRow;
        perBlock_ = laterLinesPerBlock;
        if (more) sheet_.turnPage();
    }

    const PlannedBarlist& list_;
    const Shop& shop_;
    PrintUnits units_;
    StyledSheet sheet_;
    int base_ = 0;
    // Lines in one block; a page is full at twice this number.
    int perBlock_ = 0;
    // Slots used on the current page, with the empty rows between sizes included.
    int count_ = 0;
    std::vector<PageNumber> pages_;
};

} // namespace

void layOutUnionRecutList(Canvas& canvas, const PlannedBarlist& list) {
    RecutList(canvas, list).layOut();
}

} // namespace torvik
