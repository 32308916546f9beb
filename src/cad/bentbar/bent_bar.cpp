/*
 * Prepares a bar for one view and asks the user which view that is. prepareBentBar takes one of
 * three routes: plan views build a new path from the line's dimensions, paths in space go straight
 * to points, and flat paths are corrected for their bends before they are walked. The type is
 * upper-cased first, and it steers the plan, the corrections and the start angle alike. askBarView
 * builds its menu from what the bar can show and maps the typed answer to a view.
 */
#include "cad/bentbar/bent_bar.h"

#include "bends/geometry/geometry.h"
#include "cad/bentbar/bend_corrections.h"
#include "cad/bentbar/plan_points.h"
#include "cad/bentbar/start_angle.h"
#include "core/doors/prompter.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/nominal_diameter.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr std::string_view spiralTypes = "T99 SP";
constexpr std::string_view planOfItsOwn = "2A 2B 2D 2E";

Dimensions inMillimetres(const Dimensions& dims, Units units) {
    Dimensions millimetres;
    for (const Dim dim : allDims) {
        // Imperial dimensions are stored in quarter inches: 10 of them are 2.5 inches or 63.5 mm,
        // which is cut down to 63. Metric ones are millimetres already.
        millimetres[dim] = units.imperial() ? floorToInt(dims[dim] / 4.0 * 25.4) : dims[dim];
    }
    return millimetres;
}

} // namespace

std::optional<PreparedBar> prepareBentBar(const BarlineRecord& line, const BendPath& path, BarView view, Units units,
                                          const Shop& shop) {
    const BendCode type = BendCode(line.typ).upper();
    const int size = barSizeNumber(line.szGr);
    const bool imperial = units.imperial();
    PreparedBar bar{.path = path, .labelType = type, .barDiameter = lengthToDrawingUnits(size, units)};
    // A type with arcs counts as spatial here even when its path is flat; this changes the plan's
    // shortening, its markers and its label.
    const bool spatial = path.spatial() || bendTypeHasArc(type, shop);

    // Plan comes first because it replaces the path altogether; none of the bend corrections below
    // apply to it, and refusedJ stays false.
    if (isPlan(view)) {
        const PlanBar plan{
            type, spatial, bendDirectionCode(line, units), inMillimetres(line.dim, units), bar.barDiameter, imperial};
        const PlanPath planned = planPath(plan, path, view);
        bar.path = planned.path;
        // The plan is walked from angle 0, so its first leg lies along the x axis, where
        // planHookMarkers puts its markers.
        bar.drawn = walkPath(bar.path, type, 0, imperial, planned.planOffset);
        bar.drawn.markers = planHookMarkers(plan, planned, view);
        if (!spatial) bar.labelType = BendCode();
        return bar;
    }
    if (path.spatial()) {
        bar.drawn = coordinatePoints(path, imperial);
        return bar;
    }

    const BendDiameter bends = bendDiameterOf(line, units, shop);
    bar.refusedJ = bends.refused;
    // The corrections work in millimetres, so the diameter is taken afresh in metric units;
    // bar.barDiameter stays in drawing units.
    const BarBending bending{type, bends.millimetres, lengthToInternalUnits(size, units.with(LengthUnit::Metric)),
                             imperial};
    bar.path = preparedPath(path, bending, view, shop.cad.bentBarLegSteps);
    // A spiral's points come from the line's own dimensions, not from walking the path; the
    // prepared path is still stored beside them.
    if (type.is(spiralTypes)) {
        std::optional<BarPoints> spiral = spiralSection(line.dim, bar.barDiameter, units);
        if (!spiral) return std::nullopt;
        bar.drawn = std::move(*spiral);
        return bar;
    }
    // The start angle is read from the corrected path, the same one that is walked, so it must be
    // taken after preparedPath.
    bar.drawn = walkPath(bar.path, type, startAngle(bar.path, type), imperial);
    return bar;
}

BarView likelyBarView(bool threeDFirst, const Shop& shop) {
    return shop.cad.bentBarDirectionCode && threeDFirst ? BarView::ThreeD : BarView::Section;
}

BarView askBarView(const BarlineRecord& line, bool threeDFirst, Units units, const Shop& shop, Prompter& prompter) {
    if (!shop.cad.bentBarDirectionCode) return BarView::Section;
    const BendCode type = BendCode(line.typ).upper();
    const bool arcs = bendTypeHasArc(type, shop);
    // A direction code without a positive length counts as a bar that stays in its plane.
    const bool leavesPlane = bendDirectionCode(line, units).length >= 1;
    const std::string first =
        threeDFirst ? "3D VIEW, press ENTER or click OKAY" : "SECTION VIEW, press ENTER or click OKAY";
    const std::string threeD = "3D VIEW, enter either * or 3";
    const std::string planPlus = "PLAN VIEW, showing first hook as +, enter either + or 1";
    const std::string planMinus = "PLAN VIEW, showing first hook as -, enter either - or 2";
    const std::string planOne = "For a PLAN VIEW for this 3D bar, enter 1";

    std::vector<std::string> lines{first};
    std::string title = "Draw bar in SECTION VIEW or PLAN VIEW or 3D?";
    bool signsAccepted = false;
    // Whether the bar leaves its plane decides the order of the choices and whether signs are
    // accepted; arcs decide which plan choices are listed.
    if (!leavesPlane) {
        lines.push_back(threeD);
        if (!arcs) {
            title = "Draw bar in SECTION VIEW or 3D?";
        } else if (type.is(planOfItsOwn)) {
            lines.insert(lines.end(), {planPlus, planMinus});
        } else {
            lines.push_back(planOne);
            title = "Draw bar in 3D or PLAN VIEW?";
        }
    } else {
        signsAccepted = true;
        if (!arcs || type.is(planOfItsOwn)) {
            lines.insert(lines.end(), {planPlus, planMinus});
        } else {
            lines.push_back(planOne);
        }
        lines.push_back(threeD);
    }
    std::string prompt;
    for (std::size_t i = 0; i < lines.size(); ++i) prompt += lines[i] + (i == 0 ? "\n\n\n" : "\n\n");

    // The default answer is "3" when 3-D comes first, so Enter gives 3-D there; otherwise Enter
    // gives an empty answer, which falls through to section.
    const std::string answer =
        trimUpper(prompter.inputOrEmpty({title, prompt, threeDFirst ? "3" : "", Asked::ByCommand}));
    if (answer == "*" || answer == "3") return BarView::ThreeD;
    // A flat bar without arcs has no plan to show, so "1" and "2" end in section for it.
    const bool planOffered = arcs || leavesPlane;
    if (planOffered && (answer == "1" || (signsAccepted && answer == "+"))) return BarView::PlanPlus;
    if (planOffered && (answer == "2" || (signsAccepted && answer == "-"))) return BarView::PlanMinus;
    return BarView::Section;
}

} // namespace torvik
