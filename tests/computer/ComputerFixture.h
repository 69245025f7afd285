#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "GameFixture.h"

using Dice = std::vector<short>;  // die numbers 1 to 5

// The computer's decisions on a game with the board drawn, the human to move in round 1. A
// failing test leaves its last frame in computer_tests_out/.
class ComputerTest : public GameTest {
  protected:
    static constexpr unsigned int COM_WAIT = 100;
    static constexpr unsigned int ROLL_WAIT = 10;

    ComputerTest();

    // A new game on a cleared record, as at the start of a test; no pause recorded.
    void freshGame();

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

    // Category k of side s used earlier in the game with this value (-2 crossed out); the
    // total grows by a positive value.
    static void fill(short k, short s, short value);
    static void fillAll(std::initializer_list<short> ks, short s, short value = CELL_CROSSED_OUT);

    // The dice marked for the second throw.
    Dice markedDice() const;
    // The computer's categories that became filled while the action ran.
    std::vector<short> enteredBy(const std::function<void()>& action);

    // The pixels of the message line now, and those a text drawn there would give.
    std::vector<uint16_t> messageLine() const;
    std::vector<uint16_t> messageLineShowing(const char* text);
};
