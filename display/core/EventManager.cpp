#include "EventManager.h"

namespace vorda {

EventManager::EventManager() : keyboardListener(nullptr), pointerListener(nullptr) {}

void EventManager::setKeyboardListener(KeyboardListener* listener) {
    keyboardListener = listener;
}

void EventManager::setPointerListener(PointerListener* listener) {
    pointerListener = listener;
}

}  // namespace vorda
