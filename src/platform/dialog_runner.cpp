#include "platform/dialog_runner.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace torvik {
namespace {

/// Stands in for Qt's blocking of the windows behind a dialog: it turns their clicks away, but keeps their keys.
class TypeAhead : public QObject {
public:
    static TypeAhead& installed() {
        constexpr auto name = "typeAhead";
        QObject* found = qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
        if (!found) (found = new TypeAhead)->setObjectName(name);
        return *static_cast<TypeAhead*>(found);
    }

    /// Under X, nobody has the keyboard from the closing of a dialog until the window manager has passed it on, and
    /// the keys that were sent to the dialog die with it. This bridges the gap, and gathers those keys while the
    /// dialog still exists; nothing else of the user's gets through meanwhile.
    void takeKeyboardBack(QWindow& window) {
        if (QGuiApplication::platformName() != "xcb") return;
        if (window.setKeyboardGrabEnabled(true)) {
            grabbing_ = &window;
            handOver_.start(handOverMs);
        }
        gathering_ = true;
        QGuiApplication::sync();
        gathering_ = false;
        turn_.start(0);
    }

    void keepKeysTypedMeanwhile() {
        keepingAside_ = true;
        QGuiApplication::sync();
        keepingAside_ = false;
        if (!aside_.empty()) turn_.start(0);
    }

    /// A dialog answers to no key that was typed before it could be seen, however quickly it came up: those keys
    /// were meant for what stood in front before it, and wait for it to be closed. The keys that the window system
    /// sends before the dialog's first sight of the display, and those still held for their turn, are those.
    void awaitSight(QWindow& dialog) {
        std::erase_if(unseen_, [](const QPointer<QWindow>& window) { return !window || !window->isVisible(); });
        unseen_.emplace_back(&dialog);
        for (std::unique_ptr<QKeyEvent>& key : held_) aside_.push_back(std::move(key));
        held_.clear();
    }

private:
    TypeAhead() : QObject(qApp) {
        turn_.setSingleShot(true);
        connect(&turn_, &QTimer::timeout, this, &TypeAhead::deliverNext);
        handOver_.setSingleShot(true);
        connect(&handOver_, &QTimer::timeout, this, [this] {
            if (grabbing_ && !QApplication::activePopupWidget()) grabbing_->setKeyboardGrabEnabled(false);
        });
        qApp->installEventFilter(this);
    }

    bool isBehindDialog(const QWindow& window) const {
        if (gathering_) return true;
        const QWindow* dialog = QGuiApplication::modalWindow();
        const bool isPopup = window.type() == Qt::Popup;
        return dialog && dialog != &window && !isPopup && !dialog->isAncestorOf(&window);
    }

    /// A notice or a progress bar is not what the keys were meant for; an Enter among them would cancel the work.
    static bool keysMustWait() {
        const QWidget* front = QApplication::activeModalWidget();
        return front && (front->inherits("QProgressDialog") || front->windowType() == Qt::ToolTip);
    }

    bool mustHold(const QKeyEvent& key, const QWindow& window) const {
        if (!window.isVisible() || isBehindDialog(window)) return true;
        if (!aside_.empty() && !dialogInTheWay()) return true;
        return keysMustWait() ? key.key() != Qt::Key_Escape : !held_.empty();
    }

    /// What is typed while a notice stands in front is meant for the window behind it; Esc still gets through. So is
    /// what is typed before a dialog in front could be seen.
    bool goesAside(const QKeyEvent& key) const {
        if (keepingAside_) return true;
        const QWidget* front = QApplication::activeModalWidget();
        if (front && front->windowType() == Qt::ToolTip && key.key() != Qt::Key_Escape) return true;
        return front && front->windowHandle() && isUnseen(*front->windowHandle());
    }

    bool isUnseen(const QWindow& dialog) const {
        return std::ranges::any_of(unseen_, [&](const QPointer<QWindow>& window) { return window == &dialog; });
    }

    void seen(const QWindow& dialog) {
        std::erase_if(unseen_, [&](const QPointer<QWindow>& window) { return !window || window == &dialog; });
        if (!aside_.empty()) turn_.start(0);
    }

    /// Keys typed for a window must not answer a question that came up after them.
    static bool dialogInTheWay() { return QApplication::activeModalWidget() != nullptr; }

    /// Only at the widget can the close box be told from the program's own closing.
    bool refusesClose(const QObject& receiver, QEvent& close) const {
        const auto* widget = qobject_cast<const QWidget*>(&receiver);
        if (!widget || !widget->windowHandle() || !isBehindDialog(*widget->windowHandle())) return false;
        close.ignore();
        return true;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!event->spontaneous()) return false;
        if (event->type() == QEvent::Close) return refusesClose(*receiver, *event);
        if (!receiver->isWindowType()) return false;
        const QWindow& window = *static_cast<QWindow*>(receiver);
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            if (goesAside(*static_cast<QKeyEvent*>(event))) return event->accept(), true;
            if (!mustHold(*static_cast<QKeyEvent*>(event), window)) return false;
            event->accept(); // so that it comes again as a plain key
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (goesAside(*static_cast<QKeyEvent*>(event))) {
                aside_.emplace_back(static_cast<QKeyEvent*>(event)->clone());
                return true;
            }
            if (!mustHold(*static_cast<QKeyEvent*>(event), window)) return false;
            held_.emplace_back(static_cast<QKeyEvent*>(event)->clone());
            turn_.start(0);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::Wheel:
            if (!isBehindDialog(window)) return false;
            event->ignore();
            return true;
        case QEvent::Expose:
            if (window.isExposed() && isUnseen(window)) seen(window);
            return false;
        case QEvent::FocusIn:
            if (isUnseen(window)) seen(window);
            // The desktop does not know which window a dialog belongs to, and may have raised that one over it.
            if (!gathering_ && isBehindDialog(window) && !keysMustWait()) {
                QGuiApplication::modalWindow()->raise();
                QGuiApplication::modalWindow()->requestActivate();
            }
            return false;
        default: return false;
        }
    }

    /// One key for each turn of the event loop, since any of them may open or close a dialog.
    void deliverNext() {
        if (gathering_) return;
        QWidget* window = QApplication::activePopupWidget();
        if (!window) window = frontWindow();
        if (!window) held_.clear(), aside_.clear();
        std::deque<std::unique_ptr<QKeyEvent>>& keys = aside_.empty() || dialogInTheWay() ? held_ : aside_;
        if (keys.empty()) {
            if (!aside_.empty()) turn_.start(waitingPollMs);
            return;
        }
        if (keysMustWait()) return turn_.start(waitingPollMs);

        const std::unique_ptr<QKeyEvent> key = std::move(keys.front());
        keys.pop_front();
        if (!held_.empty() || !aside_.empty()) turn_.start(0);
        QCoreApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, key.get());
    }

    static constexpr int waitingPollMs = 20;
    static constexpr int handOverMs = 250;
    bool gathering_ = false;
    bool keepingAside_ = false;
    std::deque<std::unique_ptr<QKeyEvent>> held_;
    /// Typed behind a notice or before a dialog was seen, for whatever window is in front once the program asks
    /// nothing more.
    std::deque<std::unique_ptr<QKeyEvent>> aside_;
    /// Dialogs shown that the display has not shown yet.
    std::vector<QPointer<QWindow>> unseen_;
    QTimer turn_;
    QTimer handOver_;
    QPointer<QWindow> grabbing_;
};

/// Gives the keyboard back to the window behind a dialog just before the dialog's own window goes.
class KeyboardReturn : public QObject {
public:
    KeyboardReturn(QDialog& dialog, QWidget* behind) : behind_(behind) {
        if (dialog.windowHandle()) dialog.windowHandle()->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && behind_ && behind_->isVisible())
            TypeAhead::installed().takeKeyboardBack(*behind_->windowHandle());
        return false;
    }

    QPointer<QWidget> behind_;
};

/// A window-modal window that has no owner counts as the dialog in front, yet Qt blocks nothing for it.
void makeModalWithoutBlocking(QWidget& window) {
    TypeAhead::installed();
    // These desktops place and stack a dialog by its owner alone.
    if (QGuiApplication::platformName() == "windows" || QGuiApplication::platformName().startsWith("wayland"))
        return window.setWindowModality(Qt::ApplicationModal);
    window.setWindowModality(Qt::WindowModal);
    window.winId();
    window.windowHandle()->setTransientParent(nullptr);
}

} // namespace

int runDialog(QDialog& dialog) {
    QWidget* behind = frontWindow();
    // An owner that is not shown yet comes up while the dialog is open, and the keyboard then goes back to it.
    if (!behind && dialog.parentWidget()) behind = dialog.parentWidget()->window();
    const QPointer<QWidget> returnTo = behind == &dialog ? nullptr : behind;
    makeModalWithoutBlocking(dialog);
    dialog.winId();
    TypeAhead::installed().awaitSight(*dialog.windowHandle());
    KeyboardReturn keyboardReturn(dialog, returnTo);
    // Not every desktop hands the keyboard to a new window, or back, by itself.
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (QApplication::activeModalWidget() == &dialog) dialog.activateWindow();
    });
    const bool wasBusy = QApplication::overrideCursor() != nullptr;
    if (wasBusy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    if (wasBusy) QApplication::restoreOverrideCursor();
    if (returnTo && returnTo->isVisible()) returnTo->activateWindow();
    return result;
}

void keepKeysTypedBehindNotice() {
    TypeAhead::installed().keepKeysTypedMeanwhile();
}

void showInFront(QWidget& window) {
    makeModalWithoutBlocking(window);
    window.show();
}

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

QWidget* frontWindow() {
    if (QWidget* dialog = QApplication::activeModalWidget()) return dialog;
    // The drawing's window is still the active one for a moment after a pick, but the typing goes on elsewhere.
    const auto isForTyping = [](const QWidget& window) { return !window.testAttribute(Qt::WA_ShowWithoutActivating); };
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible() && isForTyping(*active))
        return active;
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const bool takesKeys = window->windowType() == Qt::Window || window->windowType() == Qt::Dialog;
        const bool preferred = !window->parentWidget() && isForTyping(*window);
        if (!window->isVisible() || !takesKeys) continue;
        if (!found || preferred) found = window;
    }
    return found;
}

} // namespace torvik
