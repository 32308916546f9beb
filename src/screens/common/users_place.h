#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <functional>
#include <optional>

class QTimer;
class QWidget;

namespace torvik {

/// The place and size that the user gives a window, kept from one start to the next. A frame that differs from the
/// one last set through setFrame is the user's doing, once the user has left it there a moment; moves and sizes
/// while the desktop is still framing the window, while it is maximized or minimized, or while the watch is off
/// (as for the small layout's strip) are not.
class UsersPlace : public QObject {
public:
    /// Handed each new place: its frame, title bar included, and the frame's edges as the desktop showed them.
    using Kept = std::function<void(const QRect& frame, const QMargins& edges)>;

    /// Lives no longer than `window`.
    UsersPlace(QWidget& window, std::optional<QRect> place, Kept kept);
    ~UsersPlace() override;
    UsersPlace(const UsersPlace&) = delete;
    UsersPlace& operator=(const UsersPlace&) = delete;

    /// The user's place, where the user can still take it by its title bar on `room`; none elsewhere.
    std::optional<QRect> within(const QRect& room) const;
    void setWatching(bool watching) { watching_ = watching; }
    /// Hands on at once a place that the user has not yet left there a moment, for a run that ends without its
    /// windows being destroyed.
    void handOnPending();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void notice();
    void handOn();

    QWidget& window_;
    std::optional<QRect> place_;
    Kept kept_;
    QTimer* settles_;
    bool watching_ = true;
};

} // namespace torvik
