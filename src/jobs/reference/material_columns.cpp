/*
 * Describes the materials grid in one table that ties each column's title, width and prompt to a
 * pair of functions that read and write its record field. Reading a cell, storing typed text and
 * testing a line for emptiness all go through that table, so they agree on how a value is shown. A
 * field number is a position in the table, counted from 1.
 */
#include "jobs/reference/material_columns.h"

#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"

#include <algorithm>

namespace torvik {
namespace {

using M = MaterialRecord;

// Prices are stored as whole ten-thousandths: 12.5 is kept as 125000.
constexpr double currencyScale = 10'000;
// Must follow the Fab Code entry if `columnTable` is rearranged. The column is hidden in the grid,
// but its field can still be read and set.
constexpr int fabCodeField = 11;

// Plain function pointers, to which lambdas without captures convert, so that the whole table can
// be `constexpr`.
struct MaterialAccess {
    std::string (*get)(const M&);
    void (*set)(M&, std::string_view);
    bool rightAligned = false;
};

// NULs become blanks before the trimming, so a field filled with either, or with a mixture, reads
// as empty.
template <auto Member>
constexpr MaterialAccess asText{[](const M& line) { return upperCase(rTrimNulls(withoutNulls(line.*Member))); },
                                [](M& line, std::string_view typed) { line.*Member = upperCase(typed); }};

// Rounding to a whole number of ten-thousandths absorbs the small errors of the floating-point
// product, which a plain cast would cut down to the next lower unit.
template <auto Member>
constexpr MaterialAccess asPrice{
    [](const M& line) { return materialPriceText(line.*Member); },
    [](M& line, std::string_view typed) { line.*Member = roundHalfEven64(leadingNumber(typed) * currencyScale); }};

// Zero shows as an empty cell: 25 gives "25" and 0 gives "". A negative count shows as empty too.
template <auto Member>
constexpr MaterialAccess asCount{
    [](const M& line) { return line.*Member > 0 ? std::to_string(line.*Member) : std::string(); },
    [](M& line, std::string_view typed) { line.*Member = integerFromText(typed); }, true};

// Uses a fixed four-decimal pattern, unlike the counts, so a weight of zero is not turned into an
// empty text here.
constexpr MaterialAccess asPounds{[](const M& line) { return formatNumberText(line.lbsPerUnit, "0.0000"); },
                                  [](M& line, std::string_view typed) { line.lbsPerUnit = leadingNumber(typed); },
                                  true};

// The order of the entries is part of the interface: the constants in `material_field` and
// `fabCodeField` are positions in the table, so a column put in the middle shifts those behind it
// and they must be changed along with it.
struct MaterialColumn {
    const char* title;
    int width;
    int maxLength;
    MaterialAccess access;
    const char* prompt;
};

// clang-format off
constexpr MaterialColumn columnTable[] = {
    {"Category", 9, 1, asText<&M::category>,
     "R/M/A/L Rebar, Mesh, Accessories, Labor. INSERT key inserts a line, DELETE key deletes this line. "
     "Use R for rebar,smooth,coils. DO NOT USE R PAST LINE 98"},
    {"Size Mode", 10, 1, asText<&M::ish>,
     "I/S/H, leave empty if not Category R=Rebar. Leave empty for smooth bar. "
     "These Size modes are allowed: I=Imperial, S=Soft metric, H=Hard metric"},
    {"Short Name", 11, 6, asText<&M::mat6>,
     "Short name, max 6 characters (2 for Labor). For data entry, you type this in the 'Sz/Gr' column.  "
     "For Mesh, MUST use R (rolls) or S (sheets) as first letter of short name!"},
    {"Long Name", 13, 12, asText<&M::mat12>,
     "Long name, 1 to 12 characters. This is the full name for this material. "
     "This full name will print on tags and other documents."},
    {"Wt Factor", 13, 1, asText<&M::wtFactor>,
     "Weight Factor, Q=quantity, L=length imperial feet. Used to compute weight of a bar line. "
     "F=linear ft (may use only w/acc). B=Bag (may use only w/acc)."},
    {"LBS Per Unit", 13, 0, asPounds,
     "LBS Per Unit, This number is used with the Weight Factor to compute weight for a barlist line. "
     "Zero if item has no weight."},
    {"Price Units", 13, 1, asText<&M::priceUnits>,
     "Price Units, W=weight in LBS, Q=quantity, F=lin ft, B= per bag, (may use F or B only if category A (acc) - "
     "also use F or B in Wt Factor). For category Labor, must use Q."},
    {"Price #1", 10, 0, asPrice<&M::price1>,
     "Price #1 Per Unit. This number, along with price units, is used to compute a price for a barlist line."},
    {"Price #2", 10, 0, asPrice<&M::price2>,
     "Price #2 Per Unit. This number, along with price units, is used to compute a price for a barlist line."},
    {"Price #3", 10, 0, asPrice<&M::price3>,
     "Price #3 Per Unit. This number, along with price units, is used to compute a price for a barlist line."},
    {"Fab Code", 10, 2, asText<&M::fabCode>,
     "Default standard fabricating code: the way this item is fabricated, such as OP or SB."},
    {"Key Code", 10, 6, asText<&M::keyCode>,
     "Key Code: shorthand entry for size-grade"},
    {"Tag Size", 10, 8, asText<&M::tagSizeToPrint>,
     "Tag size: if you enter this field, then it will print the bar size that way on the tag"},
    {"Tag Grade", 10, 8, asText<&M::tagGradeToPrint>,
     "Tag grade: if you enter this field, then it will print the bar grade that way on the tag"},
    {"Mill Cert Report Print Size-Grade", 30, 26, asText<&M::millCertToPrint>,
     "Mill cert size name: if you enter this field, then it will print the bar size that way on the Mill Cert "
     "Printout"},
    {"Sq Ft", 8, 5, asCount<&M::sqFtPer>,
     "Square feet per each sheet/roll (applies only to mesh items). If you leave this empty, then the applicable "
     "square feet Setup Preference on line 11 or 12 applies."},
    {"Qty/Bag", 8, 5, asCount<&M::qtyPerBag>,
     "Quantity per Bag. You may use this only if this line is category A (accessory). "
     "Also, in order to use this, you must use B for both Weight Factor and Price Units."},
    {"Qty/Tag", 8, 5, asCount<&M::tagQtyPerBundle>,
     "Quantity per Tagged Bundle. Use this only if you want to override the quantity in the Bundling file. "
     "This will set the tagging/loadlist quantity for one tag for this item."},
    {"Q'books Item", 15, 12, asText<&M::qbiItemName>,
     "Quickbooks Interface item name. Omit Material codes such as B, E, GA, SS, etc. from this data entry field."},
};
// clang-format on

bool isField(int field) {
    // Guards the table lookups: with 19 columns, 0 and 20 are refused.
    return field >= 1 && field <= std::ssize(columnTable);
}

} // namespace

std::vector<GridColumn> materialColumns() {
    std::vector<GridColumn> columns;
    for (const MaterialColumn& column : columnTable) {
        // Taken before the push, so the first column gets 1, the same number that
        // `columnTable[field - 1]` undoes.
        const int field = countOf(columns) + 1;
        columns.push_back({.field = field,
                           .title = column.title,
                           .width = column.width,
                           .maxLength = column.maxLength,
                           .rightAligned = column.access.rightAligned,
                           .hidden = field == fabCodeField,
                           .prompt = column.prompt});
    }
    return columns;
}

// An unknown field number reads as empty text, and `setMaterialCell` ignores one.
std::string materialCellText(const MaterialRecord& material, int field) {
    return isField(field) ? columnTable[field - 1].access.get(material) : "";
}

void setMaterialCell(MaterialRecord& material, int field, std::string_view typed) {
    if (isField(field)) columnTable[field - 1].access.set(material, typed);
}

// Compares the shown text with that of a new record instead of testing for "", because number
// columns may show a zero. Padding by NULs or blanks makes no difference, whereas a value in the
// hidden Fab Code column does count.
bool materialLineIsEmpty(const MaterialRecord& material) {
    return std::ranges::all_of(columnTable, [&](const MaterialColumn& column) {
        return column.access.get(material) == column.access.get({});
    });
}

// Changes characters in place, so the length stays the same; trimming is left to the caller.
std::string withoutNulls(std::string_view field) {
    std::string text(field);
    std::ranges::replace(text, '\0', ' ');
    return text;
}

// The reverse of what `asPrice` stores: 125000 / 10000 gives "12.5".
std::string materialPriceText(Currency price) {
    return numberText(static_cast<double>(price) / currencyScale);
}

} // namespace torvik
