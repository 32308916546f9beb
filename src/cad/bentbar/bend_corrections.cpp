/*
 * Finds the bend diameter of a line and reshapes its path so that corners and hooks are drawn
 * rounded. preparedPath sets the order: bends become chords first, then 180 degree hooks become
 * half circles, and the bar diameter adjustment comes last. The path is changed in place, with
 * legs inserted and their neighbours shortened, so indexes and references into it don't outlast an
 * insertion.
 */
#include "cad/bentbar/bend_corrections.h"

#include "bends/catalogue/standard_hooks.h"
#include "bends/lengths/arc.h"
#include "cad/geometry/segments.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/sizes/bar_size.h"

#include <cmath>

namespace torvik {
namespace {

constexpr int smallestBendDiameter = 25;
constexpr int largestBendDiameter = 900;
/// A shortened hook leg that would vanish is drawn this long instead.
constexpr int vanishedHookLeg = 50;

int toMillimetres(Length length, Units units) {
    // Imperial lengths count quarter inches: 4 gives 25.4, rounded to 25.
    return units.imperial() ? roundHalfEven(length * 25.4 / 4) : length;
}

bool isFirstHook(const BendPath& path, std::size_t at) {
    // In a path of two legs that doesn't begin with A, a hook on the first leg counts as the last
    // hook instead.
    return at == 0 && (path.legs.size() >= 3 || path.beginsWith('A'));
}

bool isHook(const PathLeg& leg) {
    return leg.angle == 180 && leg.form == LegForm::Straight;
}

int shortenedByQuarterTurn(int length, int bendDiameter) {
    // Takes off the quarter arc of the bend: 200 with a bend diameter of 120 leaves 106, while 60
    // would go below 1 and becomes 50.
    const int left = roundHalfEven(length - bendDiameter * 0.5 * tradePi / 2);
    return left < 1 ? vanishedHookLeg : left;
}

} // namespace

BendDiameter bendDiameterOf(const BarlineRecord& line, Units units, const Shop& shop) {
    const BendCode type = BendCode(line.typ).upper();
    BendDiameter result;
    const int standard =
        toMillimetres(standardHookDim(Dim::J, type, barSizeNumber(line.szGr), false, units, shop), units);
    // A standard diameter under 25 mm is replaced by 100.
    result.millimetres = standard < smallestBendDiameter ? 100 : standard;
    const Length own = jBendDiameter(line);
    if (own > 0) {
        const int millimetres = toMillimetres(own, units);
        if (millimetres >= smallestBendDiameter && millimetres <= largestBendDiameter) {
            result.millimetres = millimetres;
        } else {
            // An own diameter outside 25 to 900 mm is only flagged, and the standard one stays in
            // the result.
            result.refused = true;
        }
    }
    return result;
}

void bendsAsChords(BendPath& path, const BarBending& bar) {
    // A bar as thick as its bends are wide has no arc to take a chord of: its bends stay sharp.
    if (roundHalfEven(bar.bendDiameter - bar.barDiameter) <= 0) return;
    for (std::size_t at = 0; at < path.legs.size(); ++at) {
        PathLeg& leg = path.legs[at];
        // Turns of 180 degrees are left for hooksAsHalfCircles.
        if (leg.form != LegForm::Straight || leg.angle < 1 || leg.angle > 179) continue;
        const int theta = leg.angle;
        const double radius = roundHalfEven(bar.bendDiameter - bar.barDiameter) / 2.0;
        const double arcLength = radius * 6.28318 * theta / 360;
        const int chord = floorToInt(arcChordAndRise(arcLength, radius).chord);
        // Both legs at the bend lose the setback. With a chord of 56 at 90 degrees it is 28 / cos
        // 45, floored to 39, so legs of 200 become 161.
        const int setback = theta == 135 ? roundHalfEven(2.5 * bar.barDiameter)
                                         : floorToInt(chord * 0.5 / std::cos(detailingRadians(theta / 2.0)));
        // The bow takes the remainder, so an odd angle keeps its full turn: 135 splits into 67 and
        // 68.
        const int half = theta / 2;
        leg.length -= setback;
        leg.angle = half;
        const PathLeg bow{chordLetter, chord, theta - half, leg.turn, LegForm::Bowed};
        path.legs.insert(path.legs.begin() + static_cast<std::ptrdiff_t>(at) + 1, bow);
        ++at;
        if (at + 1 < path.legs.size()) path.legs[at + 1].length -= setback;
    }
}

void hooksAsHalfCircles(BendPath& path, const BarBending& bar) {
    std::vector<PathLeg>& legs = path.legs;
    const int halfDiameter = roundHalfEven(bar.bendDiameter / 2.0);
    // This pass must finish before the next one, which changes the 180 degree angles that mark a
    // hook. The half circle reaches half its diameter beyond its ends, so that much comes off the
    // leg running up to it.
    for (std::size_t at = 0; at < legs.size(); ++at) {
        if (!isHook(legs[at])) continue;
        if (isFirstHook(path, at)) {
            if (at + 1 < legs.size()) legs[at + 1].length -= halfDiameter;
            continue;
        }
        legs[at].length -= halfDiameter;
        break;
    }

    const auto next = [&](std::size_t at) { return legs.begin() + static_cast<std::ptrdiff_t>(at) + 1; };
    for (std::size_t at = 0; at < legs.size(); ++at) {
        PathLeg& leg = legs[at];
        if (leg.form == LegForm::Arc && leg.angle > 360) {
            PathLeg rest = leg;
            // An arc above 360 degrees gives up a half turn at a time, each remainder with a
            // larger radius: 900 becomes 180, 180, 180 and 360.
            rest.angle = leg.angle - 180;
            rest.length = roundHalfEven(leg.length + bar.barDiameter + 6);
            leg.angle = 180;
            legs.insert(next(at), rest);
            continue;
        }
        if (!isHook(leg)) continue;
        if (isFirstHook(path, at)) {
            // The hook's turn is split into 90 degrees before the half circle and 90 after it,
            // because walkPath crosses the half circle along its diameter.
            const PathLeg end{leg.letter, bar.bendDiameter, 90, leg.turn, LegForm::HalfCircle};
            leg.length = shortenedByQuarterTurn(leg.length, bar.bendDiameter);
            leg.angle = 90;
            legs.insert(next(at), end);
            // Wraps to 0 at the loop's increment and starts again on the longer path. It ends
            // because the first leg now turns 90 degrees and is no hook any more.
            at = static_cast<std::size_t>(-1);
            continue;
        }
        const std::size_t count = legs.size();
        const bool lastHook = at + 2 == count || (bar.type.is("T3H") && at + 2 >= count);
        if (!lastHook) continue;
        leg.angle = 90;
        const PathLeg end{leg.letter, bar.bendDiameter, 90, leg.turn, LegForm::HalfCircle};
        legs.insert(legs.end() - 1, end);
        legs.back().length = shortenedByQuarterTurn(legs.back().length, bar.bendDiameter);
        break;
    }
}

BendPath preparedPath(BendPath path, const BarBending& bar, BarView view, bool legSteps) {
    if (path.spatial()) return path;
    if (view == BarView::Section || (view == BarView::ThreeD && hasHook180(path))) {
        // Chords have to come first: the hooks step leaves straight legs with 90 degree turns,
        // which bendsAsChords would take for ordinary bends.
        if (view == BarView::ThreeD || legSteps) bendsAsChords(path, bar);
        hooksAsHalfCircles(path, bar);
    }
    legBarDiameterAdjust(path, bar.type, drawingUnitsOf(bar.barDiameter, bar.imperial),
                         bar.imperial ? imperialUnits : hardMetricUnits);
    return path;
}

} // namespace torvik
