#include "screens/common/users_place.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "screens/common/window_places.h"

namespace torvik {
namespace {

/// How long the user leaves the window where it was moved or sized before that place is kept.
constexpr int settledMilliseconds = 500;

} // namespace

UsersPlace::UsersPlace(QWidget& window, std::optional<QRect> place, Kept kept)
    : window_(window), saved_(place), place_(place), kept_(std::move(kept)), settles_(new QTimer(this)) {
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
    if (!fits(room) || (other_ && !other_->fits(room))) return std::nullopt;
    return saved_;
}

void UsersPlace::setWatching(bool watching) {
    watching_ = watching;
    if (!watching_) dropPending();
}

bool UsersPlace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) notice();
    return false;
}

bool UsersPlace::placedByUser() const {
    return watching_ && frameAsked(window_) && window_.isVisible() &&
           !(window_.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) && !standsWherePut(window_);
}

bool UsersPlace::wentBack() const {
    return askedThen_ && standsNear(window_, *askedThen_);
}

void UsersPlace::dropPending() {
    settles_->stop();
    pending_.reset();
    askedThen_.reset();
}

void UsersPlace::notice() {
    if (!placedByUser()) {
        // Back where it had been put, as the desktop frames it there again: nothing to keep. A frame that the
        // program asks since, where the user left the window, leaves the user's place the user's.
        if (pending_ && window_.isVisible() && wentBack()) dropPending();
        return;
    }
    const QRect frame = shownFrame(window_);
    if (pending_ == frame || (!pending_ && place_ == frame)) return;
    pending_ = frame;
    askedThen_ = frameAsked(window_);
    settles_->start();
}

void UsersPlace::handOn() {
    if (!pending_) return;
    // The frame as it stands once the moment is over, where the window still shows; as it last stood, for a run that
    // ends as its windows go.
    if (window_.isVisible()) {
        if (!watching_ || (window_.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) ||
            !shownEdges(window_) || wentBack()) {
            dropPending();
            return;
        }
        pending_ = shownFrame(window_);
    }
    const QRect frame = *pending_;
    dropPending();
    if (place_ == frame) return;
    place_ = frame;
    if (kept_) kept_(frame, shownEdges(window_).value_or(QMargins()));
}

} // namespace torvik
