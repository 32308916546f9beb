/*
 * Checks the two halves of UsersPlace against real widgets: when a kept frame may be used again,
 * and which frame changes reach its callback. The first test needs no shown window: it links two
 * places to each other and asks each for its frame within the display's available area. The second
 * shows a window, waits for its frame to settle, changes it in one way per case, and then calls
 * handOnPending() before looking at what the callback collected.
 */
#include "screens/common/users_place.h"

#include "screens/common/window_places.h"
#include "support/qt/user.h"

#include <QScreen>
#include <QTest>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace torvik {
namespace {

// A kept place is used only where its whole frame lies on the display, and so does that of the window that it
// stands with, which must have a kept place too: a first place is made to stand with the other's first place.
TEST(UsersPlace, IsUsedOnlyWhereBothWindowsLieWholeOnTheDisplay) {
    QWidget window;
    QWidget other;
    // QRect::right() and bottom() are the last pixel inside, so the cases add 1 to get just past
    // them. With a room 1366 wide at 0, right() is 1365 and that of `inside` is 499; the shift of
    // 867 puts its right edge at 1366, one pixel out.
    const QRect room = window.screen()->availableGeometry();
    const QRect inside(room.left() + 100, room.top() + 100, 400, 300);
    const QRect othersInside = inside.translated(50, 50);
    const struct {
        const char* what;
        QRect place;
        std::optional<QRect> others;
        // Holds for both windows: one bad or absent place makes within() empty for the two of
        // them.
        bool used;
    } cases[] = {
        {"inside the display", inside, othersInside, true},
        {"the whole display", room, othersInside, true},
        {"a pixel past the right", inside.translated(room.right() + 1 - inside.right(), 0), othersInside, false},
        {"a pixel past the bottom", inside.translated(0, room.bottom() + 1 - inside.bottom()), othersInside, false},
        {"a pixel above", inside.translated(0, room.top() - 1 - inside.top()), othersInside, false},
        {"a pixel left of the display", inside.translated(room.left() - 1 - inside.left(), 0), othersInside, false},
        {"the other a pixel past the right", inside, inside.translated(room.right() + 1 - inside.right(), 0), false},
        {"the other with no place kept", inside, std::nullopt, false},
    };
    for (const auto& c : cases) {
        UsersPlace place(window, c.place, {});
        UsersPlace othersPlace(other, c.others, {});
        // Linked in both directions, because within() is asked of each place below.
        place.standsWith(othersPlace);
        othersPlace.standsWith(place);
        EXPECT_EQ(place.within(room), c.used ? std::optional(c.place) : std::nullopt) << c.what;
        EXPECT_EQ(othersPlace.within(room), c.used ? c.others : std::nullopt) << c.what;
    }
    EXPECT_EQ(UsersPlace(window, std::nullopt, {}).within(room), std::nullopt) << "no place kept";
    EXPECT_EQ(UsersPlace(window, inside, {}).within(room), inside) << "a window that stands with none";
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
        {"moved, and set back by the program before the moment was over",
         [](QWidget& window, UsersPlace&) {
             // Read before the move, so that the frame set back is the one the window began with.
             const QRect frame = shownFrame(window);
             window.move(window.pos() + QPoint(120, 40));
             setFrame(window, frame);
         },
         false},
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
             // Must come before the move, or the move would be made while still watched.
             place.setWatching(false);
             window.move(window.pos() + QPoint(120, 40));
         },
         false},
    };
    for (const auto& c : cases) {
        QWidget window;
        std::vector<Kept> kept;
        // The callback holds `kept` by reference, so `kept` is declared first and outlives the
        // place.
        UsersPlace place(window, std::nullopt, [&kept](const QRect& frame, const QMargins& edges) {
            kept.push_back({frame, edges});
        });
        const QRect room = window.screen()->availableGeometry();
        // Set while the place already exists, so this frame too must stay out of `kept`.
        setFrame(window, {room.left() + 100, room.top() + 100, 500, 400});
        showWindow(window);
        // The edges must be known before the change, and are dereferenced below.
        ASSERT_TRUE(QTest::qWaitFor([&window] { return !frameSettling(window) && shownEdges(window); })) << c.what;
        c.done(window, place);
        place.handOnPending();
        if (!c.handedOn) {
            EXPECT_TRUE(kept.empty()) << c.what;
            continue;
        }
        // Adding margins to a rectangle grows it outwards: a geometry of 500 by 400 with edges of
        // 1, 30, 1 and 1 gives a frame of 502 by 431.
        const QMargins edges = *shownEdges(window);
        ASSERT_EQ(kept.size(), 1U) << c.what;
        EXPECT_EQ(kept[0].frame, window.geometry() + edges) << c.what;
        EXPECT_EQ(kept[0].edges, edges) << c.what;
        // With no change since the last call, a second one must add nothing.
        place.handOnPending();
        EXPECT_EQ(kept.size(), 1U) << c.what << ": handed on once";
    }
}

} // namespace
} // namespace torvik
