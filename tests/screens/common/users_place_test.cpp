#include "screens/common/users_place.h"

#include "screens/common/window_places.h"
#include "support/qt/user.h"

#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace torvik {
namespace {

// A place is used only where the user can still take the window by its title bar: the bar's whole height on the
// display, and at least 100 pixels of its width, or all of it for a narrower window.
TEST(UsersPlace, IsUsedOnlyWhereItsTitleBarCanBeTaken) {
    QWidget window;
    const QRect room = window.screen()->availableGeometry();
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const struct {
        const char* what;
        QRect place;
        bool used;
    } cases[] = {
        {"inside the display", {room.left() + 100, room.top() + 100, 400, 300}, true},
        {"its title bar the display's last rows", {room.left() + 100, room.bottom() + 1 - bar, 400, 300}, true},
        {"a row of its title bar below the display", {room.left() + 100, room.bottom() + 2 - bar, 400, 300}, false},
        {"a row above the display", {room.left() + 100, room.top() - 1, 400, 300}, false},
        {"100 pixels of it at the display's right", {room.right() + 1 - 100, room.top(), 400, 300}, true},
        {"99 pixels at the right", {room.right() + 1 - 99, room.top(), 400, 300}, false},
        {"100 pixels at the display's left", {room.left() - 300, room.top(), 400, 300}, true},
        {"99 pixels at the left", {room.left() - 301, room.top(), 400, 300}, false},
        {"80 wide, all of it on the display", {room.left(), room.top(), 80, 300}, true},
        {"80 wide, 79 pixels at the right", {room.right() + 1 - 79, room.top(), 80, 300}, false},
    };
    for (const auto& c : cases) {
        const UsersPlace place(window, c.place, {});
        EXPECT_EQ(place.within(room), c.used ? std::optional(c.place) : std::nullopt) << c.what;
    }
    EXPECT_EQ(UsersPlace(window, std::nullopt, {}).within(room), std::nullopt) << "no place kept";
}

// A frame that the user gives the window, moved or sized, is handed on with its edges; a frame that the program set,
// or one while the window is maximized or minimized, or while the watch is off, is not.
TEST(UsersPlace, HandsOnWhatTheUserGaveTheWindowAlone) {
    struct Kept {
        QRect frame;
        QMargins edges;
    };
    const struct {
        const char* what;
        std::function<void(QWidget&, UsersPlace&)> done;
        bool handedOn;
    } cases[] = {
        {"moved", [](QWidget& window, UsersPlace&) { window.move(window.pos() + QPoint(120, 40)); }, true},
        {"sized", [](QWidget& window, UsersPlace&) { window.resize(window.size() + QSize(90, -60)); }, true},
        {"set by the program",
         [](QWidget& window, UsersPlace&) { setFrame(window, shownFrame(window).translated(120, 40)); }, false},
        {"maximized", [](QWidget& window, UsersPlace&) { window.setWindowState(Qt::WindowMaximized); }, false},
        {"minimized",
         [](QWidget& window, UsersPlace&) {
             window.setWindowState(Qt::WindowMinimized);
             window.move(window.pos() + QPoint(120, 40));
         },
         false},
        {"moved with the watch off",
         [](QWidget& window, UsersPlace& place) {
             place.setWatching(false);
             window.move(window.pos() + QPoint(120, 40));
         },
         false},
    };
    for (const auto& c : cases) {
        QWidget window;
        std::vector<Kept> kept;
        UsersPlace place(window, std::nullopt, [&kept](const QRect& frame, const QMargins& edges) {
            kept.push_back({frame, edges});
        });
        const QRect room = window.screen()->availableGeometry();
        setFrame(window, {room.left() + 100, room.top() + 100, 500, 400});
        showWindow(window);
        ASSERT_TRUE(QTest::qWaitFor([&window] { return !frameSettling(window) && shownEdges(window); })) << c.what;
        c.done(window, place);
        place.handOnPending();
        if (!c.handedOn) {
            EXPECT_TRUE(kept.empty()) << c.what;
            continue;
        }
        const QMargins edges = *shownEdges(window);
        ASSERT_EQ(kept.size(), 1U) << c.what;
        EXPECT_EQ(kept[0].frame, window.geometry() + edges) << c.what;
        EXPECT_EQ(kept[0].edges, edges) << c.what;
        place.handOnPending();
        EXPECT_EQ(kept.size(), 1U) << c.what << ": handed on once";
    }
}

} // namespace
} // namespace torvik
