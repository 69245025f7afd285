#include "CanvasEventManager.h"

#include <emscripten.h>

#include <cstdlib>

extern "C" {
// The page side, in vorda_canvas.js.
void vorda_canvas_listen_for_keys();
// Suspends the calling chain until a key is typed or, for a timeout of 0 or more, until
// that many milliseconds have passed.
void vorda_canvas_wait(int timeoutMilliseconds);
}

namespace vorda {

namespace {

constexpr char KEY_ESCAPE = 27;
constexpr int WAIT_FOREVER = -1;

// Escape ends the program: the page is told through the runtime's exit.
[[noreturn]] void endProgram() {
    exit(0);
}

}  // namespace

CanvasEventManager::CanvasEventManager()
    : EventManager(), idleFunction(nullptr), listening(false) {}

void CanvasEventManager::setKeyboardListener(KeyboardListener* listener) {
    EventManager::setKeyboardListener(listener);
    if (!listening) vorda_canvas_listen_for_keys();
    listening = true;
}

void CanvasEventManager::doEventLoop() {
    for (;;) {
        InputQueue::Key typed{};
        if (keys.take(typed)) {
            // Without a listener the key is dropped, as in the window.
            if (keyboardListener) keyboardListener->keyPressed(typed.key, typed.modifiers);
        } else if (idleFunction) {
            idleFunction();
        } else {
            vorda_canvas_wait(WAIT_FOREVER);
        }
    }
}

void CanvasEventManager::msleep(unsigned int milliseconds) {
    const double deadline = emscripten_get_now() + milliseconds;
    for (;;) {
        if (keys.holds(KEY_ESCAPE)) endProgram();
        const double remaining = deadline - emscripten_get_now();
        if (remaining <= 0) return;
        vorda_canvas_wait(static_cast<int>(remaining + 0.999));
    }
}

void CanvasEventManager::setIdleFunction(void (*idle)()) {
    idleFunction = idle;
}

void CanvasEventManager::discardPendingKeys() {
    keys.clear();
}

void CanvasEventManager::keyTyped(char key, int modifiers) {
    keys.push(key, modifiers);
}

}  // namespace vorda
