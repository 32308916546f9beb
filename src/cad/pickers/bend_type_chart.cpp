/*
 * Draws a chart of bend types in rows of cells, filled downwards from a picked upper left corner.
 * The drawing method settles the order, the point and the number of types per row with the user,
 * in that order, and any refusal before the last step leaves the drawing without a chart. The
 * layout method then turns names into cells without touching the drawing, and each cell is filled
 * with its block drawing or, where there is none on disk, with a labelled rectangle.
 */
#include "cad/pickers/bend_type_chart.h"

#include <algorithm>
#include <cmath>

#include "cad/adapter/picks.h"
#include "cad/adapter/shapes.h"
#include "cad/adapter/texts.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/settings/settings.h"
#include "core/text/digits.h"
#include "core/text/text.h"

namespace torvik {
namespace {

/// The cell of a chart is 54 by 24 units of 1/48 of the scale.
constexpr double cellWidth = 54;
constexpr double cellHeight = 24;
// Rows lie 0.3 units further apart than a cell is high, which leaves a gap between them.
constexpr double rowPitch = 24.3;

} // namespace

std::string bendTypeSortKey(std::string_view entry) {
    std::string s = upperCase(trimNulls(entry));
    // One trailing letter after a digit is dropped, so "S4A" is handled as "S4" and its key is "
    // S004".
    if (s.size() >= 2 && isDigit(s[s.size() - 2]) && !isDigit(s.back())) s.pop_back();
    const std::string digits = stripNonDigits(s);
    // A name that begins with a digit has no letters in its key. Its leading blanks then sort it
    // before lettered types: "17" gives "   017", ahead of "  S004".
    const std::string letters = !s.empty() && isDigit(s.front()) ? "" : digits.empty() ? s : replaceAll(s, digits, "");
    const int number = digits.empty() ? 0 : static_cast<int>(leadingNumber(digits));
    return safeRight("   " + letters, 3) + safeRight("000" + std::to_string(number), 3);
}

std::vector<BendChartCell> layOutBendTypeChart(const std::vector<std::string>& entries, int perRow, Point at,
                                               double scale, std::string_view blockExtension) {
    const std::string extension = upperCase(blockExtension);
    const double f = scale / 48;
    std::vector<BendChartCell> cells;
    int used = 0;
    // Turns a slot number, counted from 1, into a row and column, also from 1. With 5 per row,
    // slot 7 is row 2, column 2. perRow must be at least 1, as it divides.
    const auto place = [&](int k) {
        const int row = (k - 1) / perRow + 1;
        const int col = k - (row - 1) * perRow;
        return std::pair{row, col};
    };
    for (const std::string& entry : entries) {
        // A whole folder's names carry the extension of the drawings: "17.DXF" is type 17.
        const std::string type = replaceAll(replaceAll(upperCase(entry), ".DWG", ""), extension, "");
        const bool doubleWidth = type == "3A" || type == "S4A";
        auto [row, col] = place(++used);
        // A double type cannot start in the last column, so that slot stays empty and the type
        // opens the next row. With 3 per row and 2 slots used, it skips slot 3 and takes slot 4,
        // at row 2, column 1. With one type per row there is nowhere to move it, and it stays.
        if (doubleWidth && col == perRow && perRow > 1) std::tie(row, col) = place(++used);
        // The label loses a .WMF or .BMP ending but keeps others: "17.WMF" is labelled 17, while
        // "17.DXF" keeps its extension.
        std::string name = replaceAll(replaceAll(upperCase(entry), ".WMF", ".BMP"), ".BMP.BMP", ".BMP");
        if (!contains(name, '.')) name += ".BMP";
        cells.push_back({replaceAll(trimNulls(name), ".BMP", ""),
                         type,
                         {at.x + cellWidth * f * (col - 1), at.y + f * (0.3 - rowPitch * row)},
                         doubleWidth});
        // The second half of a double type uses up a slot of its own, or the next type would be
        // drawn over it.
        if (doubleWidth && col != perRow) ++used;
    }
    return cells;
}

void insertBendTypeBlocks(Drafting& drafting, const BendChartSource& source, std::vector<std::string> entries,
                          double scale, bool wholeFolder) {
    Prompter& prompter = drafting.prompter;
    const int n = static_cast<int>(entries.size());
    // Leaving here also keeps the default row length below from being 0, which would then divide.
    if (n == 0) return;
    const bool sort = wholeFolder || prompter.askYes({"Bent bar blocks insert",
                                                      "The bend types will be in the same order as the detailing "
                                                      "list,\n\nor sorted in numeric order\n\nDo you want to sort the "
                                                      "bend types Y/N: ",
                                                      Icon::Question, Buttons::YesNo, Answer::No, Asked::Always});
    if (sort) {
        // The sort is stable because different types can share a key: "S4" and "S4A" keep the
        // order in which they came.
        std::ranges::stable_sort(entries, {}, [](const std::string& entry) { return bendTypeSortKey(entry); });
    }
    const std::optional<Point> at = cadPickPoint(drafting.drawing, "Pick Upper Left Point of Bend Types Chart");
    if (!at) return;

    const std::string folder = source.settings.miscFolder + "bendsblx\\";
    // Cancelled for its missing blocks, the chart takes with it what was typed for its rows.
    Prompter::CommandTyping typing(prompter);
    // Fewer than 10 block files counts as the set not being installed. The user may still go on,
    // and then each missing block becomes a rectangle.
    if (source.disk.list(folder + "*" + source.blockExtension).size() < 10) {
        prompter.playErrorSound();
        const Answer answer = prompter.ask(
            {"Error: Bent bar blocks insert",
             "The bend type blocks needed for this operation were not found\n\nPlease visit website of your Quenra "
             "supplier to download\n\n'Bend Type Blocks' - file QNRZIPBX.exe\n\nAfter download, Run QNRZIPBX.exe, "
             "unzip to C:\\\n\nIt is suggested you Cancel this operation",
             Icon::Error, Buttons::OkCancel, Answer::Cancel, Asked::OnData,
             droppedAt(Answer::Cancel, Buttons::OkCancel)});
        if (answer == Answer::Cancel) return typing.giveUp();
    }
    // The proposal is a roughly square chart: 10 types give 3 per row and (10 + 2) / 3 = 4 rows.
    // It counts one cell per type, so double types can make the real chart longer.
    int perRow = static_cast<int>(std::sqrt(n));
    const int rows = (n + perRow - 1) / perRow;
    prompter.playNoticeSound();
    const std::string answer = trimNulls(prompter.inputOrEmpty(
        {"How Many bend types per Row?",
         "There are a total of" + signedNumberText(n) + " bend types.\n\n\nThere will be" + signedNumberText(rows) +
             " rows with" + signedNumberText(perRow) +
             " Bend Types per Row\n\nIf you want, you can change this layout below.\n\n\nHow Many Bend Types per Row "
             "do you want?",
         signedNumberText(perRow), Asked::ByCommand}));
    const double wanted = leadingNumber(answer);
    // The limits are tested before rounding, and a value of 1 or more cannot round to 0, which the
    // layout could not divide by.
    if (wanted < 1 || wanted > n) return prompter.playErrorSound();
    perRow = roundHalfEven(wanted);

    const double f = scale / 48;
    const double labelHeight = currentTextHeight(drafting.drawing);
    for (const BendChartCell& cell : layOutBendTypeChart(entries, perRow, *at, scale, source.blockExtension)) {
        const std::string path = folder + cell.type + source.blockExtension;
        if (source.disk.info(path)) {
            // Width and height are scaled by different factors, about 0.827 and 0.658 times f, so
            // the block's proportions change.
            const Handle block = drafting.drawing.insertBlock(
                path, {.at = cell.corner, .scale = {f * 53.609 / 64.844, f * 24.016 / 36.5, 1}});
            setEntityLayerByKind(drafting, block, DrawingKind::Bars);
            continue;
        }
        cadAddRectangle(drafting, {cell.corner.x, cell.corner.y + cellHeight * f},
                        {cell.corner.x + cellWidth * f, cell.corner.y}, {}, DrawingKind::Bars);
        if (const auto label = cadAddText(drafting, {.text = cell.entry,
                                                     .at = {cell.corner.x + 5.4 * f, cell.corner.y + 19.2 * f},
                                                     .height = labelHeight / 5})) {
            setEntityLayerByKind(drafting, *label, DrawingKind::Bars);
        }
    }
}

} // namespace torvik
