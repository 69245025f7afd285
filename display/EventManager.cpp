#include "EventManager.h"

namespace vorda {

EventManager::EventManager() : keyboardListener(nullptr) {}

void EventManager::setKeyboardListener(KeyboardListener* listener) {
    keyboardListener = listener;
}

}  // namespace vorda
