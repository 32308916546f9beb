#include "cad/runs/run_drawer.h"

#include "cad/adapter/polylines.h"
#include "cad/adapter/run_labels.h"
#include "cad/geometry/segments.h"

namespace torvik {
namespace {

Point turned(Point point, Point about, double degrees) {
    if (degrees == 0) return point;
    return Transform::rotate(about, detailingRadians(degrees))(point);
}

/// The lengths of the bars of a run, in the order in which they are laid.
std::vector<double> barLengths(const BarRun& run) {
    std::vector<double> lengths;
    if (run.endBar > 0) lengths.push_back(run.endBar + run.endBarExtension);
    for (int i = 0; i < run.fullBars; ++i) lengths.push_back(run.stock);
    const double closing = run.shortLength > 0 ? run.shortLength + run.shortBarExtension : 0;
    if (closing > 0) lengths.push_back(closing);
    if (lengths.empty()) lengths.push_back(distance(run.bar.start, run.bar.end));
    return lengths;
}

} // namespace

std::vector<std::vector<Point>> runPieces(const BarRun& run, const RunPlacement& placement) {
    const double total = distance(run.bar.start, run.bar.end);
    if (total <= 0) return {};
    const Point direction = (run.bar.end - run.bar.start) * (1 / total);
    const Point side = leftOf(direction);
    const std::vector<double> lengths = barLengths(run);
    std::vector<std::vector<Point>> pieces;
    double from = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const double length = lengths[i];
        if (length <= 0) continue;
        const Point start = run.bar.start + direction * from;
        const Point end = start + direction * length;
        std::vector<Point> points{start, end};
        if (i == 0 && run.startHook > 0) points.insert(points.begin(), start + side * run.startHook);
        if (i + 1 == lengths.size() && run.endHook > 0) points.push_back(end + side * run.endHook);
        const Point about = run.turnEachPiece ? start : run.bar.start;
        for (Point& point : points) point = turned(turned(point, about, run.turn), placement.base, placement.rotation);
        pieces.push_back(std::move(points));
        from += length - run.lap;
    }
    return pieces;
}

std::vector<Handle> drawBarRun(Drafting& drafting, const BarRun& run, const RunPlacement& placement, int callNo,
                               std::string_view label) {
    if (run.repeat) return {};
    std::vector<Handle> drawn;
    for (const std::vector<Point>& piece : runPieces(run, placement)) {
        const Handle handle = cadAddPolyline(drafting, {.points = piece, .width = run.diameter}, {callNo});
        setEntityColourByKind(drafting, handle, DrawingKind::Bars);
        drawn.push_back(handle);
    }
    if (drawn.empty() || !run.labelled || label.empty()) return drawn;
    const Point start = turned(turned(run.bar.start, run.bar.start, run.turn), placement.base, placement.rotation);
    const Point end = turned(turned(run.bar.end, run.bar.start, run.turn), placement.base, placement.rotation);
    const RunLabel text{.run = {start, end},
                        .callNo = callNo,
                        .rangRun = run.range,
                        .spacing = run.spacing,
                        .width = run.diameter,
                        .runLabelQty = run.barsShown,
                        .quantity = run.barsShown};
    if (const auto handle = placeRunLabelText(drafting, text, label)) drawn.push_back(*handle);
    return drawn;
}

std::string runLabelText(const BarRun& run, int quantity, std::string_view sizeText, std::string_view spacingText) {
    std::string text = std::to_string(std::max(quantity, 1)) + " " + std::string(sizeText);
    if (run.spacing > 0 && !spacingText.empty()) text += " @ " + std::string(spacingText);
    return text;
}

} // namespace torvik
