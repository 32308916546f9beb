#include "screens/drawing/drawing_window.h"

#include <QScreen>
#include <algorithm>
#include <utility>

#include "screens/common/window_places.h"

// Where the drawing window stands on the desktop: its first place, and the place that the user gives it.

namespace torvik {
namespace {

/// Narrower than this, a window beside the detailing screen shows too little of the drawing.
constexpr int leastWidth = 400;

} // namespace

void DrawingWindow::handOnPendingPlace() {
    if (usersPlace_) usersPlace_->handOnPending();
}

UsersPlace& DrawingWindow::keepUsersPlace(std::optional<QRect> place, UsersPlace::Kept kept) {
    usersPlace_ = std::make_unique<UsersPlace>(*this, place, std::move(kept));
    return *usersPlace_;
}

void DrawingWindow::belongTo(QWidget& owner, std::function<QWidget*()> lowerControls) {
    owner_ = &owner;
    ownersControls_ = std::move(lowerControls);
}

void DrawingWindow::place(int width) {
    if (std::exchange(placed_, true)) return;
    setFrame(*this, firstPlace(width));
}

QRect DrawingWindow::firstPlace(int width) const {
    const QRect room = screen()->availableGeometry();
    if (const std::optional<QRect> users = usersPlace_ ? usersPlace_->within(room) : std::nullopt) return *users;
    if (!owner_) return room;
    const QWidget& ownerWindow = *owner_->window();
    const QRect owner = frameAsked(ownerWindow).value_or(shownFrame(ownerWindow));
    // The controls keep their height and their place at the bottom of the owner, however its frame was laid out.
    int controlsTop = room.bottom() + 1;
    if (const QWidget* controls = ownersControls_ ? ownersControls_() : nullptr) {
        const int below = ownerWindow.height() - controls->mapTo(&ownerWindow, QPoint(0, 0)).y();
        controlsTop = owner.bottom() + 1 - frameEdges(ownerWindow).bottom() - below;
    }
    return drawingWindowPlace(room, owner, width, std::max(leastWidth, minimumWidth()), controlsTop);
}

} // namespace torvik
