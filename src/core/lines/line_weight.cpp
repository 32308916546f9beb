/*
 * Turns a bar line into pieces, feet, pounds, bags or mesh area, and words the messages that name
 * lines by number. Pieces come first: the quantity, multipliers and sign are combined in one
 * place, and the totals build on that. lineWeight() then settles which pieces and length count,
 * and lets the material's weight factor decide how they become pounds. Lengths are worked in
 * quarter inches, also for metric jobs.
 */
#include "core/lines/line_weight.h"

#include "core/lengths/conversion.h"
#include "core/lengths/length_rounding.h"
#include "core/lines/line_kinds.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/shop.h"

#include <cmath>
#include <functional>
#include <string>

namespace torvik {
namespace {

double orOne(double multiplier) {
    return multiplier == 0 ? 1 : multiplier;
}

// Subtracting from 0, where a minus sign would do for other values, keeps a deducted line of no
// pieces at plain 0 instead of negative zero.
double piecesOf(const BarlineRecord& line, std::int32_t quantity) {
    const double pieces = orOne(line.estMult) * orOne(line.req) * orOne(line.times) * quantity;
    return line.plusMinus.raw() == "-" ? 0 - pieces : pieces;
}

double exactQuarters(Length length, Units units) {
    return units.imperial() ? length : length * quartersPerMm;
}

/// What goes on the truck.
struct Shipment {
    double pieces;
    double quarters;
};

Shipment shipmentOf(const BarlineRecord& line, Units units, const Settings& settings) {
    if (settings.recutMode && lineHasRecut(line)) {
        // With this code the pieces still count but have no length, so a material weighed by the
        // foot comes to 0 while one weighed by piece or bag does not.
        if (sameText(line.rcCode, "R")) return {lineTotalPieces(line), 0};
        return {piecesOf(line, line.k9), exactQuarters(line.rcShopLen, units)};
    }
    const double quarters = exactQuarters(line.tagLen, units);
    const bool wholeInches = units.metric() && settings.metricWeightRounding;
    // Rounds to a whole quarter inch first, then hands that to roundLength(); without the setting
    // the converted length keeps its fraction.
    return {lineTotalPieces(line), wholeInches ? roundLength(roundHalfEven(quarters)) : quarters};
}

double sqFtOr(double shopDefault, int material, const Shop& shop) {
    const MaterialRecord* record = materialAt(material, shop);
    return record && record->sqFtPer > 0 ? record->sqFtPer : shopDefault;
}

} // namespace

double lineTotalPieces(const BarlineRecord& line) {
    return piecesOf(line, line.qty);
}

double lineMultiplier(const BarlineRecord& line) {
    return piecesOf(line, 1);
}

BarlineRecord withTotalPieces(BarlineRecord line) {
    // Both quantities are worked out before the multipliers and the sign are reset, since
    // piecesOf() reads them. A deducted line of 10 with Rq 2 and Times 3 ends with quantity -60,
    // multipliers that count as 1 and no sign.
    line.k9 = roundHalfEven(piecesOf(line, line.k9));
    line.qty = roundHalfEven(lineTotalPieces(line));
    line.req = line.times = 1;
    line.estMult = 0;
    if (line.plusMinus.raw() == "-") line.plusMinus = "";
    return line;
}

double lineTotalFeet(const BarlineRecord& line, Units units, const Shop& shop) {
    if (materialIndex(line.szGr, units, shop) == 0) return 0;
    // Rounds the total, not each piece, to a whole quarter inch before dividing: 3 pieces of 241
    // quarters make 723, or 15.0625 feet.
    return std::floor(lineTotalPieces(line) * exactQuarters(line.tagLen, units) + 0.5) / quartersPerFoot;
}

double lineWeight(const BarlineRecord& line, Units units, const Shop& shop) {
    return lineWeight(line, materialIndex(line.szGr, units, shop), units, shop);
}

double lineWeight(const BarlineRecord& line, int material, Units units, const Shop& shop) {
    // A free accessory line returns its own weight as it stands, before any material lookup,
    // multiplier or rounding.
    if (lineIsAcc(line)) return line.accLbs;
    const MaterialRecord* record = materialAt(material, shop);
    if (!record) return 0;

    const Shipment shipment = shipmentOf(line, units, shop.settings);
    const std::string_view factor = trimmedView(record->wtFactor);
    // Stays 0 for a weight factor not listed below, and the weight is then 0 under either
    // rounding.
    double amount = 0;
    if (factor == "Q") amount = shipment.pieces;
    if (factor == "L" || factor == "F") amount = shipment.pieces * (shipment.quarters / quartersPerFoot);
    if (factor == "B") amount = static_cast<double>(bagCount(shipment.pieces, material, shop));
    // The larger addend lifts any real fraction to the next pound yet leaves whole weights alone:
    // 75.2 gives 76 instead of 75, and 75 stays 75.
    return std::floor(amount * record->lbsPerUnit + (shop.settings.weightRoundUp == 2 ? 0.99999999 : 0.5));
}

std::int64_t bagCount(double pieces, int material, const Shop& shop) {
    const MaterialRecord* record = materialAt(material, shop);
    if (!record || record->qtyPerBag <= 0) return 0;
    // Pieces are made whole before the division, so a stray fraction does not open another bag. At
    // 100 to a bag, 250 pieces take 3.
    return floorToInt64(std::ceil(static_cast<double>(roundHalfEven64(pieces)) / record->qtyPerBag));
}

double meshSquareFeet(int material, double quantity, const Shop& shop) {
    if (materialCategoryClass(material, shop) != MaterialClass::Mesh) return 0;
    // The class test above has shown that the material exists, so the pointer is not null here.
    const bool roll = trimUpper(materialAt(material, shop)->mat6).starts_with('R');
    return quantity * (roll ? meshRollSqFt(material, shop) : meshSheetSqFt(material, shop));
}

double meshRollSqFt(int material, const Shop& shop) {
    return sqFtOr(shop.settings.defaultRollSqFt, material, shop);
}

double meshSheetSqFt(int material, const Shop& shop) {
    return sqFtOr(shop.settings.defaultSheetSqFt, material, shop);
}

std::string namedLinesText(std::string_view what, std::span<const BarlineRecord> lines,
                           const std::function<bool(const BarlineRecord&)>& named) {
    constexpr int mostNamed = 30;
    std::string numbers;
    int count = 0;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const BarlineRecord& line = lines[at];
        if (!named(line)) continue;
        // Counting goes on past the limit so that the rest can be reported: 32 lines list 30 and
        // end in "and 2 more". A line without a number of its own goes by its position.
        if (++count <= mostNamed)
            numbers +=
                (numbers.empty() ? "" : ", ") + (line.line > 0 ? std::to_string(line.line) : std::to_string(at + 1));
    }
    if (count == 0) return {};
    if (count > mostNamed) numbers += " and " + std::to_string(count - mostNamed) + " more";
    return std::string(what) + (count == 1 ? ": Line " : ": Lines ") + numbers;
}

std::string linesNotWeighedText(std::span<const BarlineRecord> lines, Units units, const Shop& shop) {
    return namedLinesText("Not Weighed, Size/Grade Not In Material File", lines, [&](const BarlineRecord& line) {
        return lineIsActive(line, shop) && materialIndex(line.szGr, units, shop) == 0;
    });
}

} // namespace torvik
