#pragma once

namespace vorda {

// Receives every typed key. modifiers: 1 Shift, 2 Control, 4 Alt, any combination.
class KeyboardListener {
  public:
    virtual void keyPressed(char key, int modifiers) = 0;
};

// Receives every press of the pointer on the display: a click of the mouse, a tap of a finger
// or a pen. x and y are display pixels, 0 at the top left; a front end that shows the display
// enlarged has undone its enlargement. A press outside the display never arrives.
class PointerListener {
  public:
    virtual void pointerPressed(int x, int y) = 0;
};

// Told at every pause of the program, once the frame drawn so far is shown and before the
// wait: the moment that frame is there to be seen.
class PauseListener {
  public:
    virtual void pauseBegins(unsigned int milliseconds) = 0;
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
    // Stores the pointer listener, replacing any earlier one; null is accepted. A front end
    // without a pointer never calls it; one with a pointer also starts taking its presses, as
    // setKeyboardListener does for the keys.
    virtual void setPointerListener(PointerListener* listener);

    KeyboardListener* keyboardListener;
    PointerListener* pointerListener;
};

}  // namespace vorda
