#include "benchmarks.h"
#include "cad/dxf/dxf_drawing.h"
#include "cad/dxf/empty_drawing.h"
#include "installation.h"
#include "screens/drawing/drawing_window.h"

#include <QCoreApplication>

namespace torvik {
namespace {

constexpr int entityCount = 50'000;
constexpr auto planPath = "C:\\PLAN.DXF";

/// Half of a placing drawing is lines; the rest is bent bars, callouts, bar ends and arcs.
Shape shapeNumbered(int number) {
    const int row = number / 250;
    const Point at{number % 250 * 48.125, row * 36.375};
    const Point across{at.x + 40.5, at.y};
    switch (number % 10) {
    case 0:
    case 1: return polylineThrough({{at.x, at.y + 12}, at, across, {across.x, across.y + 12}});
    case 2: return TextShape{.text = std::to_string(number % 90 + 1) + " #5 x 20-00 @ 12\"", .at = at, .height = 4};
    case 3: return CircleShape{at, 0.625};
    case 4: return ArcShape{at, 15.25, 0.25, 1.5};
    default: return LineShape{at, across};
    }
}

void drawPlanOnce(Disk& disk, DrawingView& view) {
    if (disk.info(planPath)) return;
    disk.replace(planPath, emptyDxfDrawing());
    DxfDrawing drawing(planPath, false, disk, view);
    for (int number = 0; number < entityCount; ++number) drawing.add(shapeNumbered(number));
    drawing.save();
}

/// Until all of it has been painted.
void loadDrawing(benchmark::State& state, Installation& site) {
    DrawingWindow window;
    drawPlanOnce(site.disk, window);
    window.show();
    for ([[maybe_unused]] auto round : state) {
        const DxfDrawing drawing(planPath, false, site.disk, window);
        QCoreApplication::processEvents();
    }
}

void saveDrawing(benchmark::State& state, Installation& site) {
    DrawingWindow window;
    drawPlanOnce(site.disk, window);
    DxfDrawing drawing(planPath, false, site.disk, window);
    if (std::ssize(drawing.entities()) != entityCount) return state.SkipWithError("entities are missing");
    for ([[maybe_unused]] auto round : state) drawing.save();
}

} // namespace

void addDrawingBenchmarks(Installation& installation) {
    addBenchmark("loadDrawing", loadDrawing, installation).Iterations(1);
    addBenchmark("saveDrawing", saveDrawing, installation).Iterations(1);
}

} // namespace torvik
