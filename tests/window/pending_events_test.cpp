// The looks at the window's event queue (PendingEvents.h) against a real X server: the
// window device's own GLUT window, clicks and keys made through XTest as a player's mouse
// and keyboard make them, the window manager's close message and markers of the test's own
// sent to the window. Run under a private Xvfb (tests/window/under_xvfb.sh).
// GoogleTest before Xlib, whose macro None would replace a name of GoogleTest's own.
// clang-format off
#include <gtest/gtest.h>
// clang-format on

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XI2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PendingEvents.h"
#include "vglOpenGLDevice.h"

namespace {

constexpr int DISPLAY_SIDE = 128;
constexpr unsigned int LEFT_BUTTON = 1;
// Two places in the window, far enough apart that the pointer moves between clicks.
constexpr int FIRST_X = 20, FIRST_Y = 20, SECOND_X = 100, SECOND_Y = 100;

// The device's window, made once for the whole run (GLUT makes one display connection).
vorda::vglOpenGLDevice& window() {
    static char program[] = "pending_events_test";
    static char* argv[] = {program, nullptr};
    static int argc = 1;
    static vorda::vglOpenGLDevice* device =
        new vorda::vglOpenGLDevice("openGL", DISPLAY_SIDE, DISPLAY_SIDE, argc, argv);
    return *device;
}

Display* display() {
    return glXGetCurrentDisplay();
}

Window drawable() {
    return static_cast<Window>(glXGetCurrentDrawable());
}

// An event as GLUT would be handed it, and whether a generic event's data came with it.
struct Taken {
    XEvent event;
    bool withData;
};

// Every event queued, taken off in order.
std::vector<Taken> drain() {
    std::vector<Taken> events;
    XSync(display(), False);
    while (XPending(display()) > 0) {
        Taken taken{{}, false};
        XNextEvent(display(), &taken.event);
        if (taken.event.type == GenericEvent && XGetEventData(display(), &taken.event.xcookie)) {
            taken.withData = true;
            XFreeEventData(display(), &taken.event.xcookie);
        }
        events.push_back(taken);
    }
    return events;
}

class PendingEvents : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        window();
        XMapRaised(display(), drawable());
        XWindowAttributes attributes{};
        do {
            XSync(display(), False);
            XGetWindowAttributes(display(), drawable(), &attributes);
        } while (attributes.map_state != IsViewable);
        XSetInputFocus(display(), drawable(), RevertToParent, CurrentTime);
        marker = XInternAtom(display(), "DADEX_TEST_MARKER", False);
    }

    void SetUp() override { drain(); }
    void TearDown() override { drain(); }

    // A click at window pixel (x, y), the pointer moved there first.
    static void click(int x, int y) {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display(), drawable(), DefaultRootWindow(display()), x, y, &rootX,
                              &rootY, &child);
        XTestFakeMotionEvent(display(), DefaultScreen(display()), rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(display(), LEFT_BUTTON, True, CurrentTime);
        XTestFakeButtonEvent(display(), LEFT_BUTTON, False, CurrentTime);
    }

    // Clicks in turn at the two places; returns once the X server has sent them all.
    static void clicks(int count) {
        for (int i = 0; i < count; ++i) i % 2 ? click(SECOND_X, SECOND_Y) : click(FIRST_X, FIRST_Y);
        XSync(display(), False);
    }

    static void press(KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(display(), symbol);
        XTestFakeKeyEvent(display(), code, True, CurrentTime);
        XTestFakeKeyEvent(display(), code, False, CurrentTime);
        XSync(display(), False);
    }

    // A message of the test's own, numbered: no input, so it stays queued.
    static void mark(long number) { sendMessage(marker, number); }

    static void closeMessage() {
        sendMessage(XInternAtom(display(), "WM_PROTOCOLS", False),
                    static_cast<long>(XInternAtom(display(), "WM_DELETE_WINDOW", False)));
    }

    static void sendMessage(Atom type, long first) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = drawable();
        event.xclient.message_type = type;
        event.xclient.format = 32;
        event.xclient.data.l[0] = first;
        XSendEvent(display(), drawable(), False, NoEventMask, &event);
        XSync(display(), False);
    }

    static bool isMarker(const XEvent& e) {
        return e.type == ClientMessage && e.xclient.message_type == marker;
    }

    static Atom marker;
};

Atom PendingEvents::marker = 0;

bool isClick(const XEvent& e) {
    if (e.type == GenericEvent)
        return e.xcookie.evtype == XI_ButtonPress || e.xcookie.evtype == XI_ButtonRelease;
    return e.type == ButtonPress || e.type == ButtonRelease;
}

bool isInput(const XEvent& e) {
    return isClick(e) || e.type == KeyPress || e.type == KeyRelease ||
           (e.type == GenericEvent &&
            (e.xcookie.evtype == XI_KeyPress || e.xcookie.evtype == XI_KeyRelease));
}

bool isEscapePress(const XEvent& e) {
    if (e.type != KeyPress) return false;
    XKeyEvent key = e.xkey;
    KeySym symbol = NoSymbol;
    char text[8];
    XLookupString(&key, text, sizeof text, &symbol, nullptr);
    return symbol == XK_Escape;
}

bool isPointerMove(const XEvent& e) {
    return e.type == MotionNotify || (e.type == GenericEvent && e.xcookie.evtype == XI_Motion);
}

int count(const std::vector<Taken>& events, bool (*what)(const XEvent&)) {
    int n = 0;
    for (const Taken& t : events) n += what(t.event) ? 1 : 0;
    return n;
}

TEST_F(PendingEvents, TheClicksAreTheInputGlutIsHanded) {
    clicks(10);
    const std::vector<Taken> events = drain();
    EXPECT_EQ(20, count(events, isInput)) << "ten presses and ten releases";
    EXPECT_LE(10, count(events, isPointerMove));
}

// Keys and clicks go; everything else stays, in its order, a moved pointer's data with it.
TEST_F(PendingEvents, ADropTakesTheInputAndLeavesTheRestInOrder) {
    clicks(300);
    mark(1);
    press(XK_a);
    clicks(300);
    XResizeWindow(display(), drawable(), 2 * DISPLAY_SIDE, 2 * DISPLAY_SIDE);
    mark(2);
    press(XK_Return);

    EXPECT_FALSE(vorda::dropPendingInput());
    const std::vector<Taken> left = drain();
    EXPECT_EQ(0, count(left, isInput));
    std::vector<long> markers;
    bool resizedBetween = false;
    for (const Taken& t : left) {
        if (isMarker(t.event)) markers.push_back(t.event.xclient.data.l[0]);
        if (t.event.type == ConfigureNotify && markers.size() == 1) resizedBetween = true;
    }
    EXPECT_EQ((std::vector<long>{1, 2}), markers);
    EXPECT_TRUE(resizedBetween) << "the resize is not where it was in the queue";
    EXPECT_LE(600, count(left, isPointerMove)) << "the pointer's moves stay";
    for (const Taken& t : left)
        ASSERT_TRUE(t.event.type != GenericEvent || t.withData)
            << "a moved pointer's data was lost";
    XResizeWindow(display(), drawable(), DISPLAY_SIDE, DISPLAY_SIDE);
}

bool isCloseMessage(const XEvent& e) {
    return e.type == ClientMessage &&
           e.xclient.message_type == XInternAtom(display(), "WM_PROTOCOLS", False);
}

// A quit request is never dropped: the drop stops at it, and it waits with all behind it.
TEST_F(PendingEvents, EscapeOrTheCloseMessageAmongTheInputStaysAndSaysQuit) {
    struct Case {
        const char* what;
        void (*request)();
        bool (*isRequest)(const XEvent&);
    };
    const Case cases[] = {
        {"Escape", [] { press(XK_Escape); }, isEscapePress},
        {"the close message", closeMessage, isCloseMessage},
    };
    for (const Case& c : cases) {
        clicks(200);
        mark(1);
        c.request();
        clicks(200);
        mark(2);

        EXPECT_TRUE(vorda::dropPendingInput()) << c.what;
        const std::vector<Taken> left = drain();
        size_t at = 0;
        while (at < left.size() && !c.isRequest(left[at].event)) ++at;
        ASSERT_LT(at, left.size()) << c.what << " was dropped";
        const std::vector<Taken> before(left.begin(), left.begin() + static_cast<long>(at));
        EXPECT_EQ(0, count(before, isInput)) << "the input in front of " << c.what;
        EXPECT_EQ(1, count(before, isMarker)) << c.what;
        const std::vector<Taken> behind(left.begin() + static_cast<long>(at), left.end());
        EXPECT_EQ(400, count(behind, isClick)) << "the clicks behind " << c.what;
        EXPECT_EQ(1, count(behind, isMarker)) << c.what;
    }
}

// A key bound to Escape while the input waits: the change of the keyboard mapping in the
// queue is followed on the way, so the key is known as Escape.
TEST_F(PendingEvents, AKeyBoundToEscapeOnTheWaySaysQuit) {
    // Looked up through the mapping Xlib holds, which the change then makes out of date.
    const KeyCode code = XKeysymToKeycode(display(), XK_F12);
    KeySym escape = XK_Escape;
    KeySym f12 = XK_F12;
    clicks(100);
    XChangeKeyboardMapping(display(), code, 1, &escape, 1);
    XSync(display(), False);
    XTestFakeKeyEvent(display(), code, True, CurrentTime);
    XTestFakeKeyEvent(display(), code, False, CurrentTime);
    clicks(100);
    EXPECT_TRUE(vorda::dropPendingInput());
    XChangeKeyboardMapping(display(), code, 1, &f12, 1);
    XSync(display(), False);
}

// Each event is looked at once: a drop behind many moves of the pointer, which stay, does not
// pass them again for each click it takes. Timed: run with nothing else beside it.
TEST_F(PendingEvents, TimedADropOfTensOfThousandsOfEventsTakesAMoment) {
    constexpr int CLICKS = 20000;
    constexpr std::chrono::milliseconds BOUND{500};
    clicks(CLICKS);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(vorda::dropPendingInput());
    const double taken =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("the drop behind %d clicks took %.3f s\n", CLICKS, taken);
    EXPECT_EQ(0, count(drain(), isInput));
    EXPECT_LT(taken, std::chrono::duration<double>(BOUND).count());
}

}  // namespace
