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

/// Where the shop rounds metric lengths to 5 mm, a rounded radius moves the height and even the type that follow from
/// it, and the line settles at its second computation.
bool settlesLate(const Generation& work) {
    return work.shop.settings.metricRound5mm && work.units.metric();
}

void computeBar(Generation& work, BarlineRecord& line) {
    work.countComputations(1);
    line = computeBarLineLengths(line, work.units, work.shop).line;
}

void settle(Generation& work, BarlineRecord& computed) {
    if (settlesLate(work)) computeBar(work, computed);
}

/// A flat arc ships straight unless `bendAll`; a high one is cut into pieces that ship. The line has been computed
/// once for the first look, and has settled for the second. True when it was cut.
bool lookAtArc(Generation& work, BarlineRecord& line, Length lap, bool bendAll, bool firstLook) {
    if (!bendAll && type9CanShipStraight(line, work.units)) {
        shipStraight(line);
        computeBar(work, line);
        if (firstLook) settle(work, line);
        return false;
    }
    if (firstLook) settle(work, line);
    if (excessHeightOfComputedArc(line, work.units, work.shop) == 0) return false;
    if (!splitIntoArcs(line, lap, work.units, work.shop, [&] { work.countComputations(1); })) {
        work.beep = true;
        return false;
    }
    settle(work, line);
    return true;
}

BarlineRecord arcOfStock(Generation& work, Length stock, Length ringLength) {
    BarlineRecord arc;
    arc.szGr = work.functionLine.szGr;
    arc.typ = stock <= ringLength / 2 ? std::string("9") : std::string(arcTypeName(work.shop));
    arc.dim = {{Dim::B, stock}, {Dim::R, roundHalfEven(ringLength / (2 * tradePi))}};
    if (!sameText(arc.typ, "9")) arc.dim[Dim::O] = 2 * arc.dim[Dim::R];
    computeBar(work, arc);
    return arc;
}

/// A standard length within a foot of the one given takes its place, if an arc of that length can be shipped.
Length stockForRing(Generation& work, const RingRun& ring) {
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

RingSplit ringStockSplit(Generation& work, const RingRun& ring) {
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
    // Each line is computed once at least: counted at the outset, too many refuse before the first.
    work.countComputations(countOf(work.lines));
    // Pieces are flatter than the arc that they were cut from, so a second look may ship them straight; so may a line
    // that has settled late. Any other line would come out of a second look as it went in.
    std::vector<std::size_t> again;
    for (std::size_t i = 0; i < work.lines.size(); ++i) {
        BarlineRecord& line = work.lines[i];
        line = computeBarLineLengths(line, work.units, work.shop).line;
        if (lookAtArc(work, line, lap, bendAll, true) || settlesLate(work)) again.push_back(i);
    }
    for (const std::size_t i : again) lookAtArc(work, work.lines[i], lap, bendAll, false);
    work.linesComputed = work.lines.size();
}

int sectorDegrees(int answer) {
    return answer >= 5 && answer <= 359 ? answer : 0;
}

} // namespace torvik
