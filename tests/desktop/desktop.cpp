/*
 * Runs a private X server with openbox on it as child processes, and drives and reads that display
 * through one Xlib connection, x_. The constructor starts the server, learns the display number
 * through a pipe, connects, and only then starts the window manager; the destructor undoes this in
 * reverse. The lookups by title and covering() read the window stack afresh through windows(), and
 * the waits poll with within(). Input goes out as XTest events that are flushed at once, so
 * nothing tells when a program has handled them. Watch takes its events from the queue of the same
 * connection.
 */
#include "desktop.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace torvik {
namespace {

// Walks PATH folder by folder. With "/usr/bin:/bin", end is 8 and 9 characters go, which leaves
// "/bin"; there find() gives npos, which min() cuts to 4, and the view becomes empty and ends the
// loop.
bool installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t end = std::min(folders.find(':'), folders.size());
        if (access((std::string(folders.substr(0, end)) + "/" + program).c_str(), X_OK) == 0) return true;
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    return false;
}

/// The text of a window's property, or empty.
std::string textProperty(Display* x, Window window, const char* name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(x, name, False);
    // The length counts units of four bytes, so at most 4096 bytes of a text are read. A property
    // of another type than the one asked for comes back with no items, which gives an empty text.
    if (XGetWindowProperty(x, window, property, 0, 1024, False, type, &actual, &format, &count, &left, &data) !=
            Success ||
        !data)
        return {};
    std::string text(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return text;
}

bool hasProperty(Display* x, Window window, const char* name) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // True asks only for a name that already exists on the server. If no program has made the atom
    // yet, no window can carry the property.
    const Atom property = XInternAtom(x, name, True);
    if (property == None) return false;
    // The call also succeeds for a property that is absent; only the actual type, None, tells
    // that.
    const bool found = XGetWindowProperty(x, window, property, 0, 1, False, AnyPropertyType, &actual, &format, &count,
                                          &left, &data) == Success &&
                       actual != None;
    if (data) XFree(data);
    return found;
}

// XQueryTree lists children from the bottom of the stack to the top, and windows() and covering()
// rely on that order. A window that has gone gives an empty list.
std::vector<Window> childrenOf(Display* x, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, window, &root, &parent, &children, &count)) return {};
    std::vector<Window> found(children, children + count);
    if (children) XFree(children);
    return found;
}

/// The program's window inside a frame of the window manager: the one that carries WM_STATE.
Window clientIn(Display* x, Window frame, int depth = 0) {
    // The frame itself is asked first, so a window that stands on the display without a frame is
    // its own client.
    if (hasProperty(x, frame, "WM_STATE")) return frame;
    // The frame has depth 0, so the search goes three levels below it. 0 is no window's id and
    // means none.
    if (depth == 3) return 0;
    for (Window child : childrenOf(x, frame))
        if (Window client = clientIn(x, child, depth + 1)) return client;
    return 0;
}

// Prefers the UTF-8 title and falls back to the older property, which is read only when its type
// is STRING.
std::string titleOf(Display* x, Window window) {
    std::string title = textProperty(x, window, "_NET_WM_NAME", XInternAtom(x, "UTF8_STRING", False));
    return title.empty() ? textProperty(x, window, "WM_NAME", XA_STRING) : title;
}

// X gives a window's size without its border but its position with it: 100 wide with a border of 2
// takes 104. The position is relative to the parent, so this is a place on the screen only for
// children of the root.
Rect outerOf(const XWindowAttributes& attributes) {
    return {attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
            attributes.height + 2 * attributes.border_width};
}

/// A window can go between finding it and asking of it: the call fails, and the caller finds no such window.
int ignoreError(Display*, XErrorEvent*) {
    // Xlib takes no notice of the value. Its default handler would end the whole test program at
    // the first such error.
    return 0;
}

/// Made before the fork, so that the child only hands them on.
struct Words {
    // The pointers lead into these strings, so the strings must neither change nor move once the
    // constructor has run.
    std::vector<std::string> texts;
    std::vector<char*> pointers;
    explicit Words(std::vector<std::string> given) : texts(std::move(given)) {
        for (std::string& text : texts) pointers.push_back(text.data());
        // execve finds the end of either list by this null.
        pointers.push_back(nullptr);
    }
};

} // namespace

// A rectangle at 10, 20 of 800 by 600 reads "800x600+10+20".
std::string describe(const Rect& rect) {
    return std::to_string(rect.width) + "x" + std::to_string(rect.height) + "+" + std::to_string(rect.x) + "+" +
           std::to_string(rect.y);
}

// The first word must be the path of a program, since execve does not search PATH; Desktop goes
// through /usr/bin/env for that. The constructor throws when the log cannot be opened or the fork
// fails, but a program that cannot be run shows only as running() turning false.
ChildProcess::ChildProcess(const std::vector<std::string>& words, const std::map<std::string, std::string>& environment,
                           const std::filesystem::path& log, int keptOpen) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text = *variable;
        // A variable that the caller sets is left out here, so that its name does not stand in the
        // list twice.
        if (!environment.contains(std::string(text.substr(0, text.find('='))))) variables.emplace_back(text);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
    Words arguments(words);
    Words settings(std::move(variables));
    // The copies that dup2 makes do not inherit O_CLOEXEC, so the program gets the log as its
    // output and error only, and not a third time under this number.
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (output < 0) throw std::runtime_error("cannot open " + log.string());
    const pid_t parent = getpid();
    pid_ = fork();
    // From here to execve the child makes only plain system calls. It must not allocate: another
    // thread may have held the allocator's lock at the fork, and in the child nobody would release
    // it.
    if (pid_ == 0) {
        if (dup2(output, STDOUT_FILENO) < 0 || dup2(output, STDERR_FILENO) < 0) _exit(127);
        // The flag is cleared in the child alone, so other programs that the test starts do not
        // inherit the descriptor.
        if (keptOpen >= 0 && fcntl(keptOpen, F_SETFD, 0) != 0) _exit(127);
        // The signal covers a parent that ends later, the comparison one that ended before prctl
        // took effect. Linux ties the signal to the thread that forked, so that thread must live
        // as long as the child is needed.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
        execve(arguments.pointers[0], arguments.pointers.data(), settings.pointers.data());
        _exit(127);
    }
    close(output);
    if (pid_ < 0) throw std::runtime_error("cannot start " + words.front());
}

ChildProcess::~ChildProcess() {
    stop();
}

// Also collects the child once it has ended. pid_ then becomes 0, so that no later signal goes to
// a process that was given the same number. A child held by SIGSTOP still counts as running.
bool ChildProcess::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    pid_ = 0;
    return false;
}

void ChildProcess::holdStill() {
    if (running()) kill(pid_, SIGSTOP);
}

void ChildProcess::goOn() {
    if (running()) kill(pid_, SIGCONT);
}

void ChildProcess::stop(Millis grace) {
    if (!running()) return;
    kill(pid_, SIGTERM);
    // A stopped process does not act on SIGTERM until it continues, so one left in holdStill()
    // would otherwise sit out the whole grace.
    kill(pid_, SIGCONT);
    if (!Desktop::within(grace, [this] { return !running(); })) {
        kill(pid_, SIGKILL);
        // SIGKILL cannot be refused, so this wait ends soon, and it leaves no zombie behind.
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
}

// The condition is checked at least once, even with a limit of 0. The limit is looked at only
// between checks, so a slow condition can overrun it.
bool Desktop::within(Millis limit, const std::function<bool()>& condition) {
    const auto end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(Millis(10));
    }
    return true;
}

Desktop::Desktop(int width, int height, const std::filesystem::path& folder) : width_(width), height_(height) {
    // Checked beforehand because a program missing behind /usr/bin/env would fail only in the
    // child, where the constructor of ChildProcess does not notice it.
    for (const char* program : {"Xvfb", "openbox"})
        if (!installed(program)) throw DesktopUnavailable(std::string(program) + " is not installed");
    int chosen[2] = {-1, -1};
    if (pipe2(chosen, O_CLOEXEC) != 0) throw DesktopUnavailable("cannot make a pipe");
    // The server picks a free display itself and says which, so that tests beside each other never take the same.
    server_.emplace(std::vector<std::string>{"/usr/bin/env", "Xvfb", "-displayfd", std::to_string(chosen[1]), "-screen",
                                             "0", std::to_string(width) + "x" + std::to_string(height) + "x24",
                                             "-nolisten", "tcp", "-ac", "-noreset"},
                    std::map<std::string, std::string>{}, folder / "xvfb.log", chosen[1]);
    // With this end still open here, a server that dies early would not bring the end of file to
    // the read below, and the loop would wait out its time.
    close(chosen[1]);
    std::string number;
    pollfd waiting{chosen[0], POLLIN, 0};
    // The ten seconds count anew for each character. The server's "99" and a line end give the
    // name ":99"; the end of the pipe or a timeout leaves what came so far.
    while (poll(&waiting, 1, 10000) > 0) {
        char letter = 0;
        if (read(chosen[0], &letter, 1) != 1 || letter == '\n') break;
        number += letter;
    }
    close(chosen[0]);
    // When the constructor throws, the destructor of Desktop does not run, but server_ is already
    // made and its own destructor ends the process.
    if (number.empty()) throw DesktopUnavailable("Xvfb did not start");
    name_ = ":" + number;
    // The handler holds for the whole process, not for this display alone.
    XSetErrorHandler(ignoreError);
    if (!within(Millis(10000), [this] { return (x_ = XOpenDisplay(name_.c_str())) != nullptr; }))
        throw DesktopUnavailable("cannot reach the display " + name_);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(x_, &event, &error, &major, &minor)) throw DesktopUnavailable("the display has no XTest");

    manager_.emplace(std::vector<std::string>{"/usr/bin/env", "openbox", "--sm-disable"},
                     std::map<std::string, std::string>{{"DISPLAY", name_}}, folder / "openbox.log");
    const Window root = DefaultRootWindow(x_);
    // A window manager sets this property on the root window to announce itself. Windows that a
    // test opens after this are met by a manager that is ready.
    if (!within(Millis(15000), [&] { return hasProperty(x_, root, "_NET_SUPPORTING_WM_CHECK"); }))
        throw DesktopUnavailable("openbox did not start");
}

Desktop::~Desktop() {
    // The connection goes before the server: Xlib ends the program when it finds its connection
    // broken. The window manager is likewise stopped while its display still stands.
    if (x_) XCloseDisplay(x_);
    if (manager_) manager_->stop();
    if (server_) server_->stop();
}

std::vector<ShownWindow> Desktop::windows() {
    std::vector<ShownWindow> shown;
    for (Window child : childrenOf(x_, DefaultRootWindow(x_))) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(x_, child, &attributes) || attributes.map_state != IsViewable ||
            attributes.c_class == InputOnly)
            continue;
        Window client = clientIn(x_, child);
        // Menus and pop-ups that bypass the window manager get neither a frame nor WM_STATE, so
        // they stand as their own client. Other windows without a client are left out below.
        if (!client && attributes.override_redirect) client = child;
        if (!client) continue;
        ShownWindow window{child, client, titleOf(x_, client), outerOf(attributes), {}};
        // The window manager keeps a window of its own off the display.
        if (!window.outer.intersects(screen())) continue;
        XWindowAttributes inside{};
        Window ignored = 0;
        // The client's own position is relative to its frame, so its corner 0, 0 is translated to
        // the root. If the client goes meanwhile, `inside` stays without a size.
        if (XGetWindowAttributes(x_, client, &inside) &&
            XTranslateCoordinates(x_, client, DefaultRootWindow(x_), 0, 0, &window.inside.x, &window.inside.y,
                                  &ignored)) {
            window.inside.width = inside.width;
            window.inside.height = inside.height;
        }
        shown.push_back(std::move(window));
    }
    return shown;
}

std::optional<ShownWindow> Desktop::window(std::string_view text) {
    // When several titles hold the text, the lowest window in the stack is taken. An empty text
    // matches the first window shown.
    for (ShownWindow& window : windows())
        if (window.title.find(text) != std::string::npos) return window;
    return std::nullopt;
}

ShownWindow Desktop::awaitWindow(std::string_view text, Millis limit) {
    std::optional<ShownWindow> found;
    // The window is kept from the check that found it, since a second lookup might no longer find
    // it.
    if (within(limit, [&] { return (found = window(text)).has_value(); })) return *found;
    std::string titles;
    for (const ShownWindow& window : windows()) titles += "\n  " + window.title + " " + describe(window.outer);
    throw std::runtime_error("no window \"" + std::string(text) + "\" showed; shown:" + titles);
}

bool Desktop::awaitGone(std::string_view text, Millis limit) {
    return within(limit, [&] { return !window(text); });
}

std::vector<ShownWindow> Desktop::covering(const ShownWindow& window) {
    std::vector<ShownWindow> above;
    bool passed = false;
    for (ShownWindow& other : windows()) {
        if (passed && other.outer.intersects(window.outer)) above.push_back(other);
        // Set after the test above, so the window does not count as covering itself. If its frame
        // no longer shows, the result is empty.
        passed = passed || other.frame == window.frame;
    }
    return above;
}

std::string Desktop::activeTitle() {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(x_, "_NET_ACTIVE_WINDOW", False);
    if (XGetWindowProperty(x_, DefaultRootWindow(x_), property, 0, 1, False, XA_WINDOW, &actual, &format, &count, &left,
                           &data) != Success ||
        !data)
        return {};
    // Xlib hands over 32-bit items as an array of longs, whatever the size of a long, so the data
    // can be read as a Window. Without an item, or with the id 0, no window is active.
    const Window active = count == 1 ? *reinterpret_cast<const Window*>(data) : 0;
    XFree(data);
    return active ? titleOf(x_, active) : std::string();
}

void Desktop::activateByTaskbar(const ShownWindow& window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    // The request names the program's window and not the frame, which is the window manager's own.
    event.xclient.window = window.client;
    event.xclient.message_type = XInternAtom(x_, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    // A taskbar's request, at the moment of the click that made it.
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = static_cast<long>(CurrentTime);
    // It goes to the root window with these masks because the window manager listens there.
    // Nothing waits for the outcome, so a caller polls activeTitle() or the like.
    XSendEvent(x_, DefaultRootWindow(x_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(x_);
}

bool Desktop::demandsAttention(const ShownWindow& window) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(x_, "_NET_WM_STATE", False);
    const Atom attention = XInternAtom(x_, "_NET_WM_STATE_DEMANDS_ATTENTION", False);
    if (XGetWindowProperty(x_, window.client, property, 0, 64, False, XA_ATOM, &actual, &format, &count, &left,
                           &data) != Success ||
        !data)
        return false;
    const auto* states = reinterpret_cast<const Atom*>(data);
    // The property is a list of atoms, one for each state, and the order means nothing.
    const bool asks = std::find(states, states + count, attention) != states + count;
    XFree(data);
    return asks;
}

int Desktop::pixelsUnlikeItsCorner(const Rect& area) {
    // The area must lie wholly on the screen, or the server refuses and the result is 0, the same
    // as for an area of one colour.
    XImage* image = XGetImage(x_, DefaultRootWindow(x_), area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long corner = XGetPixel(image, 0, 0);
    int unlike = 0;
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            if (XGetPixel(image, x, y) != corner) ++unlike;
    XDestroyImage(image);
    return unlike;
}

void Desktop::fakeKey(unsigned keycode, bool down) {
    // The last argument of the XTest calls is a delay in milliseconds, and CurrentTime is 0, so
    // the event happens at once.
    XTestFakeKeyEvent(x_, keycode, down ? True : False, CurrentTime);
    XFlush(x_);
}

void Desktop::press(std::string_view key, Millis between) {
    std::vector<KeyCode> held;
    std::string_view rest = key;
    // "shift+Tab", "alt+y": the keys before the last are held while it is pressed.
    while (rest.size() > 1 && rest.find('+') != std::string_view::npos) {
        const std::string modifier(rest.substr(0, rest.find('+')));
        // Any word other than "shift" and "alt" counts as Control.
        const char* name = modifier == "shift" ? "Shift_L" : modifier == "alt" ? "Alt_L" : "Control_L";
        held.push_back(XKeysymToKeycode(x_, XStringToKeysym(name)));
        rest.remove_prefix(rest.find('+') + 1);
    }
    const KeySym symbol = XStringToKeysym(std::string(rest).c_str());
    // This names a key and not a character: "y" and "Y" lie on the same key, and Shift goes down
    // only if the caller writes it.
    const KeyCode code = XKeysymToKeycode(x_, symbol);
    // Checked before any key goes down, so that the exception leaves no modifier held.
    if (symbol == NoSymbol || code == 0) throw std::runtime_error("no key " + std::string(key));
    const auto fake = [&](KeyCode which, bool down) {
        fakeKey(which, down);
        // A single key has no pause, so `between` matters only for chords.
        if (!held.empty()) std::this_thread::sleep_for(between);
    };
    for (KeyCode modifier : held) fake(modifier, true);
    fake(code, true);
    fake(code, false);
    // Let go in reverse: "shift+Tab" gives Shift down, Tab down, Tab up, Shift up.
    for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier) fake(*modifier, false);
}

void Desktop::hold(std::string_view key, Millis down) {
    const KeyCode code = XKeysymToKeycode(x_, XStringToKeysym(std::string(key).c_str()));
    if (code == 0) throw std::runtime_error("no key " + std::string(key));
    // The X server repeats a key that is down, as a keyboard does, once it has been down for its delay.
    XAutoRepeatOn(x_);
    // fakeKey() flushes, so the key is down on the server during the sleep and not waiting in the
    // buffer.
    fakeKey(code, true);
    std::this_thread::sleep_for(down);
    fakeKey(code, false);
}

void Desktop::type(std::string_view text, Millis between) {
    for (const char letter : text) {
        // The key symbols of Latin-1 characters equal their codes, so each byte stands for one
        // key. Without the step through unsigned char, a byte above 127 could turn into a huge
        // number.
        const KeySym symbol = letter == '\n'     ? XK_Return
                              : letter == '\x1b' ? XK_Escape
                                                 : static_cast<KeySym>(static_cast<unsigned char>(letter));
        const KeyCode code = XKeysymToKeycode(x_, symbol);
        // The characters before this one have already been typed when this throws.
        if (code == 0) throw std::runtime_error(std::string("no key for ") + letter);
        // Compares with what the key gives alone: for 'a' that is the same, for 'A' the key gives
        // 'a', so Shift is held.
        const bool shifted = XkbKeycodeToKeysym(x_, code, 0, 0) != symbol;
        const KeyCode shift = XKeysymToKeycode(x_, XK_Shift_L);
        if (shifted) fakeKey(shift, true);
        fakeKey(code, true);
        fakeKey(code, false);
        if (shifted) fakeKey(shift, false);
        if (between.count() > 0) std::this_thread::sleep_for(between);
    }
}

void Desktop::moveTo(int x, int y) {
    // -1 means the screen that the pointer is on already.
    XTestFakeMotionEvent(x_, -1, x, y, CurrentTime);
    XFlush(x_);
}

void Desktop::click(int x, int y, unsigned button) {
    // A button event carries no place of its own and lands wherever the pointer is.
    moveTo(x, y);
    XTestFakeButtonEvent(x_, button, True, CurrentTime);
    XTestFakeButtonEvent(x_, button, False, CurrentTime);
    XFlush(x_);
}

void Desktop::doubleClick(int x, int y) {
    click(x, y);
    std::this_thread::sleep_for(Millis(80));
    click(x, y);
}

void Desktop::drag(int fromX, int fromY, int toX, int toY) {
    moveTo(fromX, fromY);
    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
    XFlush(x_);
    constexpr int steps = 20;
    for (int step = 1; step <= steps; ++step) {
        std::this_thread::sleep_for(Millis(10));
        // Multiplied before dividing, so the last step lands exactly on the target: from 100 to
        // 150, step 1 gives 102 and step 20 gives 150.
        moveTo(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
    }
    // Gives the program time to handle the last move before the button comes up.
    std::this_thread::sleep_for(Millis(50));
    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
    XFlush(x_);
}

Desktop::Watch::Watch(Desktop& desktop, std::vector<XWindowId> frames) : desktop_(desktop) {
    // Selected before the places are read, so that a change in between still arrives as an event.
    // The root reports only its direct children, so `frames` must be such windows. The mask is one
    // for the whole connection: a second Watch on the same Desktop would share the events, and
    // whichever ends first would switch them off.
    XSelectInput(desktop_.x_, DefaultRootWindow(desktop_.x_), SubstructureNotifyMask);
    XSync(desktop_.x_, False);
    for (XWindowId frame : frames) {
        XWindowAttributes attributes{};
        // A frame that has already gone gets no place, and changes() then passes over its events.
        if (XGetWindowAttributes(desktop_.x_, frame, &attributes)) places_[frame] = outerOf(attributes);
        const Window client = clientIn(desktop_.x_, frame);
        titles_[frame] = "\"" + (client ? titleOf(desktop_.x_, client) : std::string()) + "\"";
    }
}

Desktop::Watch::~Watch() {
    XSelectInput(desktop_.x_, DefaultRootWindow(desktop_.x_), NoEventMask);
    // True throws away the events still queued, so the next Watch does not read them as its own.
    XSync(desktop_.x_, True);
}

std::vector<std::string> Desktop::Watch::changes() {
    // Waits until the server has handled everything sent so far, so that its events are in the
    // queue before the loop looks.
    XSync(desktop_.x_, False);
    while (XPending(desktop_.x_)) {
        XEvent event{};
        XNextEvent(desktop_.x_, &event);
        const auto title = [this](Window frame) { return titles_[frame]; };
        if (event.type == ConfigureNotify && places_.contains(event.xconfigure.window)) {
            const XConfigureEvent& moved = event.xconfigure;
            const Rect now{moved.x, moved.y, moved.width + 2 * moved.border_width,
                           moved.height + 2 * moved.border_width};
            Rect& was = places_[moved.window];
            // An event that leaves the rectangle as it was, such as one for a new place in the
            // stack, adds no line.
            if (now != was) changes_.push_back(title(moved.window) + " from " + describe(was) + " to " + describe(now));
            // The next move is measured from here, so a window that moves away and back gives two
            // lines.
            was = now;
        } else if (event.type == UnmapNotify && places_.contains(event.xunmap.window)) {
            changes_.push_back(title(event.xunmap.window) + " hidden");
        } else if (event.type == MapNotify && places_.contains(event.xmap.window)) {
            changes_.push_back(title(event.xmap.window) + " shown again");
        }
    }
    // The list is not cleared, so a later call returns the earlier lines again with the new ones
    // after them.
    return changes_;
}

} // namespace torvik
