/*
 * Builds the path of a bar seen from above and the markers for the hooks at its ends. planPath
 * first shortens the length between the hooks by the bar's thickness, then lays out legs by bend
 * type, with one straight leg for flat types that have no layout of their own. planHookMarkers
 * needs that finished plan, because the second marker sits at the end of the shortened length. Leg
 * lengths are in millimetres, while the offset and the markers are in drawing units.
 */
#include "cad/bentbar/plan_points.h"

#include "core/numbers/rounding.h"

#include <cmath>

namespace torvik {

PlanPath planPath(const PlanBar& bar, const BendPath& drawn, BarView view) {
    const double diameterMm = bar.imperial ? bar.barDiameter * 25.4 : bar.barDiameter;
    const bool firstOut = bar.ends.first != EndDirection::None;
    const bool lastOut = bar.ends.second != EndDirection::None;
    PlanPath plan;
    // For a 16 mm bar of 1000 in one plane, hooks at both ends take 8 each and leave 984; a first
    // hook alone leaves 992, a last hook alone takes the full 16 and leaves 984. In a spatial bar
    // the first hook takes nothing itself but still halves what the last one takes.
    int length = bar.ends.length;
    if (firstOut && !bar.spatial) {
        length -= roundHalfEven(diameterMm / 2);
        plan.planOffset = 0.95 * bar.barDiameter;
    }
    if (lastOut) length -= roundHalfEven(firstOut ? diameterMm / 2 : diameterMm);
    plan.length = length;

    const Dimensions& d = bar.dims;
    const bool plus = view == BarView::PlanPlus;
    const auto leg = [](char letter, int legLength, int angle, int direction) {
        return PathLeg{letter, legLength, angle, direction == 2 ? Turn::Clockwise : Turn::Counterclockwise};
    };
    // Swapping 90 and 270 mirrors the layout, so the plus and minus views show the bar from
    // opposite sides.
    const auto either = [&](int first, int second) { return plus ? first : second; };
    const BendCode& type = bar.type;
    std::vector<PathLeg>& legs = plan.path.legs;
    if (type.is("2A")) {
        legs = {leg('B', length, either(270, 90), 1), leg('A', d[Dim::A], 0, 0)};
    } else if (type.is("2B")) {
        legs = {leg('B', length, either(90, 270), 1), leg('A', d[Dim::A], 0, 0)};
    } else if (type.is("2D")) {
        legs = {leg('B', length, either(270, 90), 1), leg('C', d[Dim::C], either(90, 270), 1),
                leg('D', d[Dim::D], 0, 0)};
    } else if (type.is("2E")) {
        legs = {leg('B', length, either(90, 270), 1), leg('C', d[Dim::C], either(270, 90), 1),
                leg('D', d[Dim::D], 0, 0)};
    } else if (type.is("26 26B 74A")) {
        // The turns add up to 360, so F runs on in the direction of B; in the next layout they add
        // up to 540, and F runs back against it.
        legs = {leg('B', d[Dim::B], 270, 1), leg('D', length, 90, 1), leg('F', d[Dim::F], 0, 0)};
    } else if (type.is("26A")) {
        legs = {leg('B', d[Dim::B], 270, 1), leg('D', length, 270, 1), leg('F', d[Dim::F], 0, 0)};
    } else if (type.is("6B")) {
        legs = {leg('B', d[Dim::A], 270, 1), leg('D', length, 270, 1), leg('G', d[Dim::G], 0, 0)};
    } else if (type.is("6C")) {
        legs = {leg('B', d[Dim::A], 90, 1), leg('D', length, 90, 1), leg('G', d[Dim::G], 0, 0)};
    } else if (type.is("25")) {
        // Half of K and the height H give the slope: with H and K both 200, the arctangent of 2 is
        // 63 whole degrees and phi is 153. The test on K avoids a division by zero. The four turns
        // cancel out, so F ends parallel to B.
        const int phi = d[Dim::K] > 0 ? floorToInt(180 / tradePi * std::atan(d[Dim::H] / (d[Dim::K] * 0.5))) + 90 : 0;
        legs = {leg('B', d[Dim::B], phi, 1), leg('C', d[Dim::C], 180 - phi, 1), leg('D', d[Dim::D], 180 - phi, 2),
                leg('E', d[Dim::E], phi, 2), leg('F', d[Dim::F], 0, 0)};
    } else if (bar.spatial) {
        // A bar in space with no plan of its own shows its first step.
        if (!drawn.steps.empty()) {
            const SpatialStep& first = drawn.steps.front();
            // Dropping z projects the step onto the plan: x 300 and y 400 give a leg of 500,
            // however far it rises.
            legs = {leg(first.letter, roundHalfEven(std::hypot(first.x, first.y)), 0, 0)};
        }
    } else {
        legs = {leg('A', length, 0, 0)};
    }
    return plan;
}

std::vector<HookMarker> planHookMarkers(const PlanBar& bar, const PlanPath& plan, BarView view) {
    const bool plus = view == BarView::PlanPlus;
    const auto crossFor = [&](EndDirection direction, bool firstOfSpatial) {
        // The first hook of a spatial bar follows the view alone; its stored direction is not
        // consulted.
        if (firstOfSpatial) return plus;
        return (direction == EndDirection::Up) == plus;
    };
    const double d = bar.barDiameter;
    std::vector<HookMarker> markers;
    if (bar.ends.first != EndDirection::None) {
        // The markers of a spatial bar move outwards by one diameter at each end, to make room
        // beyond the bar's ends.
        const double shift = bar.spatial ? -d : 0;
        markers.push_back({{shift + d / 2, 0}, crossFor(bar.ends.first, bar.spatial)});
    }
    if (bar.ends.second != EndDirection::None) {
        const double shift = bar.spatial ? d : 0;
        // On a flat metric bar with a plan length of 984 and a diameter of 16, the marker sits at
        // 984 + 7.2 = 991.2.
        markers.push_back(
            {{shift + drawingUnitsOf(plan.length, bar.imperial) + 0.45 * d, 0}, crossFor(bar.ends.second, false)});
    }
    return markers;
}

} // namespace torvik
