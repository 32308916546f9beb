#include "cad/runs/structure_engine.h"

#include "cad/adapter/queries.h"
#include "cad/adapter/texts.h"
#include "cad/runs/range_area.h"
#include "cad/runs/range_lines.h"
#include "cad/runs/structure_runs.h"
#include "core/lengths/length_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"

namespace torvik {
namespace {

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

std::string sizeText(int size, const StructureDrawing& drawing) {
    return barSizeText(std::to_string(size), drawing.units, drawing.shop);
}

void drawRuns(const StructureDrawing& drawing, const LaidRuns& laid, int callNo) {
    for (const LaidRun& run : laid.runs) {
        const std::string label =
            runLabelText(run.run, run.quantity, sizeText(run.run.size, drawing), spacingText(run.run.spacing, drawing));
        drawBarRun(drawing.drafting, run.run, laid.placement, callNo, label);
    }
}

StructureBars drawRange(const StructureDrawing& drawing, const Handle& outline, const BarlineRecord& line) {
    Drafting& drafting = drawing.drafting;
    const RangeArea area = rangeAreaOf(drafting.drawing, outline, line);
    const RangeLayout layout = layOutRange(line, area, drawing.units, drawing.shop);
    if (drawing.shop.cad.structureBelowNote) {
        const double height = currentTextHeight(drafting.drawing);
        cadAddText(drafting, {layout.label, {area.box.left, area.box.top + 0.25 * height}, height}, {line.callNo});
    }
    const double divisor = drawing.units.imperial() ? 4.0 : 1.0;
    const int symmetric = line.dfInputs.at(32);
    for (const RangeDirection& direction : layout.directions) {
        for (const RangePiece& piece : direction.pieces) {
            double spacing = piece.spacing;
            if (symmetric > 0) {
                const int typed = direction.direction == 2 && line.dfInputs.at(9) != 0 ? 9 : 1;
                spacing = line.dfInputs.at(typed) / divisor;
            }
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
            const std::string label = runLabelText(run, std::max(1, piece.barsRepresented),
                                                   sizeText(piece.size, drawing), spacingText(spacing, drawing));
            drawBarRun(drafting, run, {}, line.callNo, label);
        }
    }
    return {rangeLines(layout, line, drawing.release, drawing.units, drawing.shop),
            rangeRunSummary(layout.counts, drawing.shop)};
}

} // namespace

StructureBars structureBarEngine(const StructureDrawing& drawing, const Handle& outline, const BarlineRecord& line,
                                 const CallRecord& call) {
    const FunctionCode code = functionCodeOf(line);
    if (code == FunctionCode::Rang) return drawRange(drawing, outline, line);
    const std::optional<Entity> entity = drawing.drafting.drawing.find(outline);
    if (!entity) return {};
    if (const auto layout = runLayoutOf(code)) {
        const LaidRuns laid = (*layout)(line, runOutlineOf(*entity, call), drawing.units, drawing.shop);
        drawRuns(drawing, laid, line.callNo);
    }
    return {};
}

} // namespace torvik
