/*
 * Sets where the cells of a detailing row stand, where the vertical rules between them run, and
 * which headings go above them. The three functions share one numbering of slots, in which 6 to 16
 * hold the dimensions, and branch on the same layout and column choices. Places and rules are
 * separate tables of figures, so a column that moves in one has to be moved in the other. The
 * headings are filled into slots by number and printed at the row held in firstRow_.
 */
#include "print/detailing/detailing_pages_impl.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/tag_bundles.h"
#include "barlist/totals/weighing.h"
#include "core/files/release_names.h"
#include "core/lines/f_column.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/rounding.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/picture_paths.h"

#include <cmath>

namespace torvik {

namespace {

/// Where the dimensions of the 11x17 list stand: in the order of their letters, O last.
constexpr int tabloidOrder[] = {1, 2, 3, 4, 5, 6, 7, 9, 11, 8, 10};

} // namespace

// Slots that a layout does not name keep their default place. The line column and the cut sheet's
// column variant shift some places, so the rules of a row must be asked for with the same two
// choices.
SlotPlaces slotPlaces(DetailingLayout layout, const Settings& settings, DetailingRequest::LineColumn lineColumn,
                      CutSheetColumns columns) {
    const bool extra = lineColumn != DetailingRequest::LineColumn::None;
    constexpr auto right = PrintAlign::Right;
    SlotPlaces places;
    if (layout == DetailingLayout::Legal) {
        // One unit of the offset moves the item by ten and the label by three; the other columns
        // stay where they are.
        const double p = settings.landscapeListOffset;
        places[18] = {10 * p + 4, right};
        places[19] = {111};
        places[0] = {3 * p + 10, right};
        places[4] = {12};
        places[17] = {23, right};
        places[20] = {29, right};
        places[2] = {32};
        // With a line column the length ends at 42 instead of 45 and the type starts at 49 instead
        // of 48, which opens the gap where the weight ends at 47.
        places[3] = {extra ? 42.0 : 45.0, right};
        places[5] = {extra ? 49.0 : 48.0};
        if (lineColumn == DetailingRequest::LineColumn::Weight) places[1] = {47, right};
        // The slots follow the letters, the positions follow tabloidOrder. Slot 6 has order 1 and
        // ends at 110.25 - 5.3 * 10 = 57.25. Slot 14 has order 11 and ends at 110.25, to the right
        // of slots 15 and 16, whose orders are 8 and 10.
        for (std::size_t slot = 6; slot <= 16; ++slot)
            places[slot] = SlotPlace{110.25 - 5.3 * (11 - tabloidOrder[slot - 6]), right};
        return places;
    }
    if (layout == DetailingLayout::Tabloid) {
        const double shift = 10 * settings.placingList11x17Offset;
        places[18] = {shift + 5, right};
        places[19] = {shift + 8};
        places[0] = {42, right};
        places[17] = {50, right};
        places[1] = {57, right};
        places[2] = {62};
        places[3] = {75, right};
        places[4] = {78};
        places[5] = {86};
        // The same order as on the legal list at a wider pitch: slot 6 ends at 97 and slot 14 at
        // 160.
        for (std::size_t slot = 6; slot <= 16; ++slot)
            places[slot] = SlotPlace{160 - 6.3 * (11 - tabloidOrder[slot - 6]), right};
        return places;
    }
    if (layout == DetailingLayout::LabelList) {
        places[1] = {1};
        places[2] = {12, right};
        places[3] = {18, right};
        // The X column takes slot 7, which is a dimension in other layouts, and ends at 10. The
        // two counts set above are therefore overwritten and move right, from 12 to 14.5 and from
        // 18 to 18.5.
        if (settings.labelListXColumn) {
            places[7] = {10, right};
            places[2] = {14.5, right};
            places[3] = {18.5, right};
        }
        places[4] = {21};
        places[5] = {27};
        places[6] = {37};
        return places;
    }
    // Spreads the eleven dimensions evenly, for the layouts that keep them in slot order. From
    // 34.4 at a pitch of 6.5, the last one ends at 99.4.
    const auto dims = [&](double first, double pitch) {
        for (std::size_t slot = 6; slot <= 16; ++slot)
            places[slot] = SlotPlace{first + pitch * static_cast<double>(slot - 6), right};
    };
    switch (layout) {
    case DetailingLayout::VaryingStraightBars:
        places[1] = {1};
        places[2] = {12, right};
        places[3] = {15};
        break;
    case DetailingLayout::BendingDetails:
        places[2] = {1};
        places[3] = {13, right};
        places[4] = {15.5};
        places[5] = {24};
        dims(34.4, 6.5);
        break;
    case DetailingLayout::Landscape:
    case DetailingLayout::CutSheet: {
        const bool cutSheet = layout == DetailingLayout::CutSheet;
        places[0] = {3.5, right};
        places[1] = {cutSheet ? 5.0 : 8.0, right};
        places[2] = {cutSheet ? 8.0 : 10.0};
        places[3] = {cutSheet ? 23.0 : 24.0, right};
        // This choice is applied to Landscape as well as to the cut sheet, and it overwrites the
        // places set just above; Standard alone leaves them as they are.
        switch (columns) {
        case CutSheetColumns::Standard: break;
        case CutSheetColumns::Bars:
            places[1] = {7.5, right};
            places[17] = {12.5, right};
            places[2] = {14};
            break;
        case CutSheetColumns::Label:
            places[0] = {5.5, right};
            places[1] = {10, right};
            places[2] = {12.5};
            break;
        case CutSheetColumns::LabelReq:
            places[1] = {11, right};
            places[2] = {13};
            places[17] = {7, right};
            break;
        case CutSheetColumns::Req:
            places[1] = {9.5, right};
            places[2] = {12.5};
            places[17] = {4.5, right};
            break;
        }
        // On a cut sheet with a line column, the mark moves left from 26 to 24 and the type right
        // from 34 to 36, which leaves room between them.
        places[4] = {cutSheet && extra ? 24.0 : 26.0};
        places[5] = {cutSheet && extra ? 36.0 : 34.0};
        dims(44.4, 6);
        break;
    }
    // The layouts not named above share these tighter columns: the dimensions start at 35.1 and, 4
    // apart, end at 75.1.
    default:
        places[0] = {3, right};
        places[1] = {7, right};
        places[2] = {9};
        places[3] = {20, right};
        places[4] = {21};
        places[5] = {28};
        dims(35.1, 4);
        break;
    }
    return places;
}

/// The column rules of a line's row. A note at the right of the row takes the place of the last three dimensions.
std::vector<double> rowRules(DetailingLayout layout, bool noteInline, const Settings& settings,
                             DetailingRequest::LineColumn lineColumn, CutSheetColumns columns) {
    using LineColumn = DetailingRequest::LineColumn;
    std::vector<double> rules;
    const auto add = [&](double first, double pitch, int count) {
        for (int i = 0; i < count; ++i) rules.push_back(first + pitch * i);
    };
    switch (layout) {
    case DetailingLayout::LabelList:
        rules = {7};
        if (settings.labelListXColumn)
            rules.insert(rules.end(), {11, 15});
        else
            rules.push_back(13);
        // The last rule, at 34.5, is left out when the note stands in the row.
        rules.insert(rules.end(), {19.5, 25.5});
        if (!noteInline) rules.push_back(34.5);
        break;
    case DetailingLayout::BendingDetails:
        // The dimension rules here do not depend on noteInline, and neither do those of Tabloid
        // and Legal.
        rules = {5.5, 14, 23.5, 29};
        add(35, 6.5, 10);
        break;
    case DetailingLayout::Landscape:
        rules = {4.5, 9, 17.5, 25, 33};
        // Eleven rules run from 39 to 99. With a note in the row eight are left, ending at 81, so
        // nothing crosses the note where 87, 93 and 99 would stand.
        add(39, 6, noteInline ? 8 : 11);
        break;
    case DetailingLayout::CutSheet:
        switch (columns) {
        // The variants print the size in its short form, which leaves the length more room.
        case CutSheetColumns::Standard: rules = {6, 15.5}; break;
        case CutSheetColumns::Bars: rules = {4, 8.5, 13.5, 18}; break;
        case CutSheetColumns::Label: rules = {6, 11.5, 17.5}; break;
        case CutSheetColumns::Req: rules = {5.5, 11.5, 17.5}; break;
        case CutSheetColumns::LabelReq: rules = {3.6, 7.5, 12, 17.5}; break;
        }
        // The rule at 24 closes the length in all the column variants, so it is added once after
        // them.
        rules.push_back(24);
        // Rel and Weight get a column of their own between 30.5 and 35. Without a line column one
        // rule at 33 parts mark and type, and any other line column adds no rule here.
        if (lineColumn == LineColumn::Rel || lineColumn == LineColumn::Weight)
            rules.insert(rules.end(), {30.5, 35});
        else if (lineColumn == LineColumn::None)
            rules.push_back(33);
        add(39, 6, noteInline ? 8 : 11);
        break;
    case DetailingLayout::Tabloid:
        // The offset moves just the first rule, in step with slots 18 and 19 in slotPlaces; the
        // rest of the row is fixed.
        rules = {10 * settings.placingList11x17Offset + 6, 46, 52, 60, 68, 77, 85, 91};
        add(98.3, 6.3, 10);
        break;
    case DetailingLayout::Legal:
        rules = {10 * settings.landscapeListOffset + 5, 11, 19, 24, 30.5};
        // A line column replaces the two rules at 39 and 47 with a single one at 37, to suit the
        // shifted length and type.
        if (lineColumn == LineColumn::None)
            rules.insert(rules.end(), {39, 47});
        else
            rules.push_back(37);
        rules.push_back(52);
        add(56.9, 5.3, 11);
        break;
    default:
        // A portrait list with total quantities has no REQ heading beside its quantity, so the
        // rule between the two is dropped.
        if (!settings.portraitTotalQty) rules.push_back(4);
        for (const double x : {7.5, 15.0, 20.5, 27.0, 31.0}) rules.push_back(x);
        add(35.25, 4, noteInline ? 7 : 10);
        break;
    }
    return rules;
}

// Fills the heading of each column into the slot that its figures use and prints them as one row.
// Legal, Tabloid, the label list and the varying bars have their own sets and return early; the
// rest share the code from BendingDetails on. Layouts with eleven dimensions take their letters
// from dimInSlot, so heading and figure stay on the same slot.
void DetailingPages::printColumnHeadings() {
    // Here and for the label list, pages after the first go without headings unless the setting
    // asks for them on every page.
    if (is(DetailingLayout::BendingDetails) && !request_.headingEveryPage && pageCount_ > 0) return;
    if (labelList() && !request_.headingEveryPage && pageCount_ > 0) return;
    Slots slots;
    if (is(DetailingLayout::Legal)) {
        // The label column is headed only if some line of the list carries a label.
        if (std::ranges::any_of(lines_, [](const BarlineRecord& line) { return !line.detLabel.blank(); }))
            slots[0] = "Label";
        slots[2] = "Size";
        slots[3] = "Length";
        slots[4] = "Barmark";
        slots[5] = "Type";
        // Slot 6 is dimension place 1 and slot 16 is place 11; the result is used unchecked, so
        // dimInSlot must know all eleven. The spaces after the letter move it left of the edge at
        // which the figures end.
        for (std::size_t slot = 6; slot <= 16; ++slot) {
            const Dim dim = *dimInSlot(static_cast<int>(slot - 5));
            slots[slot] = dim == Dim::F ? "F/R  " : std::string(1, letterOf(dim)) + "   ";
        }
        slots[17] = "Each";
        slots[18] = "Item";
        slots[19] = "Notes";
        slots[20] = "Pieces";
        if (request_.lineColumn == DetailingRequest::LineColumn::Weight) slots[1] = "Wt";
        sheet_.emphasis = false;
        return printSlots(slots, firstRow_, "", false);
    }
    if (is(DetailingLayout::Tabloid)) {
        if (std::ranges::any_of(lines_, [](const BarlineRecord& line) { return !line.detLabel.blank(); }))
            slots[0] = "LAB";
        slots[1] = "QTY";
        slots[2] = "SZ";
        slots[3] = "LENGTH";
        slots[4] = markHeading();
        slots[5] = "TYP";
        // This heading is printed on its own rather than through the slots, so it has to be given
        // the same row.
        printLineColumnHeading(firstRow_);
        for (std::size_t slot = 6; slot <= 16; ++slot) {
            const Dim dim = *dimInSlot(static_cast<int>(slot - 5));
            slots[slot] = dim == Dim::F ? "F/R  " : std::string(1, letterOf(dim)) + "   ";
        }
        slots[17] = "REQ";
        slots[18] = "ITEM";
        slots[19] = "PLACING INSTRUCTIONS";
        sheet_.emphasis = false;
        return printSlots(slots, firstRow_, "", false);
    }
    if (labelList()) {
        if (settings_.labelListXColumn) slots[7] = " X ";
        slots[1] = "LABEL";
        slots[2] = "REQ";
        slots[3] = "QTY";
        slots[4] = "SIZE";
        slots[5] = "MK/LGTH";
        if (request_.labelNotes) slots[6] = "NOTE";
        return printSlots(slots, firstRow_, "", false);
    }
    if (is(DetailingLayout::VaryingStraightBars)) {
        slots[1] = "SIZE";
        slots[2] = "LENGTH";
        slots[3] = "MARK";
        // The varying bars stand in several columns side by side, so the same three headings are
        // printed once above each.
        for (int column = 0; column < varyColumns; ++column) printVaryRow(slots, firstRow_, column);
        return;
    }
    if (is(DetailingLayout::BendingDetails)) {
        slots[2] = "SIZE";
        slots[3] = "LENGTH";
        slots[4] = "MARK";
        slots[5] = "TYPE";
    } else {
        slots[1] = "QTY";
        if (spec_.orientation == Orientation::Portrait && settings_.portraitTotalQty)
            slots[1] = "TOTAL QTY";
        else
            slots[0] = "REQ";
        slots[2] = "SIZE";
        slots[3] = "LNGTH";
        slots[4] = "MARK";
        slots[5] = "TYP";
        if (is(DetailingLayout::CutSheet)) {
            // The cut sheet starts without REQ, and the variants bring it back where they have
            // room: Bars in slot 0, Req and LabelReq in slot 17. For Label and LabelReq slot 0
            // holds the label instead.
            slots[0].clear();
            slots[3] = "LENGTH";
            switch (request_.columns) {
            case CutSheetColumns::Standard: break;
            case CutSheetColumns::Bars:
                slots[0] = "REQ";
                slots[2] = "SZ";
                slots[3] = "LNGTH";
                slots[17] = "BARS";
                break;
            case CutSheetColumns::Label: slots[0] = "LABEL"; break;
            case CutSheetColumns::LabelReq:
                slots[0] = "LAB";
                slots[2] = "SZ";
                slots[17] = "REQ";
                break;
            case CutSheetColumns::Req:
                slots[2] = "SZ";
                slots[17] = "REQ";
                break;
            }
            printLineColumnHeading(firstRow_);
        }
    }
    // Reached by BendingDetails, Landscape, the cut sheet and the layouts without a branch of
    // their own.
    for (std::size_t slot = 6; slot <= 16; ++slot) {
        const Dim dim = *dimInSlot(static_cast<int>(slot - 5));
        slots[slot] = dim == Dim::F ? "F/R  " : std::string(1, letterOf(dim)) + "   ";
    }
    sheet_.emphasis = false;
    printSlots(slots, firstRow_, "", false);
}

} // namespace torvik
