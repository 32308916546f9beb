/*
 * Prints a shop order in portrait: the tag rows grouped by kind of bar, then the weights by
 * material, in two blocks side by side under an order form. Headings, tags and weights are first
 * put into one flat list, so that the printing code handles them all as rows of the same shape.
 * Rows are then placed one by one, and the form and the column headings are added when a page is
 * full or the rows run out. Page numbers come last, in a second pass over the finished pages,
 * because each shows the total.
 */
#include "print/barliststyles/shop_order.h"

#include "barlist/totals/longest_bars.h"
#include "barlist/totals/totals.h"
#include "core/dates/date_text.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "print/barlist/printout_texts.h"
#include "print/barliststyles/styled_sheet.h"

#include <algorithm>
#include <fmt/core.h>

namespace torvik {
namespace {

constexpr std::size_t kindColumn = 9;
// A block's headings stand at 25, in eighths of an inch, and its rows follow 2 apart: slot 1 at
// 27, slot 25 at 75.
constexpr int baseRow = 25;
constexpr int rowsPerBlock = 25;
constexpr double fontSize = 10.5;
constexpr double blockWidth = 37;
// The blocks run from 3 to 40 and from 41 to 78, which together match the span of the order form's
// boxes.
constexpr double leftBlock = 3;
constexpr double rightBlock = 41;
constexpr double cellOffsets[] = {4, 8, 13, 17, 21, 30, 36};

std::vector<double> blockRules(double x) {
    std::vector<double> rules;
    for (const double rule : {4.25, 8.25, 13.5, 17.25, 24.5, 31.5}) rules.push_back(x + rule);
    if (x < 20) rules.push_back(x + blockWidth);
    return rules;
}

class ShopOrder {
public:
    ShopOrder(Canvas& canvas, const PlannedBarlist& list, std::vector<TagRow> rows)
        : list_(list), rows_(std::move(rows)), sheet_(canvas, list, baseRow, 0, 0) {
        // Portrait must be set here, after the sheet is built, because the sheet's constructor
        // sets landscape.
        canvas.setPaper({PaperSize::Letter, Orientation::Portrait});
        // Only the tags count: the weight rows below them name sizes in the same column.
        for (const TagRow& row : rows_)
            if (const double kind = leadingNumber(row[kindColumn]); kind >= 1 && kind <= 4)
                tagCount_ = std::max(tagCount_, static_cast<int>(leadingNumber(row[1])));
    }

    void layOut() {
        sheet_.turnPage();
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            printRow(rows_[r], ++count_);
            if (count_ == 2 * rowsPerBlock) finishPage(r + 1 < rows_.size());
        }
        // After exactly 50 rows the count is 0 again and the page is already finished, so no empty
        // page follows. An order without rows still gets one page with its form.
        if (count_ > 0 || pages_.empty()) finishPage(false);
        for (const auto& [canvasPage, number] : pages_) {
            sheet_.canvas().turnToPage(canvasPage);
            sheet_.print({text(fmt::format("Page {} of {}", number, pages_.size()), 76, 1.8, PrintAlign::Right)});
        }
    }

private:
    PlacedText text(std::string_view text, double x, double y, PrintAlign align = PrintAlign::Left) const {
        return sheet_.text(text, x, y, align, fontSize);
    }

    /// A heading of a kind of bars runs across the columns, which leave it room.
    void printCells(const std::array<std::string, 7>& cells, double x, double y, bool heading = false) {
        std::vector<StyledCell> row;
        for (std::size_t c = 0; c < cells.size(); ++c)
            row.push_back({rTrimNulls(cells[c]), x + cellOffsets[c], PrintAlign::Right, 0, fontSize});
        const std::vector<double> rules = heading ? std::vector<double>{} : blockRules(x);
        sheet_.printRow(row, y, x, x + blockWidth, rules);
        sheet_.lineBox(y, x, x + blockWidth, rules);
    }

    void printRow(const TagRow& row, int slot) {
        std::array<std::string, 7> cells;
        // Cells 0 to 6 end up with columns 1, 2, 3, 6, 5, 4 and 7: the bend comes from column 6
        // and the length from column 4. The weight rows are filled to suit this order, so a change
        // here moves their figures too.
        for (std::size_t c = 0; c < cells.size(); ++c) cells[c] = replaceAll(row[c + 1], "_", "");
        cells[3] = replaceAll(replaceAll(row[6], "_", ""), "STR", "");
        cells[5] = replaceAll(row[4], "_", "");
        const bool right = slot > rowsPerBlock;
        // A kind's heading is told by its empty first column together with its text in column 5.
        // The weight rows fail one test or the other and keep their rules.
        const bool heading = row[1].empty() && row[5].starts_with("Type: ");
        printCells(cells, right ? rightBlock : leftBlock, baseRow + 2.0 * (right ? slot - rowsPerBlock : slot),
                   heading);
    }

    void printOrderForm() {
        const JobRecord& job = list_.job;
        const ReleaseRecord& release = list_.release;
        const Shop& shop = list_.shop;
        // The four boxes share one top edge, and the bottoms of the smaller ones serve as the
        // rules across the form. columnBox adds half a row, so 7.5 draws its line at 8, just above
        // the captions at 8.25.
        for (const double bottom : {23.0, 7.5, 14.0, 18.5}) sheet_.columnBox(2, 3, 78, bottom - 2);
        const std::tuple<std::string, double, double> texts[] = {
            {"BID: " + release.relDescriptor.trimmed(), 40, 2},
            {"AC: " + std::string(release.relDescriptor.raw()), 40, 4},
            {"SAC: " + release.relBidItem.trimmed(), 40, 6},
            {"DET: " + release.inputBy.trimmed(), 50, 4},
            {"LAB: " + std::string(job.inspectedBy.raw()), 50, 6},
            {"MTR? " + job.mtrRequired.trimmed(), 60, 6},
            // A cell's margin below the rule of the box above.
            {"JOB DESC", 5, 8.25},
            {job.jobName.trimmed(), 8, 9.5},
            {job.location1.trimmed(), 8, 11},
            {shop.variants.customerStyleDropInchZero ? job.cityStZip.trimmed() : job.location2.trimmed(), 8, 12.5},
            {"CUSTOMER", 35, 8.25},
            {job.customer.trimmed(), 38, 9.5},
            {job.phoneNo.trimmed(), 38, 11},
            {"DATE WANTED " + release.dateToDeliver.trimmed(), 38, 12.5},
            {"TIME WANTED ", 58, 12.5},
            {"ORDER DATE", 5, 15},
            {"SHIP VIA " + release.note[9].trimmed(), 21, 15},
            {"DWG# ", 38, 15},
            {"JOB-REL ", 62, 15},
            {release.dateOrdered.trimmed(), 8, 16.5},
            {release.dwgNo.trimmed(), 41, 16.5},
            {release.releaseNumber.trimmed(), 65, 16.5},
            {release.materialUsage.trimmed(), 8, 20.5},
        };
        std::vector<PlacedText> placed;
        // Fields taken with raw() are not trimmed; null characters in them become spaces, which
        // keeps the rest of the text in its place.
        for (const auto& [words, x, y] : texts)
            placed.push_back(text(replaceAll(words, std::string(1, '\0'), " "), x, y));
        sheet_.print(std::move(placed));
    }

    void printFirstPageTexts() {
        const double bottom = sheet_.canvas().paper().printableArea().bottom / twipsPerEighth;
        std::vector<PlacedText> texts;
        const std::vector<std::string> received = receivedByBlockText(list_.shop, list_.disk);
        for (std::size_t i = 0; i < received.size(); ++i)
            texts.push_back(text(received[i], 76, 80 + 1.4 * static_cast<double>(i), PrintAlign::Right));
        // The last line stands as low as the paper lets it.
        texts.push_back(text("Report Printed " + longDateTimeText(list_.today), 4, std::min(83.0, bottom - 1.5)));
        std::string longest = longestBarText(list_.lines, "", list_.units.job, list_.shop);
        if (const std::size_t stock = longest.find("Stock"); stock != std::string::npos) longest.erase(stock);
        texts.push_back(text(trimNulls(longest), 76, 20, PrintAlign::Right));
        texts.push_back(text("# Tags:" + signedNumberText(tagCount_), 76, 22, PrintAlign::Right));
        sheet_.print(std::move(texts));
    }

    void printHeadings(double x) {
        const std::array<std::string, 7> headings{
            "Item", "Qty", "Size", "Bend", "Mark", "Length", list_.units.job.imperial() ? "LBS" : "KG"};
        printCells(headings, x, baseRow);
    }

    void finishPage(bool more) {
        printOrderForm();
        // The list of pages is still empty on the first page, so this test must come before the
        // page is added below.
        if (pages_.empty()) printFirstPageTexts();
        printHeadings(leftBlock);
        if (count_ > rowsPerBlock) printHeadings(rightBlock);
        // The canvas page is kept beside the order's own page number, since the canvas may already
        // hold other pages. layOut turns back to the first and prints the second.
        pages_.emplace_back(sheet_.canvas().pageNumber(), static_cast<int>(pages_.size()) + 1);
        count_ = 0;
        if (more) sheet_.turnPage();
    }

    const PlannedBarlist& list_;
    std::vector<TagRow> rows_;
    StyledSheet sheet_;
    int count_ = 0;
    int tagCount_ = 0;
    std::vector<std::pair<int, int>> pages_;
};

} // namespace

std::vector<TagRow> groupShopOrderRows(std::span<const TagRow> tags, const PlannedBarlist& list) {
    constexpr std::string_view headings[] = {"Type: Straight", "Type: Heavy", "Type: Light", "Type: Other"};
    std::vector<TagRow> grouped;
    // One pass over the tags for each kind keeps their order within the kind. A tag whose column 9
    // is blank or holds no kind from 1 to 4 is left out.
    for (int kind = 1; kind <= 4; ++kind) {
        bool headed = false;
        for (const TagRow& row : tags) {
            if (leadingNumber(row[kindColumn]) != kind || isBlank(row[kindColumn])) continue;
            if (!headed) {
                TagRow heading;
                heading[5] = headings[kind - 1];
                heading[kindColumn] = std::to_string(kind);
                grouped.push_back(heading);
                headed = true;
            }
            grouped.push_back(row);
        }
    }

    const auto weightRow = [] {
        TagRow row;
        row[kindColumn] = "5";
        return row;
    };
    // An empty row parts the weights from the tags. Kind 5 on the weight rows keeps them out of
    // the tag count that ShopOrder takes.
    grouped.push_back(weightRow());
    TagRow captions = weightRow();
    captions[1] = "Size";
    captions[3] = "Str";
    // On paper the cell of column 5 comes before that of column 4, so the captions read Str,
    // Heavy, Light, Total from left to right.
    captions[5] = "Heavy";
    captions[4] = "Light";
    captions[7] = "Total";
    grouped.push_back(captions);

    const Units units = list.units.job;
    const BarlistTotals totals = totalBarList(list.lines, units, list.shop);
    const auto addWeights = [&](TagRow row, const auto& cellOf) {
        constexpr std::pair<std::size_t, TotalsClass> columns[] = {{3, TotalsClass::Straight},
                                                                   {5, TotalsClass::HeavyBent},
                                                                   {4, TotalsClass::LightBent},
                                                                   {7, TotalsClass::All}};
        for (const auto& [column, bending] : columns) {
            const auto weight = roundHalfEven64(cellOf(TotalsPick{bending}).weight);
            // A weight that rounds to 0 leaves its cell empty instead of showing a zero.
            if (weight > 0) row[column] = numberField(static_cast<double>(weight), 7);
        }
        grouped.push_back(std::move(row));
    };
    for (const int material : totals.materials()) {
        const MaterialRecord* record = materialAt(material, list.shop);
        if (!record || !materialIsRebar(record->mat6, units, list.shop) || totals.of(material).pieces <= 0) continue;
        TagRow row = weightRow();
        row[1] = record->mat6.trimmed();
        addWeights(row, [&](const TotalsPick& pick) { return totals.of(material, pick); });
    }
    TagRow total = weightRow();
    total[1] = "TOT";
    // The total is asked for anew and not added up from the rows above, so it can differ from
    // their sum by the rounding of each.
    addWeights(total, [&](const TotalsPick& pick) { return totals.grandTotal(pick); });
    return grouped;
}

void layOutShopOrder(Canvas& canvas, const PlannedBarlist& list, std::span<const TagRow> tags) {
    ShopOrder(canvas, list, groupShopOrderRows(tags, list)).layOut();
}

} // namespace torvik
