#include "PendingEvents.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <X11/keysym.h>

namespace vorda {

namespace {

// What the predicates below compare with, looked up once outside them: a predicate of
// XCheckIfEvent must not make requests of its own.
struct QuitEvents {
    KeyCode escape;
    Atom protocols;
    Atom deleteWindow;
};

const QuitEvents& quitEvents(Display* display) {
    static const QuitEvents events{XKeysymToKeycode(display, XK_Escape),
                                   XInternAtom(display, "WM_PROTOCOLS", False),
                                   XInternAtom(display, "WM_DELETE_WINDOW", False)};
    return events;
}

Bool isQuitRequest(Display*, XEvent* event, XPointer arg) {
    const QuitEvents& quit = *reinterpret_cast<const QuitEvents*>(arg);
    if (event->type == KeyPress) return quit.escape != 0 && event->xkey.keycode == quit.escape;
    return event->type == ClientMessage && event->xclient.message_type == quit.protocols &&
           event->xclient.format == 32 &&
           static_cast<Atom>(event->xclient.data.l[0]) == quit.deleteWindow;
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

Bool isInput(Display*, XEvent* event, XPointer arg) {
    const int extension = *reinterpret_cast<const int*>(arg);
    switch (event->type) {
        case KeyPress:
        case KeyRelease:
        case ButtonPress:
        case ButtonRelease:
            return True;
        case GenericEvent:
            return extension >= 0 && event->xcookie.extension == extension &&
                   (event->xcookie.evtype == XI_ButtonPress ||
                    event->xcookie.evtype == XI_ButtonRelease);
        default:
            return False;
    }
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
    const QuitEvents& quit = quitEvents(display);
    XEvent event;
    // Reads what the server has sent so far, then looks through the whole queue.
    return XCheckIfEvent(display, &event, isQuitRequest,
                         reinterpret_cast<XPointer>(const_cast<QuitEvents*>(&quit))) == True;
}

void dropPendingInput() {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) return;
    // Looked up outside the predicate, which must not make requests of its own.
    int extension = inputExtension(display);
    XEvent event;
    while (XCheckIfEvent(display, &event, isInput, reinterpret_cast<XPointer>(&extension)) ==
           True) {
    }
}

}  // namespace vorda
