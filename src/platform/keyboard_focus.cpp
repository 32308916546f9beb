#include "platform/keyboard_focus.h"

#include "platform/keyboard_whereabouts.h"
#include "platform/type_ahead.h"
#include "platform/x_display.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace torvik {
namespace {

/// Marks a pop-up that came up as a window of its own.
constexpr auto popUpAsWindow = "_torvik_popUpAsWindow";
constexpr auto notForTypingProperty = "torvikNotForTyping";

/// A pop-up grabs the keyboard and the mouse as it shows: under X from whichever program has them. One that a click or
/// key handled late brings up while the user works in another program is kept off the screen, which a grab of an
/// unmapped window cannot take, and closed straight after. Ours come up as windows that wait instead
/// (showPopUpKeepingTheKeyboard()); Qt's own widgets show theirs themselves. Nothing that waits is lost: the pop-up
/// only offers a choice, which a click once the user is back offers again; the key or click that asked for it is named
/// as not taken.
class LatePopUps : public QObject {
public:
    using QObject::QObject;

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window maps, and before the pop-up asks for the grab.
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto& popUp = *static_cast<QWidget*>(watched);
        if (popUp.windowType() != Qt::Popup || !userIsInAnotherProgram()) return false;
        popUp.setAttribute(Qt::WA_DontShowOnScreen);
        typing::TypeAhead::installed().popUpKeptBack();
        // Once Qt has taken it for shown: a menu's own event loop then ends with it.
        QMetaObject::invokeMethod(
            this,
            [popUp = QPointer(&popUp)] {
                if (!popUp) return;
                popUp->close();
                popUp->setAttribute(Qt::WA_DontShowOnScreen, false);
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

bool userIsInAnotherProgram() {
    // Without a desktop there is no other program.
    if (!qApp || QGuiApplication::platformName() == "offscreen" || QGuiApplication::platformName() == "minimal")
        return false;
    KeyboardWhereabouts& whereabouts = KeyboardWhereabouts::installed();
    if (!whereabouts.hadKeyboard()) return false;
    // Under X, the program is also without the keyboard for a moment as the window manager hands it from one of its
    // windows to another, or to the program as the user comes back.
    if (onX()) return !whereabouts.cameBackAhead() && whereabouts.xKeyboardElsewhere();
    return QGuiApplication::applicationState() != Qt::ApplicationActive;
}

void handKeyboardTo(QWindow& window) {
    xcb_connection_t* x = onX() ? connectionToX() : nullptr;
    if (!x || !window.isVisible() || userIsInAnotherProgram()) return;
    xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
    xcb_flush(x);
}

void showWithoutKeyboardIfAway(QWidget& window) {
    if (userIsInAnotherProgram()) KeyboardWhereabouts::installed().waits(window);
}

void askAttentionFor(QWidget& window) {
    if (!qApp || !window.isVisible() || !KeyboardWhereabouts::installed().isWaiting(window)) return;
    if (onX() && window.windowHandle())
        KeyboardWhereabouts::installed().askAttentionOnX(*window.windowHandle());
    else
        QApplication::alert(&window);
}

void showKeepingTheKeyboard(QWidget& window) {
    showWithoutKeyboardIfAway(window);
    window.show();
    askAttentionFor(window);
}

void showPopUpKeepingTheKeyboard(QWidget& popUp, const QString& title, const std::function<void()>& show) {
    const bool away = userIsInAnotherProgram();
    if (away) {
        popUp.setWindowFlags(Qt::Dialog);
        popUp.setWindowTitle(title);
        popUp.setProperty(popUpAsWindow, true);
        KeyboardWhereabouts::installed().waits(popUp);
    }
    show();
    if (away) askAttentionFor(popUp);
}

void keepLatePopUpsOffTheKeyboard() {
    constexpr auto name = "latePopUps";
    if (qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* guard = new LatePopUps(qApp);
    guard->setObjectName(name);
    qApp->installEventFilter(guard);
}

bool isModifierKey(int key) {
    // Shift, Control, Meta, Alt, Caps Lock, Num Lock and Scroll Lock come one after the other, as do Super and Hyper,
    // left and right, but for the Menu key between them. A key that Qt has no name for comes as 0 where it types
    // nothing: so does Hyper on a keyboard map that gives it no key of Qt's.
    return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr || key == Qt::Key_Super_L ||
           key == Qt::Key_Super_R || key == Qt::Key_Hyper_L || key == Qt::Key_Hyper_R || key == 0;
}

QWidget* activePopUp() {
    if (QWidget* popUp = QApplication::activePopupWidget()) return popUp;
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() && active->property(popUpAsWindow).toBool() ? active : nullptr;
}

void markNotForTyping(QWidget& window) {
    window.setProperty(notForTypingProperty, true);
}

QWidget* frontWindow() {
    if (QWidget* dialog = QApplication::activeModalWidget()) return dialog;
    // The drawing's window is still the active one for a moment after a pick, but the typing goes on elsewhere.
    const auto isForTyping = [](const QWidget& window) { return !window.property(notForTypingProperty).toBool(); };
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
