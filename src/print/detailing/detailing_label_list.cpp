/*
 * Turns bar lines into the rows of a label list and prints them under an optional title block.
 * labelSlots files the texts by slot number, and printLabelRow puts slots 1 to 7 at the positions
 * held in places_, leaving out blank texts and columns switched off. printLabelTitle sets
 * firstRow_ whether or not it prints.
 */
#include "print/detailing/detailing_pages_impl.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/tag_bundles.h"
#include "barlist/totals/weighing.h"
#include "core/lines/f_column.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_format.h"
#include "core/text/text.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/picture_paths.h"

#include <cmath>

namespace torvik {

void DetailingPages::printLabelTitle() {
    // Without a heading on every page, later pages start at row 0. pageCount_ must still be 0 when
    // the first title is printed, or that title is lost.
    if (!request_.headingEveryPage && pageCount_ > 0) {
        firstRow_ = 0;
        return;
    }
    firstRow_ = spec_.firstRow;
    const double indent = request_.labelIndent;
    const double width = spec_.rightEdge;
    const bool small = settings_.smallHeadingFont;
    std::vector<PlacedText> texts;
    if (!request_.labelTitle.empty()) {
        // The middle of the room right of the indent: with a width of 95 and an indent of 10, 85 /
        // 2 is floored to 42 and x is 52.
        const double x = indent + std::floor(std::round(width - indent) / 2);
        texts.push_back(centred(request_.labelTitle, x, small && indent == 0 ? 2 : 1, small ? 15 : 22, true));
    }
    if (!request_.labelRelease.empty())
        texts.push_back(sheet_.text(request_.labelRelease, width - indent - 1, 2, PrintAlign::Right));
    sheet_.print(std::move(texts));
    if (request_.labelTitle.empty()) return;
    if (small)
        sheet_.lineBox(2, 0, rowRight());
    else
        sheet_.canvas().drawRectangle(sheet_.twipsAt(0), 90, sheet_.twipsAt(rowRight()), 180 + 180 + 288);
}

/// The label stands in an oval, unless it is the column's heading.
void DetailingPages::printLabelRow(const Slots& slots, double y) {
    std::vector<StyledCell> cells;
    for (std::size_t slot = 1; slot <= 7; ++slot) {
        // labelSlots fills slot 6 regardless of labelNotes, so this test keeps the comment off the
        // row.
        if (slot == 6 && !request_.labelNotes) continue;
        if (slot == 7 && !settings_.labelListXColumn) continue;
        if (!places_[slot] || isBlank(slots[slot])) continue;
        cells.push_back({trimNulls(slots[slot]), places_[slot]->x, places_[slot]->align});
    }
    const std::vector<double> rules = rowRules(spec_.layout, !request_.labelNotes, settings_);
    sheet_.printRow(cells, y, 0, rowRight(), rules);
    sheet_.lineBox(y, 0, rowRight(), rules);
    if (settings_.labelEllipse && !isBlank(slots[1]) && !sameText(slots[1], "LABEL")) {
        const KeptStyle kept(sheet_.canvas());
        sheet_.canvas().pen.width = 25;
        const double left = sheet_.twipsAt(0) + 20;
        const double top = y * twipsPerEighth - 100;
        sheet_.canvas().drawEllipse(left, top, left + 0.55 * twipsPerInch, top + 360);
    }
}

Slots DetailingPages::labelSlots(const BarlineRecord& line) const {
    Slots slots;
    // The total is divided by req, then by times: 24 pieces with req 2 and times 3 give 12, then
    // 4. Each step drops the fraction, and a req of 0 is skipped as it cannot divide.
    double pieces = std::round(lineTotalPieces(line));
    if (line.req != 0) pieces = std::trunc(pieces / line.req);
    if (line.times >= 1) pieces = std::trunc(pieces / line.times);
    if (request_.columns == CutSheetColumns::Label) slots[1] = line.detLabel.trimmed();
    if (line.req >= 2) slots[2] = numberField(line.req, 3);
    if (settings_.labelListXColumn && line.times >= 2) slots[7] = numberField(line.times, 3);
    slots[3] = numberField(pieces, 5);
    slots[4] = sizeText(line);
    slots[5] = line.mark.blank() ? fractioned(lengthText(line.tagLen)) : line.mark.trimmed();
    slots[6] = rTrimNulls(line.comment.raw());
    return slots;
}

} // namespace torvik
