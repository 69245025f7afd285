// The counts of the rare roads are only worth printing if each road is counted once when
// it is taken, and not when it is not: scripted plays, counted exactly.
#include <gtest/gtest.h>

#include "Dadex.h"
#include "RarePaths.h"
#include "SoakRig.h"
#include "TargetedPlay.h"

namespace {

class RarePathsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        EXPECT_FALSE(play.failed()) << play.fault;
        EXPECT_EQ(rig.paths.problems, std::vector<std::string>());
    }
    const PathCounts& counts() const { return rig.paths.counts; }

    SoakRig rig;
    TargetedPlay play{rig, 23};
};

TEST_F(RarePathsTest, ADormidaOnTheStartKeyIsCountedOnceAndTheNextKeyStartsAGame) {
    dormidaOnTheStartKey(play);
    EXPECT_EQ(counts().dormida[1], 1);
    EXPECT_EQ(counts().dormida[2], 0);
    EXPECT_EQ(counts().dormidaOnStartKey, 1);
    EXPECT_EQ(counts().games, 2);
    EXPECT_EQ(cw.mode, MODE_PLAY);
}

TEST_F(RarePathsTest, TheHumansDormidaOnEnterIsCountedForThePlayer) {
    humanDormidaInRoundTwo(play);
    EXPECT_EQ(counts().dormida[1], 1);
    EXPECT_EQ(counts().dormidaOnStartKey, 0);
    // The key handler has set out a new board, waiting for the next key.
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
    EXPECT_EQ(cw.round, 1);
}

TEST_F(RarePathsTest, TheComputersDormidaIsCountedForTheComputer) {
    computerDormida(play);
    EXPECT_EQ(counts().dormida[2], 1);
    EXPECT_EQ(counts().dormida[1], 0);
    EXPECT_EQ(counts().dormidaAfterRethrow, 0);
}

TEST_F(RarePathsTest, OnlyTheThirdGrandeOfTheHumanIsAJoker) {
    humanJoker(play);
    EXPECT_EQ(cw.score[sheet_index(GRANDE, PLAYER)], 50);
    EXPECT_EQ(cw.score[sheet_index(SECOND_GRANDE, PLAYER)], 50);
    EXPECT_EQ(cw.score[sheet_index(6, PLAYER)], 30);
    EXPECT_EQ(counts().joker[1], 1);
    EXPECT_EQ(counts().joker[2], 0);
}

TEST_F(RarePathsTest, OnlyTheThirdGrandeOfTheComputerIsAJoker) {
    computerJoker(play);
    EXPECT_EQ(cw.grandes[2], 3);
    EXPECT_EQ(cw.score[sheet_index(6, COMPUTER)], 30);
    EXPECT_EQ(counts().joker[2], 1);
}

TEST_F(RarePathsTest, EachQuestionAndEachAnswerIsCounted) {
    humanAskedToThrowAgain(play);
    EXPECT_EQ(counts().question[7], 2);
    EXPECT_EQ(counts().question[8], 1);
    EXPECT_EQ(counts().answerThrowAgain, 1);
    EXPECT_EQ(counts().answerPlayOn, 2);
}

TEST_F(RarePathsTest, TheComputerTakingAHandIsNotCountedAsThrowingItAgain) {
    computerThrowsAgain(play, false);
    EXPECT_EQ(counts().computerTakes, 1);
    EXPECT_EQ(counts().computerRethrows, 1);
    EXPECT_EQ(cw.demano[sheet_index(ESCALERA, COMPUTER)], 2);
}

TEST_F(RarePathsTest, ADormidaInAHandThrownAgainStaysOnTheBoard) {
    computerThrowsAgain(play, true);
    EXPECT_EQ(counts().dormida[2], 1);
    EXPECT_EQ(counts().dormidaAfterRethrow, 1);
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
    EXPECT_EQ(cw.round, 2);
}

// A whole game of random keys that ends by the totals leaves its sheets on the board: the
// crossings-out counted are the " 0" cells, and each side's last category, entered in round
// 11, is an auto-fill at most once per side, and never for a computer turn not played.
TEST(RarePathsWholeGame, CrossingsOutAndTheRoundElevenFillsMatchTheSheetsLeft) {
    SoakRig rig;
    for (unsigned int seed = 1; seed <= 20; seed++) {
        rig.paths.counts = PathCounts();
        TargetedPlay play(rig, seed);
        play.press('x');
        play.finishWithRandomKeys(10000);
        ASSERT_FALSE(play.failed()) << play.fault;
        const PathCounts& c = rig.paths.counts;
        const bool endedByTheTotals = c.games == 1 && c.humanWins + c.computerWins + c.draws == 1;
        if (!endedByTheTotals) continue;
        for (short s = PLAYER; s <= COMPUTER; s++) {
            long zeros = 0;
            for (short k = 1; k <= 11; k++) zeros += cw.score[sheet_index(k, s)] == -2 ? 1 : 0;
            EXPECT_EQ(c.crossedOut[s], zeros) << "seed " << seed << ", side " << s;
        }
        // The computer's eleventh turn is not played when it leads after the human's.
        bool computerPlayedEleven = true;
        for (short k = 1; k <= 11; k++)
            computerPlayedEleven &= cw.filled[sheet_index(k, COMPUTER)] == 1;
        EXPECT_LE(c.autoFill[1], 1);
        EXPECT_LE(c.autoFill[2], computerPlayedEleven ? 1 : 0) << "seed " << seed;
        return;
    }
    FAIL() << "no game of the first 20 seeds ended by the totals";
}

}  // namespace
