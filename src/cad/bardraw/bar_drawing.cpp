/*
 * Draws one bar as a wide polyline with its hook markers, adds a label where one is wanted, and
 * for the 3-D view replaces the polyline with a swept solid. The prepared points, markers and
 * label are laid out relative to the insertion point, and all are turned by the same angle. When
 * the bar is recorded, its call keeps the insertion point, angle and view, from which
 * redrawRecordedBar draws it again. The sweep comes last because it needs the finished polyline,
 * which remains as the bar if the sweep fails.
 */
#include "cad/bardraw/bar_drawing.h"

#include "cad/adapter/markers.h"
#include "cad/adapter/polylines.h"
#include "cad/adapter/tags.h"
#include "cad/adapter/texts.h"
#include "cad/adapter/transforms.h"
#include "cad/bentbar/bar_label.h"
#include "cad/callout/callout_choices.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/lines/line_kinds.h"
#include "core/records/barline_record.h"
#include "core/records/companion_records.h"
#include "core/settings/cad_settings.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/nominal_diameter.h"
#include "core/text/text.h"

namespace torvik {
namespace {

/// Ties that close on themselves: their sweep climbs over its start at the end.
constexpr std::string_view closedTies = "T10 T2 T4 T6 T12 T18 T7A T26 T28 T30 T31 T33 T34 T35 T55 T36 T38 T39 T40 "
                                        "T41 T64 T43 T53 T45 T88 T87 T91 T89 T92 S28 S29";

/// The segment that carries the label, in the bar's frame.
Segment labelSegment(const BarlineRecord& line, const std::vector<Point>& points) {
    // Without a segment the label is placed as if on one of no length at the insertion point.
    if (points.size() < 2) return {};
    if (lineIsBent(line)) {
        // A bent bar is labelled on its first segment at angle 0, so that the text runs along it.
        // If there is none, the first segment serves, as it does for a straight bar.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            if (segmentAngle(points[i], points[i + 1]) == 0) return {points[i], points[i + 1]};
        }
    }
    return {points[0], points[1]};
}

// Gives the label's start before the bar is turned. For a segment from (0,0) to (100,0), a width
// of 40 and a height of 5, the usual place is (30, 2.5), centred and half a text height above. The
// T99 and SP types get (30, -7.5), and the types of the first list start at the segment's own
// start, at (0, -12.5).
Point labelPoint(const BendCode& type, Segment segment, double width, double height) {
    const Point start = segment.start;
    const Point end = segment.end;
    if (type.is("9 37 37A 37B 37C")) return {start.x, start.y - 2.5 * height};
    const double x = start.x + (end.x - start.x - width) * 0.5;
    if (type.is("T99 SP")) return {x, start.y - 1.5 * height};
    return {x, (start.y + end.y) / 2 + 0.5 * height};
}

// Places the label in the unturned frame of the bar, then turns it with the bar. For a recorded
// bar, drawPreparedBar has already blanked the call's text handle, so cadAddText enters this label
// as the call's text.
std::optional<Handle> drawLabel(Drafting& drafting, DrawingCompanions& companions, BarlineRecord& line,
                                const PreparedBar& prepared, const BarDrawRequest& request, double angle, int callNo,
                                const CalloutChoices& choices, Units units, const Shop& shop) {
    const std::string text = drawnBarLabelText(line, request.record, units, shop);
    // A setting of 0 or less falls back to half the current text height.
    const double factor = shop.cad.bentBarLabelSpacing > 0 ? shop.cad.bentBarLabelSpacing : 0.5;
    const double height = currentTextHeight(drafting.drawing) * factor;
    const double width = isBlank(text) ? 0 : measureText(drafting, text, height).width;
    const Point at =
        request.insertion + labelPoint(prepared.labelType, labelSegment(line, prepared.drawn.points), width, height);

    std::optional<Handle> label;
    if (request.record && callNo > 0) {
        drafting.calloutCoatingCode = line.ep.trimmed();
        // The label is the text of the bar's callout, and is linked as such, as the bar is.
        label = cadAddText(drafting, {.text = text, .at = at, .height = height, .reference = at}, {callNo, true});
        if (label) line.cadEntityHandle = *label;
        // A copy, so that the caller's choices keep their own format.
        CalloutChoices drawnBar = choices;
        drawnBar.format = drawnBarFormat;
        bentBarLabelPlace(companions, drawnBar, callNo, {.at = at});
        line.calloutOnDrawing = true;
    } else {
        label = cadAddText(drafting, {.text = text, .at = at, .height = height});
    }
    if (!label) return label;
    rotateEntityByHandle(drafting.drawing, *label, request.insertion, angle);
    // From 180 degrees on, the label would stand on its head, so it is turned again about its own
    // centre. At 200 degrees it ends up reading at 20, in the same place. The bounds must be taken
    // after the first turn, which has moved the centre.
    if (angle >= 180) rotateEntityByHandle(drafting.drawing, *label, drafting.drawing.bounds(*label).centre(), 180);
    return label;
}

} // namespace

BarView storedBarView(const DrawingCompanions& companions, const BarlineRecord& line) {
    const CallRecord* call = companions.findCall(line.callNo);
    // The stored number is checked before the cast, so a value outside 0 to 3 gives the section
    // view and never an unnamed enumerator.
    if (!call || call->drawnView < 0 || call->drawnView > 3) return BarView::Section;
    return static_cast<BarView>(call->drawnView);
}

DrawnBar drawPreparedBar(Drafting& drafting, DrawingCompanions& companions, BarlineRecord& line,
                         const PreparedBar& prepared, const BarDrawRequest& request, const CalloutChoices& choices,
                         Units units, const Shop& shop) {
    // A bar drawn neither for the record nor under its call number gets call 0, which leaves it
    // untagged and the call records untouched.
    const int callNo = request.record || request.useCallNo ? line.callNo : 0;
    if (callNo > 0) companions.call(callNo);
    // The label drawn now is the callout's text, whatever one stood before it.
    if (request.record && callNo > 0) companions.call(callNo).textHandle = std::string_view();
    // A redraw takes the angle from the record; a new bar points from its insertion towards the
    // alignment point.
    const double angle = request.record && request.useStoredView ? request.storedAngle
                                                                 : segmentAngle(request.insertion, request.alignment);
    // Only a newly placed bar writes its position, angle and view. A redraw has read its position
    // and angle from this same record. Here `pickedVertex` holds the angle in degrees, which
    // redrawRecordedBar passes back as `storedAngle`.
    if (request.record && !request.useStoredView && callNo > 0) {
        CallRecord& call = companions.call(callNo);
        call.pickedVertex = angle;
        call.referenceX = request.insertion.x;
        call.referenceY = request.insertion.y;
        call.drawnView = static_cast<std::int16_t>(request.view);
    }

    const BarPoints& drawn = prepared.drawn;
    NewPolyline polyline{.bulges = drawn.bulges, .width = prepared.barDiameter, .angleAboutBase = angle};
    for (const Point& point : drawn.points) polyline.points.push_back(request.insertion + point);
    // A plan view set off from the insertion point is turned about that point, so that its offset
    // turns too; any other bar is turned about its first vertex. The prepared bar must therefore
    // have at least one point.
    polyline.base = isPlan(request.view) && drawn.planOffset != 0 ? request.insertion : polyline.points.front();
    DrawnBar result{.bar = cadAdd3dPolyline(drafting, polyline, {callNo, request.record})};
    // A colour setting of 0 or less leaves the polyline's colour as it is.
    if (shop.cad.barColour > 0) setEntityColourByKind(drafting, result.bar, DrawingKind::Bars);

    for (const HookMarker& marker : drawn.markers) {
        drawCircleMarker(drafting,
                         {.centre = request.insertion + marker.centre,
                          .size = prepared.barDiameter,
                          .bars = marker.cross ? MarkerBars::Cross : MarkerBars::Vertical,
                          .base = request.insertion,
                          .angle = angle},
                         {callNo});
    }

    // A recorded bar is labelled even if the shop has bent bar labels switched off; only `noLabel`
    // prevents it. This return also comes before the sweep, so a bar without a label stays a
    // polyline.
    if (request.noLabel || !(shop.cad.bentBarLabels || request.record)) return result;
    result.label = drawLabel(drafting, companions, line, prepared, request, angle, callNo, choices, units, shop);
    // The sweep erases the polyline and puts the solid's handle in `result.bar`. The tag went with
    // the polyline, so the solid is tagged anew, and the line's entity handle, which drawLabel had
    // set to the label, now names the solid.
    if (request.view == BarView::ThreeD && drawBars3d(drafting, result.bar, line, units)) {
        result.swept = true;
        if (callNo > 0) {
            tagEntityWithCallNo(drafting, result.bar, {callNo, request.record});
            line.cadEntityHandle = result.bar;
        }
    }
    return result;
}

DrawnBar redrawRecordedBar(Drafting& drafting, DrawingCompanions& companions, BarlineRecord& line,
                           const PreparedBar& prepared, BarView view, const CalloutChoices& choices, Units units,
                           const Shop& shop) {
    // The stored values go in as a request with `useStoredView` set, so that drawPreparedBar uses
    // the recorded angle and does not write the placement back.
    const CallRecord& record = companions.call(line.callNo);
    return drawPreparedBar(drafting, companions, line, prepared,
                           {.insertion = {record.referenceX, record.referenceY},
                            .record = true,
                            .useStoredView = true,
                            .storedAngle = record.pickedVertex,
                            .view = view},
                           choices, units, shop);
}

// Replaces the polyline that `bar` names with a solid and changes `bar` to the solid's handle. On
// false, both the handle and the polyline are as they were.
bool drawBars3d(Drafting& drafting, Handle& bar, const BarlineRecord& line, Units units) {
    Drawing& drawing = drafting.drawing;
    const std::optional<Entity> centre = drawing.find(bar);
    const auto* polyline = centre ? std::get_if<PolylineShape>(&centre->shape) : nullptr;
    // Only a polyline can serve as the path; a missing entity or one of another kind ends here
    // without a message.
    if (!polyline) return false;
    const double radius = lengthToDrawingUnits(barSizeNumber(line.szGr), units) / 2;

    // A flat tie would meet itself: its sweep runs over its own start, lifted by a little more than the bar.
    Handle path = bar;
    const bool lifted = polyline->form != PolylineForm::Spatial && BendCode(line.typ).is(closedTies);
    if (lifted) {
        PolylineShape climbing = *polyline;
        climbing.form = PolylineForm::Spatial;
        const std::size_t count = climbing.vertices.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A spatial polyline has straight segments only, so the bulges are dropped.
            climbing.vertices[i].bulge = 0;
            // Lifts the last two vertices, so that the segment before them climbs and the last one
            // passes above the start. With a radius of 10 they rise to 21, just over the diameter
            // of 20. Adding 2 to `i` avoids `count - 2`, which would wrap round for a count below
            // 2.
            if (i + 2 >= count) climbing.vertices[i].at.z = 2.1 * radius;
        }
        path = drawing.add(climbing);
    }
    try {
        // The original is erased only once the solid exists. The lifted path is a helper, erased
        // whether the sweep succeeds or fails.
        const Handle solid = drawing.sweepCircle(path, radius);
        if (lifted) drawing.erase(path);
        drawing.erase(bar);
        bar = solid;
        return true;
    } catch (const Error& error) {
        if (lifted) drawing.erase(path);
        drafting.prompter.playErrorSound();
        drafting.prompter.tell({"Draw bars 3D",
                                std::string("Draw bars 3D: error in setnormal region, mx>=6\n\n") + error.what(),
                                Icon::Warning});
        return false;
    }
}

} // namespace torvik
