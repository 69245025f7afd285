#pragma once

#include <chrono>
#include <deque>

#include "EventManager.h"
#include "TerminalKeys.h"

namespace vorda {

// What the terminal's event manager needs of the screen it reads for.
class TerminalScreen {
  public:
    // The terminal has been resized: show the frame at the new size.
    virtual void terminalResized() = 0;
    // The display pixel a character cell stands for, as the screen shows the board now; false
    // outside the board.
    virtual bool boardPoint(int column, int row, int& x, int& y) const = 0;
};

// Keys and mouse presses from a terminal in raw mode, with the window's key codes and
// modifier word, and pauses that keep reading: whatever is typed or clicked during a pause
// waits, in order, and is handed on one at a time by the event loop once the work of the key
// before is over. At most MOST_WAITING wait; what comes while that many wait is dropped, so
// that the game never goes on playing long after the player has stopped, nor keeps more and
// more of what is typed. Escape or Ctrl+C ends the program at once (status 0), also during a
// pause, behind keys still waiting and among those dropped. An Escape is told from the start
// of an arrow's sequence by the wait for a further byte: ESCAPE_WAIT.
class TerminalEventManager : public EventManager {
  public:
    static constexpr std::chrono::milliseconds ESCAPE_WAIT{40};
    // A whole turn typed ahead (Enter, the cursor moved and the dice marked, Enter, a
    // category) with room to spare.
    static constexpr size_t MOST_WAITING = 16;

    TerminalEventManager();

    // Reads the terminal on this descriptor from now on, and learns of its resizes (SIGWINCH),
    // which go to the screen.
    void open(int input, TerminalScreen* screen);

    // Hands the waiting keys and presses on in the order typed: a key to the keyboard
    // listener, a press on the board to the pointer listener, as a display pixel. Between them
    // runs the idle function, if one is set, else it waits for the terminal without using the
    // processor. Never returns.
    void doEventLoop() override;
    // Reads the terminal until the time is up.
    void msleep(unsigned int milliseconds) override;

    // Called between keys while nothing waits, like the window system's idle callback.
    void setIdleFunction(void (*idle)());
    // Drops what was typed and clicked so far; an Escape or Ctrl+C among it still ends the
    // program.
    void discardPendingInput();

    // Hands the oldest waiting key or press on; false when nothing waits.
    bool deliverNext();
    // Reads what the terminal has sent, waiting up to `timeout` for it to send something
    // (less while an Escape is undecided; a negative timeout waits as long as it takes).
    // Ends the program with status 1 when the terminal is gone.
    void readInput(std::chrono::milliseconds timeout);
    // Ends the program when an Escape or Ctrl+C has come.
    void endIfAsked() const;

    // Decoded, not yet handed on, in order, at most MOST_WAITING; presses are kept as pixels.
    std::deque<TerminalInput> inputs;

  private:
    void readAvailable();
    void takeDecoded(std::deque<TerminalInput>& decoded);

    int input;
    TerminalScreen* screen;
    TerminalKeyDecoder decoder;
    bool quitAsked;  // an Escape or Ctrl+C has come, waiting or dropped
    std::chrono::steady_clock::time_point lastByte;
    void (*idleFunction)();
};

}  // namespace vorda
