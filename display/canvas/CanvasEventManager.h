#pragma once

#include "EventManager.h"
#include "InputQueue.h"

namespace vorda {

// Key and pointer events from the page, keys with the window's key codes and modifier word,
// presses of the pointer on the canvas (mouse, finger or pen) as display pixels, and pauses that
// really pause (Emscripten's Asyncify: the game's call chain is suspended and the browser runs
// on). Keys typed and presses made meanwhile wait in one queue and are handed to their listeners
// one at a time, in the order made, by the event loop, never inside the work of an earlier one.
// A long backlog is handed on in slices, the browser let run between them, so that the page
// stays responsive and an Escape typed meanwhile ends the program at the next slice.
class CanvasEventManager : public EventManager {
  public:
    CanvasEventManager();

    // Stores the listener and starts taking the page's keys (once).
    void setKeyboardListener(KeyboardListener* listener) override;
    // Stores the listener and starts taking the presses on the canvas of
    // vglCanvasDevice::theDevice (once).
    void setPointerListener(PointerListener* listener) override;
    // Hands the queued keys and presses to their listeners in the order made; between them runs
    // the idle function, if one is set, else waits for the next input without using the
    // processor. Once it has run for a slice without a pause, lets the browser run before it
    // goes on. Never returns.
    void doEventLoop() override;
    // Shows nothing itself (the facade repaints around it); an Escape typed during the
    // pause ends the program at once, as the window does.
    void msleep(unsigned int milliseconds) override;

    // Called between inputs while none waits, like the window system's idle callback.
    void setIdleFunction(void (*idle)());
    // Drops the keys typed and the presses made while the present input's work ran.
    void discardPendingInput();
    // A key typed on the page (called from the page's key handler).
    void keyTyped(char key, int modifiers);
    // A press of the pointer on the canvas at this display pixel (called from the page).
    void canvasPressed(int x, int y);

    InputQueue inputs;

  private:
    void hand(const InputQueue::Input& input);
    // Suspends the game's call chain, the browser running meanwhile, until an input arrives
    // or the timeout (ms, 0 or more) is over; a new slice begins once it is.
    void wait(int timeoutMilliseconds);
    // A slice is over: the browser runs the tasks waiting (input, a frame to draw), then the
    // next slice begins, unless an Escape came meanwhile: that ends the program.
    void yieldToPage();

    void (*idleFunction)();
    double sliceBegan;  // the page's clock (ms) when the game last got the processor back
    bool listening;
    bool listeningToPointer;
};

}  // namespace vorda
