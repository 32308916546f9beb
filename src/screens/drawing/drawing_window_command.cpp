#include "screens/drawing/drawing_window.h"

#include <utility>

#include "screens/drawing/drawing_canvas.h"

// The view through a command of the detailing screen: what it draws or changes while its picks go on is gathered, and
// shown once they are over.

namespace torvik {

void DrawingWindow::commandEnded() {
    // While the screen is still aside, the command goes on from a timer.
    if (aside_ || waiting_) return;
    canvas_->setHighlighted({});
    if (std::exchange(drawnAfterPicks_, false)) canvas_->stopGathering();
    if (std::exchange(viewKept_, false)) canvas_->forgetChanges();
}

void DrawingWindow::sceneChanged() {
    // The command has gone on from the entity that it asked for.
    if (!waiting_) canvas_->setHighlighted({});
    canvas_->sceneChanged();
    // What a command draws once its picks are over, after a question such as the view of a bar, is brought into view
    // when the command has drawn all of it.
    if (viewKept_ || !std::exchange(drawnAfterPicks_, false) || waiting_) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible()) canvas_->showGathered(true);
        },
        Qt::QueuedConnection);
}

void DrawingWindow::zoomWindow(const Box& window) {
    canvas_->zoomWindow(window);
    if (aside_) zoomedAside_ = true;
}

// What the command draws or changes meanwhile is gathered, to be shown once its picks are over.
void DrawingWindow::commandStarted() {
    aside_ = true;
    drawnAfterPicks_ = false;
    zoomedAside_ = false;
    canvas_->gatherChanges();
    if (!isVisible()) return;
    besideView_ = BesideView{canvas_->viewport().visibleBox(), canvas_->viewMoves(), canvas_->movesIntoSight()};
}

void DrawingWindow::commandShown() {
    aside_ = false;
    if (!isVisible()) return;
    // The picks are over, and with them the echo of the last one: nothing is asked here now. What was picked stays
    // shown picked while the command asks what to do with it.
    if (!waiting_) prompt(idlePrompt);
    const bool zoomed = std::exchange(zoomedAside_, false);
    showWhatWasDone(zoomed);
    // A command that keeps the view, or zoomed to what it placed, keeps it for what it draws from here on too.
    drawnAfterPicks_ = !std::exchange(viewKept_, false) && !zoomed;
}

/// All that the command drew or changed while the screen was aside. When it changed nothing, or asked to keep the
/// view, the view that stood beside the screen before, unless the user panned or zoomed: bringing the view to a point
/// typed out of sight was the command's doing, not the user's. A command that `zoomed` to what it placed, as a
/// callout is zoomed to for the pause, has shown it: that view stays, and is not fitted again once the pause is over.
void DrawingWindow::showWhatWasDone(bool zoomed) {
    const std::optional<BesideView> before = std::exchange(besideView_, std::nullopt);
    if (zoomed) {
        canvas_->forgetChanges();
        return;
    }
    // What the command drew is a speck or not by the view that the user had.
    if (viewKept_)
        canvas_->forgetChanges();
    else if (canvas_->showGathered(false, before ? std::optional(before->seen) : std::nullopt))
        return;
    if (!before) return;
    const int moves = canvas_->viewMoves() - before->moves;
    const int intoSight = canvas_->movesIntoSight() - before->movesIntoSight;
    if (moves == intoSight) canvas_->zoomWindow(before->seen);
}

} // namespace torvik
