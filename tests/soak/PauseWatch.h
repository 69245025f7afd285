#pragma once

#include <functional>

#include "EventManager.h"

// An event manager whose pauses return at once and let a test look at every moment the
// game puts on the screen: each msleep is a moment the window would show.
class PauseWatch : public vorda::EventManager {
  public:
    void doEventLoop() override {}
    void msleep(unsigned int milliseconds) override {
        ++pauses;
        pausedMs += milliseconds;
        if (onPause) onPause(milliseconds);
    }

    std::function<void(unsigned int)> onPause;
    unsigned long long pauses = 0;
    unsigned long long pausedMs = 0;
};
