#include "platform/x_display.h"

#include <QGuiApplication>
#include <QWindow>
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <map>

namespace torvik {

bool onX() {
    return QGuiApplication::platformName() == "xcb";
}

xcb_connection_t* connectionToX() {
    const auto* x = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->connection() : nullptr;
}

std::uint32_t rootWindowOf(xcb_connection_t* x) {
    return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

bool isOurWindowOnX(std::uint32_t window) {
    const QWindowList windows = QGuiApplication::allWindows();
    return std::ranges::any_of(windows, [window](const QWindow* ours) {
        return ours->handle() && static_cast<xcb_window_t>(ours->winId()) == window;
    });
}

namespace {

// The atoms interned on the application's connection, kept with the application, which the connection lives and ends
// with: the windows' events ask for the same few names again and again, and each would otherwise wait on the server.
class AtomsOnX : public QObject {
public:
    static std::map<std::string, xcb_atom_t>& of(QCoreApplication& application) {
        constexpr auto name = "atomsOnX";
        QObject* found = application.findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
        if (!found) (found = new AtomsOnX(application))->setObjectName(name);
        return static_cast<AtomsOnX*>(found)->atoms_;
    }

private:
    explicit AtomsOnX(QCoreApplication& application) : QObject(&application) {}

    std::map<std::string, xcb_atom_t> atoms_;
};

} // namespace

std::uint32_t atomOnX(const std::string& name) {
    xcb_connection_t* x = connectionToX();
    if (!x) return XCB_NONE;
    xcb_atom_t& known = AtomsOnX::of(*qApp)[name];
    if (known != XCB_NONE) return known;
    const XReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    return known = reply ? reply->atom : XCB_NONE;
}

std::optional<bool> activeWindowIsOurs() {
    xcb_connection_t* x = connectionToX();
    if (!x) return std::nullopt;
    const XReply<xcb_get_property_reply_t> active(
        xcb_get_property_reply(
            x, xcb_get_property(x, 0, rootWindowOf(x), atomOnX("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    if (!active || xcb_get_property_value_length(active.get()) < static_cast<int>(sizeof(xcb_window_t)))
        return std::nullopt;
    const xcb_window_t window = *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
    return window == XCB_NONE ? std::nullopt : std::optional(isOurWindowOnX(window));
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
