// Asks the top-level window of the given title to close, as a window manager's close button does:
// a WM_DELETE_WINDOW message, which the program may answer as it likes. Destroying the window instead
// would kill the program with an X error and prove nothing about how it quits.
//
//   close-window TITLE      (on the display in DISPLAY)
//
// Exits 0 once the request is sent, 2 without a display, 3 when no window has that title,
// 4 when the window does not take close requests.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
using DisplayConnection = std::unique_ptr<Display, int (*)(Display*)>;

bool hasTitle(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr)
        return false;
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

// Depth first, as a window manager may have put the program's window inside a frame of its own
Window findWindow(Display* display, Window parent, const char* title)
{
    if (hasTitle(display, parent, title))
        return parent;

    Window       root     = 0;
    Window       ancestor = 0;
    Window*      children = nullptr;
    unsigned int count    = 0;
    if (XQueryTree(display, parent, &root, &ancestor, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = findWindow(display, children[i], title);
    if (children != nullptr)
        XFree(children);
    return found;
}

bool takesCloseRequests(Display* display, Window window, Atom deleteWindow)
{
    Atom* protocols = nullptr;
    int   count     = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0)
        return false;
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || protocols[i] == deleteWindow;
    XFree(protocols);
    return found;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: close-window TITLE\n");
        return 2;
    }

    const DisplayConnection display(XOpenDisplay(nullptr), &XCloseDisplay);
    if (!display)
    {
        std::fprintf(stderr, "close-window: cannot open the display\n");
        return 2;
    }

    const Window window = findWindow(display.get(), DefaultRootWindow(display.get()), argv[1]);
    if (window == 0)
    {
        std::fprintf(stderr, "close-window: no window is titled '%s'\n", argv[1]);
        return 3;
    }

    const Atom protocols    = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
    if (!takesCloseRequests(display.get(), window, deleteWindow))
    {
        std::fprintf(stderr, "close-window: '%s' does not take WM_DELETE_WINDOW\n", argv[1]);
        return 4;
    }

    XEvent event{};
    event.xclient.type         = ClientMessage;
    event.xclient.window       = window;
    event.xclient.message_type = protocols;
    event.xclient.format       = 32;
    event.xclient.data.l[0]    = static_cast<long>(deleteWindow);
    event.xclient.data.l[1]    = CurrentTime;
    XSendEvent(display.get(), window, False, NoEventMask, &event);
    XSync(display.get(), False);
    return 0;
}
