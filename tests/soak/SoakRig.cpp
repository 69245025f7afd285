/*
 * Plays the game headless, one key at a time, for the soak tests. startProgram sets up the board
 * and the dice, then press brackets the listener call with the path counter and gathers all
 * complaints into violations. The game's state is the global cw, so rigs share it.
 */
#include "SoakRig.h"

#include "Dadex.h"
#include "PlayChecks.h"
#include "Screen.h"
#include "ScriptedRand.h"
#include "Startup.h"

SoakRig::SoakRig() : listener(&cw) {
    vorda::GraphicInfo::setEventManager(&pauses);
    pauses.onPause = [this](unsigned int) {
        // Throwing leaves press at once, so violations still holds the previous key's result.
        if (++pausesThisKey > PAUSES_PER_KEY) throw StalledKey("a key paused without end");
        paths.atPause(cw, frame());
    };
    ginfo = harness.info;
}

SoakRig::~SoakRig() {
    ginfo = nullptr;
    scripted_rand::reset();
}

void SoakRig::startProgram(unsigned int seed) {
    scripted_rand::reset(seed);
    harness.resetRecord();
    DispInit_dadex(&cw);
    newgame(&cw);
    harness.info->repaint();
    paths.restart(cw);
}

void SoakRig::press(char key) {
    // Escape would end the test's own process, with status 0 as if all were well.
    if (key == 27) {
        violations = {"Escape was about to be typed: it ends the program"};
        return;
    }
    pausesThisKey = 0;
    paths.beforeKey(cw, key);
    listener.keyPressed(key, 0);
    paths.afterKey(cw, frame());
    violations = playViolations(cw, frame());
    violations.insert(violations.end(), paths.problems.begin(), paths.problems.end());
    // Cleared so that a problem is reported with one key only.
    paths.problems.clear();
}

void scriptFirstThrow(std::initializer_list<int> faces) {
    scripted_rand::pushFirstThrow(faces, cw.roll_frames);
}

void scriptSecondThrow(std::initializer_list<int> faces) {
    scripted_rand::pushSecondThrow(faces, cw.roll_frames);
}
