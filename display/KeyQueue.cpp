#include "KeyQueue.h"

#include <algorithm>

namespace vorda {

void KeyQueue::push(char key, int modifiers) {
    keys.push_back(Key{key, modifiers});
}

bool KeyQueue::take(Key& out) {
    if (keys.empty()) return false;
    out = keys.front();
    keys.pop_front();
    return true;
}

bool KeyQueue::holds(char key) const {
    return std::any_of(keys.begin(), keys.end(), [key](const Key& k) { return k.key == key; });
}

void KeyQueue::clear() {
    keys.clear();
}

}  // namespace vorda
