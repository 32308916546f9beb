/*
 * Turns one bar line into the texts of its row, held in numbered slots: quantity, size, length,
 * mark, type and bend dimensions. barSlots picks the method for the layout, and placingSlots does
 * the common work, on which the tabloid layout builds. The slot numbers are a contract with the
 * code that places the columns, so a text moved to another slot moves on the paper.
 */
#include "print/detailing/detailing_pages_impl.h"

#include "print/detailing/cut_sheet_totals.h"

#include "barlist/totals/report_texts.h"
#include "bends/letters/count_text.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"

#include <cmath>

namespace torvik {
namespace {

// The bend dimensions follow directly, in slots 6 to 16.
constexpr std::size_t typeSlot = 5;

/// An Rq count of the cut sheet, "x  6", unless the shop prints it plain.
std::string cutSheetTimesTextOf(std::string_view count, const Settings& settings) {
    // A blank count stays blank, and one that already holds an "x" is not given a second.
    if (!settings.cutSheetReqX || isBlank(count) || contains(count, 'x')) return std::string(count);
    // Padding to three places keeps the figures in line: "6" gives "x  6" and "12" gives "x 12".
    return "x" + safeRight("   " + trimNulls(count), 3);
}

} // namespace

std::string DetailingPages::lengthText(Length length) const {
    std::string text = lenTextDualUnits(length, request_.convertsLengths(), request_.units, shop_);
    // Feet, "-", two inch digits and a quarter digit: the quarter gives way to a blank, the width stays.
    const std::size_t dash = text.find('-');
    if (settings_.detailingNoQuarters && dash != std::string::npos && text.size() == dash + 4)
        text = text.substr(0, dash + 3) + " ";
    return text;
}

std::string DetailingPages::fractioned(const std::string& text) const {
    return settings_.detailingFractionMarks && request_.choices.imperialLengths ? quarterFractionText(text, shop_)
                                                                                : text;
}

// Material other than rebar returns at once with its own name, without size label or coating. In
// the standard column, a bar of a release without a grade carries its own grade behind the size.
std::string DetailingPages::sizeText(const BarlineRecord& line) const {
    const Units units = request_.units;
    const PrintTexts texts = sizeGradeLookup(line.szGr, request_.release.grade.trimmed(), units, shop_);
    if (!lineIsRebar(line, shop_)) return texts.material;
    std::string size;
    if (request_.columns != CutSheetColumns::Standard) {
        // The narrow size column of the variants takes the size alone.
        size = barSizeTextDefault(texts.size, units, shop_);
        const std::size_t slash = size.find('/');
        if (lineSizeIsAltName(line)) {
            std::erase(size, '#');
        } else if (request_.columns == CutSheetColumns::Label && settings_.placingListFirstSize &&
                   slash != std::string::npos && slash >= 1) {
            // "#10/32" names the size twice; the shop keeps the first name.
            size.resize(slash);
            // "10/32" without the mark becomes "#10" as well.
            if (!size.starts_with('#')) size.insert(0, "#");
        }
    } else if (lineSizeIsAltName(line))
        size = trimNulls(texts.size) + std::string(settings_.altSizePlainText ? "" : smoothBarMark);
    else if (request_.release.grade.blank())
        size = appendGradeText(barSizeText(texts.size, units, shop_), texts.grade);
    else
        size = barSizeTextDefault(texts.size, units, shop_);
    // A bar number in the sizes that the detailer chose to print.
    size = chartSizeLabel(size, line.szGr.trimmed(), request_);
    // The coating goes on last, behind whatever text chartSizeLabel gave back.
    return addCoatingToText(size, line, request_.release, shop_);
}

Slots DetailingPages::barSlots(const BarlineRecord& line) const {
    // Asked before the layout, so a label list gets its own slots whichever layout is chosen.
    if (labelList()) return labelSlots(line);
    if (is(DetailingLayout::Tabloid)) return tabloidSlots(line);
    if (is(DetailingLayout::Legal)) return legalSlots(line);
    return placingSlots(line);
}

Slots DetailingPages::placingSlots(const BarlineRecord& line) const {
    Slots slots;
    double pieces = std::round(lineTotalPieces(line));
    const bool totalQty = spec_.orientation == Orientation::Portrait && settings_.portraitTotalQty;
    // The total holds the pieces of all Rq sets, so a total of 24 with an Rq of 3 prints 8. With
    // portraitTotalQty in portrait the total itself is printed and slot 0 gets no Rq. An Rq of 0
    // is not divided by.
    if (!totalQty && line.req != 0) pieces = std::trunc(pieces / line.req);
    // The cut sheet has folded every Rq of 2 or more into the quantity, and shows no Rq of 1.
    const bool showsReq = is(DetailingLayout::CutSheet) ? line.req >= 2 : line.req != 0;
    if (!totalQty && showsReq) slots[0] = numberField(line.req, 3);
    // Runs after slot 0 was given its Rq, because the label variants overwrite it and two of them
    // move the Rq to slot 17. The Bars variant keeps the Rq and adds the total pieces in slot 17.
    switch (request_.columns) {
    case CutSheetColumns::Standard: break;
    case CutSheetColumns::Bars: slots[17] = numberField(std::round(lineTotalPieces(line)), 4); break;
    case CutSheetColumns::Label: slots[0] = line.detLabel.trimmed(); break;
    case CutSheetColumns::LabelReq:
    case CutSheetColumns::Req:
        slots[0] = request_.columns == CutSheetColumns::Req ? "" : line.detLabel.trimmed();
        // An Rq below 2 is written as 1 here, not left blank.
        slots[17] = cutSheetTimesText(line.req >= 2 ? numberField(line.req, 3) : "1");
        break;
    }
    slots[1] = numberField(pieces, 5);
    slots[2] = sizeText(line);
    slots[3] = fractioned(lengthText(line.tagLen));
    slots[4] = fitWidth(lTrimNulls(line.mark.raw()), 8);
    if (is(DetailingLayout::VaryingStraightBars)) {
        // This layout has only size, length and mark, one slot further left; quantity and Rq are
        // dropped.
        Slots moved;
        moved[1] = slots[2];
        moved[2] = slots[3];
        moved[3] = slots[4];
        return moved;
    }
    // Right-aligned in three places, so that "3" becomes "  3" before the labour code follows.
    slots[typeSlot] = safeRight("   " + rTrimNulls(line.typ.raw()), 3) + labourCodeLabel(line);
    if (!lineIsBent(line)) return slots;
    // A copy, so that the line itself keeps its F. A radius other than 0 is printed in F's place,
    // and shapeDimText below sees the changed value too.
    Dimensions dims = line.dim;
    if (dims[Dim::R] != 0) dims[Dim::F] = dims[Dim::R];
    const BendCode code(line.typ);
    for (std::size_t slot = 6; slot <= 16; ++slot) {
        // dimInSlot counts from 1: slot 6 asks for 1 and slot 16 for 11. Its result is used
        // without a test, so the loop may cover only numbers that have a dimension.
        const Dim dim = *dimInSlot(static_cast<int>(slot - 5));
        if (dims[dim] == 0) continue;
        std::string text = lenTextDualUnits(dims[dim], request_.convertsLengths(), request_.units, shop_);
        text = shapeDimText(text, dims, dim, code, request_.units, shop_);
        // The mark for held dimensions is added after the shape has had its say on the text, and
        // before the blanks are trimmed.
        text = appendDimMark(text, dim, line.holdDims, true);
        // Texts of five or more characters lose their blanks before fractioned reads them; shorter
        // ones are trimmed only afterwards.
        if (trimNulls(text).size() >= 5) text = trimNulls(text);
        slots[slot] = trimNulls(fractioned(text));
    }
    return slots;
}

// Gives the other methods of the class the local helper above, with this printout's settings.
std::string DetailingPages::cutSheetTimesText(std::string_view count) const {
    return cutSheetTimesTextOf(count, settings_);
}

} // namespace torvik
