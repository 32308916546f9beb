#include "platform/keyboard_focus.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace torvik {

namespace {

/// Keeps, for a window that hideInPlace set aside, whether it filled the display, and fills it again with the window
/// when it is shown. A desktop takes that state off a window that it no longer shows, and may say so only once the
/// window is shown again: until the desktop has shown the window again, such a word is answered by filling it again.
class SetAside : public QObject {
public:
    explicit SetAside(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    static SetAside& of(QWidget& window) {
        for (QObject* child : window.children()) {
            if (auto* kept = dynamic_cast<SetAside*>(child)) return *kept;
        }
        return *new SetAside(window);
    }

    void keep(Qt::WindowStates filling) {
        // Set aside again before the desktop had given it back, it may already have been told that it fills nothing.
        filling_ = filling | (awaited_ ? filling_ : Qt::WindowStates());
        awaited_ = false;
        if (QWindow* handle = window_.windowHandle(); handle && handle != watched_) {
            handle->installEventFilter(this);
            watched_ = handle;
        }
    }

    bool fills() const { return filling_ != Qt::WindowStates(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!filling_) return false;
        if (watched == &window_ && event->type() == QEvent::Show) {
            awaited_ = true;
            fillAgain();
        } else if (watched == &window_ && event->type() == QEvent::WindowStateChange && awaited_ &&
                   event->spontaneous() && window_.isVisible()) {
            fillAgain();
        } else if (watched == watched_ && event->type() == QEvent::Expose && awaited_ && watched_->isExposed()) {
            awaited_ = false;
            filling_ = {};
        }
        return false;
    }

private:
    void fillAgain() {
        if (!(window_.windowState() & filling_)) window_.setWindowState(window_.windowState() | filling_);
    }

    QWidget& window_;
    QPointer<QWindow> watched_;
    Qt::WindowStates filling_;
    /// Shown again, and not yet seen on the display.
    bool awaited_ = false;
};

} // namespace

void hideInPlace(QWidget& window) {
    if (!window.isVisible()) return;
    const Qt::WindowStates filling = window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    SetAside& setAside = SetAside::of(window);
    setAside.keep(filling);
    // A window that fills the display comes back filling it; pinned to a place, it would come back smaller.
    if (!setAside.fills()) {
        window.windowHandle()->setPosition(window.windowHandle()->position());
        window.setAttribute(Qt::WA_Moved);
    }
    window.hide();
}

} // namespace torvik
