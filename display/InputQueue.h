#pragma once

#include <deque>

namespace vorda {

// The keys typed on the page and not yet handled, oldest first. Keys arrive while the
// game's work for an earlier key is paused; they wait here and are handed on one at a
// time, in the order typed, once that work is over.
class InputQueue {
  public:
    struct Key {
        char key;
        int modifiers;  // 1 Shift, 2 Control, 4 Alt
    };

    void push(char key, int modifiers);
    // Takes the oldest key into `out`; false when none is waiting.
    bool take(Key& out);
    bool holds(char key) const;
    bool empty() const { return keys.empty(); }
    // Drops every key still waiting.
    void clear();

  private:
    std::deque<Key> keys;
};

}  // namespace vorda
