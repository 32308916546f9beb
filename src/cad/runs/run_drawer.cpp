/*
 * Turns a run into bar segments, draws them and adds the run's label. runSegments lays the pieces
 * from the run's start, each lapped over the one before, and drawBarRun draws them before it
 * places the label that runLabelOf positions. The run's own turn comes first and the structure's
 * rotation about its base after it.
 */
#include "cad/runs/run_drawer.h"

#include "cad/geometry/segments.h"

namespace torvik {
namespace {

Point turned(Point point, Point about, double degrees) {
    if (degrees == 0) return point;
    return Transform::rotate(about, detailingRadians(degrees))(point);
}

} // namespace

std::vector<BarSegment> runSegments(const BarRun& run, const RunPlacement& placement) {
    Segment bar = run.bar;
    double pieceTurn = run.turn;
    if (!run.turnEachPiece) {
        bar.end = turned(bar.end, bar.start, run.turn);
        pieceTurn = 0;
    }
    // A run without length has no direction to divide out, so it gives no segments.
    const double total = distance(bar.start, bar.end);
    if (total <= 0) return {};
    const Point direction = (bar.end - bar.start) * (1 / total);
    const Point side = leftOf(direction);
    const auto segment = [&](Point start, Point end, int fullPieces, double lastPiece) {
        return BarSegment{.along = {start, end},
                          .stock = run.stock,
                          .lap = run.lap,
                          .fullPieces = fullPieces,
                          .lastPiece = lastPiece,
                          .width = run.diameter,
                          .turn = pieceTurn,
                          .base = placement.base,
                          .angle = placement.rotation};
    };
    std::vector<BarSegment> segments;
    double from = 0;
    if (run.endBar > 0) {
        const double first = run.endBar + run.endBarExtension;
        segments.push_back(segment(bar.start, bar.end, 0, first));
        // The next piece starts one lap back: a first piece of 100 with a lap of 20 puts it at 80.
        from = first - run.lap;
    }
    const double closing = run.shortLength > 0 ? run.shortLength + run.shortBarExtension : 0;
    // With neither stock bars nor a closing bar, a single piece fills what is left of the run.
    const bool lone = run.fullBars == 0 && closing == 0;
    const Point restStart = bar.start + direction * from;
    segments.push_back(segment(restStart, bar.end, lone ? 0 : run.fullBars, lone ? total - from : closing));
    // Where the last piece ends: the short bar follows the stock bars, or the last stock bar ends the run.
    const double laid = run.fullBars * (run.stock - run.lap);
    // The end hook stands here and not at the end of the line, so it meets the last piece. From
    // 80, two bars of 120 lapped 20 and a closing 50 reach 80 + 200 + 50 = 330; without the
    // closing bar they reach 80 + 200 + 20 = 300.
    const double reach = lone ? total : closing > 0 ? from + laid + closing : from + laid + run.lap;
    const Point last = bar.start + direction * reach;
    if (run.startHook > 0) segments.push_back(segment(bar.start, bar.start + side, 0, run.startHook));
    if (run.endHook > 0) segments.push_back(segment(last, last + side, 0, run.endHook));
    return segments;
}

RunLabel runLabelOf(const BarRun& run, const RunPlacement& placement, int callNo) {
    const Point start = turned(turned(run.bar.start, run.bar.start, run.turn), placement.base, placement.rotation);
    const Point end = turned(turned(run.bar.end, run.bar.start, run.turn), placement.base, placement.rotation);
    return {.run = {start, end},
            .callNo = callNo,
            .rangRun = run.range,
            .spacing = run.spacing,
            .width = run.diameter,
            .runLabelQty = run.barsShown,
            .quantity = run.barsShown};
}

std::vector<Handle> drawBarRun(Drafting& drafting, const BarRun& run, const RunPlacement& placement, int callNo,
                               std::string_view label) {
    if (run.repeat) return {};
    std::vector<Handle> drawn;
    for (const BarSegment& segment : runSegments(run, placement)) {
        const std::vector<Handle> pieces = drawBarSegment(drafting, segment, {callNo});
        drawn.insert(drawn.end(), pieces.begin(), pieces.end());
    }
    if (drawn.empty() || !run.labelled || label.empty()) return drawn;
    const RunLabel text = runLabelOf(run, placement, callNo);
    // The label's handle goes last; drawRange looks for it there.
    if (const auto handle = placeRunLabelText(drafting, text, label)) drawn.push_back(*handle);
    return drawn;
}

} // namespace torvik
