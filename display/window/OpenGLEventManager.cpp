#include "OpenGLEventManager.h"

#include <GL/glut.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "PendingEvents.h"
#include "vglOpenGLDevice.h"

namespace vorda {

namespace {

// How long a pause sleeps between two looks at the window's queue: Escape or the
// close message ends the program within about this time.
constexpr std::chrono::milliseconds QUIT_WATCH_SLICE{10};
// A look goes through the whole queue: behind tens of thousands of events (clicks made during
// the winner's blink, say) it takes milliseconds, and every ten milliseconds that cost half
// the processor. The pause sleeps at least this many times as long as its last look took, so
// that looking costs about a tenth of the processor (more behind a queue so long that a look
// takes over a hundredth of a second), but never longer than the longest slice: a quit still
// ends the pause within about a tenth of a second.
constexpr int SLEEP_PER_LOOK = 9;
constexpr std::chrono::milliseconds QUIT_WATCH_LONGEST_SLICE{100};

// How often GLUT's loop, asleep until the next event, makes sure the window still exists:
// a window destroyed by another program sends this program nothing it would notice. Twice
// a second ends the program within about half a second of the loss, for one round trip to
// the X server each time (well under a millisecond of processor time a second).
constexpr unsigned int WINDOW_WATCH_PERIOD_MS = 500;

// The status the program ends with when its window is gone without being closed.
constexpr int WINDOW_LOST_STATUS = 1;

// The characters the arrow keys stand for: the cursor keys of the listener.
constexpr char LEFT_AS_CHARACTER = 'j';
constexpr char RIGHT_AS_CHARACTER = 'l';

int modifierWord(int glutModifiers) {
    int word = 0;
    if (glutModifiers & GLUT_ACTIVE_SHIFT) word |= 1;
    if (glutModifiers & GLUT_ACTIVE_CTRL) word |= 2;
    if (glutModifiers & GLUT_ACTIVE_ALT) word |= 4;
    return word;
}

// Escape or the close message waiting behind keys typed or clicks made ahead ends the program
// before the input in front of it is worked off, each key or click with its repaint.
void endIfQuitRequested() {
    if (quitRequestPending()) std::exit(0);
}

void deliver(char key) {
    KeyboardListener* listener = vglOpenGLDevice::theOpenGLEventManager.keyboardListener;
    if (listener == nullptr) return;
    endIfQuitRequested();
    const int modifiers = modifierWord(glutGetModifiers());
    listener->keyPressed(key, modifiers);
}

// A window destroyed by another program during a pause ends the program at once, as GLUT's
// loop would at its next look (watchWindow), not only once the pause is over: the title's
// steps pause for half a second at a time, and the winner's blink for ten seconds.
void endIfWindowDestroyed() {
    if (windowDestroyedNoticePending() && !windowStillOpen()) std::exit(WINDOW_LOST_STATUS);
}

using Clock = std::chrono::steady_clock;

// Looks for Escape, the close message and the window's destruction; returns how long it took.
Clock::duration lookAtTheQueue() {
    const Clock::time_point start = Clock::now();
    endIfQuitRequested();
    endIfWindowDestroyed();
    return Clock::now() - start;
}

Clock::duration sliceAfter(Clock::duration look) {
    return std::clamp<Clock::duration>(SLEEP_PER_LOOK * look, QUIT_WATCH_SLICE,
                                       QUIT_WATCH_LONGEST_SLICE);
}

// A signal may cut nanosleep short; the pause's deadline makes up for it.
void sleepFor(std::chrono::nanoseconds length) {
    timespec slice{};
    slice.tv_sec = static_cast<time_t>(length.count() / 1000000000);
    slice.tv_nsec = static_cast<long>(length.count() % 1000000000);
    nanosleep(&slice, nullptr);
}

// One question to the X server about the window. When it is gone, the X error handler
// (the program's, or Xlib's own) reports it; should the handler return, the program ends
// here all the same.
void watchWindow(int) {
    if (!windowStillOpen()) std::exit(WINDOW_LOST_STATUS);
    glutTimerFunc(WINDOW_WATCH_PERIOD_MS, watchWindow, 0);
}

}  // namespace

OpenGLEventManager::OpenGLEventManager() : EventManager() {}

void OpenGLEventManager::setKeyboardListener(KeyboardListener* listener) {
    EventManager::setKeyboardListener(listener);
    glutKeyboardFunc(openGL_KeyFunc);
    glutSpecialFunc(openGL_SpecialFunc);
}

void OpenGLEventManager::setPointerListener(PointerListener* listener) {
    EventManager::setPointerListener(listener);
    glutMouseFunc(openGL_MouseFunc);
}

void OpenGLEventManager::doEventLoop() {
    glutTimerFunc(WINDOW_WATCH_PERIOD_MS, watchWindow, 0);
    glutMainLoop();
}

void OpenGLEventManager::msleep(unsigned int milliseconds) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const Clock::duration look = lookAtTheQueue();
        const Clock::duration left = end - Clock::now();
        if (left <= Clock::duration::zero()) return;
        sleepFor(std::min(left, sliceAfter(look)));
    }
}

void OpenGLEventManager::openGL_KeyFunc(unsigned char key, int, int) {
    deliver(static_cast<char>(key));
}

void OpenGLEventManager::openGL_SpecialFunc(int key, int, int) {
    if (key == GLUT_KEY_LEFT)
        deliver(LEFT_AS_CHARACTER);
    else if (key == GLUT_KEY_RIGHT)
        deliver(RIGHT_AS_CHARACTER);
}

void OpenGLEventManager::openGL_MouseFunc(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
    PointerListener* listener = vglOpenGLDevice::theOpenGLEventManager.pointerListener;
    const vglOpenGLDevice* device = vglOpenGLDevice::theDevice;
    if (listener == nullptr || device == nullptr) return;
    // A click costs what its keys cost, a repaint or more: a quit behind clicks made ahead
    // must not wait until they are worked off, as behind keys.
    endIfQuitRequested();
    int displayX = 0;
    int displayY = 0;
    if (device->displayPixelAt(x, y, displayX, displayY))
        listener->pointerPressed(displayX, displayY);
}

}  // namespace vorda
