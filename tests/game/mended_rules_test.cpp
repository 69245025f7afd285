// Four places where the plain rules would go wrong, and what the game does instead.
#include "RulesFixture.h"
#include "Screen.h"

namespace {

struct HandCase {
    short category;
    Faces dice;   // the hand de mano of the category
    short value;  // its de mano value, as a joker also writes it
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << "category " << c.category;
}

const auto kHands =
    ::testing::Values(HandCase{7, {6, 4, 5, 3, 1}, 25}, HandCase{8, {2, 2, 5, 5, 5}, 35},
                      HandCase{9, {4, 4, 4, 4, 2}, 45});

// A category filled with its de mano value by a joker, while the side has never had that hand
// de mano, is used: a later hand de mano of that kind must not make it possible again, or it
// would be written a second time and its points added twice.
class JokerFilledHand : public RulesTest, public ::testing::WithParamInterface<HandCase> {
  protected:
    void SetUp() override { startGame(); }
};

TEST_P(JokerFilledHand, IsNotOfferedToTheHuman) {
    const HandCase& c = GetParam();
    fillCategory(c.category, PLAYER, c.value);
    const short total = cw.total[1];
    throwFirst(c.dice);
    EXPECT_EQ(avail(c.category, cw.side), 0);
    EXPECT_EQ(cw.mode, MODE_PLAY) << "no question either: the count is 0";
    EXPECT_EQ(select_(&cw, c.category), 0);
    EXPECT_EQ(score(c.category, PLAYER), c.value);
    EXPECT_EQ(cw.total[1], total);
    EXPECT_EQ(cw.side, PLAYER);
}

TEST_P(JokerFilledHand, IsNotOfferedToTheComputer) {
    const HandCase& c = GetParam();
    cw.side = COMPUTER;
    fillCategory(c.category, COMPUTER, c.value);
    judgeFirst(c.dice);
    EXPECT_EQ(avail(c.category, cw.side), 0);
    EXPECT_EQ(cw.demano_flag, 0);
}

TEST_P(JokerFilledHand, AfterAnEarlierHandDeManoTheRepeatIsStillAskedOrOffered) {
    const HandCase& c = GetParam();
    fillCategory(c.category, PLAYER, c.value);
    demano(c.category, PLAYER) = 1;
    throwFirst(c.dice);
    EXPECT_EQ(cw.mode, c.category - 4) << "the human is asked";
    cw.side = COMPUTER;
    fillCategory(c.category, COMPUTER, c.value);
    demano(c.category, COMPUTER) = 1;
    cw.mode = MODE_PLAY;
    judgeFirst(c.dice);
    EXPECT_EQ(avail(c.category, cw.side), 1) << "the computer is offered it, to throw it again";
}

INSTANTIATE_TEST_SUITE_P(Hands, JokerFilledHand, kHands);

// What a first throw left offered must not reach the choice after the second throw: the
// computer's first throw offers its repeated hand de mano even when the category is used, and
// a second throw made without marking any die does not withdraw it.
class UsedCategoryAfterSecondThrow : public RulesTest,
                                     public ::testing::WithParamInterface<HandCase> {
  protected:
    void SetUp() override {
        startGame();
        cw.side = COMPUTER;
    }
};

TEST_P(UsedCategoryAfterSecondThrow, IsNoLongerOffered) {
    const HandCase& c = GetParam();
    fillCategory(c.category, COMPUTER, c.value);
    demano(c.category, COMPUTER) = 1;
    judgeFirst(c.dice);
    ASSERT_EQ(avail(c.category, cw.side), 1);

    cw.throw_no = 2;  // the second throw, nothing marked: the same dice
    judge2(&cw);
    EXPECT_EQ(avail(c.category, cw.side), 0);
    EXPECT_EQ(score(c.category, cw.side), c.value) << "withdrawn without touching its cell";
    EXPECT_EQ(cellText(c.category, COMPUTER), std::to_string(c.value));
    EXPECT_GT(cw.n_avail, 0);
}

TEST_P(UsedCategoryAfterSecondThrow, IsNotOfferedWhenOnlyCrossingOutIsLeft) {
    const HandCase& c = GetParam();
    for (short k = 1; k <= 11; k++) {
        if (k != c.category && k != 2) fillCategory(k, COMPUTER, k <= 6 ? k : -2);
    }
    fillCategory(c.category, COMPUTER, c.value);
    demano(c.category, COMPUTER) = 1;
    judgeFirst(c.dice);
    ASSERT_EQ(avail(c.category, cw.side), 1);

    lay({1, 1, 1, 6, 6});  // reaches nothing that is open: face 2 is the crossing out
    cw.throw_no = 2;
    judge2(&cw);
    EXPECT_EQ(cw.n_avail, 0);
    EXPECT_EQ(offered(cw.side), categories({2}));
}

INSTANTIATE_TEST_SUITE_P(Hands, UsedCategoryAfterSecondThrow, kHands);

// A first throw judged again after its last mark is taken back offers what it offered before,
// also when the Escalera is used with another score and the throw holds a Ful or a Poca.
struct RejudgeCase {
    const char* name;
    std::vector<std::pair<short, short>> used;  // category, score
    Faces dice;
    short hand;
};

void PrintTo(const RejudgeCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstThrowJudgedAgain : public RulesTest,
                              public ::testing::WithParamInterface<RejudgeCase> {};

TEST_P(FirstThrowJudgedAgain, OffersTheSameHandDeMano) {
    const RejudgeCase& c = GetParam();
    startGame();
    for (auto [k, v] : c.used) fillCategory(k, PLAYER, v);
    throwFirst(c.dice);
    const std::vector<short> before = offered(cw.side);
    ASSERT_EQ(avail(c.hand, cw.side), 1);

    push_dice(&cw, 1);
    push_dice(&cw, 1);
    EXPECT_EQ(offered(cw.side), before);
    EXPECT_EQ(avail(c.hand, cw.side), 1);
    EXPECT_EQ(cw.demano_flag, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, FirstThrowJudgedAgain,
    ::testing::Values(RejudgeCase{"FulWithEscaleraUsed", {{7, 20}}, {2, 2, 5, 5, 5}, 8},
                      RejudgeCase{"PocaWithEscaleraUsed", {{7, 20}}, {4, 4, 4, 4, 2}, 9},
                      RejudgeCase{
                          "PocaWithEscaleraAndFulUsed", {{7, -2}, {8, 30}}, {4, 4, 4, 4, 2}, 9},
                      RejudgeCase{"EscaleraOpen", {}, {6, 4, 5, 3, 1}, 7}),
    [](const ::testing::TestParamInfo<RejudgeCase>& info) { return std::string(info.param.name); });

// Dice turned over after the second throw can make possible what was offered for crossing out;
// those cells must stop showing " X".
class TurningAfterCrossingOutOffer : public RulesTest {
  protected:
    void SetUp() override {
        startGame();
        // Open: Escalera and Grande. 1 1 2 3 3 needs three turns for an Escalera.
        for (short k : {1, 2, 3, 4, 5, 6, 8, 9}) fillCategory(k, PLAYER, k <= 6 ? k : 30);
        fillCategory(SECOND_GRANDE, PLAYER, -2);
        judgeSecond({1, 1, 2, 3, 3});
        ASSERT_EQ(offered(cw.side), categories({7, 10}));
        ASSERT_EQ(cellText(ESCALERA, PLAYER), " X");
        ASSERT_EQ(cellText(GRANDE, PLAYER), " X");
    }
};

TEST_F(TurningAfterCrossingOutOffer, APossibleCategoryIsShownEmpty) {
    push_dice(&cw, 5);  // the second 3 becomes a 4: 1 1 2 3 4, an Escalera within two turns
    EXPECT_EQ(cw.n_avail, 1);
    EXPECT_EQ(offered(cw.side), categories({7}));
    EXPECT_EQ(score(ESCALERA, cw.side), 0);
    EXPECT_EQ(cellColour(ESCALERA, PLAYER), CYAN) << "the Escalera must not keep showing X";
    EXPECT_EQ(score(GRANDE, cw.side), 0);
    EXPECT_EQ(cellColour(GRANDE, PLAYER), CYAN);
}

TEST_F(TurningAfterCrossingOutOffer, ChoosingItThenScores) {
    push_dice(&cw, 5);
    EXPECT_EQ(select_(&cw, ESCALERA), 0);
    EXPECT_EQ(score(ESCALERA, PLAYER), 20);
    EXPECT_EQ(cellText(ESCALERA, PLAYER), "20");
    EXPECT_EQ(filled(GRANDE, PLAYER), 0);
    EXPECT_EQ(cellColour(GRANDE, PLAYER), CYAN);
}

TEST_F(TurningAfterCrossingOutOffer, TurningBackOffersTheCrossingOutAgain) {
    push_dice(&cw, 5);
    push_dice(&cw, 5);
    EXPECT_EQ(cw.n_avail, 0);
    EXPECT_EQ(offered(cw.side), categories({7, 10}));
    EXPECT_EQ(cellText(ESCALERA, PLAYER), " X");
    EXPECT_EQ(cellText(GRANDE, PLAYER), " X");
}

}  // namespace
