#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <set>
#include <vector>

class QWindow;

namespace torvik {

/// Keeps whether one of the program's windows has had the keyboard yet, and the windows shown without it while the
/// user was in another program, which take it when the user comes back: to another of the program's windows, or to
/// the window itself, by a click on it or through the window manager (its list of windows, a taskbar).
class KeyboardWhereabouts : public QObject, public QAbstractNativeEventFilter {
public:
    /// The one of the application's, made as it is first asked for.
    static KeyboardWhereabouts& installed();

    bool hadKeyboard() const { return hadKeyboard_; }

    /// Whether the user has come back to a window that waited, by a click on it or through the window manager, and the
    /// keyboard is still on its way: the window manager hands it over late, or not at all to a box that the click
    /// answers and closes, and the window behind that box is to have it.
    bool cameBackAhead() const { return cameBackAhead_; }

    /// The window, about to be shown, takes no keyboard until the user comes back.
    void waits(QWidget& window);

    bool isWaiting(const QWidget& window) const;

    /// Qt learns that the keyboard has gone to another program only once it has read that news, a tenth of a second
    /// after which it takes the program for inactive: the X server tells it now. Where the keyboard is in no client's
    /// window, as while the window manager hands it on, nobody else has it.
    bool xKeyboardElsewhere();

    /// Asks the window manager to show that the window asks for attention, or no longer does. Qt would not ask it for
    /// a window that it takes for active, as it takes a modal window whose activation it asked for.
    void askAttentionOnX(QWindow& window, bool asks = true);

private:
    KeyboardWhereabouts();
    // Deleted with the application's children, once the application itself is gone and its filters with it.
    ~KeyboardWhereabouts() override;

    QWidget* waitingAt(xcb_window_t window) const;

    /// The program's window, or the one that holds it, that the X server tells of a press of a mouse button in.
    QWindow* pressedIn(const xcb_generic_event_t& event) const;

    /// As Qt handles a press in a window that it does not take for the one with the keyboard, it asks the window
    /// manager to make it active. A press that the program handles late, once the user has gone to another program,
    /// as a click on a button while it was busy, would take that program's keyboard: while Qt handles it, the window
    /// takes none.
    void keepKeyboardThroughPress(QWindow& window);

    /// The window manager offers a window that takes no keyboard the focus by WM_TAKE_FOCUS, as the user goes to it,
    /// and once as it answers the request to activate it that Qt made as it mapped the window, which the program sees
    /// too. The request of a taskbar is the user's.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

    static void takesKeyboardAgain(QWidget& window);

    /// The box in front takes the keyboard; without one, the window that the user came back to keeps it, or, where
    /// the user came back by none, the one shown last takes it. The others stay where they stand, and none asks for
    /// attention any longer.
    void cameBack(QWidget* cameTo = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    bool hadKeyboard_;
    bool cameBackAhead_ = false;
    /// The major opcode of XInput's events, through which Qt hears of the mouse; 0 without it.
    std::uint8_t inputExtension_ = 0;
    /// The windows that wait whose activation the program asked for, which the window manager is still to answer.
    std::set<xcb_window_t> askedFor_;
    std::vector<QPointer<QWidget>> waiting_;
};

} // namespace torvik
