#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "RecordSetup.h"
#include "ScriptedRand.h"
#include "WatchedEvents.h"

using Dice = std::vector<short>;  // die numbers 1 to 5

// A headless game with the board drawn, the human to move in round 1, rand() scripted.
// The sheet helpers act on the computer's side (2) unless told otherwise.
class ComputerTest : public ::testing::Test {
  protected:
    static constexpr short COMPUTER = 2;
    static constexpr short PLAYER = 1;
    static constexpr unsigned int COM_WAIT = 100;
    static constexpr unsigned int ROLL_WAIT = 10;

    ComputerTest();
    ~ComputerTest() override;

    // A new game on a cleared record, as at the start of a test; no pause recorded.
    void freshGame();

    // Scripts a first throw: every pass but the last rolls filler faces, the last pass
    // gives the dice 1 to 5 these faces.
    static void pushFirstThrow(const Faces& faces);
    // Scripts a second throw: each marked die, in die order, lands on the next face.
    static void pushSecondThrow(std::initializer_list<int> faces);

    // The computer at its first throw with these dice lying, not judged yet.
    void layComputerFirstThrow(const Faces& faces);
    // The same, judged as a first throw: faces and hands de mano offered, groups counted.
    void judgeComputerFirstThrow(const Faces& faces);
    // The computer after its second throw with these dice lying, not judged yet.
    void layComputerSecondThrow(const Faces& faces);
    // The same, judged.
    void judgeComputerSecondThrow(const Faces& faces);
    // The human has just chosen: the change of side starts the computer's turn.
    short playComputerTurn();

    // Sheet entries of category k for side s.
    short& filled(short k, short s = COMPUTER) { return cw.filled[sheet_index(k, s)]; }
    short& score(short k, short s = COMPUTER) { return cw.score[sheet_index(k, s)]; }
    short& avail(short k, short s = COMPUTER) { return cw.avail[sheet_index(k, s)]; }
    short& demano(short k, short s = COMPUTER) { return cw.demano[sheet_index(k, s)]; }
    // Category k used earlier in the game with this value (-2 crossed out); the total
    // grows by a positive value.
    void fill(short k, short value, short s = COMPUTER);
    void fillAll(std::initializer_list<short> ks, short value = -2, short s = COMPUTER);

    // The dice marked for the second throw.
    Dice markedDice() const;
    // The computer's categories that became filled while the action ran.
    std::vector<short> enteredBy(const std::function<void()>& action);

    // The pixels of the message line now, and those a text drawn there would give.
    std::vector<uint16_t> messageLine() const;
    std::vector<uint16_t> messageLineShowing(const char* text);

    int pausesOf(unsigned int milliseconds) const;
    std::vector<unsigned int>& sleeps() { return events.sleeps; }

    GameHarness h;
    WatchedEvents events;
};
