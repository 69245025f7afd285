#include "InputQueue.h"

#include <algorithm>

namespace vorda {

void InputQueue::pushKey(char key, int modifiers) {
    inputs.push_back(Input{Input::KEY, key, modifiers, 0, 0});
}

void InputQueue::pushPress(int x, int y) {
    inputs.push_back(Input{Input::PRESS, 0, 0, x, y});
}

bool InputQueue::take(Input& out) {
    if (inputs.empty()) return false;
    out = inputs.front();
    inputs.pop_front();
    return true;
}

bool InputQueue::holdsKey(char key) const {
    return std::any_of(inputs.begin(), inputs.end(),
                       [key](const Input& i) { return i.kind == Input::KEY && i.key == key; });
}

void InputQueue::clear() {
    inputs.clear();
}

}  // namespace vorda
