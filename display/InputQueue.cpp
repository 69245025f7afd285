#include "InputQueue.h"

#include <algorithm>

namespace vorda {

void InputQueue::push(char key, int modifiers) {
    keys.push_back(Key{key, modifiers});
}

bool InputQueue::take(Key& out) {
    if (keys.empty()) return false;
    out = keys.front();
    keys.pop_front();
    return true;
}

bool InputQueue::holds(char key) const {
    return std::any_of(keys.begin(), keys.end(), [key](const Key& k) { return k.key == key; });
}

void InputQueue::clear() {
    keys.clear();
}

}  // namespace vorda
