#include "bends/entry/arc_bars.h"

#include <algorithm>
#include <optional>

#include "bends/lengths/compute_line.h"
#include "core/doors/prompter.h"
#include "core/lengths/conversion.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

namespace torvik {
namespace {

/// The least radius and length, in feet, at which a bar ships straight.
struct StraightLimit {
    int size;
    int radius;
    int length;
};

constexpr StraightLimit straightLimits[] = {
    {3, 5, 10},  {4, 10, 10},   {5, 15, 10},   {6, 40, 10},   {7, 40, 10},   {8, 60, 30},
    {9, 90, 30}, {10, 110, 30}, {11, 110, 60}, {14, 180, 60}, {18, 300, 60},
};
constexpr StraightLimit limitOfOtherSizes{0, 500, 500};

/// With a lap that is too long, more pieces never get low enough.
constexpr int mostPieces = 1000;

/// The arc that the pieces are cut from, without the dimensions that follow from their length.
BarlineRecord arcOf(BarlineRecord line, bool hoop) {
    line.typ = "9";
    line.tagLenEntered = false;
    line.cutLenEntered = false;
    if (hoop) {
        line.dim[Dim::R] = roundHalfEven(line.dim[Dim::O] / 2.0);
        line.dim[Dim::K] = line.dim[Dim::G] = 0;
    }
    line.dim[Dim::O] = line.dim[Dim::H] = 0;
    return line;
}

bool isArcOrHoop(const BarlineRecord& line) {
    return line.dim[Dim::O] != 0 && line.tagLen != 0 && sameAsAny(line.typ, {"9", "37", "9A", "T3"});
}

bool canBeShipped(const BarlineRecord& piece, Units units, const Shop& shop) {
    const double height = lenToQuarters(piece.dim[Dim::H], units);
    return height <= shop.settings.maxBentWidth / (sameText(piece.typ, "9") ? 1.0 : 2.0);
}

} // namespace

bool type9CanShipStraight(const BarlineRecord& line, Units units) {
    if (!sameText(line.typ, "9")) return false;
    const auto* row =
        std::ranges::find(straightLimits, sizeModeConvert(barSizeNumber(line.szGr), units), &StraightLimit::size);
    const StraightLimit& limit = row != std::end(straightLimits) ? *row : limitOfOtherSizes;
    return lenToQuarters(line.dim[Dim::R], units) >= limit.radius * quartersPerFoot &&
           lenToQuarters(line.tagLen, units) >= limit.length * quartersPerFoot;
}

void shipStraight(BarlineRecord& line) {
    line.cutLen = 0;
    line.typ = "";
    line.dim = {};
}

bool type9ShipStraightAsk(BarlineRecord& line, std::string_view prefix, Units units, Prompter& prompter) {
    if (!type9CanShipStraight(line, units)) return false;
    if (!prompter.askYes({"Type 9 Bar Can Ship Straight",
                          std::string(prefix) + "Do you want this Type 9 bar to ship as a straight bar?"})) {
        return false;
    }
    shipStraight(line);
    return true;
}

Length excessArcHeight(BarlineRecord& line, Units units, const Shop& shop) {
    if (!isArcOrHoop(line)) return 0;
    line = computeBarLineLengths(line, units, shop).line;
    return excessHeightOfComputedArc(line, units, shop);
}

Length excessHeightOfComputedArc(const BarlineRecord& line, Units units, const Shop& shop) {
    if (!isArcOrHoop(line)) return 0;
    const Length height = arcDimOfLine(line, units);
    return height > shop.settings.maxBentWidth ? height : 0;
}

int splitIntoArcs(BarlineRecord& line, Length lap, Units units, const Shop& shop,
                  const std::function<void()>& beforeEachPiece) {
    const bool hoop = sameText(line.typ, "T3");
    const double whole = hoop ? roundHalfEven(tradePi * line.dim[Dim::O]) : line.tagLen;
    BarlineRecord arc = arcOf(line, hoop);
    const auto shippedPiece = [&](int pieces) -> std::optional<BarlineRecord> {
        const double laps = hoop ? pieces : pieces - 1;
        arc.dim[Dim::B] = roundHalfEven((whole + lap * laps) / pieces);
        if (tradePi * arc.dim[Dim::R] < arc.dim[Dim::B]) return std::nullopt;
        if (beforeEachPiece) beforeEachPiece();
        BarlineRecord piece = computeBarLineLengths(arc, units, shop).line;
        if (!canBeShipped(piece, units, shop)) return std::nullopt;
        return piece;
    };

    // On one radius a shorter arc is a lower one. Each further piece makes the pieces shorter, unless a lap is longer
    // than the bar, when two pieces are the shortest; so the counts that ship run from the fewest to the most.
    int fewest = 2;
    std::optional<BarlineRecord> piece = shippedPiece(fewest);
    if (!piece && (hoop || whole >= lap)) {
        piece = shippedPiece(mostPieces);
        if (!piece) return 0;
        int tooFew = fewest;
        fewest = mostPieces;
        while (fewest - tooFew > 1) {
            const int middle = tooFew + (fewest - tooFew) / 2;
            if (std::optional<BarlineRecord> shipped = shippedPiece(middle)) {
                fewest = middle;
                piece = shipped;
            } else {
                tooFew = middle;
            }
        }
    }
    if (!piece) return 0;
    piece->typ = "9";
    piece->qty = narrowToInt32(std::int64_t{line.qty} * fewest);
    line = *piece;
    return fewest;
}

} // namespace torvik
