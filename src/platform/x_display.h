#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

class QWindow;
struct xcb_connection_t;

// The X display as the program's windows meet it: its connection, its atoms, the window that the window manager names
// active, and what a box is told to stand in front of.
namespace torvik {

/// A reply of the X server's, which its library hands over to be freed.
template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

/// The X server's clock counts milliseconds in 32 bits, and starts again from 0 every 49.7 days: `stamp` as the moment
/// nearest to `near`, a moment of that clock counted on past its wraps.
constexpr std::int64_t nearestServerTime(std::uint32_t stamp, std::int64_t near) {
    return near + static_cast<std::int32_t>(stamp - static_cast<std::uint32_t>(near));
}

/// Whether the program is shown through X.
bool onX();

/// Under X, the program's connection to the display; null elsewhere.
xcb_connection_t* connectionToX();

/// The root window of the display that `x` connects to.
std::uint32_t rootWindowOf(xcb_connection_t* x);

/// Whether the X window is one of the program's.
bool isOurWindowOnX(std::uint32_t window);

/// Under X, the atom of that name; 0 elsewhere.
std::uint32_t atomOnX(const std::string& name);

/// Under X, whether the window that the window manager names active is one of the program's; none where it names none,
/// or does not tell.
std::optional<bool> activeWindowIsOurs();

/// Under X, tells the window manager that a modal box, which Qt is given no owner for so that it blocks no window,
/// stands in front of `owner`, the window that it came up over. The box's state already says modal: the window manager
/// then takes the two for one, so that Alt+Tab from the box passes over the owner to the program used before, and going
/// to the owner gives the box the keyboard. Qt names the program's leader window as the box's owner each time it shows
/// it, which is none of the windows that the window manager keeps: call this once the box is shown.
void standInFrontOnX(QWindow& box, const QWindow& owner);

} // namespace torvik
