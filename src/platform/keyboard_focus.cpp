#include "platform/keyboard_focus.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvik {
namespace {

template <typename Reply>
using Replied = std::unique_ptr<Reply, decltype(&std::free)>;

/// Marks a pop-up that came up as a window of its own.
constexpr auto popUpAsWindow = "_torvik_popUpAsWindow";

bool onX() {
    return QGuiApplication::platformName() == "xcb";
}

/// Whether the window is one of the program's.
bool isOurs(xcb_window_t window) {
    const QWindowList windows = QGuiApplication::allWindows();
    return std::ranges::any_of(windows, [window](const QWindow* ours) {
        return ours->handle() && static_cast<xcb_window_t>(ours->winId()) == window;
    });
}

xcb_window_t rootOf(xcb_connection_t* x) {
    return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

/// Keeps whether one of the program's windows has had the keyboard yet, and the windows shown without it while the
/// user was in another program, which take it when the user comes back: to another of the program's windows, or to
/// the window itself, by a click on it or through the window manager (its list of windows, a taskbar).
class KeyboardWhereabouts : public QObject, public QAbstractNativeEventFilter {
public:
    static KeyboardWhereabouts& installed() {
        constexpr auto name = "keyboardWhereabouts";
        QObject* found = qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
        if (!found) (found = new KeyboardWhereabouts)->setObjectName(name);
        return *static_cast<KeyboardWhereabouts*>(found);
    }

    bool hadKeyboard() const { return hadKeyboard_; }

    /// Whether the user has come back to a window that waited, by a click on it or through the window manager, and the
    /// keyboard is still on its way: the window manager hands it over late, or not at all to a box that the click
    /// answers and closes, and the window behind that box is to have it.
    bool cameBackAhead() const { return cameBackAhead_; }

    void waits(QWidget& window) {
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

    bool isWaiting(const QWidget& window) const {
        return std::ranges::any_of(waiting_, [&window](const QPointer<QWidget>& shown) { return shown == &window; });
    }

    /// Qt learns that the keyboard has gone to another program only once it has read that news, a tenth of a second
    /// after which it takes the program for inactive: the X server tells it now. Where the keyboard is in no client's
    /// window, as while the window manager hands it on, nobody else has it.
    bool xKeyboardElsewhere() {
        xcb_connection_t* x = connectionToX();
        if (!x) return false;
        const Replied<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr),
                                                         &std::free);
        if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT || isOurs(focus->focus))
            return false;
        // The window that has it may be a part of another program's, or the window manager's own.
        return focus->focus != rootOf(x) && activeWindowIsOurs() == false;
    }

    /// Asks the window manager to show that the window asks for attention, or no longer does. Qt would not ask it for
    /// a window that it takes for active, as it takes a modal window whose activation it asked for.
    void askAttentionOnX(QWindow& window, bool asks = true) {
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
        xcb_send_event(x, 0, rootOf(x), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(x);
    }

private:
    KeyboardWhereabouts() : QObject(qApp), hadKeyboard_(QGuiApplication::applicationState() == Qt::ApplicationActive) {
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { hadKeyboard_ = hadKeyboard_ || state == Qt::ApplicationActive; });
        if (!onX()) return;
        qApp->installNativeEventFilter(this);
        if (xcb_connection_t* x = connectionToX()) {
            constexpr std::string_view input = "XInputExtension";
            const Replied<xcb_query_extension_reply_t> extension(
                xcb_query_extension_reply(
                    x, xcb_query_extension(x, static_cast<std::uint16_t>(input.size()), input.data()), nullptr),
                &std::free);
            if (extension && extension->present) inputExtension_ = extension->major_opcode;
        }
    }
    // Deleted with the application's children, once the application itself is gone and its filters with it.
    ~KeyboardWhereabouts() override {
        if (QCoreApplication* application = QCoreApplication::instance()) application->removeNativeEventFilter(this);
    }

    QWidget* waitingAt(xcb_window_t window) const {
        for (const QPointer<QWidget>& shown : waiting_)
            if (shown && shown->windowHandle() && static_cast<xcb_window_t>(shown->windowHandle()->winId()) == window)
                return shown;
        return nullptr;
    }

    /// The program's window, or the one that holds it, that the X server tells of a press of a mouse button in.
    QWindow* pressedIn(const xcb_generic_event_t& event) const {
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

    /// As Qt handles a press in a window that it does not take for the one with the keyboard, it asks the window
    /// manager to make it active. A press that the program handles late, once the user has gone to another program,
    /// as a click on a button while it was busy, would take that program's keyboard: while Qt handles it, the window
    /// takes none.
    void keepKeyboardThroughPress(QWindow& window) {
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

    /// The window manager offers a window that takes no keyboard the focus by WM_TAKE_FOCUS, as the user goes to it,
    /// and once as it answers the request to activate it that Qt made as it mapped the window, which the program sees
    /// too. The request of a taskbar is the user's.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t") return false;
        // The event's kind is its first byte, less the bit that marks one sent by another client.
        const auto kind =
            static_cast<std::uint8_t>(static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7fU);
        // The keyboard has come, or the user has gone to another program: the X server tells where it is again.
        if (kind == XCB_FOCUS_IN && isOurs(static_cast<const xcb_focus_in_event_t*>(message)->event))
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

    static void takesKeyboardAgain(QWidget& window) {
        window.setAttribute(Qt::WA_ShowWithoutActivating, false);
        window.removeEventFilter(&installed());
        if (QWindow* handle = window.windowHandle()) {
            handle->setProperty("_q_showWithoutActivating", false);
            handle->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        }
    }

    /// The box in front takes the keyboard; without one, the window that the user came back to keeps it, or, where
    /// the user came back by none, the one shown last takes it. The others stay where they stand, and none asks for
    /// attention any longer.
    void cameBack(QWidget* cameTo = nullptr) {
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

    bool eventFilter(QObject* watched, QEvent* event) override {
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

    bool hadKeyboard_;
    bool cameBackAhead_ = false;
    /// The major opcode of XInput's events, through which Qt hears of the mouse; 0 without it.
    std::uint8_t inputExtension_ = 0;
    /// The windows that wait whose activation the program asked for, which the window manager is still to answer.
    std::set<xcb_window_t> askedFor_;
    std::vector<QPointer<QWidget>> waiting_;
};

/// A pop-up grabs the keyboard and the mouse as it shows: under X from whichever program has them. One that a click or
/// key handled late brings up while the user works in another program is kept off the screen, which a grab of an
/// unmapped window cannot take, and closed straight after. Ours come up as windows that wait instead
/// (showPopUpKeepingTheKeyboard()); Qt's own widgets show theirs themselves. Nothing that waits is lost: the pop-up
/// only offers a choice, which a click once the user is back offers again.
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

xcb_connection_t* connectionToX() {
    const auto* x = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->connection() : nullptr;
}

std::uint32_t atomOnX(const std::string& name) {
    static std::map<std::string, xcb_atom_t> atoms;
    xcb_connection_t* x = connectionToX();
    xcb_atom_t& known = atoms[name];
    if (known != XCB_NONE || !x) return known;
    const Replied<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    return known = reply ? reply->atom : XCB_NONE;
}

std::optional<bool> activeWindowIsOurs() {
    xcb_connection_t* x = connectionToX();
    if (!x) return std::nullopt;
    const Replied<xcb_get_property_reply_t> active(
        xcb_get_property_reply(
            x, xcb_get_property(x, 0, rootOf(x), atomOnX("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    if (!active || xcb_get_property_value_length(active.get()) < static_cast<int>(sizeof(xcb_window_t)))
        return std::nullopt;
    const xcb_window_t window = *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
    return window == XCB_NONE ? std::nullopt : std::optional(isOurs(window));
}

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
    // Shift, Control, Meta, Alt, Caps Lock, Num Lock and Scroll Lock come one after the other.
    return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr;
}

QWidget* activePopUp() {
    if (QWidget* popUp = QApplication::activePopupWidget()) return popUp;
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() && active->property(popUpAsWindow).toBool() ? active : nullptr;
}

void standInFrontOnX(QWindow& box, const QWindow& owner) {
    xcb_connection_t* x = onX() ? connectionToX() : nullptr;
    if (!x || !box.handle() || !owner.handle()) return;
    // The one window, not the root, which would stand for the whole group of the program's windows: the window manager
    // would then stack each box that Qt shows, owned by the leader, under the boxes that stand for the group.
    const auto behind = static_cast<xcb_window_t>(owner.winId());
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(box.winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &behind);
    xcb_flush(x);
}

} // namespace torvik
