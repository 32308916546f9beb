#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include <string>

class QDialog;
class QEventLoop;

namespace torvik {

/// The one way to wait for something outside the program: a reply of the job tracker, the end of a database call.
/// The window events go on meanwhile, but for the user's keys and clicks, which wait. Once the wait has lasted a
/// second a box shows for how long, and its Cancel, or Esc, leaves the wait; the other keys typed meanwhile go to the
/// window behind once it is over.
class OutsideWait {
public:
    /// `awaited` is what the box says is waited for ("the job tracker"); `title` is the box's title. A wait that
    /// cannot be left, as one whose outcome would then be unknown, shows its box without Cancel, and Esc does nothing.
    OutsideWait(std::string title, std::string awaited, bool canBeLeft = true);
    ~OutsideWait();
    OutsideWait(const OutsideWait&) = delete;
    OutsideWait& operator=(const OutsideWait&) = delete;

    /// What was waited for has come, or failed: the wait is over. May come before run().
    void end();
    /// Until end(), or until the user cancels. True when it ended, false when the user cancelled.
    bool run();
    /// Whole seconds since run() began.
    int secondsWaited() const;

    /// "1 second", "5 seconds", "2 minutes 5 seconds".
    static std::string durationText(int seconds);

private:
    std::string title_;
    std::string awaited_;
    bool canBeLeft_ = true;
    bool ended_ = false;
    QElapsedTimer since_;
    QEventLoop* quiet_ = nullptr;
    QPointer<QDialog> box_;
};

} // namespace torvik
