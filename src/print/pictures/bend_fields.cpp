/*
 * Turns the dimensions of a bar line into the texts for a bend picture or for printed columns.
 * Both entry points first settle which type and dimensions the line shows, then format each
 * dimension and put its mark in front. Pictures and columns have their own formats for feet and
 * inches but share the metric one.
 */
#include "print/pictures/bend_fields.h"

#include "barlist/totals/report_texts.h"
#include "bends/letters/bend_class.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr int narrowSpreadStyle = 11;
constexpr int typeColumnWidth = 8;

struct PrintedShape {
    std::string type = "STR";
    Dimensions dims;
};

// A line that is not rebar keeps "STR" and its own dimensions. A bent bar shows its own type; a
// straight one stays "STR" and, if the setting is on, shows its tag length as A.
PrintedShape printedShape(const BarlineRecord& line, const Shop& shop) {
    PrintedShape shape{.dims = line.dim};
    if (!lineIsRebar(line, shop)) return shape;
    if (lineIsBent(line)) {
        shape.type = line.typ.trimmed();
    } else if (shop.settings.geometryStraightBars) {
        shape.dims[Dim::A] = line.tagLen;
    }
    return shape;
}

/// "FB" or "CR", which pictures and their columns print in front of the value.
std::string markOf(const BarlineRecord& line, Dim dim) {
    return trimNulls(appendDimMark("", dim, line.holdDims, false));
}

std::string metricText(Length length, Units units, const Shop& shop) {
    // Zero prints as nothing, so unused dimensions stay empty.
    if (length == 0) return {};
    return trimNulls(shop.cutOptions.cutOptionMode ? lenTextMetres(length) : lenText(length, units, shop));
}

/// A shop that has set no mark gets the usual one: a picture has no place for a quarter digit.
std::string fractionMark(int quarters, const Settings& settings) {
    // Keeps the index below from going under 0; `quarters` must not exceed 3. Customer style 101
    // prints no fraction at all.
    if (quarters <= 0 || settings.customerStyle101) return {};
    const char own[] = {settings.fractionQuarterMark, settings.fractionHalfMark, settings.fractionThreeQuarterMark};
    constexpr std::string_view usual = "\xBC\xBD\xBE";
    // Each mark falls back by itself: 2 quarters read index 1, the shop's half mark, or the usual
    // one if that is unset.
    return {own[quarters - 1] != '\0' ? own[quarters - 1] : usual[quarters - 1]};
}

// Takes pieces from positions 2, 5 and 7 and widens the gaps between them. A text shorter than
// seven characters has no third piece, so the rest from position 5 follows unsplit.
std::string spreadText(const std::string& seven, bool narrow) {
    const std::string feet = safeMid(seven, 2, 3) + (narrow ? " " : "  ");
    if (seven.size() < 7) return feet + safeMid(seven, 5);
    return feet + safeMid(seven, 5, 2) + (narrow ? "  " : "   ") + safeMid(seven, 7, 1);
}

std::string columnText(Length length, BendColumns columns, Units units, const Shop& shop) {
    if (units.metric()) return metricText(length, units, shop);
    const bool narrow = shop.settings.companyStyle == narrowSpreadStyle;
    // The narrow company style spreads the text whichever columns were asked for, with one blank
    // less in each gap.
    return narrow || columns == BendColumns::Spread ? spreadText(lenTextSeven(length), narrow) : lenTextSeven(length);
}

} // namespace

// Lengths count quarter inches: 125 is 2 feet, 7 inches and 1 quarter, printed as 2-7 with the
// quarter mark, or as 31 with that mark and an inch sign when the shop wants inches for this type.
std::string bendDimDrawText(Length length, const BendCode& type, Units units, const Shop& shop) {
    if (units.metric()) return metricText(length, units, shop);
    if (length <= 0) return {};
    const std::string fraction = fractionMark(length % quartersPerInch, shop.settings);
    const int feet = length / quartersPerFoot;
    const bool inInches = shop.settings.pictureInchDims && (isSortSType(type) || isTOrBType(type));
    if (feet > 0 && !inInches) {
        return std::to_string(feet) + '-' + std::to_string(length % quartersPerFoot / quartersPerInch) + fraction;
    }
    const int inches = length / quartersPerInch;
    // Below one inch the 0 is left out and the fraction stands alone. If the fraction is
    // suppressed too, the text stays empty and gets no inch sign.
    const std::string figure = (inches > 0 ? std::to_string(inches) : "") + fraction;
    return figure.empty() ? figure : figure + '"';
}

BendPictureFields bendPictureFields(const BarlineRecord& line, Units units, const Shop& shop) {
    const PrintedShape shape = printedShape(line, shop);
    BendPictureFields fields{shape.type, {}};
    for (const Dim dim : allDims) {
        // The mark is added even when the value is empty, so it can stand alone.
        fields.values[dim] = markOf(line, dim) + bendDimDrawText(shape.dims[dim], fields.type, units, shop);
    }
    return fields;
}

BendColumnFields bendFieldsForLine(const BarlineRecord& line, BendColumns columns, Units units, const Shop& shop) {
    const PrintedShape shape = printedShape(line, shop);
    // Centres the type in its column for the spread layout: "STR" gets (8 - 3) / 2 = 2 blanks in
    // front.
    const int indent = (typeColumnWidth - countOf(shape.type)) / 2;
    BendColumnFields fields{columns == BendColumns::Spread ? padLeft("", indent) + shape.type : padRight(shape.type, 3),
                            {}};
    for (const Dim dim : allDims) {
        fields.values[dim] = markOf(line, dim) + columnText(shape.dims[dim], columns, units, shop);
    }
    return fields;
}

} // namespace torvik
