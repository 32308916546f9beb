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
/// one last set through setFrame by more than the frame's edges, once the desktop has shown them, is the user's doing,
/// once the user has left it there a moment; moves and sizes while the desktop is still framing the window, while it
/// is maximized or minimized, or while the watch is off (as for the small layout's strip) are not, nor a frame that
/// is back, within its edges, where it had been set when the move was noticed.
class UsersPlace : public QObject {
public:
    /// Handed each new place: its frame, title bar included, and the frame's edges as the desktop showed them.
    using Kept = std::function<void(const QRect& frame, const QMargins& edges)>;

    /// `place` is the one kept from the last start. Lives no longer than `window`.
    UsersPlace(QWidget& window, std::optional<QRect> place, Kept kept);
    ~UsersPlace() override;
    UsersPlace(const UsersPlace&) = delete;
    UsersPlace& operator=(const UsersPlace&) = delete;

    /// The windows whose places are made to stand together: where the kept place of either is not used, neither is.
    void standsWith(const UsersPlace& other) { other_ = &other; }
    /// The place kept from the last start, where its whole frame and that of the window that it stands with lie
    /// inside `room`; none elsewhere, or where either has none kept: a window's first place is made to stand with the
    /// other's first place, not with a place that the user gave the other.
    std::optional<QRect> within(const QRect& room) const;
    void setWatching(bool watching);
    /// Hands on at once a place that the user has not yet left there a moment, for a run that ends without its
    /// windows being destroyed.
    void handOnPending();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fits(const QRect& room) const { return saved_ && room.contains(*saved_); }
    /// The window stands where the user has put it: watched, shown, neither maximized nor minimized, and away from
    /// where it was put.
    bool placedByUser() const;
    /// The window stands again, within its frame's edges, where it had been put when the pending move was noticed.
    bool wentBack() const;
    void dropPending();
    void notice();
    void handOn();

    QWidget& window_;
    const std::optional<QRect> saved_;
    const UsersPlace* other_ = nullptr;
    /// The place last handed on, or the one kept from the last start.
    std::optional<QRect> place_;
    /// Noticed, not yet handed on, and the frame that the program had last asked of the window then.
    std::optional<QRect> pending_;
    std::optional<QRect> askedThen_;
    Kept kept_;
    QTimer* settles_;
    bool watching_ = true;
};

} // namespace torvik
