#include "benchmarks.h"
#include "cad/calls/call_index.h"
#include "cad/dxf/dxf_drawing.h"
#include "cad/dxf/empty_drawing.h"
#include "cad/runs/structure_engine.h"
#include "installation.h"
#include "limits.h"
#include "screens/drawing/drawing_canvas.h"
#include "screens/drawing/drawing_window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
Pass loadDrawing(Installation& site, DrawingWindow& window) {
    return {.run = [&site, &window] {
        const DxfDrawing drawing(planPath, false, site.disk, window);
        QCoreApplication::processEvents();
        return passed;
    }};
}

Pass saveDrawing(Installation& site, DrawingWindow& window) {
    auto drawing = std::make_shared<DxfDrawing>(planPath, false, site.disk, window);
    return {.run = [drawing]() -> Refusal {
        if (std::ssize(drawing->entities()) != entityCount) return "entities are missing";
        drawing->save();
        return passed;
    }};
}

enum class Kind { Text, Real, Whole, Handle };

/// What the value of a group code is, as the file format gives it.
Kind kindOf(int code) {
    const auto within = [code](int first, int last) { return code >= first && code <= last; };
    if (within(10, 59) || within(110, 149) || within(210, 239) || within(460, 469) || within(1010, 1059))
        return Kind::Real;
    if (within(60, 99) || within(160, 179) || within(270, 299) || within(370, 389) || within(400, 409) ||
        within(420, 429) || within(440, 459) || within(1060, 1071))
        return Kind::Whole;
    if (code == 5 || code == 105 || within(320, 369) || within(390, 399) || within(480, 481) || code == 1005)
        return Kind::Handle;
    return Kind::Text;
}

/// One line of the file, without its blanks at either end.
std::string_view nextLine(std::string_view& rest) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return line;
}

/// A group's value, read as its code's kind.
struct Group {
    int code = 0;
    Kind kind = Kind::Text;
    double real = 0;
    std::int64_t whole = 0;
    std::string_view text;
};

/// Hands `use` each group of a drawing's file in turn, its code read as a number and its value as the code's kind.
template <class Use>
void forEachGroup(std::string_view rest, Use use) {
    while (!rest.empty()) {
        Group group;
        const std::string_view codeLine = nextLine(rest);
        std::from_chars(codeLine.data(), codeLine.data() + codeLine.size(), group.code);
        group.kind = kindOf(group.code);
        group.text = nextLine(rest);
        const char* const end = group.text.data() + group.text.size();
        switch (group.kind) {
        case Kind::Real: std::from_chars(group.text.data(), end, group.real); break;
        case Kind::Whole: std::from_chars(group.text.data(), end, group.whole); break;
        case Kind::Handle: std::from_chars(group.text.data(), end, group.whole, 16); break;
        case Kind::Text: break;
        }
        use(group);
    }
}

/// The drawing's file read whole, each group code read as a number and each value as its code's kind, building
/// nothing: the floor of reading a drawing.
Pass readDrawingFile(Installation& site) {
    return {.run = [&site] {
        const std::string bytes = site.disk.read(planPath);
        double sum = 0;
        forEachGroup(bytes, [&sum](const Group& group) {
            const double whole = group.kind == Kind::Text ? static_cast<double>(std::ssize(group.text))
                                                          : static_cast<double>(group.whole);
            sum += group.real + whole;
        });
        benchmark::DoNotOptimize(sum);
        return passed;
    }};
}

/// The values of the drawing's file, each group code and value written as text into one buffer with
/// `std::to_chars`, building nothing else, and the buffer written aside and put in place, as a save does: the floor
/// of saving a drawing. The file written as it was read, with no encoding, left the ratio to follow how fast memory is
/// against the disk: 2.72 to 3.18 in five runs.
Pass writeDrawingFile(Installation& site) {
    auto bytes = std::make_shared<const std::string>(site.disk.read(planPath));
    auto groups = std::make_shared<std::vector<Group>>();
    forEachGroup(*bytes, [&groups](const Group& group) { groups->push_back(group); });
    return {.run = [&site, bytes, groups] {
        std::string file(bytes->size() + bytes->size() / 2, '\0');
        char* next = file.data();
        char* const last = file.data() + file.size();
        const auto line = [&next, last](auto&&... value) {
            next = std::to_chars(next, last, value...).ptr;
            *next++ = '\n';
        };
        for (const Group& group : *groups) {
            line(group.code);
            switch (group.kind) {
            case Kind::Real: line(group.real); break;
            case Kind::Whole: line(group.whole); break;
            case Kind::Handle: line(group.whole, 16); break;
            case Kind::Text:
                next = std::ranges::copy(group.text, next).out;
                *next++ = '\n';
                break;
            }
        }
        file.resize(static_cast<std::size_t>(next - file.data()));
        site.disk.replace("C:\\PLAIN.DXF", file);
        return passed;
    }};
}

/// A drawing's load beside parsing its file, and its save beside writing its file.
void drawingFiles(benchmark::State& state, Installation& site) {
    DrawingWindow window;
    drawPlanOnce(site.disk, window);
    window.show();
    std::vector<NamedPass> works = {
        {"loadDrawing", loadDrawing(site, window)},
        {"readDrawingFile", readDrawingFile(site)},
        {"saveDrawing", saveDrawing(site, window)},
        {"writeDrawingFile", writeDrawingFile(site)},
    };
    timeSideBySide(state, works);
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

/// Each round draws on so many fresh slabs, so that it lasts long enough to be timed well: with six, the plain lines
/// took 3.2 ms a round.
constexpr int slabsARound = 10;

/// A fresh slab, drawn before each pass outside its time, and what is drafted on it.
class FreshSlab {
public:
    FreshSlab(Installation& site, DrawingWindow& window) : site_(site), window_(window) {}

    void draw() {
        drafted_.reset();
        site_.disk.replace(slabPath, emptyDxfDrawing());
        drafted_.emplace(site_, window_);
    }
    Drafting& drafting() { return drafted_->drafting; }
    const Handle& outline() const { return drafted_->outline; }

private:
    struct Drafted {
        Drafted(Installation& site, DrawingWindow& window)
            : drawing(slabPath, false, site.disk, window),
              outline(drawSlab(drawing)), drafting{drawing, calls, site.shop.cad, site.prompter} {}

        DxfDrawing drawing;
        Handle outline;
        DrawingCompanions tables{.entityLinks = {{}}, .callRecords = std::vector<CallRecord>(2)};
        CallIndex calls{tables};
        Drafting drafting;
    };

    Installation& site_;
    DrawingWindow& window_;
    std::optional<Drafted> drafted_;
};

/// `work` on a fresh slab, drawn before each pass outside its time.
template <class Work>
Pass onFreshSlab(Installation& site, DrawingWindow& window, Work work) {
    auto slab = std::make_shared<FreshSlab>(site, window);
    return {.run =
                [slab, work] {
                    work(slab->drafting(), slab->outline());
                    return passed;
                },
            .times = slabsARound,
            .before = [slab] { slab->draw(); }};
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

/// A range drawn beside as many plain lines as it draws, one after the other across the slab.
void rangeBesidePlainLines(benchmark::State& state, Installation& site) {
    DrawingWindow window;
    const std::size_t count = rangeEntityCount(site);
    std::vector<NamedPass> works = {
        {"rangeRun", onFreshSlab(site, window,
                                 [&site](Drafting& drafting, const Handle& outline) {
                                     benchmark::DoNotOptimize(drawRange(drafting, outline, site.shop));
                                 })},
        {"rangePlainLines", onFreshSlab(site, window,
                                        [count](Drafting& drafting, const Handle&) {
                                            for (std::size_t line = 0; line < count; ++line) {
                                                const double y = 50 + 150.0 * static_cast<double>(line % 260);
                                                drafting.drawing.add(LineShape{{50, y}, {59'950, y}});
                                            }
                                        })},
    };
    timeSideBySide(state, works);
}

/// About what a callout of a dozen lines draws.
constexpr int ghostFigures = 60;

/// A point picked from a base point in a window of its own, over a drawing, with a ghost following the cursor or
/// without one.
struct Picking {
    Picking(Installation& site, const char* path, std::optional<Ghost> ghost)
        : drawing(path, false, site.disk, window), request{.prompt = "Pick",
                                                           .base = Point{100, 100},
                                                           .ghost = std::move(ghost)} {
        drawing.zoomWindow({0, 0, 12'000, 7'300});
        window.resize(1024, 768);
        window.show();
        QCoreApplication::processEvents();
    }

    DrawingWindow window;
    DxfDrawing drawing;
    PointRequest request;
};

/// The mouse moved by a pixel and the view painted, `moves` times a round.
Pass mouseMoves(Picking& picking, int moves) {
    auto& canvas = *picking.window.findChild<DrawingCanvas*>("drawingCanvas");
    canvas.repaint();
    return {.run =
                [&canvas, step = 0]() mutable {
                    const QPointF at(200 + step % 600, 200 + step % 300);
                    QMouseEvent event(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                      Qt::NoModifier);
                    QCoreApplication::sendEvent(&canvas, &event);
                    canvas.repaint();
                    ++step;
                    return passed;
                },
            .times = moves};
}

/// Opens the pick of each in the pick of the one before it, runs `work` while all of them wait, and gives them up.
void whilePicking(std::span<Picking* const> picks, const std::function<void()>& work) {
    if (picks.empty()) return work();
    Picking& picking = *picks.front();
    QTimer::singleShot(0, &picking.window, [&picking, picks, &work] {
        whilePicking(picks.subspan(1), work);
        picking.window.cancelPick();
    });
    picking.drawing.pickPoint(picking.request);
}

/// A mouse move while a point is picked, with a ghost of the plan's first figures over the plan, beside the same
/// without a ghost, each in a window of its own and both picking at once, so that a move of each is timed in the same
/// round, six a round, about 5 ms without the ghost. Timed in benchmarks of their own, seconds apart, the move without
/// a ghost took 0.68 ms in one run and 1.01 in the next, and the ratio of the ghost's to it came to 1.06 to 1.34 in
/// five runs. The same ghost over an empty drawing is not measured: a move there draws sixty figures, and one over the
/// plan puts the plan's picture on the screen, so that the ratio of the two followed the memory's time, 30 to 39 in
/// five runs, and could tell nothing of the ghost.
void ghostBesidePlainPick(benchmark::State& state, Installation& site) {
    {
        DrawingWindow window;
        drawPlanOnce(site.disk, window);
    }
    std::optional<Ghost> ghost;
    {
        DrawingWindow window;
        const DxfDrawing plan(planPath, false, site.disk, window);
        std::vector<Handle> first = plan.entities();
        first.resize(ghostFigures);
        ghost = Ghost{plan.figuresOf(first), {0, 0}};
    }
    Picking ghosted(site, planPath, ghost);
    Picking plain(site, planPath, std::nullopt);
    std::vector<NamedPass> works = {
        {"ghostOverPlan", mouseMoves(ghosted, 6)},
        {"plainPickOverPlan", mouseMoves(plain, 6)},
    };
    const std::array<Picking*, 2> picks{&ghosted, &plain};
    whilePicking(picks, [&] { timeSideBySide(state, works); });
}

} // namespace

void addDrawingBenchmarks(Installation& installation) {
    addBenchmark("drawingFiles", drawingFiles, installation).Iterations(5);
    addBenchmark("rangeBesidePlainLines", rangeBesidePlainLines, installation).Iterations(10);
    addBenchmark("ghostBesidePlainPick", ghostBesidePlainPick, installation).Iterations(150);
}

} // namespace torvik
