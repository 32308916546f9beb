/*
 * Draws a callout into the drawing, or builds the ghost of it that follows the cursor while its
 * point is picked. Both paths parse the file's text into a table and pass it through the same
 * layout helper, so they share one way of working out the geometry. Drawing keeps a fixed order:
 * text style, layout, linework, placement records, texts, the detailer's adjustments, the lap
 * schedule, then extents and zoom. Call numbers tie these steps together: entities are tagged with
 * them when drawn, and the later rotating, moving and measuring find the entities again by call
 * number.
 */
#include "cad/callout/callout_inserter.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "barlist/list/call_numbers.h"
#include "cad/adapter/picks.h"
#include "cad/adapter/shapes.h"
#include "cad/adapter/texts.h"
#include "cad/adapter/transforms.h"
#include "cad/bentbar/bar_label.h"
#include "cad/callout/callout_layout.h"
#include "cad/callout/callout_table.h"
#include "cad/calls/call_selection.h"
#include "cad/pickers/selections.h"
#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"
#include "core/records/companion_records.h"
#include "core/settings/cad_settings.h"
#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// A negative call number becomes 0, the number that stands for an untagged entity.
CallTag calloutTag(int callNo) {
    return {std::max(callNo, 0), true};
}

// Only formats 2 and 5 can have a style of their own. Either the setting asks for it, or a style
// name and a font file are both given; one of the two without the other does not count.
bool schedulesOwnStyle(int format, const CadSettings& cad) {
    return (format == 2 || format == 5) &&
           (cad.scheduleTextStyle || (!isBlank(cad.scheduleStyleName) && !isBlank(cad.scheduleFontFile)));
}

void rotateCall(Drafting& drafting, int callNo, Point about, double degrees) {
    for (const Handle& handle : getSelectionSet(drafting.drawing, drafting.calls, callNo, true)) {
        rotateEntityByHandle(drafting.drawing, handle, about, degrees);
    }
}

/// The questions after a detailing callout is drawn: its angle, where it goes, and its leader.
void adjustCallout(const CalloutInsertion& in, const CalloutLayout& layout, const CalloutTable& table, Point corner) {
    Drafting& drafting = in.drafting;
    const CadSettings& cad = in.shop.cad;
    const int format = in.choices.format;
    const bool doc = in.choices.documentationOnly;
    const auto rangeOf = [&](LineNo line) {
        return in.list.has(line) && sameText(in.list[line].code.trimmed(), "RANG");
    };
    // The call of the last row's bar line. It stays 0 when that row is linked to no line in the
    // list, and the single-call branches below then turn or move nothing for format 6 instead of
    // looking up call 0.
    const int lastLineCall = in.list.has(layout.lastLinkedLine) ? in.list[layout.lastLinkedLine].callNo : 0;
    bool angleAnswered = false;
    if ((format == 6 || format == 9) && cad.calloutAskRotation && !doc) {
        const double offered = in.lastRotation ? *in.lastRotation : 0;
        const std::optional<std::string> answer = in.drafting.prompter.input(
            {"Rotation", "Enter the Rotation Angle for this Callout: \n(Must be between 0 and (+ or -) 359.99)",
             numberText(offered), Asked::ByCommand});
        // A cancelled question counts as 0 and turns nothing.
        double angle = answer ? leadingNumber(*answer) : 0;
        angleAnswered = angle != 0;
        if (std::abs(angle) < 360) {
            // The angle is remembered as typed, before it is brought into the range from 0 to 360.
            // An answer of -90 turns the callout by 270 but is offered again as -90.
            if (in.lastRotation) *in.lastRotation = angle;
            if (angle < 0) angle += 360;
            if (angle != 0) {
                if (layout.singleCall) {
                    if (lastLineCall > 0) rotateCall(drafting, lastLineCall, corner, angle);
                } else {
                    for (const int callNo : layout.distinctCalls) rotateCall(drafting, callNo, corner, angle);
                }
            }
        }
    }
    // Format 6 comes here for moving, for leaders or for both. Format 8 comes only when its rows
    // share one call, and whether it can also be moved still depends on calloutAdjustPick below.
    const bool adjustable = (format == 6 && ((cad.calloutAdjustPick && !doc) || cad.calloutLeaders)) ||
                            (format == 8 && layout.singleCall && cad.condensedAdjustPick && !doc);
    if (!adjustable) return;
    Point base = corner;
    // The calls that a displacement moves, and how: the same for the ghost that follows the cursor as for the move.
    const auto eachMove = [&](auto&& visit) {
        if (layout.singleCall) {
            if (format == 6 && lastLineCall > 0)
                visit(lastLineCall, rangeOf(layout.lastLinkedLine));
            else if (format == 8)
                visit(layout.lastCallNo, false);
        } else {
            for (const int callNo : layout.distinctCalls) visit(callNo, false);
        }
    };
    // Collects the figures afresh on each call, since every accepted displacement has moved the
    // entities and the next ghost must start from where they now lie.
    const auto moving = [&] {
        std::vector<Handle> handles;
        eachMove([&](int callNo, bool range) {
            const std::set<Handle> moved =
                entitiesMoved(drafting, callNo, {.part = CalloutPart::Text, .withStructure = range, .placing = true});
            handles.insert(handles.end(), moved.begin(), moved.end());
        });
        return drafting.drawing.figuresOf(handles);
    };
    if (cad.calloutAdjustPick && !doc) {
        while (true) {
            const std::string prompt =
                angleAnswered ? "Adjust Callout - Pick a DISPLACEMENT POINT (Rt-click if done): "
                              : "Adjust Callout - Pick a DISPLACEMENT POINT, Rt-click if done. (To Right Align/Adjust "
                                "Callout, enter 1,1 or 2,2): ";
            std::optional<Point> picked = cadPickPoint(drafting.drawing, prompt, base, Ghost{moving(), base});
            if (!picked) break;
            std::optional<double> rightAlignIn;
            // The typed points 1,1 and 2,2 are commands, not places. They are recognised only
            // while no angle was answered, in step with the prompt, which offers them only then;
            // after a rotation they are ordinary points.
            if (!angleAnswered && ((picked->x == 1 && picked->y == 1) || (picked->x == 2 && picked->y == 2))) {
                const bool rightAlign = picked->x == 2;
                double widest = 0;
                for (const CalloutTable::Row& row : table.rows) {
                    widest = std::max(
                        widest,
                        measureText(drafting, trimNulls(row.cells.front()), currentTextHeight(drafting.drawing)).width);
                }
                // Turns the command into a move to the left by the widest first cell. With the
                // base at 100,50 and a widest text of 12, the new point is 88,50 and the
                // displacement is -12,0.
                picked = Point{base.x - widest, base.y};
                // Right-aligned, each text ends where the widest began.
                if (rightAlign && format == 6) rightAlignIn = widest;
            }
            // Displacements are measured from the last accepted point, which is why base follows
            // each pick at the end of the loop. Several picks therefore add up instead of each
            // starting from the original corner.
            const Point by = *picked - base;
            eachMove([&](int callNo, bool range) {
                moveCall(drafting, callNo,
                         {.by = by,
                          .part = CalloutPart::Text,
                          .withStructure = range,
                          .placing = true,
                          .rightAlignIn = rightAlignIn});
            });
            base = *picked;
        }
    }
    if (cad.calloutLeaders || format == 8) {
        // The view straightens the mouse's points as it shows each segment, and takes typed ones as they are: the
        // leader goes through the points as they were picked.
        std::vector<Point> points;
        std::optional<Point> next = cadPickPoint(
            drafting.drawing, {.prompt = "Pick STARTING Leader Point (Rt-click if none): ", .straightened = true});
        while (next) {
            points.push_back(*next);
            // The segments picked so far stay in sight while the next is picked; the rubber band shows the next.
            Ghost picked{.motion = GhostMotion::Drawn};
            // The ghost holds its own copy of the points, so it does not depend on the vector that
            // grows with the next pick. With a single point the loop adds no segment and only the
            // rubber band shows.
            picked.draw = [segments = points](Point) {
                std::vector<Figure> leader(1);
                for (std::size_t k = 1; k < segments.size(); ++k)
                    leader.front().add(LineShape{segments[k - 1], segments[k]}, {}, 0);
                return leader;
            };
            next = cadPickPoint(drafting.drawing, {.prompt = "Pick Next Leader Point (Rt-click if done): ",
                                                   .base = *next,
                                                   .straightened = true,
                                                   .ghost = std::move(picked)});
        }
        // One point makes no segment, so a leader that was started and then given up leaves
        // nothing in the drawing. The leader is tagged with the call of the last cell drawn, which
        // ties it to that call.
        if (points.size() >= 2) {
            cadAddLeader(drafting, points, 0.75 * currentTextHeight(drafting.drawing), true,
                         calloutTag(layout.lastCallNo), DrawingKind::Callout);
        }
    }
}

// Draws two columns of boxes, sizes and laps, to the right of the table and level with its corner.
// Each box is 8 character widths wide, from x - cw to x + 7 cw, and the second column starts 8
// further on, so the two share an edge.
void drawLapSchedule(const CalloutInsertion& in, const CalloutLayout& layout, double H) {
    Drafting& drafting = in.drafting;
    const double cw = layout.charWidth;
    const double P = layout.rowPitch;
    // An untitled table has no title pitch, so the heading box falls back on the height that a
    // title would have had: 1.5 times a text of 1.5 H, or 2.25 H.
    const double Pt = layout.titlePitch > 0 ? layout.titlePitch : 1.5 * 1.5 * H;
    const double g = layout.gap;
    double x = layout.at.x + layout.totalWidth + 5 * cw;
    const double y = layout.at.y;
    // Counts the heading as a row. Three laps give four texts in each column, but only three boxes
    // below the heading box.
    const int rows = static_cast<int>(in.laps.size()) + 1;
    for (int column = 1; column <= 2; ++column) {
        if (column == 2) x += 8 * cw;
        cadAddRectangle(drafting, {x - cw, y}, {x + 7 * cw, y - Pt}, {}, DrawingKind::Callout);
        for (int i = 1; i <= rows; ++i) {
            if (i < rows) {
                cadAddRectangle(drafting, {x - cw, y - Pt - (i - 1) * P}, {x + 7 * cw, y - Pt - i * P}, {},
                                DrawingKind::Callout);
            }
            // Every size is listed: the heading stands in the heading box and row i in the box below it.
            const LapRow* lap = i > 1 ? &in.laps[static_cast<std::size_t>(i - 2)] : nullptr;
            const std::string text = !lap ? (column == 1 ? "BAR" : "LAP") : column == 1 ? lap->size : lap->lap;
            cadAddText(drafting,
                       {.text = text, .at = {x, y - Pt - (i - 1) * P + g * P}, .height = i == 1 ? 1.5 * H : H});
        }
    }
}

// Gathers the layout's input from the insertion. Widths are measured through the drawing, so a
// style that the callout is to be drawn in must be active before this is called.
CalloutLayout layOut(const CalloutInsertion& in, const CalloutFile& file, const CalloutTable& table, double H) {
    Drafting& drafting = in.drafting;
    const LineNo firstLine = in.choices.startLine;
    // Stays 0 for a documentation callout, and for a first line that is not in the list, so that
    // what falls back on this number is left untagged.
    const int own = in.choices.documentationOnly || !in.list.has(firstLine) ? 0 : in.list[firstLine].callNo;
    std::vector<int> callNos;
    for (const CalloutFile::Row& row : file.rows) callNos.push_back(row.callNo);
    const CalloutLayoutInput input{.table = table,
                                   .callNos = callNos,
                                   .ownCallNo = own,
                                   .format = in.choices.format,
                                   .documentationOnly = in.choices.documentationOnly,
                                   .newPickPt = in.newPickPt,
                                   .at = in.at,
                                   .minimumWidth = in.minimumWidth,
                                   .scheduleBreakRows = in.scheduleBreakRows,
                                   .textHeight = H,
                                   .metricLengths = in.units.metric(),
                                   .lineCoating = [&in](LineNo line) -> std::optional<std::string> {
                                       // Returning nothing, as opposed to an empty coating, tells
                                       // the layout that the line does not exist, and the layout
                                       // then drops the row's link to it.
                                       if (!in.list.has(line)) return std::nullopt;
                                       return in.list[line].ep.trimmed();
                                   }};
    return layOutCallout(
        input, [&drafting](std::string_view text, double height) { return measureText(drafting, text, height).width; },
        in.shop);
}

} // namespace

// Adds nothing to the drawing. The figures already include the layout's shifts from the picked
// point, while the ghost itself starts from the unshifted point, so the shifts show while the
// detailer is still picking.
Ghost calloutGhost(const CalloutInsertion& in, const CalloutFile& file) {
    const CadSettings& cad = in.shop.cad;
    const CalloutLayout layout =
        layOut(in, file, readCalloutTable(file.text()), currentTextHeight(in.drafting.drawing));
    Ghost ghost{.from = in.at};
    const auto add = [&ghost](const Shape& shape) { ghost.figures.emplace_back().add(shape, {}, 0); };
    for (const LaidBox& box : layout.boxes)
        for (const Segment& side : rectangleSides(box.corner, box.opposite)) add(LineShape{side.start, side.end});
    for (const LaidLine& line : layout.lines) add(LineShape{line.start, line.end});
    for (const LaidEllipse& ring : layout.ellipses) add(ringShape(ring.centre, ring.radius));
    for (const LaidText& text : layout.texts) {
        if (!isBlank(text.text)) add(textShapeOf({.text = text.text, .at = text.at, .height = text.height}, cad));
    }
    return ghost;
}

// The order of the steps matters. The style has to be active before the layout measures texts, the
// entities must exist before adjustCallout can find them by call, and the extents are taken after
// the adjustments so that they cover the callout where it ended up.
InsertedCallout insertTextCallout(const CalloutInsertion& in, const CalloutFile& file) {
    Drafting& drafting = in.drafting;
    Drawing& drawing = drafting.drawing;
    const CadSettings& cad = in.shop.cad;
    const CalloutTable table = readCalloutTable(file.text());
    // Read before the style is switched, and then handed to the new style, so the schedule keeps
    // the height that was current.
    const double H = currentTextHeight(drawing);
    const LineNo firstLine = in.choices.startLine;
    const int own = in.choices.documentationOnly || !in.list.has(firstLine) ? 0 : in.list[firstLine].callNo;
    const bool ownStyle = schedulesOwnStyle(in.choices.format, cad);
    if (ownStyle) {
        const bool named = !isBlank(cad.scheduleStyleName) && !isBlank(cad.scheduleFontFile);
        drawing.setActiveTextStyle(
            {named ? cad.scheduleStyleName : "RomanS", named ? cad.scheduleFontFile : "RomanS.shx", H, H});
    }
    const CalloutLayout layout = layOut(in, file, table, H);

    for (const LaidBox& box : layout.boxes)
        cadAddRectangle(drafting, box.corner, box.opposite, calloutTag(box.callNo), DrawingKind::Callout);
    for (const LaidLine& line : layout.lines)
        cadAddLine(drafting, {line.start, line.end}, calloutTag(line.callNo), DrawingKind::Callout);
    for (const LaidEllipse& ring : layout.ellipses)
        cadAddEllipse(drafting, ring.centre, ring.radius, calloutTag(ring.callNo), DrawingKind::Callout);

    // The layout gives one placement per cell, so a call with several cells is recorded several
    // times, in drawing order. Documentation callouts have no placements, and rows without a call
    // are passed over.
    for (const CalloutPlacement& placed : layout.placements) {
        if (placed.callNo <= 0) continue;
        bentBarLabelPlace(in.companions, in.choices, placed.callNo,
                          {.at = placed.at,
                           .newPick = placed.newPick,
                           .force = placed.force,
                           .keepHeading = placed.keepHeading,
                           .yOffset = placed.yAdjust,
                           .boxesWidth = placed.width});
    }
    std::set<int> shown;
    for (const LaidText& text : layout.texts) {
        // The coating is set on the shared drafting state rather than passed with the text, so it
        // must be set before each text. It is cleared after the loop so that the last row's
        // coating does not stay set for the leaders and the lap schedule.
        drafting.calloutCoatingCode = text.coating;
        const auto handle =
            cadAddText(drafting, {.text = text.text, .at = text.at, .height = text.height, .reference = layout.at},
                       calloutTag(text.callNo));
        if (handle && text.line > 0 && in.list.has(text.line)) in.list[text.line].cadEntityHandle = *handle;
        // The set lets each call be marked once, however many cells it has.
        if (text.callNo > 0 && shown.insert(text.callNo).second) showThisCallToBeOnDrawing(in.list, text.callNo);
    }
    drafting.calloutCoatingCode.clear();

    if (in.adjust) adjustCallout(in, layout, table, in.at);
    if (!in.laps.empty()) drawLapSchedule(in, layout, H);

    // Returns the shifted corner. A redraw that starts from it with newPickPt off applies no
    // second shift and lands in the same place.
    InsertedCallout inserted{.at = layout.at};
    if (in.choices.documentationOnly) {
        // A documentation callout has no call to look its entities up by, so its box is spanned
        // from the insertion point to the start of its last text.
        inserted.extents = Box::around(in.at, layout.lastText);
    } else {
        inserted.extents = callExtents(drawing, drafting.calls, own);
    }
    if (in.zoomIt || in.choices.documentationOnly) zoomToExtents(drawing, cad, inserted.extents);
    // Comes last because the adjustments and the lap schedule above still measure or draw with the
    // schedule's style.
    if (ownStyle) ensureTextStyle(drawing, cad);
    return inserted;
}

Box zoomWindowAround(const Box& extents) {
    const double w = extents.width();
    const double h = extents.height();
    // A box without height gets ratio 0 and so the normal margin, which avoids a division by zero.
    const double ratio = h != 0 ? w / h : 0;
    // Beyond three times as wide as high, the margin grows with the square root of the ratio. A 20
    // by 10 box has m = 0.5 and is shown in 30 by 15; a 40 by 10 box has ratio 4 and m = 1 and is
    // shown in 80 by 20.
    const double m = ratio > 3 ? 0.5 * std::sqrt(ratio) : 0.5;
    return {extents.left - 0.5 * m * w, extents.bottom - 0.5 * m * h, extents.right + 0.5 * m * w,
            extents.top + 0.5 * m * h};
}

void zoomToExtents(Drawing& drawing, const CadSettings& cad, const Box& extents) {
    // Never zoomed to, a callout is not brought into view once the command is over either.
    if (cad.noZoomToCallouts) {
        drawing.keepView();
        return;
    }
    // Only a single point is refused here: a box with width but no height, such as a lone
    // horizontal line, is still zoomed to.
    if (extents.empty() || (extents.width() == 0 && extents.height() == 0)) return;
    drawing.zoomWindow(zoomWindowAround(extents));
}

Box callExtents(const Drawing& drawing, const CallIndex& calls, int callNo) {
    // Number 0 marks what belongs to no call, so it gives an empty box instead of a search, and
    // zoomToExtents does nothing with that box.
    if (callNo < 1) return {};
    return selectionSetExtents(drawing, getSelectionSet(drawing, calls, callNo, false));
}

} // namespace torvik
