#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "GameHarness.h"
#include "PauseWatch.h"
#include "RarePaths.h"

// A key that never came back: the game paused more often than any key can make it.
struct StalledKey : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The program headless, played only through its keyboard listener: a real frame buffer, the
// real font and board, pauses that return at once, and the listener the program installs,
// called exactly as the window calls it. After every key the record and the board are
// checked (PlayChecks) and the rare roads counted (RarePaths).
class SoakRig {
  public:
    // More pauses than this in one key is a stall. A whole computer turn with hands thrown
    // again and a Dormida at its end makes a few hundred.
    static constexpr unsigned long long PAUSES_PER_KEY = 100000;

    SoakRig();
    ~SoakRig();
    SoakRig(const SoakRig&) = delete;
    SoakRig& operator=(const SoakRig&) = delete;

    // The program as it starts: a cleared record, configured, the board of an unstarted game,
    // waiting for the first key (mode 1). The dice come from the fallback sequence of seed.
    void startProgram(unsigned int seed);

    // One key as the window delivers it; afterwards `violations` holds what went wrong.
    void press(char key);

    const uint16_t* frame() const { return harness.device.buffer; }

    GameHarness harness;
    PauseWatch pauses;
    DadexKeyboardListener listener;
    RarePaths paths;
    std::vector<std::string> violations;
    unsigned long long pausesThisKey = 0;
};

// Scripted dice for the targeted plays (the rolling faces shown before come first).
// The next first throw comes to rest on these five faces.
void scriptFirstThrow(std::initializer_list<int> faces);
// The next second throw gives the marked dice, in die order, these faces.
void scriptSecondThrow(std::initializer_list<int> faces);
