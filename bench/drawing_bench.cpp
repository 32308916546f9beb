#include "benchmarks.h"
#include "cad/calls/call_index.h"
#include "cad/dxf/dxf_drawing.h"
#include "cad/dxf/empty_drawing.h"
#include "cad/runs/structure_engine.h"
#include "installation.h"
#include "screens/drawing/drawing_canvas.h"
#include "screens/drawing/drawing_window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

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

/// The drawing's file read whole, without reading its entities.
void readDrawingFile(benchmark::State& state, Installation& site) {
    DrawingWindow window;
    drawPlanOnce(site.disk, window);
    for ([[maybe_unused]] auto round : state) benchmark::DoNotOptimize(site.disk.read(planPath));
}

/// The drawing's bytes written aside and put in place, as a save does, without writing its entities.
void writeDrawingFile(benchmark::State& state, Installation& site) {
    DrawingWindow window;
    drawPlanOnce(site.disk, window);
    const std::string bytes = site.disk.read(planPath);
    for ([[maybe_unused]] auto round : state) site.disk.replace("C:\\PLAIN.DXF", bytes);
}

constexpr auto slabPath = "C:\\SLAB.DXF";

/// A slab of 60 by 40 metres with 40 openings, 8 across and 5 up: squares of 1.2 m and circles of that diameter.
Handle drawSlab(Drawing& drawing) {
    PolylineShape outline = polylineThrough({{0, 0}, {60'000, 0}, {60'000, 40'000}, {0, 40'000}});
    outline.closed = true;
    const Handle slab = drawing.add(outline);
    for (int across = 0; across < 8; ++across) {
        for (int up = 0; up < 5; ++up) {
            const Point at{3'000 + across * 7'250.0, 3'000 + up * 7'600.0};
            if ((across + up) % 2 == 0) {
                drawing.add(CircleShape{{at.x + 600, at.y + 600}, 600});
                continue;
            }
            PolylineShape square =
                polylineThrough({at, {at.x + 1'200, at.y}, {at.x + 1'200, at.y + 1'200}, {at.x, at.y + 1'200}});
            square.closed = true;
            drawing.add(square);
        }
    }
    return slab;
}

/// 15M bars at 150 mm both ways, 12 m stock lapped 600, 50 mm clear.
BarlineRecord slabRange() {
    BarlineRecord line;
    line.code = "RANG";
    line.szGr = "15";
    line.callNo = 1;
    line.dfInputs[1] = 150;
    line.dfInputs[2] = 12'000;
    line.dfInputs[3] = 600;
    line.dfInputs[12] = 50;
    return line;
}

template <class Work>
void onFreshSlab(benchmark::State& state, Installation& site, Work work) {
    DrawingWindow window;
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        site.disk.replace(slabPath, emptyDxfDrawing());
        DxfDrawing drawing(slabPath, false, site.disk, window);
        const Handle outline = drawSlab(drawing);
        DrawingCompanions tables{.entityLinks = {{}}, .callRecords = std::vector<CallRecord>(2)};
        CallIndex calls(tables);
        Drafting drafting{drawing, calls, site.shop.cad, site.prompter};
        const std::size_t before = drawing.entities().size();
        state.ResumeTiming();
        work(drafting, outline);
        state.counters["entities"] = static_cast<double>(drawing.entities().size() - before);
    }
}

StructureBars drawRange(Drafting& drafting, const Handle& outline, const Shop& shop) {
    const ReleaseRecord release;
    return structureBarEngine({drafting, release, hardMetricUnits, shop}, outline, slabRange(), {});
}

/// What the range draws, on a drawing of its own.
std::size_t rangeEntityCount(Installation& site) {
    DrawingWindow window;
    site.disk.replace(slabPath, emptyDxfDrawing());
    DxfDrawing drawing(slabPath, false, site.disk, window);
    const Handle outline = drawSlab(drawing);
    DrawingCompanions tables{.entityLinks = {{}}, .callRecords = std::vector<CallRecord>(2)};
    CallIndex calls(tables);
    Drafting drafting{drawing, calls, site.shop.cad, site.prompter};
    const std::size_t before = drawing.entities().size();
    drawRange(drafting, outline, site.shop);
    return drawing.entities().size() - before;
}

void rangeRun(benchmark::State& state, Installation& site) {
    onFreshSlab(state, site, [&site](Drafting& drafting, const Handle& outline) {
        benchmark::DoNotOptimize(drawRange(drafting, outline, site.shop));
    });
}

/// As many plain lines as the range draws, one after the other across the slab.
void rangePlainLines(benchmark::State& state, Installation& site) {
    const std::size_t count = rangeEntityCount(site);
    onFreshSlab(state, site, [count](Drafting& drafting, const Handle&) {
        for (std::size_t line = 0; line < count; ++line) {
            const double y = 50 + 150.0 * static_cast<double>(line % 260);
            drafting.drawing.add(LineShape{{50, y}, {59'950, y}});
        }
    });
}

constexpr auto emptyPath = "C:\\EMPTY.DXF";
/// About what a callout of a dozen lines draws.
constexpr int ghostFigures = 60;

/// The mouse moved by a pixel and the view painted, while a point is picked from a base point: over `path`, with a
/// ghost of the plan's first figures following the cursor, or without one.
void moveWhilePicking(benchmark::State& state, Installation& site, const char* path, bool ghosted) {
    DrawingWindow window;
    drawPlanOnce(site.disk, window);
    if (!site.disk.info(emptyPath)) site.disk.replace(emptyPath, emptyDxfDrawing());
    const DxfDrawing plan(planPath, false, site.disk, window);
    std::vector<Handle> first = plan.entities();
    first.resize(ghostFigures);
    const std::vector<Figure> figures = plan.figuresOf(first);
    DxfDrawing drawing(path, false, site.disk, window);
    drawing.zoomWindow({0, 0, 12'000, 7'300});
    window.resize(1024, 768);
    window.show();
    QCoreApplication::processEvents();
    auto& canvas = *window.findChild<DrawingCanvas*>("drawingCanvas");
    QTimer::singleShot(0, &window, [&] {
        canvas.repaint();
        int step = 0;
        for ([[maybe_unused]] auto round : state) {
            const QPointF at(200 + step % 600, 200 + step % 300);
            QMouseEvent move(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&canvas, &move);
            canvas.repaint();
            ++step;
        }
        window.cancelPick();
    });
    PointRequest request{.prompt = "Pick", .base = Point{100, 100}};
    if (ghosted) request.ghost = Ghost{figures, {0, 0}};
    drawing.pickPoint(request);
}

void ghostOverPlan(benchmark::State& state, Installation& site) {
    moveWhilePicking(state, site, planPath, true);
}

void plainPickOverPlan(benchmark::State& state, Installation& site) {
    moveWhilePicking(state, site, planPath, false);
}

void ghostOverEmpty(benchmark::State& state, Installation& site) {
    moveWhilePicking(state, site, emptyPath, true);
}

} // namespace

void addDrawingBenchmarks(Installation& installation) {
    addBenchmark("loadDrawing", loadDrawing, installation).Iterations(1);
    addBenchmark("saveDrawing", saveDrawing, installation).Iterations(1);
    addBenchmark("readDrawingFile", readDrawingFile, installation).Iterations(1);
    addBenchmark("writeDrawingFile", writeDrawingFile, installation).Iterations(1);
    addBenchmark("rangeRun", rangeRun, installation).Iterations(3);
    addBenchmark("rangePlainLines", rangePlainLines, installation).Iterations(3);
    addBenchmark("ghostOverPlan", ghostOverPlan, installation).Iterations(200);
    addBenchmark("plainPickOverPlan", plainPickOverPlan, installation).Iterations(200);
    addBenchmark("ghostOverEmpty", ghostOverEmpty, installation).Iterations(200);
}

} // namespace torvik
