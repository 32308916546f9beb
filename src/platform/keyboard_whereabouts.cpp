#include "platform/keyboard_whereabouts.h"

#include "platform/keyboard_focus.h"
#include "platform/x_display.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace torvik {

KeyboardWhereabouts& KeyboardWhereabouts::installed() {
    constexpr auto name = "keyboardWhereabouts";
    QObject* found = qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    if (!found) (found = new KeyboardWhereabouts)->setObjectName(name);
    return *static_cast<KeyboardWhereabouts*>(found);
}

void KeyboardWhereabouts::waits(QWidget& window) {
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    if (QWindow* handle = window.windowHandle()) {
        // Qt reads the attribute as it makes the handle, which may be made already.
        handle->setProperty("_q_showWithoutActivating", true);
        // Qt asks the window manager to activate a modal window as it maps it: one that takes no keyboard is not
        // given it.
        handle->setFlag(Qt::WindowDoesNotAcceptFocus);
    }
    window.installEventFilter(this);
    // The window shown last takes the keyboard on the return.
    std::erase_if(waiting_, [&window](const QPointer<QWidget>& shown) { return shown == &window; });
    waiting_.emplace_back(&window);
    // Before the other filters of the application's, which keep the dialog in front once a window behind it is
    // given the keyboard.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

bool KeyboardWhereabouts::isWaiting(const QWidget& window) const {
    return std::ranges::any_of(waiting_, [&window](const QPointer<QWidget>& shown) { return shown == &window; });
}

bool KeyboardWhereabouts::xKeyboardElsewhere() {
    xcb_connection_t* x = connectionToX();
    if (!x) return false;
    const XReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr),
                                                    &std::free);
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT ||
        isOurWindowOnX(focus->focus))
        return false;
    // The window that has it may be a part of another program's, or the window manager's own.
    return focus->focus != rootWindowOf(x) && activeWindowIsOurs() == false;
}

void KeyboardWhereabouts::askAttentionOnX(QWindow& window, bool asks) {
    xcb_connection_t* x = connectionToX();
    if (!x) return;
    constexpr std::uint32_t add = 1;
    constexpr std::uint32_t remove = 0;
    constexpr std::uint32_t byProgram = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = atomOnX("_NET_WM_STATE");
    message.data.data32[0] = asks ? add : remove;
    message.data.data32[1] = atomOnX("_NET_WM_STATE_DEMANDS_ATTENTION");
    message.data.data32[3] = byProgram;
    xcb_send_event(x, 0, rootWindowOf(x), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x);
}

KeyboardWhereabouts::KeyboardWhereabouts()
    : QObject(qApp), hadKeyboard_(QGuiApplication::applicationState() == Qt::ApplicationActive) {
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { hadKeyboard_ = hadKeyboard_ || state == Qt::ApplicationActive; });
    if (!onX()) return;
    qApp->installNativeEventFilter(this);
    if (xcb_connection_t* x = connectionToX()) {
        constexpr std::string_view input = "XInputExtension";
        const XReply<xcb_query_extension_reply_t> extension(
            xcb_query_extension_reply(x, xcb_query_extension(x, static_cast<std::uint16_t>(input.size()), input.data()),
                                      nullptr),
            &std::free);
        if (extension && extension->present) inputExtension_ = extension->major_opcode;
    }
}

KeyboardWhereabouts::~KeyboardWhereabouts() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeNativeEventFilter(this);
}

QWidget* KeyboardWhereabouts::waitingAt(xcb_window_t window) const {
    for (const QPointer<QWidget>& shown : waiting_)
        if (shown && shown->windowHandle() && static_cast<xcb_window_t>(shown->windowHandle()->winId()) == window)
            return shown;
    return nullptr;
}

QWindow* KeyboardWhereabouts::pressedIn(const xcb_generic_event_t& event) const {
    xcb_window_t pressed = XCB_NONE;
    const auto kind = static_cast<std::uint8_t>(event.response_type & 0x7fU);
    if (kind == XCB_BUTTON_PRESS) {
        pressed = reinterpret_cast<const xcb_button_press_event_t&>(event).event;
    } else if (kind == XCB_GE_GENERIC && inputExtension_ != 0) {
        // An event of XInput 2's, as Qt asks for them: a device event names its window after its device, time,
        // button and root.
        constexpr std::uint16_t buttonPress = 4;
        constexpr std::size_t windowAt = 24;
        const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
        if (generic.extension == inputExtension_ && generic.event_type == buttonPress)
            std::memcpy(&pressed, reinterpret_cast<const char*>(&event) + windowAt, sizeof pressed);
    }
    if (pressed == XCB_NONE) return nullptr;
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (!window->handle() || static_cast<xcb_window_t>(window->winId()) != pressed) continue;
        while (window->parent()) window = window->parent();
        return window;
    }
    return nullptr;
}

void KeyboardWhereabouts::keepKeyboardThroughPress(QWindow& window) {
    if (window.flags().testFlag(Qt::WindowDoesNotAcceptFocus) || !userIsInAnotherProgram()) return;
    window.setFlag(Qt::WindowDoesNotAcceptFocus);
    QMetaObject::invokeMethod(
        this,
        [this, window = QPointer(&window)] {
            if (window && !waitingAt(static_cast<xcb_window_t>(window->winId())))
                window->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        },
        Qt::QueuedConnection);
}

bool KeyboardWhereabouts::nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) {
    if (type != "xcb_generic_event_t") return false;
    // The event's kind is its first byte, less the bit that marks one sent by another client.
    const auto kind =
        static_cast<std::uint8_t>(static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7fU);
    // The keyboard has come, or the user has gone to another program: the X server tells where it is again.
    if (kind == XCB_FOCUS_IN && isOurWindowOnX(static_cast<const xcb_focus_in_event_t*>(message)->event))
        cameBackAhead_ = false;
    if (cameBackAhead_ && kind == XCB_PROPERTY_NOTIFY &&
        static_cast<const xcb_property_notify_event_t*>(message)->atom == atomOnX("_NET_ACTIVE_WINDOW") &&
        activeWindowIsOurs() == false)
        cameBackAhead_ = false;
    if (QWindow* pressed = pressedIn(*static_cast<const xcb_generic_event_t*>(message)))
        keepKeyboardThroughPress(*pressed);
    if (kind != XCB_CLIENT_MESSAGE) return false;
    const auto& told = *static_cast<const xcb_client_message_event_t*>(message);
    xcb_connection_t* x = connectionToX();
    if (told.format != 32 || !x) return false;
    const bool offered = told.type == atomOnX("WM_PROTOCOLS") && told.data.data32[0] == atomOnX("WM_TAKE_FOCUS");
    if (!waitingAt(told.window)) {
        // Qt answers the offer by asking for the window's activation. The window manager makes it for a click,
        // also one on a window that already has the keyboard; a click given just before the user went to another
        // program, while the program was busy, is answered once it goes on, and would take that program's
        // keyboard: the program takes none then.
        return offered && userIsInAnotherProgram();
    }
    constexpr std::uint32_t byProgram = 1;
    constexpr std::uint32_t byTaskbar = 2;
    bool byUser = false;
    if (told.type == atomOnX("_NET_ACTIVE_WINDOW")) {
        if (told.data.data32[0] == byProgram) askedFor_.insert(told.window);
        byUser = told.data.data32[0] == byTaskbar;
    } else if (offered) {
        byUser = askedFor_.erase(told.window) == 0;
    }
    cameBackAhead_ = cameBackAhead_ || byUser;
    // Once Qt has handled it.
    if (byUser)
        QMetaObject::invokeMethod(
            this, [this, cameTo = QPointer(waitingAt(told.window))] { cameBack(cameTo); }, Qt::QueuedConnection);
    return false;
}

void KeyboardWhereabouts::takesKeyboardAgain(QWidget& window) {
    window.setAttribute(Qt::WA_ShowWithoutActivating, false);
    window.removeEventFilter(&installed());
    if (QWindow* handle = window.windowHandle()) {
        handle->setProperty("_q_showWithoutActivating", false);
        handle->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    }
}

void KeyboardWhereabouts::cameBack(QWidget* cameTo) {
    askedFor_.clear();
    std::vector<QPointer<QWidget>> waited = std::exchange(waiting_, {});
    qApp->removeEventFilter(this);
    std::erase_if(waited, [](const QPointer<QWidget>& window) { return !window; });
    for (const QPointer<QWidget>& window : waited) takesKeyboardAgain(*window);
    std::erase_if(waited, [](const QPointer<QWidget>& window) { return !window->isVisible(); });
    if (waited.empty()) return;
    const auto waitedFor = [&waited](const QWidget* window) {
        return window &&
               std::ranges::any_of(waited, [window](const QPointer<QWidget>& shown) { return shown == window; });
    };
    QWidget* front = QApplication::activeModalWidget();
    if (!waitedFor(front)) front = cameTo ? cameTo : waited.back().data();
    if (onX())
        for (const QPointer<QWidget>& window : waited)
            if (window != front && window->windowHandle()) askAttentionOnX(*window->windowHandle(), false);
    if (!waitedFor(front)) return;
    front->raise();
    front->activateWindow();
}

bool KeyboardWhereabouts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto& window = *static_cast<QWidget*>(watched);
        if (window.isWindow() && isWaiting(window)) {
            takesKeyboardAgain(window);
            std::erase_if(waiting_, [&window](const QPointer<QWidget>& shown) { return shown == &window; });
            if (waiting_.empty()) qApp->removeEventFilter(this);
        }
        return false;
    }
    const bool pressOrFocus = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn;
    if (!event->spontaneous() || !watched->isWindowType() || !pressOrFocus) return false;
    QWidget* cameTo = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowHandle() == watched) cameTo = window;
    // Qt takes its own request that a window be activated, which it makes as it maps a modal window, for the
    // window's having the keyboard: the keyboard is where the X server has it.
    const bool cameHere = event->type() == QEvent::FocusIn && !(onX() && xKeyboardElsewhere());
    const bool clicked = event->type() == QEvent::MouseButtonPress && cameTo && isWaiting(*cameTo);
    cameBackAhead_ = cameBackAhead_ || clicked;
    if (cameHere || clicked) cameBack(cameTo);
    return false;
}

} // namespace torvik
