// Choosing a category: the points of each row, the counters, the totals, the crossing out and
// the choices that are refused.
#include <cstdio>

#include "RulesFixture.h"
#include "Screen.h"

namespace {

enum class Sheet { Empty, GrandeUsed, TwoGrandes };

struct ScoreCase {
    const char* name;
    short throw_no;
    Faces dice;
    Sheet sheet;
    short key;  // as the keyboard passes it: 1 to 9, or 103 for "G"
    short category;
    short points;
    short demano_after;  // de mano count of the category (7 to 9) after the choice
    short grandes_after;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.name;
}

class PointsTable : public RulesTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(PointsTable, WritesThePointsAndRaisesTheCounters) {
    const ScoreCase& c = GetParam();
    startGame();
    if (c.sheet != Sheet::Empty) {
        fillCategory(GRANDE, PLAYER, 50);
        cw.grandes[1] = 1;
    }
    if (c.sheet == Sheet::TwoGrandes) {
        fillCategory(SECOND_GRANDE, PLAYER, 50);
        cw.grandes[1] = 2;
    }
    const short totalBefore = cw.total[1];
    if (c.throw_no == 1) {
        judgeFirst(c.dice);
    } else {
        judgeSecond(c.dice);
    }
    ASSERT_EQ(avail(c.category, cw.side), 1);

    EXPECT_EQ(select_(&cw, c.key), 0);

    EXPECT_EQ(score(c.category, PLAYER), c.points);
    EXPECT_EQ(filled(c.category, PLAYER), 1);
    EXPECT_EQ(avail(c.category, PLAYER), 0);
    EXPECT_EQ(cw.total[1], totalBefore + c.points);
    char text[8];
    std::snprintf(text, sizeof text, "%2d", c.points);
    EXPECT_EQ(cellText(c.category, PLAYER), text);
    std::snprintf(text, sizeof text, "%4d", cw.total[1]);
    EXPECT_EQ(screen().totalText(1), text);
    if (c.category >= 7 && c.category <= 9) {
        EXPECT_EQ(demano(c.category, PLAYER), c.demano_after);
    }
    EXPECT_EQ(cw.grandes[1], c.grandes_after);
    // The computer has played its turn inside the choice; the human moves in round 2.
    EXPECT_EQ(cw.side, PLAYER);
    EXPECT_EQ(cw.round, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PointsTable,
    ::testing::Values(
        ScoreCase{"FaceFirstThrow", 1, {4, 4, 1, 2, 3}, Sheet::Empty, 4, 4, 8, 0, 0},
        ScoreCase{"FaceSecondThrowCountsTurning", 2, {4, 4, 3, 2, 1}, Sheet::Empty, 4, 4, 12, 0, 0},
        ScoreCase{"FiveAlikeAsFour", 2, {6, 6, 6, 6, 6}, Sheet::Empty, 6, 6, 24, 0, 0},
        ScoreCase{"EscaleraDeMano", 1, {6, 4, 5, 3, 1}, Sheet::Empty, 7, 7, 25, 1, 0},
        ScoreCase{"EscaleraSecondThrow", 2, {1, 2, 3, 3, 6}, Sheet::Empty, 7, 7, 20, 0, 0},
        ScoreCase{"FulDeMano", 1, {2, 2, 5, 5, 5}, Sheet::Empty, 8, 8, 35, 1, 0},
        ScoreCase{"FulSecondThrow", 2, {2, 2, 3, 3, 3}, Sheet::Empty, 8, 8, 30, 0, 0},
        ScoreCase{"PocaDeMano", 1, {4, 4, 4, 4, 2}, Sheet::Empty, 9, 9, 45, 1, 0},
        ScoreCase{"PocaSecondThrow", 2, {3, 3, 4, 4, 5}, Sheet::Empty, 9, 9, 40, 0, 0},
        ScoreCase{"GrandeKeyChoosesTen", 2, {1, 1, 6, 6, 6}, Sheet::Empty, 103, 10, 50, 0, 1},
        ScoreCase{"GrandeKeyChoosesElevenOnceTenIsUsed",
                  2,
                  {1, 1, 6, 6, 6},
                  Sheet::GrandeUsed,
                  103,
                  11,
                  50,
                  0,
                  2},
        ScoreCase{"JokerFace", 2, {1, 1, 6, 6, 6}, Sheet::TwoGrandes, 2, 2, 10, 0, 3},
        ScoreCase{"JokerEscalera", 2, {1, 1, 6, 6, 6}, Sheet::TwoGrandes, 7, 7, 25, 0, 3},
        ScoreCase{"JokerFul", 2, {1, 1, 6, 6, 6}, Sheet::TwoGrandes, 8, 8, 35, 0, 3},
        ScoreCase{"JokerPoca", 2, {1, 1, 6, 6, 6}, Sheet::TwoGrandes, 9, 9, 45, 0, 3}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

class ChoiceTest : public RulesTest {
  protected:
    void SetUp() override { startGame(); }
    // Everything a refused choice must leave alone.
    struct Snapshot {
        short side, round, total, n_filled;
        bool operator==(const Snapshot& o) const {
            return side == o.side && round == o.round && total == o.total && n_filled == o.n_filled;
        }
    };
    Snapshot snapshot() {
        short n = 0;
        for (short k = 1; k <= 11; k++) n = static_cast<short>(n + filled(k, PLAYER));
        return {cw.side, cw.round, cw.total[1], n};
    }
};

TEST_F(ChoiceTest, IsRefusedBeforeTheDiceAreJudged) {
    const Snapshot before = snapshot();
    EXPECT_EQ(select_(&cw, 1), 0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ChoiceTest, IsRefusedWhileDiceAreMarked) {
    throwFirst({4, 4, 1, 2, 3});
    push_dice(&cw, 5);
    const Snapshot before = snapshot();
    EXPECT_EQ(select_(&cw, 4), 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(score(4, cw.side), 0);
}

TEST_F(ChoiceTest, IsRefusedForACategoryThatIsNotPossible) {
    throwFirst({4, 4, 1, 2, 3});
    const Snapshot before = snapshot();
    for (short key : {5, 6, 7, 8, 9, 103, 0, 12}) {
        EXPECT_EQ(select_(&cw, key), 0) << "key " << key;
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(cw.can_select, 1) << "the human can still choose";
    EXPECT_EQ(select_(&cw, 4), 0);
    EXPECT_EQ(score(4, PLAYER), 8);
}

// A second throw that reaches only the faces 1 and 6, a Ful, a Poca and a Grande, on a sheet
// where those are used: the open categories are offered for crossing out.
class CrossOutChoice : public ChoiceTest {
  protected:
    void SetUp() override {
        ChoiceTest::SetUp();
        for (short k : {1, 6}) fillCategory(k, PLAYER, k);
        for (short k : {8, 9}) fillCategory(k, PLAYER, 30);
        for (short k : {10, 11}) fillCategory(k, PLAYER, -2);
        judgeSecond({1, 1, 1, 6, 6});
        ASSERT_EQ(offered(cw.side), categories({2, 3, 4, 5, 7}));
    }
};

TEST_F(CrossOutChoice, FillingTurnsEveryOfferIntoACrossingOutButRedrawsOnlyTheChoice) {
    fill_sheet(&cw, 3);
    EXPECT_EQ(score(2, cw.side), -2);
    EXPECT_EQ(cellText(2, PLAYER), " X");
    EXPECT_EQ(score(3, cw.side), -2);
    EXPECT_EQ(cellText(3, PLAYER), " 0");
    EXPECT_EQ(filled(3, cw.side), 1);
    EXPECT_EQ(avail(3, cw.side), 0);
    EXPECT_EQ(score(1, cw.side), 1) << "a scored cell keeps its points";
}

TEST_F(CrossOutChoice, WritesNoPointsAndEmptiesTheOtherOffers) {
    const short total = cw.total[1];
    EXPECT_EQ(select_(&cw, 3), 0);
    EXPECT_EQ(score(3, PLAYER), -2);
    EXPECT_EQ(filled(3, PLAYER), 1);
    EXPECT_EQ(cw.total[1], total);
    EXPECT_EQ(cellText(3, PLAYER), " 0");
    for (short k : {2, 4, 5, 7}) {
        EXPECT_EQ(score(k, PLAYER), 0) << "category " << k;
        EXPECT_EQ(filled(k, PLAYER), 0);
        EXPECT_EQ(cellColour(k, PLAYER), CYAN) << "category " << k;
    }
}

TEST_F(ChoiceTest, ACrossedOutGrandeIsNoGrande) {
    for (short k = 1; k <= 9; k++) fillCategory(k, PLAYER, k);
    judgeSecond({1, 2, 3, 4, 6});
    ASSERT_EQ(offered(cw.side), categories({10}));
    EXPECT_EQ(select_(&cw, NEXT_GRANDE), 0);
    EXPECT_EQ(score(GRANDE, PLAYER), -2);
    EXPECT_EQ(cw.grandes[1], 0);
    EXPECT_EQ(cellText(GRANDE, PLAYER), " 0");
}

TEST_F(ChoiceTest, TheAutomaticEntryTakesTheFirstPossibleCategoryAfterAPause) {
    // The computer's sheet, so that the turn passes to the human without a computer turn.
    cw.side = COMPUTER;
    cw.round = 5;
    lay({4, 4, 3, 2, 1});
    cw.throw_no = 2;
    judge2(&cw);
    clearSleeps();
    EXPECT_EQ(select_only1(&cw), 0);
    ASSERT_FALSE(sleeps().empty());
    EXPECT_EQ(sleeps().front(), static_cast<unsigned>(cw.com_wait));
    EXPECT_EQ(score(1, COMPUTER), 1) << "category 1 is the first possible one";
    EXPECT_EQ(cw.side, PLAYER);
    EXPECT_EQ(cw.round, 6);
}

TEST_F(ChoiceTest, TheAutomaticEntryDoesNothingWhenNothingCanBeChosen) {
    clearSleeps();
    EXPECT_EQ(select_only1(&cw), 0);
    EXPECT_EQ(sleeps(), std::vector<unsigned int>{static_cast<unsigned>(cw.com_wait)});
    EXPECT_EQ(cw.side, PLAYER);
}

}  // namespace
