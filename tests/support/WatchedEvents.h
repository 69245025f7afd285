#pragma once

#include <functional>

#include "FakeEventManager.h"

// Records every pause like the fake event manager and lets a test look at the frame while the
// game pauses (the rolling dice, a message shown for a moment, the blinking name).
class WatchedEvents : public FakeEventManager {
  public:
    void msleep(unsigned int milliseconds) override {
        FakeEventManager::msleep(milliseconds);
        if (onPause) onPause(milliseconds);
    }
    std::function<void(unsigned int)> onPause;
};
