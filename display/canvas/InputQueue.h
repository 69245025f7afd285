#pragma once

#include <deque>

namespace vorda {

// The keys typed and the presses of the pointer made on the page and not yet handled, oldest
// first. They arrive while the game's work for an earlier one is paused; they wait here and are
// handed on one at a time, in the order made, once that work is over.
class InputQueue {
  public:
    struct Input {
        enum Kind { KEY, PRESS };
        Kind kind;
        char key;       // a KEY: the key code
        int modifiers;  // a KEY: 1 Shift, 2 Control, 4 Alt
        int x;          // a PRESS: the display pixel pressed, 0 at the top left
        int y;
    };

    void pushKey(char key, int modifiers);
    void pushPress(int x, int y);
    // Takes the oldest input into `out`; false when none is waiting.
    bool take(Input& out);
    // True when this key is among the keys waiting.
    bool holdsKey(char key) const;
    bool empty() const { return inputs.empty(); }
    // Drops every key and press still waiting.
    void clear();

  private:
    std::deque<Input> inputs;
};

}  // namespace vorda
