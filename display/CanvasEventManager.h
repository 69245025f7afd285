#pragma once

#include "EventManager.h"
#include "InputQueue.h"

namespace vorda {

// Key events from the page, with the window's key codes and modifier word, and pauses
// that really pause (Emscripten's Asyncify: the game's call chain is suspended and the
// browser runs on). Keys typed meanwhile wait in a queue and are handed to the listener one
// at a time by the event loop, never inside the work of an earlier key.
class CanvasEventManager : public EventManager {
  public:
    CanvasEventManager();

    // Stores the listener and starts taking the page's keys (once).
    void setKeyboardListener(KeyboardListener* listener) override;
    // Hands the queued keys to the listener in the order typed; between keys runs the idle
    // function, if one is set, else waits for the next key without using the processor.
    // Never returns.
    void doEventLoop() override;
    // Shows nothing itself (the facade repaints around it); an Escape typed during the
    // pause ends the program at once, as the window does.
    void msleep(unsigned int milliseconds) override;

    // Called between keys while no key waits, like the window system's idle callback.
    void setIdleFunction(void (*idle)());
    // Drops the keys typed while the present key's work ran.
    void discardPendingKeys();
    // A key typed on the page (called from the page's key handler).
    void keyTyped(char key, int modifiers);

    InputQueue keys;

  private:
    void (*idleFunction)();
    bool listening;
};

}  // namespace vorda
