#include "barlist/list/release_contents.h"
#include "benchmarks.h"
#include "cad/callout/callout_choices.h"
#include "cad/dxf/built_in_cad.h"
#include "cad/dxf/dxf_drawing.h"
#include "cad/release/release_drawing_link.h"
#include "cad/release/release_opener.h"
#include "cad/session/drawing_files.h"
#include "cad/session/drawing_session.h"
#include "installation.h"
#include "screens/drawing/drawing_canvas.h"
#include "screens/drawing/drawing_window.h"
#include "support/stored_release.h"

#include <QCoreApplication>

// A release whose drawing is full of callouts, opened and edited as the detailer does it.
namespace torvik {

struct CalloutRelease {
    explicit CalloutRelease(Installation& installation) : site(installation) {}
    Installation& site;
    bool drawn = false;
};

namespace {

constexpr int calloutCount = 2'000;
constexpr int entityCount = 50'000;
constexpr auto releaseName = "1234-1";

/// Answers each pick with the next place on a grid, where a callout of one line fits.
class PlacingWindow : public DrawingWindow {
public:
    std::optional<Point> pickPoint(const PointRequest&) override {
        const Point at{placed % 50 * 400.0, placed / 50 * 300.0};
        ++placed;
        return at;
    }

private:
    int placed = 0;
};

/// The program's own chain from the release to its drawing, on the installation's disk.
struct Program {
    explicit Program(Installation& site) : site(site) {}

    bool open() {
        std::string establish;
        bool asked = false;
        const auto pick = [&asked](const std::string&) -> std::optional<std::string> {
            if (asked) return std::nullopt;
            asked = true;
            return releaseName;
        };
        release = chooseAndOpenRelease(pick, releaseName, contents, establish, session, site.workstation);
        QCoreApplication::processEvents();
        return release != nullptr && session.drawing() != nullptr;
    }

    void close() {
        session.abandon();
        release.reset();
    }

    Installation& site;
    PlacingWindow window;
    BuiltInCad cad{site.disk, window};
    DrawingSession session{cad, site.workstation};
    ReleaseContents contents;
    std::unique_ptr<OpenRelease> release;
    ReleaseDrawingLink link{contents, session, site.workstation, [](bool) {}};
};

/// Whether a widget has been painted since it was last asked.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }

    bool painted() { return std::exchange(painted_, false); }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        painted_ = painted_ || event->type() == QEvent::Paint;
        return false;
    }

    bool painted_ = false;
};

/// Each line of the list is a callout of its own, boxed; plain lines fill the drawing up to its count of entities.
bool drawCalloutsOnce(Installation& site, bool& drawn) {
    if (drawn) return true;
    Program program(site);
    if (!program.open()) return false;
    LineNo next = 1;
    program.link.setCalloutScreens(
        [&next](CalloutChoices& choices) {
            choices.format = 0;
            setUpCalloutFormat(choices, 1, CadSettings{});
            choices.heading = "BARS";
            choices.startLine = choices.endLine = next;
        },
        {}, {});
    for (; next <= calloutCount; ++next) program.link.makeCallout({next, next});
    Drawing& drawing = *program.session.drawing();
    for (auto count = std::ssize(drawing.entities()); count < entityCount; ++count) {
        const double y = -1'000.0 - static_cast<double>(count / 100) * 12;
        const double x = static_cast<double>(count % 100) * 48;
        drawing.add(LineShape{{x, y}, {x + 40, y}});
    }
    // The list, its links and the drawing that they name are saved as one, or the opening mends them.
    if (!program.release->saveBarList(TrailingLines::Keep, &program.session)) return false;
    program.session.abandon();
    program.release.reset();
    drawn = true;
    return true;
}

/// Until the drawing has been painted, with the list and its links read and the job locked.
void openCalloutRelease(benchmark::State& state, CalloutRelease& subject) {
    if (!drawCalloutsOnce(subject.site, subject.drawn)) return state.SkipWithError("the callouts were never drawn");
    Program program(subject.site);
    program.window.show();
    for ([[maybe_unused]] auto round : state) {
        if (!program.open()) return state.SkipWithError("the release did not open");
        state.PauseTiming();
        state.counters["entities"] = static_cast<double>(program.session.drawing()->entities().size());
        program.close();
        state.ResumeTiming();
    }
}

/// The same drawing alone, until it has been painted.
void loadCalloutDrawing(benchmark::State& state, CalloutRelease& subject) {
    if (!drawCalloutsOnce(subject.site, subject.drawn)) return state.SkipWithError("the callouts were never drawn");
    const std::string path = DrawingFiles(releaseName, dxfExtension, subject.site.shop, subject.site.disk).path();
    DrawingWindow window;
    window.show();
    for ([[maybe_unused]] auto round : state) {
        const DxfDrawing drawing(path, false, subject.site.disk, window);
        QCoreApplication::processEvents();
    }
}

/// Each round redraws the callout this many times beside the bare table's Page Down, twenty rounds a repetition: a
/// repetition of five redraws spread its ratio by 80 to 270%, and redraws timed in a benchmark of their own, seconds
/// from the Page Down that they are held against, spread the medians of five runs by a fifth.
constexpr int redrawsARound = 8;

/// The release open, its window shown, and the line in the middle of the list whose callout is redrawn.
struct RedrawnCallout {
    explicit RedrawnCallout(Installation& site) : program(site) { program.window.show(); }
    ~RedrawnCallout() { program.close(); }
    RedrawnCallout(const RedrawnCallout&) = delete;
    RedrawnCallout& operator=(const RedrawnCallout&) = delete;

    static constexpr LineNo line = calloutCount / 2;
    Program program;
    std::optional<PaintWatch> canvas;
};

} // namespace

/// A quantity changed in the middle of the list, its callout drawn again and painted.
Pass redrawCallout(CalloutRelease& subject) {
    if (!drawCalloutsOnce(subject.site, subject.drawn))
        return {.run = [] { return Refusal("the callouts were never drawn"); }};
    auto redrawn = std::make_shared<RedrawnCallout>(subject.site);
    if (!redrawn->program.open()) return {.run = [] { return Refusal("the release did not open"); }};
    redrawn->canvas.emplace(*redrawn->program.window.findChild<DrawingCanvas*>("drawingCanvas"));
    QCoreApplication::processEvents();
    redrawn->canvas->painted();
    return {.run = [redrawn]() -> Refusal {
                BarlineRecord& edited = redrawn->program.contents.list[RedrawnCallout::line];
                edited.qty = edited.qty % 90 + 1;
                redrawn->program.link.redoCallout(edited.callNo, 0, RedrawnCallout::line);
                // Until what changed has been painted, however many turns of the event loop that takes.
                constexpr int mostTurns = 10;
                for (int turns = 0; !redrawn->canvas->painted(); ++turns) {
                    if (turns == mostTurns) return "the callout was not painted";
                    QCoreApplication::processEvents();
                }
                return passed;
            },
            .times = redrawsARound};
}

std::shared_ptr<CalloutRelease> calloutRelease(Installation& installation) {
    std::vector<BarlineRecord> lines;
    for (int qty = 1; qty <= calloutCount; ++qty) lines.push_back(tenFootBars(qty % 90 + 1));
    installation.store.saveBarList(installation.listPath, installation.header, lines);
    return std::make_shared<CalloutRelease>(installation);
}

void addReleaseBenchmarks(CalloutRelease& subject) {
    addBenchmark("openCalloutRelease", openCalloutRelease, subject).Iterations(3);
    addBenchmark("loadCalloutDrawing", loadCalloutDrawing, subject).Iterations(3);
}

} // namespace torvik
