#include "platform/dialog_runner.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <memory>

namespace torvik {
namespace {

/// Stands in for Qt's blocking of the windows behind a dialog: it turns their clicks away, but keeps their keys.
class TypeAhead : public QObject {
public:
    static void install() {
        constexpr auto name = "typeAhead";
        if (qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
        (new TypeAhead)->setObjectName(name);
    }

private:
    TypeAhead() : QObject(qApp) {
        turn_.setSingleShot(true);
        connect(&turn_, &QTimer::timeout, this, &TypeAhead::deliverNext);
        qApp->installEventFilter(this);
    }

    static bool isBehindDialog(const QWindow& window) {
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
        return keysMustWait() ? key.key() != Qt::Key_Escape : !held_.empty();
    }

    /// Only at the widget can the close box be told from the program's own closing.
    static bool refusesClose(const QObject& receiver, QEvent& close) {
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
            if (!mustHold(*static_cast<QKeyEvent*>(event), window)) return false;
            event->accept(); // so that it comes again as a plain key
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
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
        case QEvent::FocusIn:
            // The desktop does not know which window a dialog belongs to, and may have raised that one over it.
            if (isBehindDialog(window) && !keysMustWait()) {
                QGuiApplication::modalWindow()->raise();
                QGuiApplication::modalWindow()->requestActivate();
            }
            return false;
        default: return false;
        }
    }

    /// One key for each turn of the event loop, since any of them may open or close a dialog.
    void deliverNext() {
        QWidget* window = QApplication::activePopupWidget();
        if (!window) window = frontWindow();
        if (!window) held_.clear();
        if (held_.empty()) return;
        if (keysMustWait()) return turn_.start(waitingPollMs);

        const std::unique_ptr<QKeyEvent> key = std::move(held_.front());
        held_.pop_front();
        if (!held_.empty()) turn_.start(0);
        QCoreApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, key.get());
    }

    static constexpr int waitingPollMs = 20;
    std::deque<std::unique_ptr<QKeyEvent>> held_;
    QTimer turn_;
};

/// A window-modal window that has no owner counts as the dialog in front, yet Qt blocks nothing for it.
void makeModalWithoutBlocking(QWidget& window) {
    TypeAhead::install();
    // These desktops place and stack a dialog by its owner alone.
    if (QGuiApplication::platformName() == "windows" || QGuiApplication::platformName().startsWith("wayland"))
        return window.setWindowModality(Qt::ApplicationModal);
    window.setWindowModality(Qt::WindowModal);
    window.winId();
    window.windowHandle()->setTransientParent(nullptr);
}

} // namespace

int runDialog(QDialog& dialog) {
    QWidget* const behind = frontWindow();
    const QPointer<QWidget> returnTo = behind == &dialog ? nullptr : behind;
    makeModalWithoutBlocking(dialog);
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

void showInFront(QWidget& window) {
    makeModalWithoutBlocking(window);
    window.show();
}

QWidget* frontWindow() {
    if (QWidget* dialog = QApplication::activeModalWidget()) return dialog;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const bool takesKeys = window->windowType() == Qt::Window || window->windowType() == Qt::Dialog;
        const bool preferred = !window->parentWidget() && !window->testAttribute(Qt::WA_ShowWithoutActivating);
        if (!window->isVisible() || !takesKeys) continue;
        if (!found || preferred) found = window;
    }
    return found;
}

} // namespace torvik
