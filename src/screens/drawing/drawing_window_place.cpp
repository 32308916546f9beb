#include "screens/drawing/drawing_window.h"

#include <QMoveEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "screens/common/window_places.h"

// Where the drawing window stands on the desktop: its first place, and the place that the user gives it.

namespace torvik {
namespace {

/// How long the user leaves the window where it was moved or sized before that place is kept.
constexpr int settledMilliseconds = 500;
/// Narrower than this, a window beside the detailing screen shows too little of the drawing.
constexpr int leastWidth = 400;

} // namespace

void DrawingWindow::watchUsersPlace() {
    usersPlaceSettles_->setSingleShot(true);
    usersPlaceSettles_->setInterval(settledMilliseconds);
    connect(usersPlaceSettles_, &QTimer::timeout, this, [this] { handOnUsersPlace(); });
}

void DrawingWindow::handOnUsersPlace() {
    const QMargins shown = shownFrame();
    if (usersPlace_ && keepUsersPlace_) keepUsersPlace_({*usersPlace_, shown});
}

void DrawingWindow::handOnPendingPlace() {
    if (!usersPlaceSettles_->isActive()) return;
    usersPlaceSettles_->stop();
    handOnUsersPlace();
}

QMargins DrawingWindow::shownFrame() const {
    return shownEdges(*this).value_or(QMargins());
}

void DrawingWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    noticeUsersPlace();
}

bool DrawingWindow::standsWherePut() const {
    const std::optional<QRect> asked = frameAsked(*this);
    if (!asked) return false;
    if (frameSettling(*this)) return true;
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return false;
    // Until the desktop has shown what the window's frame takes, the frame set is a guess.
    if (shownFrame().top() <= 0) return true;
    const QRect frame = torvik::shownFrame(*this);
    constexpr int slack = 2;
    const auto near = [](int a, int b) { return std::abs(a - b) <= slack; };
    return near(frame.left(), asked->left()) && near(frame.top(), asked->top()) &&
           near(frame.right(), asked->right()) && near(frame.bottom(), asked->bottom());
}

void DrawingWindow::noticeUsersPlace() {
    if (!frameAsked(*this) || !isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) ||
        standsWherePut())
        return;
    const QRect frame = torvik::shownFrame(*this);
    if (usersPlace_ == frame) return;
    usersPlace_ = frame;
    usersPlaceSettles_->start();
}

void DrawingWindow::keepUsersPlace(std::optional<DrawingWindowPlace> place,
                                   std::function<void(const DrawingWindowPlace&)> kept) {
    usersPlace_ = place ? std::optional(place->frame) : std::nullopt;
    keepUsersPlace_ = std::move(kept);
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
    // Where the user can still take it by its title bar.
    const auto reachable = [&room, this](const QRect& place) {
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const QRect shown = QRect(place.topLeft(), QSize(place.width(), titleBar)).intersected(room);
        return shown.height() == titleBar && shown.width() >= std::min(place.width(), 100);
    };
    if (usersPlace_ && reachable(*usersPlace_)) return *usersPlace_;
    if (!owner_) return room;
    const QWidget& ownerWindow = *owner_->window();
    const QRect owner = frameAsked(ownerWindow).value_or(torvik::shownFrame(ownerWindow));
    // The controls keep their height and their place at the bottom of the owner, however its frame was laid out.
    int controlsTop = room.bottom() + 1;
    if (const QWidget* controls = ownersControls_ ? ownersControls_() : nullptr) {
        const int below = ownerWindow.height() - controls->mapTo(&ownerWindow, QPoint(0, 0)).y();
        controlsTop = owner.bottom() + 1 - frameEdges(ownerWindow).bottom() - below;
    }
    return drawingWindowPlace(room, owner, width, std::max(leastWidth, minimumWidth()), controlsTop);
}

} // namespace torvik
