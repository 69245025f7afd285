#include "CanvasEventManager.h"

#include <emscripten.h>

#include <cstdlib>

#include "vglCanvasDevice.h"

extern "C" {
// The page side, in vorda_canvas.js.
void vorda_canvas_listen_for_keys();
// Starts taking the presses of the pointer on the canvas with this id.
void vorda_canvas_listen_for_pointer(const char* canvasId);
// Suspends the calling chain until a key is typed or the canvas pressed or, for a timeout of
// 0 or more, until that many milliseconds have passed.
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
    : EventManager(), idleFunction(nullptr), listening(false), listeningToPointer(false) {}

void CanvasEventManager::setKeyboardListener(KeyboardListener* listener) {
    EventManager::setKeyboardListener(listener);
    if (!listening) vorda_canvas_listen_for_keys();
    listening = true;
}

void CanvasEventManager::setPointerListener(PointerListener* listener) {
    EventManager::setPointerListener(listener);
    if (listeningToPointer || vglCanvasDevice::theDevice == nullptr) return;
    vorda_canvas_listen_for_pointer(vglCanvasDevice::theDevice->canvasId);
    listeningToPointer = true;
}

void CanvasEventManager::doEventLoop() {
    for (;;) {
        InputQueue::Input next{};
        if (inputs.take(next)) {
            hand(next);
        } else if (idleFunction) {
            idleFunction();
        } else {
            vorda_canvas_wait(WAIT_FOREVER);
        }
    }
}

// Without a listener the input is dropped, as in the window.
void CanvasEventManager::hand(const InputQueue::Input& input) {
    if (input.kind == InputQueue::Input::KEY) {
        if (keyboardListener) keyboardListener->keyPressed(input.key, input.modifiers);
    } else if (pointerListener) {
        pointerListener->pointerPressed(input.x, input.y);
    }
}

void CanvasEventManager::msleep(unsigned int milliseconds) {
    const double deadline = emscripten_get_now() + milliseconds;
    for (;;) {
        if (inputs.holdsKey(KEY_ESCAPE)) endProgram();
        const double remaining = deadline - emscripten_get_now();
        if (remaining <= 0) return;
        vorda_canvas_wait(static_cast<int>(remaining + 0.999));
    }
}

void CanvasEventManager::setIdleFunction(void (*idle)()) {
    idleFunction = idle;
}

void CanvasEventManager::discardPendingInput() {
    inputs.clear();
}

void CanvasEventManager::keyTyped(char key, int modifiers) {
    inputs.pushKey(key, modifiers);
}

void CanvasEventManager::canvasPressed(int x, int y) {
    inputs.pushPress(x, y);
}

}  // namespace vorda
