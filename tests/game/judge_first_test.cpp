// Judging a first throw: the faces, the hands de mano, the human's question about a repeated
// hand and the Dormida.
#include <algorithm>

#include "RulesFixture.h"
#include "Screen.h"

namespace {

// offered() collects from 1 to 11, so the expected categories must be listed in ascending order.
struct FirstCase {
    Faces dice;
    std::vector<short> offered;
};

class FirstThrowTable : public RulesTest, public ::testing::WithParamInterface<FirstCase> {
  protected:
    void SetUp() override { startGame(); }
};

TEST_P(FirstThrowTable, OffersTheFacesShownAndTheExactHandsDeMano) {
    const FirstCase& c = GetParam();
    EXPECT_EQ(throwFirst(c.dice), 0);
    EXPECT_EQ(offered(cw.side), c.offered);
    EXPECT_EQ(cw.can_select, 1);
    EXPECT_EQ(cw.mode, MODE_PLAY);
}

// On a first throw just the faces that lie are offered, not what turning could show: 4 4 1 2 3
// gives 1 to 4, although the 1 and the 2 turned over would show 6 and 5. A complete hand de mano
// adds 7, 8 or 9.
INSTANTIATE_TEST_SUITE_P(
    Hands, FirstThrowTable,
    ::testing::Values(FirstCase{{4, 4, 1, 2, 3}, {1, 2, 3, 4}},
                      FirstCase{{2, 2, 3, 3, 3}, {2, 3, 8}},           // Ful de mano
                      FirstCase{{6, 4, 5, 3, 1}, {1, 3, 4, 5, 6, 7}},  // sorted 1 3 4 5 6
                      FirstCase{{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 7}},
                      FirstCase{{2, 6, 4, 3, 5}, {2, 3, 4, 5, 6, 7}},
                      FirstCase{{1, 2, 3, 4, 6}, {1, 2, 3, 4, 6}},  // no Escalera
                      FirstCase{{2, 2, 5, 5, 5}, {2, 5, 8}},
                      FirstCase{{2, 2, 5, 5, 6}, {2, 5, 6}},    // two pairs: no Ful
                      FirstCase{{4, 4, 4, 4, 2}, {2, 4, 9}},    // Poca de mano
                      FirstCase{{3, 3, 3, 3, 1}, {1, 3, 9}},    // the four of a later face
                      FirstCase{{6, 6, 6, 1, 2}, {1, 2, 6}}));  // three alike is nothing

TEST_F(RulesTest, NothingIsJudgedForAnUnknownSideOrThrow) {
    startGame();
    lay({4, 4, 1, 2, 3});
    cw.side = 0;
    EXPECT_EQ(judge_dadex(&cw), 2);
    cw.side = PLAYER;
    // With throw_no at 3 judge_player returns 0 and counts nothing, so count[4] stays 0 with two
    // 4s on the board.
    cw.throw_no = 3;
    EXPECT_EQ(judge_player(&cw), 0);
    EXPECT_EQ(cw.count[4], 0);
    EXPECT_TRUE(offered(cw.side).empty());
    EXPECT_EQ(cw.can_select, 0);
}

TEST_F(RulesTest, AFirstThrowOnlyAddsToTheCountOfPossibleCategories) {
    startGame();
    cw.n_avail = 7;
    judgeFirst({4, 4, 1, 2, 3});
    // Faces 1 to 4 are possible, so 7 becomes 11; a count started afresh would give 4.
    EXPECT_EQ(cw.n_avail, 11);
}

TEST_F(RulesTest, UsedCategoriesAreNotJudgedOnAFirstThrow) {
    startGame();
    fillCategory(4, PLAYER, 8);
    fillCategory(FUL, PLAYER, 30);
    avail(FUL, cw.side) = 1;  // left over: a used Ful is not judged at all, not even withdrawn
    throwFirst({4, 4, 2, 2, 2});
    // Face 4 is missing although two 4s lie, because its category is used.
    EXPECT_EQ(offered(cw.side), categories({2, 8}));
    EXPECT_EQ(score(4, cw.side), 8);
    EXPECT_EQ(cellText(4, PLAYER), " 8");
}

TEST_F(RulesTest, AnEscaleraFilledOnASecondThrowIsNotJudgedButFulAndPocaAre) {
    startGame();
    // The value matters: 20 is not the 25 of an Escalera de mano. A cell holding 25 after one hand
    // de mano brings up the question instead.
    fillCategory(ESCALERA, PLAYER, 20);
    judgeFirst({1, 2, 3, 4, 5});
    EXPECT_EQ(avail(ESCALERA, cw.side), 0);
    EXPECT_EQ(cw.demano_flag, 0);
    EXPECT_EQ(cw.mode, MODE_PLAY);
    EXPECT_EQ(cellText(ESCALERA, PLAYER), "20");
    judgeFirst({3, 3, 6, 6, 6});
    EXPECT_EQ(avail(FUL, cw.side), 1);
    // The Ful set the flag to 1, and judge_poca1 leaves the Poca alone while it is set.
    cw.demano_flag = 0;  // a later turn
    judgeFirst({6, 6, 6, 6, 3});
    EXPECT_EQ(avail(POCA, cw.side), 1);
}

TEST_F(RulesTest, OneHandDeManoPerThrowSkipsTheLaterJudgements) {
    startGame();
    judgeFirst({2, 2, 3, 3, 3});
    EXPECT_EQ(cw.demano_flag, 1);
    EXPECT_EQ(avail(FUL, cw.side), 1);
    avail(POCA, cw.side) = 1;  // a Poca judgement would withdraw this; after the Ful it is skipped
    judge_poca1(&cw);
    EXPECT_EQ(avail(POCA, cw.side), 1);
}

// The human has had the hand de mano before: the game asks instead of offering it.
struct QuestionCase {
    short category;
    Faces dice;
    short mode;
};

class RepeatedHandDeMano : public RulesTest, public ::testing::WithParamInterface<QuestionCase> {
  protected:
    void SetUp() override { startGame(); }
};

TEST_P(RepeatedHandDeMano, TheHumanIsAskedAndTheHandIsNotOffered) {
    const QuestionCase& c = GetParam();
    demano(c.category, PLAYER) = 1;
    // The whole throw runs between the two readings, so the check below asks just for more
    // repaints than before; the test that calls demano2 alone expects exactly one.
    const int repaints = h.device.repaints;
    throwFirst(c.dice);
    EXPECT_EQ(cw.mode, c.mode);
    EXPECT_EQ(message(), shown("    Throw again?     "));
    EXPECT_GT(h.device.repaints, repaints);
    // For 6 4 5 3 1 this withholds category 7 and leaves the faces 1 3 4 5 6.
    EXPECT_EQ(avail(c.category, cw.side), 0);
    EXPECT_EQ(cw.can_select, 1) << "the faces can still be chosen";
    EXPECT_FALSE(offered(cw.side).empty());
    EXPECT_EQ(demano(c.category, PLAYER), 1) << "asking counts nothing";
}

TEST_P(RepeatedHandDeMano, AlsoWhenTheCategoryHoldsItsDeManoValue) {
    const QuestionCase& c = GetParam();
    static const short value[3] = {25, 35, 45};
    demano(c.category, PLAYER) = 1;
    // Categories 7, 8 and 9 pick 25, 35 and 45 through the index category - 7.
    fillCategory(c.category, PLAYER, value[c.category - 7]);
    throwFirst(c.dice);
    EXPECT_EQ(cw.mode, c.mode);
    EXPECT_EQ(avail(c.category, cw.side), 0);
}

TEST_P(RepeatedHandDeMano, TheComputerIsOfferedItAgain) {
    const QuestionCase& c = GetParam();
    static const short value[3] = {25, 35, 45};
    cw.side = COMPUTER;
    demano(c.category, COMPUTER) = 1;
    judgeFirst(c.dice);
    EXPECT_EQ(cw.mode, MODE_PLAY);
    EXPECT_EQ(avail(c.category, cw.side), 1);
    EXPECT_EQ(cw.demano_flag, 1);
    // fillCategory sets avail to 0, so the 1 read after the next judgement is a new offer and not
    // left from the first.
    fillCategory(c.category, COMPUTER, value[c.category - 7]);
    judgeFirst(c.dice);
    EXPECT_EQ(avail(c.category, cw.side), 1) << "filled with its de mano value after one de mano";
}

INSTANTIATE_TEST_SUITE_P(Hands, RepeatedHandDeMano,
                         ::testing::Values(QuestionCase{7, {6, 4, 5, 3, 1}, 3},
                                           QuestionCase{8, {2, 2, 5, 5, 5}, 4},
                                           QuestionCase{9, {4, 4, 4, 4, 2}, 5}));

TEST_F(RulesTest, TheQuestionSetsItsModeAndMessageAndRepaints) {
    startGame();
    for (short k = 7; k <= 9; k++) {
        const int repaints = h.device.repaints;
        cw.mode = MODE_PLAY;
        // Mode and message are put back in each round, so the question of the category before
        // cannot pass for this one.
        DispMsg(&cw, MSG_PLAYER);
        demano2(&cw, k);
        EXPECT_EQ(cw.mode, k - 4);
        EXPECT_EQ(message(), shown("    Throw again?     "));
        EXPECT_EQ(h.device.repaints, repaints + 1);
    }
}

// The Dormida: five alike on a first throw win the game at once.
class DormidaTest : public RulesTest {
  protected:
    void SetUp() override {
        startGame();
        // The display has to be read while the game pauses inside the throw, because ending the
        // game redraws cells before the call returns. The length tells the pauses apart: at 400 ms
        // the name is red on black, at 200 ms white on red, and 2000 ms is the final pause. Each
        // blink text is kept from the first reading that finds one.
        events.onPause = [this](unsigned int ms) {
            if (ms == 2000) atFinalPause();
            if (ms == 400 && blinkRed.empty()) blinkRed = nameText(cw.side, RED, BLACK);
            if (ms == 200 && blinkWhite.empty()) blinkWhite = nameText(cw.side, WHITE, RED);
        };
    }
    // Sides count from 1 and name_x from 0; 6 and 8 are the lengths of Player and Computer.
    std::string nameText(short s, unsigned int ink, unsigned int paper) const {
        return screen().text(cw.name_x[s - 1], cw.sheet_y - 8, s == 1 ? 6 : 8,
                             static_cast<uint16_t>(ink), static_cast<uint16_t>(paper));
    }
    void atFinalPause() {
        seen.message = message();
        seen.infinity =
            screen().text(cw.name_x[cw.side - 1], cw.sheet_y + 4 * cw.cell_h + 8, 8, RED, BLACK);
        // Category 1 stays unused on both sheets in these tests, so its cells are plain and have a
        // colour to read. 3 minus the side is the other side: 1 gives 2, 2 gives 1.
        seen.ownEmpty = cellColour(1, cw.side);
        seen.otherEmpty = cellColour(1, static_cast<short>(3 - cw.side));
        seen.ownName = nameText(cw.side, BLACK, RED);
        seen.otherName = nameText(static_cast<short>(3 - cw.side), BLACK, WHITE);
        seen.pocaOffered = avail(POCA, cw.side);
    }
    struct Seen {
        std::string message, infinity, ownName, otherName;
        unsigned int ownEmpty = 0, otherEmpty = 0;
        // Starts at -1, so the 0 expected later can come only from a reading made at the final
        // pause.
        short pocaOffered = -1;
    } seen;
    std::string blinkRed, blinkWhite;
};

TEST_F(DormidaTest, TheHumansDormidaEndsTheGameWithItsDisplay) {
    fillCategory(ESCALERA, COMPUTER, 20);  // a cell with points keeps them in the white sheet
    clearSleeps();
    EXPECT_EQ(throwFirst({4, 4, 4, 4, 4}), 1);

    EXPECT_EQ(seen.message, shown("       Dormida!      "));
    EXPECT_EQ(seen.infinity, "Infinity");
    EXPECT_EQ(seen.ownEmpty, RED);
    EXPECT_EQ(seen.otherEmpty, WHITE);
    EXPECT_EQ(cellText(ESCALERA, COMPUTER), "20");
    EXPECT_EQ(seen.ownName, "Player");
    EXPECT_EQ(seen.otherName, "Computer");
    EXPECT_EQ(seen.pocaOffered, 0) << "five alike is no Poca";
    EXPECT_EQ(blinkRed, "Player");
    EXPECT_EQ(blinkWhite, "Player");

    // After the rolling: 15 blinks of 400 and 200 ms, 1000 ms, then the 2 s pause.
    std::vector<unsigned int> expected;
    for (int i = 0; i < 15; i++) {
        expected.push_back(400);
        expected.push_back(200);
    }
    expected.push_back(1000);
    expected.push_back(2000);
    // Compares the last 32 pauses, 15 times 2 plus 2, which leaves out those of the rolling and
    // also shows that nothing waits after the 2 s.
    std::vector<unsigned int> after(sleeps().end() - static_cast<long>(expected.size()),
                                    sleeps().end());
    EXPECT_EQ(after, expected);

    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
    EXPECT_EQ(cw.can_select, 0);
    EXPECT_EQ(cw.can_change, 0);
    EXPECT_EQ(cw.can_turn, 0);
    EXPECT_EQ(throwButton(), "white");
    EXPECT_TRUE(offered(cw.side).empty());
    // Ending the game withdraws the side's offers, which redraws its empty cells in the normal
    // colour; the other sheet stays white.
    EXPECT_EQ(cellColour(1, PLAYER), CYAN);
    EXPECT_EQ(cellColour(1, COMPUTER), WHITE);
}

TEST_F(DormidaTest, TheComputersDormidaComesBackThroughTheHumansChoice) {
    throwFirst({4, 4, 1, 2, 3});
    // The computer's dice must be scripted before select_: the human's choice passes the turn on,
    // and the computer throws within that same call, whose 1 reports the win.
    pushFirstThrow({5, 5, 5, 5, 5});
    EXPECT_EQ(select_(&cw, 4), 1);
    EXPECT_EQ(cw.side, COMPUTER);
    EXPECT_EQ(seen.message, shown("       Dormida!      "));
    EXPECT_EQ(seen.infinity, "Infinity");
    EXPECT_EQ(seen.ownEmpty, RED);
    EXPECT_EQ(seen.otherEmpty, WHITE);
    EXPECT_EQ(seen.ownName, "Computer");
    EXPECT_EQ(blinkRed, "Computer");
    // The human's choice still counts: two 4s give 8.
    EXPECT_EQ(cellText(4, PLAYER), " 8");
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
}

}  // namespace
