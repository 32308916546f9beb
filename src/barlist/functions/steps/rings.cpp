#include "barlist/functions/steps/rings.h"

#include "bends/catalogue/bend_types.h"
#include "bends/entry/arc_bars.h"
#include "bends/lengths/compute_line.h"
#include "core/lengths/conversion.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {
namespace {

constexpr int tooManyBars = 10000;

/// The lengths that a shop has, or cuts without waste, where `stock` is the usual one.
std::vector<Length> standardStocks(Length stock, Units units) {
    if (units.metric() && units.sizes == SizeMode::HardMetric) return {stock, 18000, 12000, 10000, 9000, 8000, 6000};
    std::vector<Length> lengths;
    switch (lengthToFeet(stock, units)) {
    case 20: lengths = {20, 10}; break;
    case 30: lengths = {30, 15, 10}; break;
    case 40: lengths = {40, 20, 10}; break;
    case 60: lengths = {60, 30, 20, 15, 12, 10}; break;
    default: return {stock};
    }
    for (Length& length : lengths) length = quartersToLen(length * quartersPerFoot, units);
    return lengths;
}

BarlineRecord arcOfStock(const Generation& work, Length stock, Length ringLength) {
    BarlineRecord arc;
    arc.szGr = work.functionLine.szGr;
    arc.typ = stock <= ringLength / 2 ? std::string("9") : std::string(arcTypeName(work.shop));
    arc.dim = {{Dim::B, stock}, {Dim::R, roundHalfEven(ringLength / (2 * tradePi))}};
    if (!sameText(arc.typ, "9")) arc.dim[Dim::O] = 2 * arc.dim[Dim::R];
    return computeBarLineLengths(arc, work.units, work.shop).line;
}

/// A standard length within a foot of the one given takes its place, if an arc of that length can be shipped.
Length stockForRing(const Generation& work, const RingRun& ring) {
    const Units units = work.units;
    const double reach = units.imperial() ? 1200 / mmPerInch : 300;
    for (const Length standard : standardStocks(ring.stock, units)) {
        const double difference = std::abs(1.0 * standard - ring.stock);
        if (standard <= 0 || standard > ring.length || difference > reach) continue;
        const BarlineRecord arc = arcOfStock(work, standard, ring.length);
        if (!ring.bendAll && type9CanShipStraight(arc, units)) return standard;
        if (arcDimOfLine(arc, units) <= work.shop.settings.maxBentWidth)
            return units.imperial() || difference >= reach ? standard : ring.stock;
    }
    return ring.stock;
}

} // namespace

RingSplit ringStockSplit(const Generation& work, const RingRun& ring) {
    RingSplit split{stockForRing(work, ring)};
    if (ring.length <= 0) return split;
    const std::int64_t whole = std::int64_t{ring.length} + (ring.sector ? 0 : ring.lap);
    const bool narrow = lenToQuarters(ring.length, work.units) / tradePi <= work.shop.settings.maxBentWidth;
    if (split.stock <= 0 || whole < split.stock || (whole == split.stock && narrow && !ring.sector)) {
        split.shortLength = checkedFigure(whole);
        return split;
    }

    const std::int64_t gain = std::int64_t{split.stock} - ring.lap;
    if (gain <= 0) refuseInputs("The lap must be shorter than the stock length.");
    const std::int64_t toCover = whole - ring.lap;
    if (toCover / gain >= tooManyBars) refuseInputs("One ring would take 10,000 stock bars or more.");
    split.fullBars = checkedFigure(toCover / gain);
    if (toCover % gain > 0) split.shortLength = checkedFigure(toCover % gain + ring.lap);
    return split;
}

void arcLinesFinish(Generation& work, Length lap, bool bendAll) {
    // Each count of pieces tried costs a computation of the bar, and a line may have thousands of arcs.
    constexpr int mostTrials = 200'000;
    constexpr int trialsOfFailure = 1000;
    int trials = 0;
    // The pieces of a split arc are flatter than it was, so a second pass may ship them straight.
    for (int pass = 1; pass <= 2; ++pass) {
        for (BarlineRecord& line : work.lines) {
            line = computeBarLineLengths(line, work.units, work.shop).line;
            if (!bendAll && type9CanShipStraight(line, work.units)) shipStraight(line);
            if (excessArcHeight(line, work.units, work.shop) == 0) continue;
            const int arcs = line.qty;
            const bool cut = splitIntoArcs(line, lap, work.units, work.shop);
            if (!cut) work.beep = true;
            trials += cut ? line.qty / arcs : trialsOfFailure;
            if (trials > mostTrials) refuseInputs("Too many of these arcs are too high to ship.");
        }
    }
}

int sectorDegrees(int answer) {
    return answer >= 5 && answer <= 359 ? answer : 0;
}

} // namespace torvik
