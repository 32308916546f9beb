#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Xlib's own names stay in desktop.cpp.
using XDisplay = struct _XDisplay;
using XWindowId = unsigned long;

namespace torvik {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

/// What could not be started, for a test to skip with.
struct DesktopUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains(const Rect& other) const {
        return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
    }
    bool intersects(const Rect& other) const {
        return other.x < right() && x < other.right() && other.y < bottom() && y < other.bottom();
    }
    bool operator==(const Rect&) const = default;
};

std::string describe(const Rect& rect);

/// A program started by the test, which ends with it: at stop(), at the destructor, or with the test program itself
/// however that ends.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& words, const std::map<std::string, std::string>& environment,
                 const std::filesystem::path& log, int keptOpen = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running();
    /// Stops it where it stands, as a busy computer holds a program, until goOn().
    void holdStill();
    void goOn();
    /// Asks it to end, and ends it at once if it has not within `grace`.
    void stop(Millis grace = Millis(3000));

private:
    pid_t pid_ = 0;
};

/// A window as the window manager shows it: its frame, and the program's window inside.
struct ShownWindow {
    XWindowId frame = 0;
    XWindowId client = 0;
    std::string title;
    Rect outer;  ///< The frame, title bar and borders included.
    Rect inside; ///< The program's own window.
};

/// A display of its own, of a given size, with a window manager on it, and the pointer and keyboard of XTest.
class Desktop {
public:
    /// Starts the X server on a free display and the window manager on it; throws DesktopUnavailable when either
    /// cannot start.
    Desktop(int width, int height, const std::filesystem::path& folder);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    /// ":N".
    const std::string& name() const { return name_; }
    Rect screen() const { return {0, 0, width_, height_}; }

    /// The windows that show on the display, from the bottom of the stack to the top.
    std::vector<ShownWindow> windows();
    /// The shown window whose title holds `text`.
    std::optional<ShownWindow> window(std::string_view text);
    /// Waits until a window whose title holds `text` shows; throws when none does within `limit`.
    ShownWindow awaitWindow(std::string_view text, Millis limit = Millis(30000));
    /// Waits until no window whose title holds `text` shows; false when one still does after `limit`.
    bool awaitGone(std::string_view text, Millis limit = Millis(10000));
    /// The windows above `window` that hide some of it.
    std::vector<ShownWindow> covering(const ShownWindow& window);
    /// The title of the window that the window manager holds active, the one whose title is lit; empty for none.
    std::string activeTitle();
    /// Asks the window manager to activate the window, as a taskbar does when the user clicks the window's button.
    void activateByTaskbar(const ShownWindow& window);
    /// Whether the window asks for the user's attention, as the window manager shows it.
    bool demandsAttention(const ShownWindow& window);
    /// How many pixels of `area`, as the display shows it, are not of the colour of its top left pixel.
    int pixelsUnlikeItsCorner(const Rect& area);

    /// One key by its X name ("Return", "F12", "y"), pressed and let go, `between` apart from the key held with it as
    /// a hand presses a chord: a window manager reads Alt+Tab only so.
    void press(std::string_view key, Millis between = Millis(0));
    /// One key held down for `down`, which the X server repeats meanwhile as a keyboard does, and then let go.
    void hold(std::string_view key, Millis down);
    /// Each character as its key, with Shift where it needs it; '\n' is Return and '\x1b' Escape.
    void type(std::string_view text, Millis between = Millis(0));
    void moveTo(int x, int y);
    /// With the first button, or another: 3 is the right one.
    void click(int x, int y, unsigned button = 1);
    void doubleClick(int x, int y);
    /// With the first button held, as a user drags a window by its title bar.
    void drag(int fromX, int fromY, int toX, int toY);

    /// Counts the moves, resizes and disappearances of windows, as the window manager reports them, from its
    /// start until it is read.
    class Watch {
    public:
        explicit Watch(Desktop& desktop, std::vector<XWindowId> frames);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        /// What changed, one line each, since the watch began.
        std::vector<std::string> changes();

    private:
        Desktop& desktop_;
        std::map<XWindowId, Rect> places_;
        std::map<XWindowId, std::string> titles_;
        std::vector<std::string> changes_;
    };

    /// Checks `condition` until it holds or `limit` passes.
    static bool within(Millis limit, const std::function<bool()>& condition);

private:
    void fakeKey(unsigned keycode, bool down);

    int width_;
    int height_;
    std::string name_;
    std::optional<ChildProcess> server_;
    std::optional<ChildProcess> manager_;
    XDisplay* x_ = nullptr;
};

} // namespace torvik
