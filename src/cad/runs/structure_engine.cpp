#include "cad/runs/structure_engine.h"

#include "cad/adapter/queries.h"
#include "cad/adapter/shapes.h"
#include "cad/adapter/texts.h"
#include "cad/detailers/panel_detailer.h"
#include "cad/runs/range_area.h"
#include "cad/runs/range_lines.h"
#include "cad/runs/structure_runs.h"
#include "core/lengths/length_rounding.h"
#include "core/lengths/length_text.h"
#include "core/lengths/stock_split.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/nominal_diameter.h"
#include "core/sizes/size_text.h"
#include "core/sizes/stock_and_lap.h"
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

/// A panel's bar, split by the stock and lap of its size where it is longer than the stock.
void drawPanelBar(const StructureDrawing& drawing, const PanelBar& bar, int callNo) {
    if (bar.count < 1 || bar.size <= 0) return;
    const double divisor = drawing.units.imperial() ? 4.0 : 1.0;
    Length length = bar.length;
    if (length == 0) length = roundHalfEven(distance(bar.bar.start, bar.bar.end) * divisor);
    if (length <= 0) return;
    length = roundLenInches(length, drawing.units, drawing.shop);
    BarlineRecord sized;
    sized.szGr = std::to_string(bar.size);
    const StockLap table = sizeTablePair(sized, drawing.units, drawing.shop);
    StockSplit split{.shortLength = length};
    if (table.stock > 0 && length > table.stock) split = stockLapSplit({length, table.stock, table.lap}, drawing.units);
    const double diameter = lengthToDrawingUnits(bar.size, drawing.units);
    const BarRun run{.bar = bar.bar,
                     .stock = table.stock / divisor,
                     .lap = table.lap / divisor,
                     .fullBars = split.fullBars,
                     .shortLength = split.shortLength / divisor,
                     .size = bar.size,
                     .diameter = bar.width > 0 ? bar.width : diameter,
                     .spacing = bar.spacing,
                     .labelled = bar.labelled};
    std::string label;
    if (bar.labelled) {
        if (bar.labelQuantity > 0) label = std::to_string(bar.labelQuantity) + " ";
        label += bar.labelBase.empty() ? sizeText(bar.size, drawing) : bar.labelBase;
        label += bar.labelSuffix;
    }
    drawBarRun(drawing.drafting, run, {}, callNo, label);
}

void drawPanel(const StructureDrawing& drawing, const PanelDrawing& panel, int callNo) {
    for (const PanelBar& bar : panel.bars) drawPanelBar(drawing, bar, callNo);
    for (const CircleShape& end : panel.dowelEnds) cadAddCircle(drawing.drafting, end, {callNo}, DrawingKind::Bars);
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
                                 const CallRecord& call, const std::vector<BarlineRecord>& generated) {
    const FunctionCode code = functionCodeOf(line);
    if (code == FunctionCode::Rang) return drawRange(drawing, outline, line);
    const std::optional<Entity> entity = drawing.drafting.drawing.find(outline);
    if (!entity) return {};
    if (code == FunctionCode::Panl) {
        if (entity->kind != EntityKind::LightWeightPolyline) return {};
        const PanelDrawing panel = detailTiltPanel(line, polylineLowestVertex(*entity).at, generated, drawing.units,
                                                   drawing.shop, drawing.panelCorners);
        drawPanel(drawing, panel, line.callNo);
        return {};
    }
    if (const auto layout = runLayoutOf(code)) {
        const LaidRuns laid = (*layout)(line, runOutlineOf(*entity, call), drawing.units, drawing.shop);
        drawRuns(drawing, laid, line.callNo);
    }
    return {};
}

} // namespace torvik
