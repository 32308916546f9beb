#include "screens/drawing/drawing_window.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <string>
#include <unordered_set>

#include "cad/drawing/point_entry.h"
#include "platform/qt_text.h"
#include "screens/drawing/drawing_canvas.h"
#include "screens/drawing/hint_line.h"

// What the user gives a pick: the point or entity that the mouse aims at, a typed point, a selection.

namespace torvik {
namespace {

constexpr double reachPixels = 8;

} // namespace

QString DrawingWindow::positionText(Point point) {
    return QString("%1, %2").arg(point.x, 0, 'f', 2).arg(point.y, 0, 'f', 2);
}

void DrawingWindow::hover(Point at) {
    PickMarks marks;
    if (pick_.asking == Asking::Point) {
        marks.snappedEnd = snappedEnd(at);
        at = aimedAt(at, marks.snappedEnd);
        if (pick_.base) marks.rubberBand = Segment{*pick_.base, at};
        if (pick_.ghost) marks.ghost = ghostAt(*pick_.ghost, at);
    }
    if (pick_.asking == Asking::Selection && pick_.base) marks.window = Box::around(*pick_.base, at);
    if (pick_.asking != Asking::Nothing) canvas_->setMarks(marks);
    position_->setText(positionText(at));
}

void DrawingWindow::hoverAtCursor() {
    if (const QPoint cursor = canvas_->mapFromGlobal(QCursor::pos()); canvas_->rect().contains(cursor))
        hover(canvas_->viewport().toDrawing(cursor));
}

void DrawingWindow::press(Point at) {
    if (pick_.asking == Asking::Nothing) return;
    const auto entity = entityNear(*scene_, at, reach(), pick_.wanted);
    if (pick_.asking != Asking::Selection) {
        pick_.point = pick_.asking == Asking::Point ? aimedAt(at) : at;
        if (entity) pick_.entities = {*entity};
        finishPick();
    } else if (pick_.base) {
        closeSelectionWindow(at);
    } else if (entity) {
        addToSelection({*entity});
    } else {
        pick_.base = at;
    }
}

/// A window can be dragged open as well as given by two clicks.
void DrawingWindow::release(Point at) {
    if (pick_.asking == Asking::Selection && pick_.base && distance(*pick_.base, at) > reach())
        closeSelectionWindow(at);
}

void DrawingWindow::enter() {
    if (entry_->isEnabled() && !entry_->text().isEmpty()) {
        if (!takeTypedPoint()) {
            QApplication::beep();
            entry_->selectAll();
            return;
        }
        // A selection goes on until Enter is pressed with nothing typed.
        if (pick_.asking == Asking::Selection) return;
    }
    finishPick();
}

// Ortho and the snap to ends aim the mouse: a typed point is taken as it is typed. What the pick runs from stays in
// view with it, the base of the rubber band, and so does what it places there: its ghost, laid where the point puts
// it.
bool DrawingWindow::takeTypedPoint() {
    const auto typed = parseTypedPoint(fromQString(entry_->text()), pick_.base.value_or(Point{}));
    if (!typed) return false;
    const std::optional<Point> from = pick_.base;
    Box placed;
    if (pick_.ghost)
        for (const Figure& figure : ghostAt(*pick_.ghost, *typed)) placed.add(figure.inked);
    if (pick_.asking == Asking::Selection) {
        // A corner of a window, or an entity there, as a click there would be.
        press(*typed);
        entry_->clear();
        canvas_->bringIntoSight(*typed, from, placed);
        hoverAtCursor();
        return true;
    }
    // A point on nothing ends the pick as a click on nothing does: the command asks what it asks then, and the points
    // typed after it are not taken for this pick.
    if (pick_.asking == Asking::Entity) {
        if (const auto entity = entityNear(*scene_, *typed, reach(), pick_.wanted)) pick_.entities = {*entity};
    }
    pick_.point = typed;
    canvas_->bringIntoSight(*typed, from, placed);
    return true;
}

void DrawingWindow::addToSelection(const std::vector<Handle>& handles) {
    std::unordered_set<Handle> selected(pick_.entities.begin(), pick_.entities.end());
    for (const Handle& handle : handles)
        if (selected.insert(handle).second) pick_.entities.push_back(handle);
    canvas_->setHighlighted(std::move(selected));
    promptLine_->setHint(pickHint(std::to_string(pick_.entities.size()) + " selected. Select more, or press Enter."));
}

void DrawingWindow::closeSelectionWindow(Point corner) {
    addToSelection(entitiesInWindow(*scene_, Box::around(pick_.base.value_or(corner), corner), WindowMeasure::Ink));
    pick_.base.reset();
    canvas_->setMarks({});
}

double DrawingWindow::reach() const {
    return reachPixels / canvas_->viewport().pixelsPerUnit;
}

std::optional<Point> DrawingWindow::snappedEnd(Point at) const {
    return snap_->isChecked() ? endPointNear(*scene_, at, reach()) : std::nullopt;
}

/// An end point in reach wins over ortho, and ortho over the straightening of a leader.
Point DrawingWindow::aimedAt(Point at) const {
    return aimedAt(at, snappedEnd(at));
}

Point DrawingWindow::aimedAt(Point at, std::optional<Point> snapped) const {
    if (snapped) return *snapped;
    if (!pick_.base) return at;
    if (ortho_->isChecked()) return orthogonalTo(*pick_.base, at);
    return pick_.straightened ? straightenedFrom(*pick_.base, at) : at;
}

} // namespace torvik
