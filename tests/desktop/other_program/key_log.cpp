// Another program on the display of a desktop test: a window of its own, which the window manager frames and gives the
// keyboard when it is clicked, and which writes each character typed at it to the file that it is given.
//
//   key_log FILE TITLE [X Y]
//
// Placed at X, Y it stands among the other windows, which may come over it; else it stays over them all.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) return 2;
    const bool placed = argc == 5;
    Display* x = XOpenDisplay(nullptr);
    if (!x) return 1;
    std::FILE* log = std::fopen(argv[1], "w");
    if (!log) return 1;
    const int screen = DefaultScreen(x);
    // At the display's bottom left, over the other windows, where a click always finds it.
    constexpr int width = 320;
    constexpr int height = 160;
    const int left = placed ? std::atoi(argv[3]) : 0;
    const int top = placed ? std::atoi(argv[4]) : DisplayHeight(x, screen) - height - 40;
    const Window window = XCreateSimpleWindow(x, RootWindow(x, screen), left, top, width, height, 1,
                                              BlackPixel(x, screen), WhitePixel(x, screen));
    XStoreName(x, window, argv[2]);
    XSizeHints place{};
    place.flags = USPosition | USSize;
    place.x = left;
    place.y = top;
    place.width = width;
    place.height = height;
    XSetWMNormalHints(x, window, &place);
    Atom above = XInternAtom(x, "_NET_WM_STATE_ABOVE", False);
    if (!placed)
        XChangeProperty(x, window, XInternAtom(x, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&above), 1);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(x, window, &hints);
    Atom closing = XInternAtom(x, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(x, window, &closing, 1);
    XSelectInput(x, window, KeyPressMask | ButtonPressMask | ExposureMask);
    XMapWindow(x, window);
    XFlush(x);
    for (;;) {
        XEvent event{};
        XNextEvent(x, &event);
        if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == closing) break;
        if (event.type != KeyPress) continue;
        char text[8] = {};
        KeySym symbol = 0;
        const int count = XLookupString(&event.xkey, text, sizeof text, &symbol, nullptr);
        for (int at = 0; at < count; ++at) std::fputc(text[at] == '\r' ? '\n' : text[at], log);
        std::fflush(log);
    }
    std::fclose(log);
    XCloseDisplay(x);
    return 0;
}
