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
// Suspends the calling chain only while the browser runs the tasks already waiting.
void vorda_canvas_yield();
}

namespace vorda {

namespace {

constexpr char KEY_ESCAPE = 27;
constexpr int WAIT_FOREVER = -1;
// The longest the game keeps the processor before the browser gets it back, also while it
// works through a backlog of input: well under the 50 ms after which a browser counts a task
// as long and the page as unresponsive.
constexpr double SLICE_MILLISECONDS = 10.0;

// Escape ends the program: the page is told through the runtime's exit.
[[noreturn]] void endProgram() {
    exit(0);
}

}  // namespace

CanvasEventManager::CanvasEventManager()
    : EventManager(),
      idleFunction(nullptr),
      sliceBegan(0.0),
      listening(false),
      listeningToPointer(false) {}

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
    sliceBegan = emscripten_get_now();
    for (;;) {
        if (emscripten_get_now() - sliceBegan >= SLICE_MILLISECONDS) yieldToPage();
        InputQueue::Input next{};
        if (inputs.take(next)) {
            hand(next);
        } else if (idleFunction) {
            idleFunction();
        } else {
            wait(WAIT_FOREVER);
        }
    }
}

void CanvasEventManager::wait(int timeoutMilliseconds) {
    vorda_canvas_wait(timeoutMilliseconds);
    sliceBegan = emscripten_get_now();
}

// Escape jumps the queue here as it does in a pause: the rest of a backlog is not worked
// through first.
void CanvasEventManager::yieldToPage() {
    vorda_canvas_yield();
    sliceBegan = emscripten_get_now();
    if (inputs.holdsKey(KEY_ESCAPE)) endProgram();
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
        wait(static_cast<int>(remaining + 0.999));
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
