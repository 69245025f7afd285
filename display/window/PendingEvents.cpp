#include "PendingEvents.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XI2.h>
#include <X11/keysym.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace vorda {

namespace {

// A look for a quit request through the queue, in order. A predicate of XCheckIfEvent must
// not make requests, so it only notes which keys were pressed (each key number with its
// modifier state once) and stops at a change of the keyboard mapping or at the close
// message; what the keys mean is asked afterwards, through the mapping as it is then.
struct QueueLook {
    Atom protocols;
    Atom deleteWindow;
    // Events taken to be looked at already, before a mapping change that was taken off.
    int alreadyLooked;
    int looked;
    std::vector<std::pair<unsigned int, unsigned int>> presses;
};

// A look from the head of the queue; the close message's atoms are asked once.
QueueLook freshLook(Display* display) {
    static const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    static const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    return QueueLook{protocols, deleteWindow, 0, 0, {}};
}

bool isCloseMessage(const XEvent& event, const QueueLook& look) {
    return event.type == ClientMessage && event.xclient.message_type == look.protocols &&
           event.xclient.format == 32 &&
           static_cast<Atom>(event.xclient.data.l[0]) == look.deleteWindow;
}

Bool noteKeysUntilMappingOrClose(Display*, XEvent* event, XPointer arg) {
    QueueLook& look = *reinterpret_cast<QueueLook*>(arg);
    if (look.looked++ < look.alreadyLooked) return False;
    if (event->type == MappingNotify || isCloseMessage(*event, look)) return True;
    if (event->type == KeyPress) {
        const std::pair<unsigned int, unsigned int> press{event->xkey.keycode, event->xkey.state};
        if (std::find(look.presses.begin(), look.presses.end(), press) == look.presses.end())
            look.presses.push_back(press);
    }
    return False;
}

// The key symbol the key gives with that modifier state, as the keyboard callback sees it.
bool typesEscape(Display* display, unsigned int keycode, unsigned int state) {
    XKeyEvent key{};
    key.type = KeyPress;
    key.display = display;
    key.keycode = keycode;
    key.state = state;
    KeySym symbol = NoSymbol;
    char text[8];
    XLookupString(&key, text, sizeof text, &symbol, nullptr);
    return symbol == XK_Escape;
}

bool anyTypesEscape(Display* display, const QueueLook& look) {
    return std::any_of(look.presses.begin(), look.presses.end(), [display](const auto& press) {
        return typesEscape(display, press.first, press.second);
    });
}

// A click reaches the window as a core button event or, once the window takes the input
// extension's events (freeglut asks for XInput 2 button events for its mouse callback), as a
// generic event of that extension.
int inputExtension(Display* display) {
    static const int opcode = [display] {
        int major = -1;
        int firstEvent = 0;
        int firstError = 0;
        return XQueryExtension(display, "XInputExtension", &major, &firstEvent, &firstError) ? major
                                                                                             : -1;
    }();
    return opcode;
}

bool isInput(const XEvent& event, int extension) {
    switch (event.type) {
        case KeyPress:
        case KeyRelease:
        case ButtonPress:
        case ButtonRelease:
            return true;
        case GenericEvent:
            return extension >= 0 && event.xcookie.extension == extension &&
                   (event.xcookie.evtype == XI_ButtonPress ||
                    event.xcookie.evtype == XI_ButtonRelease);
        default:
            return false;
    }
}

// Escape, through the keyboard mapping as it is now, or the close message.
bool asksToQuit(Display* display, const XEvent& event, const QueueLook& look) {
    if (event.type == KeyPress) return typesEscape(display, event.xkey.keycode, event.xkey.state);
    return isCloseMessage(event, look);
}

// An event taken off the queue to be put back. A generic event's data stays with Xlib only
// until the next event is taken: the one kept claims it.
void keep(Display* display, XEvent& event, std::vector<XEvent>& kept) {
    if (event.type == GenericEvent) XGetEventData(display, &event.xcookie);
    kept.push_back(event);
}

// Back in front of the queue, in their order. The queue keeps a copy of a generic event's
// data; the one claimed is given back.
void putBack(Display* display, std::vector<XEvent>& kept) {
    for (auto event = kept.rbegin(); event != kept.rend(); ++event) {
        XPutBackEvent(display, &*event);
        if (event->type == GenericEvent) XFreeEventData(display, &event->xcookie);
    }
}

// One event taken off the head of the queue, or false when none is queued and none has
// arrived since the queue was last read: the look never waits.
bool takeNext(Display* display, XEvent& event) {
    if (XEventsQueued(display, QueuedAfterReading) == 0) return false;
    XNextEvent(display, &event);
    return true;
}

// Notes the size of every resize of the window it is shown and takes none of them.
struct SizeSeen {
    Window window;
    bool seen;
    int width;
    int height;
};

Bool noteSize(Display*, XEvent* event, XPointer arg) {
    SizeSeen& size = *reinterpret_cast<SizeSeen*>(arg);
    if (event->type == ConfigureNotify && event->xconfigure.window == size.window) {
        size.seen = true;
        size.width = event->xconfigure.width;
        size.height = event->xconfigure.height;
    }
    return False;
}

// Notes whether the window's destruction is among the events queued, and takes none of them.
struct DestructionSeen {
    Window window;
    bool seen;
};

Bool noteDestruction(Display*, XEvent* event, XPointer arg) {
    DestructionSeen& destruction = *reinterpret_cast<DestructionSeen*>(arg);
    if (event->type == DestroyNotify && event->xdestroywindow.window == destruction.window)
        destruction.seen = true;
    return False;
}

}  // namespace

bool pendingWindowSize(int& width, int& height) {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) return false;
    SizeSeen size{static_cast<Window>(glXGetCurrentDrawable()), false, 0, 0};
    XEvent event;
    XCheckIfEvent(display, &event, noteSize, reinterpret_cast<XPointer>(&size));
    if (!size.seen) return false;
    width = size.width;
    height = size.height;
    return true;
}

bool windowDestroyedNoticePending() {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) return false;
    DestructionSeen destruction{static_cast<Window>(glXGetCurrentDrawable()), false};
    XEvent event;
    XCheckIfEvent(display, &event, noteDestruction, reinterpret_cast<XPointer>(&destruction));
    return destruction.seen;
}

bool windowStillOpen() {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) return true;
    Window root;
    int x, y;
    unsigned int width, height, border, depth;
    return XGetGeometry(display, glXGetCurrentDrawable(), &root, &x, &y, &width, &height, &border,
                        &depth) != 0;
}

void resizeWindow(int width, int height) {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) return;
    XResizeWindow(display, static_cast<Window>(glXGetCurrentDrawable()),
                  static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    XFlush(display);
}

bool quitRequestPending() {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) return false;
    QueueLook look = freshLook(display);
    for (;;) {
        look.looked = 0;
        look.presses.clear();
        XEvent stop;
        // Reads what the server has sent so far, then looks through the whole queue.
        const bool stopped = XCheckIfEvent(display, &stop, noteKeysUntilMappingOrClose,
                                           reinterpret_cast<XPointer>(&look)) == True;
        // The keys pressed before a mapping change are looked up before it is followed.
        if (anyTypesEscape(display, look)) return true;
        if (!stopped) return false;
        if (stop.type == ClientMessage) return true;
        // Taken off the queue, so followed here for GLUT as well; the look goes on behind it.
        XRefreshKeyboardMapping(&stop.xmapping);
        look.alreadyLooked = look.looked - 1;
    }
}

bool dropPendingInput() {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) return false;
    const QueueLook look = freshLook(display);
    const int extension = inputExtension(display);
    // Every event is taken off the head of the queue once, in order, and those that stay are
    // put back in front of it at the end: a look for each one in turn from the head would
    // pass every event that stays each time, as many times as events are taken.
    std::vector<XEvent> kept;
    bool quit = false;
    XEvent event;
    while (!quit && takeNext(display, event)) {
        quit = asksToQuit(display, event, look);
        if (quit || !isInput(event, extension)) keep(display, event, kept);
        // Followed here, so that an Escape behind it is known; left queued for GLUT as well.
        if (event.type == MappingNotify) XRefreshKeyboardMapping(&event.xmapping);
    }
    putBack(display, kept);
    return quit;
}

}  // namespace vorda
