#include "screens/drawing/drawing_window.h"

#include <QSize>
#include <utility>

#include "screens/common/window_places.h"
#include "screens/drawing/drawing_canvas.h"

// The view beside the detailing screen, and through a command of the screen: what the command draws or changes while
// its picks go on is gathered, and shown once they are over, where the screen leaves it in sight.

namespace torvik {

void DrawingWindow::commandEnded() {
    // While the screen is still aside, the command goes on from a timer.
    if (aside_ || waiting_) return;
    canvas_->setMarks({});
    canvas_->setHighlighted({});
    if (std::exchange(drawnAfterPicks_, false)) canvas_->stopGathering();
    if (std::exchange(viewKept_, false)) canvas_->forgetChanges();
}

void DrawingWindow::sceneChanged() {
    // The command has gone on from the entity that it asked for, and has drawn what the ghost of its last pick showed.
    if (!waiting_) {
        canvas_->setHighlighted({});
        canvas_->setMarks({});
    }
    canvas_->sceneChanged();
    // Asked before each change, while the drawing has held nothing: once it has, a change costs no walk through it.
    if (!heldSomething_ && scene_) heldSomething_ = !scene_->figures().empty();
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
    canvas_->showInSight(window);
    if (aside_) zoomedAside_ = true;
}

// Where the screen stands over the drawing, what is zoomed to is shown in the strip beside it, as long as that strip is
// big enough to see by: it stays in sight once the screen is back in front.
QRect DrawingWindow::partInSight() const {
    const QRect canvas(canvas_->mapToGlobal(QPoint(0, 0)), canvas_->size());
    const QWidget* screen = owner_ ? owner_->window() : nullptr;
    if (!screen || !screen->isVisible()) return canvas_->rect();
    constexpr QSize leastSeen(160, 100);
    return uncoveredPart(canvas, torvik::shownFrame(*screen), leastSeen).translated(-canvas.topLeft());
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

bool DrawingWindow::commandShown() {
    aside_ = false;
    canvas_->setMarks({});
    if (!isVisible()) return false;
    // The picks are over, and with them the echo of the last one: nothing is asked here now. What was picked stays
    // shown picked while the command asks what to do with it.
    if (!waiting_) prompt(idlePrompt);
    const bool zoomed = std::exchange(zoomedAside_, false);
    const bool shown = showWhatWasDone(zoomed);
    // A command that keeps the view, or zoomed to what it placed, keeps it for what it draws from here on too.
    drawnAfterPicks_ = !std::exchange(viewKept_, false) && !zoomed;
    return shown;
}

/// All that the command drew or changed while the screen was aside. When it changed nothing, or asked to keep the
/// view, the view that stood beside the screen before, unless the user panned or zoomed: bringing the view to a point
/// typed out of sight was the command's doing, not the user's. A command that `zoomed` to what it placed, as a
/// callout is zoomed to for the pause, has shown it: that view stays, and is not fitted again once the pause is over.
bool DrawingWindow::showWhatWasDone(bool zoomed) {
    const std::optional<BesideView> before = std::exchange(besideView_, std::nullopt);
    if (zoomed) {
        canvas_->forgetChanges();
        return true;
    }
    // What the command drew is a speck or not by the view that the user had.
    if (viewKept_)
        canvas_->forgetChanges();
    else if (canvas_->showGathered(false, before ? std::optional(before->seen) : std::nullopt))
        return true;
    if (!before) return false;
    const int moves = canvas_->viewMoves() - before->moves;
    const int intoSight = canvas_->movesIntoSight() - before->movesIntoSight;
    if (moves == intoSight) canvas_->zoomWindow(before->seen);
    return false;
}

} // namespace torvik
