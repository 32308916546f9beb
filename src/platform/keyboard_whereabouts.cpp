#include "platform/keyboard_whereabouts.h"

#include "platform/keyboard_focus.h"
#include "platform/x_display.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>

#include <sys/uio.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace torvik {

KeyboardWhereabouts& KeyboardWhereabouts::installed() {
    constexpr auto name = "keyboardWhereabouts";
    QObject* found = qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    if (!found) (found = new KeyboardWhereabouts)->setObjectName(name);
    return *static_cast<KeyboardWhereabouts*>(found);
}

void KeyboardWhereabouts::installFromTheStart(std::chrono::steady_clock::time_point started) {
    constexpr auto name = "keyboardWhereabouts";
    if (!qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        (new KeyboardWhereabouts(started))->setObjectName(name);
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

namespace {

/// XInput 2's requests and events, as the X server's protocol numbers them.
constexpr std::uint8_t selectEvents = 46;
constexpr std::uint8_t queryVersion = 47;
constexpr std::uint16_t allDevices = 0;
constexpr std::uint16_t rawKeyPress = 13;
constexpr std::uint16_t rawButtonPress = 15;

struct QueryVersion {
    std::uint8_t extension = 0;
    std::uint8_t request = queryVersion;
    std::uint16_t length = 0;
    std::uint16_t major = 2;
    /// Raw events reach a client of version 2.1 or later whoever holds the keyboard.
    std::uint16_t minor = 2;
};

struct SelectEvents {
    std::uint8_t extension = 0;
    std::uint8_t request = selectEvents;
    std::uint16_t length = 0;
    std::uint32_t window = 0;
    std::uint16_t masks = 1;
    std::uint16_t unused = 0;
    std::uint16_t device = allDevices;
    std::uint16_t maskWords = 1;
    std::uint32_t mask = (1U << rawKeyPress) | (1U << rawButtonPress);
};

/// Sends one request of XInput's; the library fills in its extension's number and its length.
template <typename Request>
unsigned sendInputRequest(xcb_connection_t* x, xcb_extension_t& input, Request& request, bool replied) {
    std::array<iovec, 4> parts{};
    // The library writes into the two parts before those that it is given.
    parts[2] = {&request, sizeof request};
    xcb_protocol_request_t asked{1, &input, request.request, static_cast<std::uint8_t>(replied ? 0 : 1)};
    return xcb_send_request(x, replied ? 0 : XCB_REQUEST_CHECKED, parts.data() + 2, &asked);
}

xcb_atom_t internOn(xcb_connection_t* x, std::string_view name) {
    const XReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr),
        &std::free);
    return atom ? atom->atom : XCB_NONE;
}

} // namespace

bool KeyboardWhereabouts::pressedElsewhereSinceStart() {
    if (!pressesHeard_) return pressedElsewhere_;
    // Once the X server has answered, every press before this moment has reached the connection.
    std::free(xcb_get_input_focus_reply(pressesHeard_, xcb_get_input_focus(pressesHeard_), nullptr));
    pressedElsewhere_ = pressedElsewhere_ || focusPressedSinceStart();
    readPressesHeard();
    return pressedElsewhere_;
}

void KeyboardWhereabouts::readPressesHeard() {
    if (!pressesHeard_) return;
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(pressesHeard_, &input_);
    while (xcb_generic_event_t* event = xcb_poll_for_event(pressesHeard_)) {
        const auto& generic = *reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        // None of the program's windows has had the keyboard: the press went to another program's window, or to none.
        if ((event->response_type & 0x7fU) == XCB_GE_GENERIC && input && generic.extension == input->major_opcode &&
            (generic.event_type == rawKeyPress || generic.event_type == rawButtonPress))
            pressedElsewhere_ = true;
        std::free(event);
    }
    // The first is enough.
    if (pressedElsewhere_) hearPressesOnX(false);
}

bool KeyboardWhereabouts::focusPressedSinceStart() {
    xcb_connection_t* x = pressesHeard_;
    const XReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr),
                                                    &std::free);
    const xcb_atom_t userTime = internOn(x, "_NET_WM_USER_TIME");
    const xcb_atom_t userTimeWindow = internOn(x, "_NET_WM_USER_TIME_WINDOW");
    const auto valueOf = [x](xcb_window_t window, xcb_atom_t atom, xcb_atom_t type) -> std::optional<std::uint32_t> {
        const XReply<xcb_get_property_reply_t> value(
            xcb_get_property_reply(x, xcb_get_property(x, 0, window, atom, type, 0, 1), nullptr), &std::free);
        if (!value || value->format != 32 || xcb_get_property_value_length(value.get()) != 4) return std::nullopt;
        return *static_cast<const std::uint32_t*>(xcb_get_property_value(value.get()));
    };
    xcb_window_t window = focus ? focus->focus : XCB_NONE;
    const xcb_window_t root = rootWindowOf(x);
    // From the window with the keyboard up to the program's window that holds it, below the window manager's frame.
    for (int up = 0; up < 4 && window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != root; ++up) {
        const xcb_window_t kept = valueOf(window, userTimeWindow, XCB_ATOM_WINDOW).value_or(window);
        if (const std::optional<std::uint32_t> pressed = valueOf(kept, userTime, XCB_ATOM_CARDINAL))
            return *pressed != 0 && static_cast<std::int32_t>(*pressed - startedOnX_) > 0;
        const XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr),
                                                  &std::free);
        window = tree ? tree->parent : XCB_NONE;
    }
    return false;
}

void KeyboardWhereabouts::hearPressesOnX(bool hears, std::chrono::steady_clock::time_point started) {
    if (!hears) {
        delete std::exchange(pressesRead_, nullptr);
        if (pressesHeard_) xcb_disconnect(std::exchange(pressesHeard_, nullptr));
        return;
    }
    if (!connectionToX() || pressesHeard_) return;
    xcb_connection_t* own = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    if (xcb_connection_has_error(own) != 0) return xcb_disconnect(own);
    pressesHeard_ = own;
    // The server's clock now, from its news of a change that changes nothing, less the time since the program began.
    const xcb_window_t root = rootWindowOf(own);
    const xcb_window_t clock = xcb_generate_id(own);
    const std::uint32_t told = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(own, 0, clock, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &told);
    xcb_change_property(own, XCB_PROP_MODE_APPEND, clock, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(own);
    bool clocked = false;
    while (xcb_generic_event_t* event = clocked ? nullptr : xcb_wait_for_event(own)) {
        clocked = (event->response_type & 0x7fU) == XCB_PROPERTY_NOTIFY;
        if (clocked) {
            const auto since =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
            startedOnX_ = reinterpret_cast<const xcb_property_notify_event_t*>(event)->time -
                          static_cast<std::uint32_t>(since.count());
        }
        std::free(event);
    }
    const xcb_query_extension_reply_t* input = clocked ? xcb_get_extension_data(own, &input_) : nullptr;
    if (!clocked) return hearPressesOnX(false);
    if (!input || !input->present) return;
    QueryVersion version;
    std::free(xcb_wait_for_reply(own, sendInputRequest(own, input_, version, true), nullptr));
    SelectEvents presses;
    presses.window = root;
    std::free(xcb_request_check(own, {sendInputRequest(own, input_, presses, false)}));
    // Read as they come, so that they do not gather while nobody asks.
    pressesRead_ = new QSocketNotifier(xcb_get_file_descriptor(own), QSocketNotifier::Read, this);
    connect(pressesRead_, &QSocketNotifier::activated, this, &KeyboardWhereabouts::readPressesHeard);
}

KeyboardWhereabouts::KeyboardWhereabouts(std::chrono::steady_clock::time_point started)
    : QObject(qApp), hadKeyboard_(QGuiApplication::applicationState() == Qt::ApplicationActive) {
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        hadKeyboard_ = hadKeyboard_ || state == Qt::ApplicationActive;
        if (hadKeyboard_) hearPressesOnX(false);
    });
    if (!onX()) return;
    if (!hadKeyboard_) hearPressesOnX(true, started);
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
    hearPressesOnX(false);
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
