#pragma once

namespace vorda {

// Receives every typed key. modifiers: 1 Shift, 2 Control, 4 Alt, any combination.
class KeyboardListener {
  public:
    virtual void keyPressed(char key, int modifiers) = 0;
};

// A source of key events with a blocking pause.
class EventManager {
  public:
    EventManager();

    // Stores the listener, replacing any earlier one; null is accepted.
    virtual void setKeyboardListener(KeyboardListener* listener);
    // Runs the event loop; the window's loop never returns.
    virtual void doEventLoop() = 0;
    // Blocks for that many milliseconds.
    virtual void msleep(unsigned int milliseconds) = 0;

    KeyboardListener* keyboardListener;
};

}  // namespace vorda
