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

    bool mustHoldKeysFor(const QWindow& window) const {
        return !held_.empty() || !window.isVisible() || isBehindDialog(window);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!receiver->isWindowType() || !event->spontaneous()) return false;
        const QWindow& window = *static_cast<QWindow*>(receiver);
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            if (!mustHoldKeysFor(window)) return false;
            event->accept(); // so that it comes again as a plain key
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (!mustHoldKeysFor(window)) return false;
            held_.emplace_back(static_cast<QKeyEvent*>(event)->clone());
            turn_.start(0);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::Wheel:
        case QEvent::Close:
            if (!isBehindDialog(window)) return false;
            if (event->type() != QEvent::Wheel) QGuiApplication::modalWindow()->requestActivate();
            event->ignore();
            return true;
        default: return false;
        }
    }

    /// One key for each turn of the event loop, since any of them may open or close a dialog.
    void deliverNext() {
        QWidget* window = QApplication::activePopupWidget();
        if (!window) window = frontWindow();
        if (!window) held_.clear();
        if (held_.empty()) return;
        if (window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) return turn_.start(noticePollMs);

        const std::unique_ptr<QKeyEvent> key = std::move(held_.front());
        held_.pop_front();
        if (!held_.empty()) turn_.start(0);
        QCoreApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, key.get());
    }

    static constexpr int noticePollMs = 20;
    std::deque<std::unique_ptr<QKeyEvent>> held_;
    QTimer turn_;
};

/// A window-modal window that has no owner counts as the dialog in front, yet Qt blocks nothing for it.
void makeModalWithoutBlocking(QWidget& window) {
    TypeAhead::install();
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
        if (window->isVisible() && takesKeys && (!found || !window->parentWidget())) found = window;
    }
    return found;
}

} // namespace torvik
