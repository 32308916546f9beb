/*
 * Draws the bars of a function line inside the outline picked for it and, for a range, also
 * returns the bar lines that it makes. structureBarEngine chooses the way by function code:
 * ranges, columns and panels have their own routines, and the other codes go through a layout
 * function whose runs drawRuns draws. Runs of bar, whatever their source, end in drawBarRun,
 * tagged with the line's call number. Lengths are held in drawing units, and are multiplied by
 * four in imperial jobs where a stored length is needed for text or splitting.
 */
#include "cad/runs/structure_engine.h"

#include "cad/adapter/markers.h"
#include "cad/adapter/polylines.h"
#include "cad/adapter/queries.h"
#include "cad/adapter/shapes.h"
#include "cad/adapter/texts.h"
#include "cad/bentbar/bar_label.h"
#include "cad/detailers/column_section.h"
#include "cad/detailers/panel_detailer.h"
#include "cad/geometry/segments.h"
#include "cad/runs/range_area.h"
#include "cad/runs/range_lines.h"
#include "cad/runs/structure_runs.h"
#include "core/lengths/length_rounding.h"
#include "core/lengths/length_text.h"
#include "core/lengths/stock_split.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/nominal_diameter.h"
#include "core/sizes/stock_and_lap.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// Takes the base point from the call's reference and the rotation in degrees from pickedVertex. An
// entity that is neither a polyline nor a circle keeps the default kind, which the layout function
// has to deal with.
RunOutline runOutlineOf(const Entity& entity, const CallRecord& call) {
    RunOutline outline{.placement = {{call.referenceX, call.referenceY}, call.pickedVertex}};
    if (entity.kind == EntityKind::LightWeightPolyline) {
        outline.kind = RunOutline::Kind::Polyline;
        outline.vertices = polylineVertices(entity);
    } else if (entity.kind == EntityKind::Circle) {
        outline.kind = RunOutline::Kind::Circle;
    }
    return outline;
}

std::string spacingText(double spacing, const StructureDrawing& drawing) {
    const double divisor = drawing.units.imperial() ? 4.0 : 1.0;
    return trimNulls(lenTextShortInches(roundHalfEven(spacing * divisor), drawing.units, drawing.shop));
}

/// The label of a drawn run: the bars that it stands for, their size and coating, its length, and what `suffix` adds.
/// A `base` such as "MK 501" takes the place of all but the suffix.
std::string runLabel(const StructureDrawing& drawing, const BarlineRecord& line, const BarRun& run, int quantity,
                     std::string suffix, std::string base = {}) {
    const double divisor = drawing.units.imperial() ? 4.0 : 1.0;
    // The bar line's length wins over the drawn one, so that the label agrees with the list. It is
    // then made whole in stored units: 123.5 inches become 494 quarters.
    const double drawn = run.lineLength > 0 ? run.lineLength : distance(run.bar.start, run.bar.end);
    const Length length = roundHalfEven(drawn * divisor);
    LabelVariables variables{
        .labelBarCount = quantity, .labelSuffix = std::move(suffix), .labelOverride = std::move(base)};
    return bentBarLabelText(trimNulls(lenText(length, drawing.units, drawing.shop)), run.size, run.range,
                            line.ep.trimmed(), line.times, variables, drawing.units, drawing.shop);
}

std::string spacingSuffix(double spacing, const StructureDrawing& drawing) {
    return spacing > 0 ? " @ " + spacingText(spacing, drawing) : "";
}

void drawRuns(const StructureDrawing& drawing, const LaidRuns& laid, const BarlineRecord& line) {
    for (const LaidRun& run : laid.runs) {
        const std::string label =
            runLabel(drawing, line, run.run, run.quantity, spacingSuffix(run.run.spacing, drawing));
        drawBarRun(drawing.drafting, run.run, laid.placement, line.callNo, label);
    }
}

/// A panel's bar, split by the stock and lap of its size where it is longer than the stock; a piece such as a stroke of
/// a dowel's end, a fraction of an inch long, as it stands.
void drawPanelBar(const StructureDrawing& drawing, const PanelBar& bar, const BarlineRecord& line) {
    if (bar.count < 1 || bar.size <= 0) return;
    const double diameter = lengthToDrawingUnits(bar.size, drawing.units);
    // Such a piece skips the rounding and the stock split below, and its whole length goes in as
    // the closing bar.
    if (bar.onePiece) {
        const BarRun piece{.bar = bar.bar,
                           .shortLength = distance(bar.bar.start, bar.bar.end),
                           .size = bar.size,
                           .diameter = bar.width > 0 ? bar.width : diameter,
                           .labelled = false};
        drawBarRun(drawing.drafting, piece, {}, line.callNo, "");
        return;
    }
    const double divisor = drawing.units.imperial() ? 4.0 : 1.0;
    Length length = bar.length;
    // A panel bar that gives no length of its own is measured from its ends.
    if (length == 0) length = roundHalfEven(distance(bar.bar.start, bar.bar.end) * divisor);
    if (length <= 0) return;
    length = roundLenInches(length, drawing.units, drawing.shop);
    // A blank record that holds the bar's size alone, so that stock and lap are looked up for this
    // bar and not for the function line.
    BarlineRecord sized;
    sized.szGr = std::to_string(bar.size);
    const StockLap table = sizeTablePair(sized, drawing.units, drawing.shop);
    // Starts as one piece of the full length, which stands when the table gives no stock length or
    // the bar is no longer than it.
    StockSplit split{.shortLength = length};
    if (table.stock > 0 && length > table.stock) split = stockLapSplit({length, table.stock, table.lap}, drawing.units);
    const BarRun run{.bar = bar.bar,
                     .stock = table.stock / divisor,
                     .lap = table.lap / divisor,
                     .fullBars = split.fullBars,
                     .shortLength = split.shortLength / divisor,
                     .size = bar.size,
                     .diameter = bar.width > 0 ? bar.width : diameter,
                     .spacing = bar.spacing,
                     .labelled = bar.labelled};
    const std::string label =
        bar.labelled ? runLabel(drawing, line, run, bar.labelQuantity, bar.labelSuffix, bar.labelBase) : "";
    // The empty placement adds no turn: the panel's bars are drawn at the coordinates that they
    // come with.
    drawBarRun(drawing.drafting, run, {}, line.callNo, label);
}

void drawPanel(const StructureDrawing& drawing, const PanelDrawing& panel, const BarlineRecord& line) {
    for (const PanelBar& bar : panel.bars) drawPanelBar(drawing, bar, line);
    for (const CircleShape& end : panel.dowelEnds)
        cadAddCircle(drawing.drafting, end, {line.callNo}, DrawingKind::Bars);
}

/// Each vertical bar and dowel in section, a circle that holds its label, and in space along its path.
void drawColumn(const StructureDrawing& drawing, const BarlineRecord& line, const CallRecord& call) {
    const Point base{call.referenceX, call.referenceY};
    const double angle = call.pickedVertex;
    // Turns the section centres here, while the path below is passed unturned with its base and
    // angle. Turning the path's points as well would rotate them twice.
    const Transform turn = Transform::rotate(base, detailingRadians(angle));
    for (const ColumnBarDrawn& bar : columnBarsDrawn(line, base, drawing.units, drawing.shop)) {
        const double diameter = 2 * bar.section.radius;
        drawCircleMarker(drawing.drafting, {.centre = turn(bar.section.centre), .size = diameter, .text = bar.label},
                         {line.callNo});
        const Handle path = cadAdd3dPolyline(
            drawing.drafting, {.points = bar.path, .width = diameter, .base = base, .angleAboutBase = angle},
            {line.callNo});
        setEntityColourByKind(drawing.drafting, path, DrawingKind::Bars);
    }
}

// Lays the range out once and uses that layout for the drawing, the deferred labels and the
// returned bar lines, so that the three agree. The run labels are optional; without them the bars
// are still drawn and the lines returned.
StructureBars drawRange(const StructureDrawing& drawing, const Handle& outline, const BarlineRecord& line) {
    Drafting& drafting = drawing.drafting;
    const RangeArea area = rangeAreaOf(drafting.drawing, outline, line);
    const RangeLayout layout = layOutRange(line, area, drawing.units, drawing.shop);
    if (drawing.shop.cad.structureBelowNote) {
        // The note stands a quarter of the text height past the top of the area: 2 units at a
        // height of 8.
        const double height = currentTextHeight(drafting.drawing);
        cadAddText(drafting, {layout.label, {area.box.left, area.box.top + 0.25 * height}, height}, {line.callNo});
    }
    const double divisor = drawing.units.imperial() ? 4.0 : 1.0;
    const int symmetric = line.dfInputs.at(32);
    const bool labelDrawnWithRun = drawing.shop.cad.runLabelStyle && drawing.shop.cad.runLabelMode == 'Y';
    // Cleared before anything is added, so that records and merges of an earlier pass do not mix
    // with this one.
    if (drawing.runLabels) *drawing.runLabels = {};
    for (const RangeDirection& direction : layout.directions) {
        for (const RangePiece& piece : direction.pieces) {
            double spacing = piece.spacing;
            // The typed spacing then replaces the one laid out. Direction 2 uses input 9 and falls
            // back to input 1 where that is zero; a stored 48 is 12 inches.
            if (symmetric > 0) {
                const int typed = direction.direction == 2 && line.dfInputs.at(9) != 0 ? 9 : 1;
                spacing = line.dfInputs.at(typed) / divisor;
            }
            // When one bar is drawn for the piece it carries the count of those it represents.
            // Otherwise barsShown is 0 and each bar stands for itself.
            const bool oneDrawn = drawing.shop.cad.rangRunBarsDrawn == 1;
            const BarRun run{.bar = piece.ends,
                             .stock = piece.stock,
                             .lap = piece.lap,
                             .fullBars = piece.fullBars,
                             .shortLength = piece.shortLength,
                             .endBar = piece.endBar,
                             .endBarExtension = piece.endBarExtension,
                             .shortBarExtension = piece.shortBarExtension,
                             .startHook = piece.startHook,
                             .endHook = piece.endHook,
                             .size = piece.size,
                             .diameter = piece.diameter,
                             .spacing = spacing,
                             .repeat = piece.repeat,
                             .range = true,
                             .barsShown = oneDrawn ? piece.barsRepresented : 0,
                             .rangeEnd = piece.barsRepresented > 1 ? piece.lastBarAt : 0};
            // The label waits for the marks of the lines; where the shop has it drawn with the run, it is written
            // now and given its final text then.
            const bool labelledNow = labelDrawnWithRun && run.barsShown > 1;
            const std::string label = labelledNow ? runLabel(drawing, line, run, std::max(1, piece.barsRepresented),
                                                             spacingSuffix(spacing, drawing))
                                                  : "";
            const std::vector<Handle> drawn = drawBarRun(drafting, run, {}, line.callNo, label);
            // A repeated piece has drawn nothing, so a label record would have no bar to belong
            // to. Its bars still reach the bar lines through the layout.
            if (piece.repeat || !drawing.runLabels) continue;
            // Counts the pieces that make one bar: two stock bars, a closing bar and a hooked
            // first bar give 4.
            const int pieces = piece.fullBars + (piece.shortLength > 0 ? 1 : 0) + (piece.endBar > 0 ? 1 : 0);
            std::optional<RunLabelRecord> record =
                deferRunLabel({.label = runLabelOf(run, {}, line.callNo), .lapLength = piece.lap, .count = pieces},
                              false, drawing.shop.cad);
            if (!record) continue;
            // drawBarRun puts the label's handle last, but when no label was placed the last
            // handle is a bar's. The check on the kind keeps a bar from being recorded as the text
            // to rewrite.
            if (const auto last = labelledNow && !drawn.empty() ? drafting.drawing.find(drawn.back()) : std::nullopt;
                last && (last->kind == EntityKind::Text || last->kind == EntityKind::MultiLineText))
                record->handle = last->handle;
            drawing.runLabels->records.push_back(*record);
        }
    }
    // Fills the merge map in the same object as the label records, so that labels can follow lines
    // that were joined. It runs after the loop and works from the layout, not from what was drawn.
    return {rangeLines(layout, line, drawing.release, drawing.units, drawing.shop,
                       drawing.runLabels ? &drawing.runLabels->mergedInto : nullptr),
            rangeRunSummary(layout.counts, drawing.shop)};
}

} // namespace

// The returned bars are filled for a range alone; the other codes draw and give an empty result.
// `generated` is used by panels, and `call` by columns and the codes with a layout function.
StructureBars structureBarEngine(const StructureDrawing& drawing, const Handle& outline, const BarlineRecord& line,
                                 const CallRecord& call, const std::vector<BarlineRecord>& generated) {
    const FunctionCode code = functionCodeOf(line);
    if (code == FunctionCode::Rang) return drawRange(drawing, outline, line);
    // The outline may no longer be in the drawing, in which case nothing is drawn. The range
    // branch above passes on the handle itself and does not come through this check.
    const std::optional<Entity> entity = drawing.drafting.drawing.find(outline);
    if (!entity) return {};
    if (code == FunctionCode::Colm) {
        drawColumn(drawing, line, call);
        return {};
    }
    if (code == FunctionCode::Panl) {
        // The panel is placed from the lowest vertex of its outline, so an entity other than a
        // polyline has nothing to place it by.
        if (entity->kind != EntityKind::LightWeightPolyline) return {};
        const PanelDrawing panel = detailTiltPanel(line, polylineLowestVertex(*entity).at, generated, drawing.units,
                                                   drawing.shop, drawing.panelCorners);
        drawPanel(drawing, panel, line);
        return {};
    }
    // A code without a layout function draws nothing and falls through to the empty result.
    if (const auto layout = runLayoutOf(code)) {
        const LaidRuns laid = (*layout)(line, runOutlineOf(*entity, call), drawing.units, drawing.shop);
        drawRuns(drawing, laid, line);
    }
    return {};
}

} // namespace torvik
