// The computer's whole turn: its pauses, a served hand, a Dormida, a hand thrown again.
#include "ComputerFixture.h"
#include "Screen.h"

namespace {

std::vector<unsigned int> repeated(unsigned int ms, int n) {
    return std::vector<unsigned int>(static_cast<std::size_t>(n), ms);
}

std::vector<unsigned int> operator+(std::vector<unsigned int> a,
                                    const std::vector<unsigned int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

class TurnTest : public ComputerTest {};

// 1 3 3 4 6 keeps the trio 3 3 4 and throws the 1 and the 6 again.
TEST_F(TurnTest, PlainTurnPausesFourTimesAroundItsTwoThrows) {
    pushFirstThrow({1, 3, 3, 4, 6});
    scripted_rand::pushPercentile(1);
    pushSecondThrow({2, 5});

    EXPECT_EQ(playComputerTurn(), 0);

    const auto wait = repeated(COM_WAIT, 1);
    EXPECT_EQ(sleeps(),
              wait + repeated(ROLL_WAIT, 25) + wait + wait + repeated(ROLL_WAIT, 10) + wait);
    EXPECT_EQ(cw.side, PLAYER);
    EXPECT_EQ(cw.round, 2);
    EXPECT_EQ(scripted_rand::pending(), 0u);
}

TEST_F(TurnTest, RoundElevenAddsThePauseOfTheAutomaticEntry) {
    for (short k = 1; k <= 10; k++) fill(k, COMPUTER, -2);
    cw.round = 11;
    pushFirstThrow({1, 3, 3, 4, 6});
    scripted_rand::pushPercentile(1);
    pushSecondThrow({2, 5});

    EXPECT_EQ(playComputerTurn(), 0);

    EXPECT_EQ(pausesOf(COM_WAIT), 5);
    EXPECT_EQ(filled(SECOND_GRANDE, COMPUTER), 1) << "the last category is crossed out";
    EXPECT_EQ(score(SECOND_GRANDE, COMPUTER), -2);
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START) << "equal totals: the game is over";
}

TEST_F(TurnTest, ServedFulPursuedGoesOnToTheSecondThrow) {
    // 3 3 3 4 4 with face 3 open, d 30: the first 4 is thrown again.
    pushFirstThrow({3, 3, 3, 4, 4});
    scripted_rand::pushPercentile(30);
    pushSecondThrow({3});

    EXPECT_EQ(playComputerTurn(), 0);

    const auto wait = repeated(COM_WAIT, 1);
    EXPECT_EQ(sleeps(),
              wait + repeated(ROLL_WAIT, 25) + wait + wait + repeated(ROLL_WAIT, 5) + wait);
    // 3 3 3 3 4: the 4 can be turned over, a Grande.
    EXPECT_EQ(score(GRANDE, COMPUTER), 50);
}

// From round 8 on, a Poca served on the first throw is taken whatever the draw: its message
// during the pause, 45 points, and no second throw. (The draw of 100 would throw the lone die
// again in the rounds before.)
TEST_F(TurnTest, ServedPocaFromRoundEightIsTakenOnTheFirstThrow) {
    const short usedEarlier[] = {1, 2, 3, 4, 6, ESCALERA, FUL, GRANDE, SECOND_GRANDE};
    for (short round : {8, 10}) {
        SCOPED_TRACE(round);
        freshGame();
        for (short i = 0; i < round - 1; i++) fill(usedEarlier[i], COMPUTER, CELL_CROSSED_OUT);
        cw.round = round;
        pushFirstThrow({5, 5, 1, 5, 5});
        scripted_rand::pushPercentile(100);
        std::vector<uint16_t> shownAtLastPause;
        events.onPause = [&](unsigned int) { shownAtLastPause = messageLine(); };

        EXPECT_EQ(playComputerTurn(), 0);

        const auto wait = repeated(COM_WAIT, 1);
        EXPECT_EQ(sleeps(), wait + repeated(ROLL_WAIT, 25) + wait + wait) << "no second throw";
        EXPECT_EQ(shownAtLastPause, messageLineShowing("    Poca de-mano!    "));
        EXPECT_EQ(score(POCA, COMPUTER), 45);
        EXPECT_EQ(demano(POCA, COMPUTER), 1);
        EXPECT_EQ(cw.side, PLAYER);
        EXPECT_EQ(cw.round, round + 1);
        EXPECT_EQ(scripted_rand::pending(), 0u) << "the draw is made";
    }
}

TEST_F(TurnTest, DormidaOnTheFirstThrowEndsTheGameWithoutAPause) {
    layComputerFirstThrow({4, 4, 4, 4, 4});
    EXPECT_EQ(judge_com(&cw), 1);
    EXPECT_EQ(pausesOf(COM_WAIT), 0);
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
    EXPECT_EQ(markedDice(), Dice{});

    // The same through the change of side: the result reaches the human's choice.
    freshGame();
    pushFirstThrow({2, 2, 2, 2, 2});
    EXPECT_EQ(playComputerTurn(), 1);
    ASSERT_GE(sleeps().size(), 27u);
    EXPECT_EQ(sleeps()[0], COM_WAIT);
    EXPECT_EQ(std::count(sleeps().begin() + 1, sleeps().end(), COM_WAIT), 0);
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
}

TEST_F(TurnTest, DormidaAfterThrowingAgainLeavesTheOuterResultZero) {
    fill(ESCALERA, COMPUTER, 25);
    demano(ESCALERA, COMPUTER) = 1;
    layComputerFirstThrow({2, 3, 4, 5, 6});
    pushFirstThrow({6, 6, 6, 6, 6});

    EXPECT_EQ(judge_com(&cw), 0);

    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START) << "the game ended inside";
    EXPECT_EQ(demano(ESCALERA, COMPUTER), 2);
    EXPECT_EQ(score(ESCALERA, COMPUTER), 25);
}

TEST_F(TurnTest, FiveDiceInOneGroupAreKeptAndTurnedIntoAGrande) {
    // Three 2s and two 5s with the Ful used: no hand is served, no die is marked, and
    // turning the two 5s over after the (empty) second throw makes five 2s.
    fill(FUL, COMPUTER, 30);
    layComputerFirstThrow({2, 5, 2, 5, 2});

    EXPECT_EQ(judge_com(&cw), 0);

    EXPECT_EQ(sleeps(), repeated(COM_WAIT, 3)) << "no die rolled";
    EXPECT_EQ(score(GRANDE, COMPUTER), 50);
    EXPECT_EQ(cw.thrown[2], 5) << "the dice stay as thrown";
}
