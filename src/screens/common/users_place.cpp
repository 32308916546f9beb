#include "screens/common/users_place.h"

#include <QEvent>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include "screens/common/window_places.h"

namespace torvik {
namespace {

/// How long the user leaves the window where it was moved or sized before that place is kept.
constexpr int settledMilliseconds = 500;

} // namespace

UsersPlace::UsersPlace(QWidget& window, std::optional<QRect> place, Kept kept)
    : window_(window), place_(place), kept_(std::move(kept)), settles_(new QTimer(this)) {
    settles_->setSingleShot(true);
    settles_->setInterval(settledMilliseconds);
    connect(settles_, &QTimer::timeout, this, [this] { handOn(); });
    window.installEventFilter(this);
}

UsersPlace::~UsersPlace() {
    handOnPending();
}

void UsersPlace::handOnPending() {
    if (!settles_->isActive()) return;
    settles_->stop();
    handOn();
}

std::optional<QRect> UsersPlace::within(const QRect& room) const {
    if (!place_) return std::nullopt;
    const int titleBar = window_.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect shown = QRect(place_->topLeft(), QSize(place_->width(), titleBar)).intersected(room);
    if (shown.height() != titleBar || shown.width() < std::min(place_->width(), 100)) return std::nullopt;
    return place_;
}

bool UsersPlace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) notice();
    return false;
}

void UsersPlace::notice() {
    if (!watching_ || !frameAsked(window_) || !window_.isVisible() ||
        (window_.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) || standsWherePut(window_))
        return;
    const QRect frame = shownFrame(window_);
    if (place_ == frame) return;
    place_ = frame;
    settles_->start();
}

void UsersPlace::handOn() {
    if (place_ && kept_) kept_(*place_, shownEdges(window_).value_or(QMargins()));
}

} // namespace torvik
