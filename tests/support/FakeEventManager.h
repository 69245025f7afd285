#pragma once

#include <vector>

#include "EventManager.h"

// An event manager whose pauses are recorded and return at once.
class FakeEventManager : public vorda::EventManager {
  public:
    void doEventLoop() override { ++loops; }
    void msleep(unsigned int milliseconds) override { sleeps.push_back(milliseconds); }

    unsigned long totalSleep() const {
        unsigned long sum = 0;
        for (unsigned int s : sleeps) sum += s;
        return sum;
    }

    std::vector<unsigned int> sleeps;
    int loops = 0;
};
