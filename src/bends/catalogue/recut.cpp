/*
 * Works out how many longer pieces to ship in place of a line of short bars, and how long they
 * are. setLineRecut splits the rule into its fields, shipmentOf decides whether the bar falls
 * under it, and the pieces then come from the shop's stock length if one is set, otherwise from
 * the rule's own limits. Both result fields are written on every call, so results of an earlier
 * rule do not linger.
 */
#include "bends/catalogue/recut.h"

#include "core/lengths/conversion.h"
#include "core/lengths/length_entry.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

namespace torvik {
namespace {

// Rules are written in feet and inches, so all lengths here are quarter-inches, in metric jobs too.

struct RecutRule {
    // Both size bounds are inclusive.
    int smallestSize = 0;
    int largestSize = 0;
    Length limit = 0; ///< shorter bars are recut, and no shipped piece is shorter
    Length longestPiece = 0;
};

// Counts and lengths are 64-bit because their product can outgrow 32 bits. The default, zero
// pieces of zero length, means that nothing is recut.
struct Shipment {
    std::int64_t pieces = 0;
    std::int64_t length = 0;
};

// The fields sit at fixed places in the text, so a rule shifted by one character is read wrongly.
RecutRule readRule(std::string_view text, const Shop& shop) {
    return {leadingWholeNumber(safeMid(text, 14, 2)), leadingWholeNumber(safeMid(text, 17, 2)),
            lengthOfText(safeMid(text, 20, 5), imperialUnits, shop),
            lengthOfText(safeMid(text, 26, 5), imperialUnits, shop)};
}

// Needs an amount of at least 1: 8 in shares of 4 gives 7 / 4 + 1 = 2, and 9 gives 3.
std::int64_t divideRoundingUp(std::int64_t amount, std::int64_t share) {
    return (amount - 1) / share + 1;
}

// Bars that fit are counted whole: 10 bars of 30 from a stock of 100 go three to a piece, so 4
// pieces. Bars longer than the stock are counted by their total length instead.
Shipment shipInStockPieces(std::int64_t bars, std::int64_t barLength, std::int64_t stock) {
    if (stock <= 0) return {};
    if (barLength > stock) return {divideRoundingUp(bars * barLength, stock), stock};
    return {divideRoundingUp(bars, stock / barLength), stock};
}

/// Equal pieces that leave no waste where the rule allows them, otherwise the shortest pieces that it allows.
Shipment shipByRule(std::int64_t bars, std::int64_t barLength, const RecutRule& rule) {
    if (bars * barLength < rule.limit) return {1, rule.limit};

    // With a limit of 240 and a longest piece of 500, 10 bars of 100 need at least 3 per piece.
    // Neither 3 nor 4 divides 10, but 5 does, which gives 2 pieces of 500. With a longest piece of
    // 480 the search ends at 4, and the result is 4 pieces of 300.
    const std::int64_t fewestPerPiece = divideRoundingUp(rule.limit, barLength);
    for (auto perPiece = fewestPerPiece; perPiece <= bars && perPiece * barLength <= rule.longestPiece; ++perPiece) {
        if (bars % perPiece == 0) return {bars / perPiece, perPiece * barLength};
    }
    return {divideRoundingUp(bars, fewestPerPiece), fewestPerPiece * barLength};
}

Shipment shipmentOf(const BarlineRecord& line, const RecutRule& rule, Units units, const Shop& shop) {
    const int size = sizeModeConvert(barSizeNumber(line.szGr), units);
    const Length length = lenToQuarters(line.tagLen, units);
    // Rejecting lengths of 0 and below also keeps the functions above from dividing by zero.
    if (length <= 0 || length >= rule.limit || size < rule.smallestSize || size > rule.largestSize) return {};

    const std::string& stock = shop.settings.recutLength;
    if (isBlank(stock) || line.qty <= 0) return shipByRule(line.qty, length, rule);
    return shipInStockPieces(line.qty, length, lengthOfText(stock, imperialUnits, shop));
}

} // namespace

void setLineRecut(BarlineRecord& line, std::string_view rule, Units units, const Shop& shop) {
    const bool applies = lineIsRebar(line, shop) && !isBlank(rule);
    // The code is cleared only for a line that the rule cannot concern at all. Rebar that merely
    // falls outside the rule's sizes or limit keeps it and gets zero pieces.
    if (!applies) line.rcCode = "";

    const Shipment shipment = applies ? shipmentOf(line, readRule(rule, shop), units, shop) : Shipment{};
    const Length quarters = narrowToInt32(shipment.length);
    line.k9 = narrowToInt32(shipment.pieces);
    line.rcShopLen = units.metric() ? roundHalfEven(quarters * mmPerInch / 4) : quarters;
}

} // namespace torvik
