/*
 * Turns one field of a line into the text that its grid cell shows, without changing the line.
 * Control runs from cellText() to paddedText(), which deals with dimensions first and picks the
 * other fields in a switch, with a small helper where a field has rules of its own. An empty
 * string stands for a cell with nothing to show. markData() is put together from the same cell
 * texts, so it follows the grid's rules for blanks.
 */
#include "barlist/list/cell_text.h"

#include "barlist/list/shorthand.h"
#include "core/lengths/length_text.h"
#include "core/lines/f_column.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/materials/material_lookup.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

namespace torvik {
namespace {

std::string countText(int count) {
    return count > 0 ? std::to_string(count) : "";
}

// A multiplier of 1 changes nothing and stays blank, as do 0 and negative values; 2 shows as "2".
std::string multiplierText(int multiplier) {
    return multiplier == 1 ? "" : countText(multiplier);
}

std::string callText(const BarlineRecord& line) {
    // Comes before the number, so a line in a function group shows the star even when it has a
    // call number.
    if (lineInFunctionGroup(line)) return "*";
    return line.callNo == 0 ? "" : std::to_string(line.callNo);
}

/// A ">" marks the lines that begin a page of the detailer's paper form.
std::string lineNumberText(LineNo number, const Shop& shop) {
    const int step = shop.settings.lineNumberMarkStep;
    const bool marked = step != 0 && number >= 1 && number <= 9999 && (number - 1) % step == 0;
    if (!marked) return std::to_string(number);
    return number >= 1000 ? ">" : padRight(std::to_string(number), 3) + ">";
}

std::string codeText(const BarlineRecord& line, const Shop& shop) {
    if (lineHasFcnCode(line)) return functionCodeText(functionCodeOf(line));
    // The detailing label steps in only where the line has no code of its own and the shop has the
    // setting on. Whichever of the two is taken, "NONE" shows as blank.
    const std::string_view code =
        line.code.blank() && shop.settings.detailLabels ? line.detLabel.raw() : line.code.raw();
    return sameText(code, "NONE") ? "" : std::string(code);
}

// Decides both who gets the indent in the grid and whose size is converted; other sizes pass
// through unchanged.
bool isNumberedRebar(std::string_view size, Units units, const Shop& shop) {
    return materialIsRebar(size, units, shop) && !isAltSizeName(size);
}

/// Rebar sizes stand in from mesh and accessories, so that the eye tells them apart.
std::string sizeText(const BarlineRecord& line, Units units, const Shop& shop, UnitView view) {
    std::string size = line.szGr.trimmed();
    if (size.empty() || !isNumberedRebar(size, units, shop)) return size;
    if (view.reversedSizes) size = barSizeCalloutText(size, units, shop);
    // Measured after any conversion, since the other mode's name can be longer. "#5" gets two
    // blanks in front, while a name of five characters or more stays at the edge.
    return size.size() <= 4 ? "  " + size : size;
}

std::string paddedText(const BarlineRecord& line, Field field, Units units, const Shop& shop, UnitView view) {
    // Shared by the dimensions and the tag, cut and shipping lengths, so that reversedLengths
    // turns all of them together.
    const auto length = [&](Length value) {
        return lenTextDualUnits(value, view.reversedLengths, units, shop, GridCut::None);
    };
    // A function line keeps inputs in its dimensions.
    if (const auto dim = dimOf(field)) return line.dim[*dim] == 0 || lineHasFcnCode(line) ? "" : length(line.dim[*dim]);

    switch (field) {
    case Field::Fab: return lineRelOrFText(line, shop);
    case Field::Labour: return std::string(line.lab);
    case Field::Coating: return std::string(line.ep);
    case Field::CallNo: return callText(line);
    case Field::Callout: return line.calloutOnDrawing ? "X" : "";
    case Field::Times: return multiplierText(line.times);
    case Field::Req: return multiplierText(line.req);
    case Field::LineNumber: return lineNumberText(line.line, shop);
    case Field::Code: return codeText(line, shop);
    case Field::Qty: return countText(line.qty);
    case Field::Size: return sizeText(line, units, shop, view);
    case Field::TagLen: return length(line.tagLen);
    case Field::CutLen: return length(line.cutLen);
    case Field::Mark: return std::string(line.mark);
    case Field::Type: return std::string(line.typ);
    case Field::Note: return std::string(line.comment);
    case Field::AccUnits: return std::string(line.accUnits);
    // The quantity decides, not the weight: without a quantity the cell is blank, and with one a
    // weight of 0 shows as "0".
    case Field::AccLbs: return line.qty == 0 ? "" : std::to_string(line.accLbs);
    case Field::AccDescription: return std::string(line.accDesc);
    case Field::RecutCode: return std::string(line.rcCode);
    case Field::ShipQty: return line.k9 == 0 ? "" : std::to_string(line.k9);
    case Field::ShipLen: return line.rcShopLen == 0 ? "" : length(line.rcShopLen);
    // Shorthand is written out only for display; the record keeps its text as it is.
    case Field::Comment: return shorthandMaybe(rTrimNulls(line.commentExpanded), shop);
    default: return "";
    }
}

} // namespace

std::string cellText(const BarlineRecord& line, Field field, Units units, const Shop& shop, UnitView view) {
    // Trailing nulls are trimmed here once for all fields, so the cases above can hand over a
    // record's text as it stands.
    return rTrimNulls(paddedText(line, field, units, shop, view));
}

std::string barSizeCalloutText(std::string_view size, Units units, const Shop& shop) {
    if (!isNumberedRebar(size, units, shop)) return std::string(size);
    const int number = barSizeNumber(size);
    // Outside imperial mode the converted number always gets "#". In imperial mode a number 5 bar
    // becomes soft metric 16, shown as "#16" or "16m" by the shop's setting.
    if (units.sizes != SizeMode::Imperial) return "#" + std::to_string(sizeModeConvert(number, units));
    const std::string metric = std::to_string(softMetricSize(number));
    return shop.settings.sizeHashMark ? "#" + metric : metric + "m";
}

std::string markData(const BarlineRecord& line, Units units, const Shop& shop) {
    std::string text = "\nLEN     " + cellText(line, Field::TagLen, units, shop) + "\n\n";
    // Skips a blank value together with its label, so only LEN, written above, can stand without a
    // value. On a function line the dimensions come back blank and none is listed.
    const auto add = [&](const std::string& label, Field field) {
        const std::string value = cellText(line, field, units, shop);
        if (!isBlank(value)) text += label + value + "\n\n";
    };
    add("TYPE    ", Field::Type);
    add("", Field::Note);
    for (const Dim dim : allDims) add(std::string("Dim ") + letterOf(dim) + "   ", fieldOf(dim));
    return text;
}

} // namespace torvik
