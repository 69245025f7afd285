// Judging a second throw: what turning over at most two dice can reach, the Grandes and the
// joker, and the crossing out when nothing fits.
#include "RulesFixture.h"
#include "Screen.h"

namespace {

struct SecondCase {
    Faces dice;
    std::vector<short> offered;
};

class SecondThrowTable : public RulesTest, public ::testing::WithParamInterface<SecondCase> {
  protected:
    void SetUp() override { startGame(); }
};

TEST_P(SecondThrowTable, OffersWhatTwoTurnsCanReach) {
    const SecondCase& c = GetParam();
    judgeSecond(c.dice);
    EXPECT_EQ(offered(cw.side), c.offered);
    EXPECT_EQ(cw.n_avail, static_cast<short>(c.offered.size()));
    EXPECT_EQ(cw.can_select, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, SecondThrowTable,
    ::testing::Values(
        // Five alike with no die turned count as four: Poca, but no Ful and no Grande.
        SecondCase{{6, 6, 6, 6, 6}, {1, 6, 9}},
        // The two 1s can be turned into 6s: a Grande without any die turned.
        SecondCase{{1, 1, 6, 6, 6}, {1, 6, 8, 9, 10}}, SecondCase{{3, 3, 4, 4, 5}, {2, 3, 4, 5, 9}},
        SecondCase{{2, 2, 3, 3, 3}, {2, 3, 4, 5, 8}},
        SecondCase{{2, 2, 5, 5, 3}, {2, 3, 4, 5, 9}},  // a Poca, but no Ful in reach
        SecondCase{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7}},
        SecondCase{{1, 2, 3, 3, 6}, {1, 2, 3, 4, 5, 6, 7}},  // 3 to 4 and 2 to 5: 1 3 4 5 6
        SecondCase{{2, 2, 3, 4, 6}, {1, 2, 3, 4, 5, 6, 7}},  // one 2 to a 5: 2 3 4 5 6
        SecondCase{{1, 1, 1, 2, 3}, {1, 2, 3, 4, 5, 6}}));   // three 1s: no Escalera

// The hands that pass the counts of an Escalera but need three turns.
class ThreeTurnEscalera : public RulesTest, public ::testing::WithParamInterface<Faces> {
  protected:
    void SetUp() override { startGame(); }
};

TEST_P(ThreeTurnEscalera, IsNotPossible) {
    judgeSecond(GetParam());
    EXPECT_EQ(cw.count_turn[3], 2);
    for (short f = 1; f <= 6; f++) EXPECT_LE(cw.count_turn[f], 2);
    EXPECT_EQ(avail(ESCALERA, cw.side), 0);
}

// Each table also in a thrown order: the judgement sorts the dice.
INSTANTIATE_TEST_SUITE_P(Tables, ThreeTurnEscalera,
                         ::testing::Values(Faces{1, 1, 2, 4, 4}, Faces{1, 1, 2, 3, 3},
                                           Faces{2, 4, 4, 6, 6}, Faces{2, 3, 3, 6, 6},
                                           Faces{4, 1, 2, 4, 1}, Faces{3, 1, 3, 2, 1},
                                           Faces{6, 4, 6, 2, 4}, Faces{6, 3, 2, 6, 3}));

TEST_F(RulesTest, FacePointsFollowWhatTurningCanShow) {
    startGame();
    judgeSecond({1, 1, 2, 3, 3});
    const short expected[7] = {0, 2, 2, 6, 8, 5, 12};
    for (short f = 1; f <= 6; f++) EXPECT_EQ(f * cw.count_turn[f], expected[f]) << "face " << f;
}

TEST_F(RulesTest, TurningOneOfFiveAlikeMakesTheGrande) {
    startGame();
    // First throw 6 6 6 6 1, the 1 thrown again to a 6.
    throwFirst({6, 6, 6, 6, 1});
    push_dice(&cw, 5);
    pushSecondThrow({6});
    throw0(&cw);
    EXPECT_EQ(cw.count_turn[6], 4);
    EXPECT_EQ(cw.count_turn[1], 2);
    EXPECT_EQ(offered(cw.side), categories({1, 6, 9}));

    push_dice(&cw, 1);  // 1 6 6 6 6 with one die turned over
    EXPECT_EQ(cw.n_turned, 1);
    EXPECT_EQ(cw.count_turn[6], 5);
    EXPECT_EQ(cw.count_turn[1], 3);
    EXPECT_EQ(cw.grande, 1);
    EXPECT_EQ(offered(cw.side), categories({1, 6, 8, 9, 10}));
}

TEST_F(RulesTest, AGrandeGoesIntoTheFirstOpenGrandeCell) {
    startGame();
    judgeSecond({1, 1, 6, 6, 6});
    EXPECT_EQ(avail(GRANDE, cw.side), 1);
    EXPECT_EQ(avail(SECOND_GRANDE, cw.side), 0);

    fillCategory(GRANDE, PLAYER, 50);
    cw.grandes[1] = 1;
    judgeSecond({1, 1, 6, 6, 6});
    EXPECT_EQ(avail(SECOND_GRANDE, cw.side), 1);

    fillCategory(SECOND_GRANDE, PLAYER, -2);  // crossed out: no cell is left for the Grande
    judgeSecond({1, 1, 6, 6, 6});
    EXPECT_EQ(avail(GRANDE, cw.side), 0);
    EXPECT_EQ(avail(SECOND_GRANDE, cw.side), 0);
    EXPECT_EQ(offered(cw.side), categories({1, 6, 8, 9}));
}

TEST_F(RulesTest, WithoutAGrandeTheOpenGrandeCellsAreWithdrawn) {
    startGame();
    avail(GRANDE, cw.side) = 1;
    avail(SECOND_GRANDE, cw.side) = 1;
    judgeSecond({1, 2, 3, 4, 6});
    EXPECT_EQ(avail(GRANDE, cw.side), 0);
    EXPECT_EQ(avail(SECOND_GRANDE, cw.side), 0);
    EXPECT_EQ(cw.grande, 0);
}

class JokerTest : public RulesTest {
  protected:
    void SetUp() override {
        startGame();
        fillCategory(GRANDE, PLAYER, 50);
        fillCategory(SECOND_GRANDE, PLAYER, 50);
        cw.grandes[1] = 2;
        fillCategory(3, PLAYER, 9);
        fillCategory(FUL, PLAYER, 30);
    }
};

TEST_F(JokerTest, AThirdGrandeMakesEveryOpenCategoryPossibleAtItsHighestValue) {
    judgeSecond({1, 1, 6, 6, 6});
    EXPECT_EQ(offered(cw.side), categories({1, 2, 4, 5, 6, 7, 9}));
    const short expected[10] = {0, 5, 10, 9, 20, 25, 30, 25, 30, 45};
    for (short k = 1; k <= 9; k++) EXPECT_EQ(score(k, cw.side), expected[k]) << "category " << k;
    EXPECT_EQ(cellColour(2, PLAYER), CYAN) << "the joker's values are not drawn";
    EXPECT_EQ(cellText(3, PLAYER), " 9");
}

TEST_F(JokerTest, NeedsTheSecondGrandeCellToHoldFifty) {
    score(SECOND_GRANDE, cw.side) = -2;
    judgeSecond({1, 1, 6, 6, 6});
    EXPECT_EQ(offered(cw.side), categories({1, 6, 9}));
    EXPECT_EQ(score(6, cw.side), 0);
    EXPECT_EQ(score(5, cw.side), 0);
}

class CrossingOutTest : public RulesTest {
  protected:
    void SetUp() override { startGame(); }
    void fill(std::initializer_list<short> ks) {
        for (short k : ks) fillCategory(k, PLAYER, k <= 6 ? k : 20);
    }
};

TEST_F(CrossingOutTest, NothingPossibleOffersEveryOpenCategoryWithAnX) {
    fill({1, 6, 8, 9, 10, 11});
    judgeSecond({1, 1, 1, 6, 6});  // reaches only the faces 1 and 6, a Ful, a Poca, a Grande
    EXPECT_EQ(cw.n_avail, 0);
    EXPECT_EQ(offered(cw.side), categories({2, 3, 4, 5, 7}));
    for (short k : {2, 3, 4, 5, 7}) {
        EXPECT_EQ(score(k, cw.side), -1);
        EXPECT_EQ(cellText(k, PLAYER), " X") << "category " << k;
    }
    EXPECT_EQ(cellText(1, PLAYER), " 1");
    EXPECT_EQ(cw.can_select, 1);
}

TEST_F(CrossingOutTest, OnlyTheFirstOpenGrandeCellIsOffered) {
    fill({1, 2, 3, 4, 5, 6, 7, 8, 9});
    judgeSecond({1, 2, 3, 4, 6});
    EXPECT_EQ(offered(cw.side), categories({10}));
    EXPECT_EQ(cellText(GRANDE, PLAYER), " X");
    EXPECT_EQ(cellColour(SECOND_GRANDE, PLAYER), CYAN);

    fillCategory(GRANDE, PLAYER, 50);
    judgeSecond({1, 2, 3, 4, 6});
    EXPECT_EQ(offered(cw.side), categories({11}));
}

TEST_F(CrossingOutTest, NoGrandeCellWhenBothAreUsed) {
    fill({1, 2, 3, 4, 5, 6, 10, 11});
    judgeSecond({1, 1, 2, 3, 3});  // table e2: no Escalera, no Ful, no Poca
    EXPECT_EQ(offered(cw.side), categories({7, 8, 9}));
}

TEST_F(CrossingOutTest, SetXRefusesAUsedCategory) {
    fill({4});
    EXPECT_EQ(set_X(&cw, 4), 0);
    EXPECT_EQ(score(4, cw.side), 4);
    EXPECT_EQ(avail(4, cw.side), 0);
    EXPECT_EQ(set_X(&cw, 5), 1);
    EXPECT_EQ(score(5, cw.side), -1);
    EXPECT_EQ(avail(5, cw.side), 1);
    EXPECT_EQ(cellText(5, PLAYER), " X");
}

TEST_F(CrossingOutTest, TheComputersSheetIsOfferedTheSameWay) {
    cw.side = COMPUTER;
    for (short k : {1, 6, 8, 9, 10, 11}) fillCategory(k, COMPUTER, k <= 6 ? k : 20);
    judgeSecond({1, 1, 1, 6, 6});
    EXPECT_EQ(offered(COMPUTER), categories({2, 3, 4, 5, 7}));
    EXPECT_EQ(cellText(ESCALERA, COMPUTER), " X");
    EXPECT_TRUE(offered(PLAYER).empty());
}

}  // namespace
