// Which dice the computer throws again after a first throw that serves no hand de mano.
#include "ComputerFixture.h"

namespace {

struct KeepCase {
    const char* what;
    Faces dice;
    std::vector<short> filledCategories;  // crossed out earlier in the game
    std::vector<int> draws;               // percentiles the rule draws, in order
    Dice marked;
    short round = 1;
};

}  // namespace

class KeepTest : public ComputerTest {
  protected:
    // Lays the case, applies the rule and checks the marks and the percentiles drawn.
    void check(const KeepCase& c, void (*rule)(DadexWork*)) {
        SCOPED_TRACE(c.what);
        freshGame();
        for (short k : c.filledCategories) fill(k, COMPUTER, -2);
        cw.round = c.round;
        judgeComputerFirstThrow(c.dice);
        for (int d : c.draws) scripted_rand::pushPercentile(d);
        const std::size_t callsBefore = scripted_rand::calls();

        rule(&cw);

        EXPECT_EQ(markedDice(), c.marked);
        EXPECT_EQ(scripted_rand::calls() - callsBefore, c.draws.size()) << "percentiles drawn";
        EXPECT_EQ(scripted_rand::pending(), 0u);
        if (!c.marked.empty()) {
            // A marked die makes the turn wait for its second throw.
            EXPECT_EQ(cw.throw_no, 2);
            EXPECT_EQ(cw.can_select, 0);
            EXPECT_EQ(cw.n_changed, static_cast<short>(c.marked.size()));
        }
    }
};

TEST_F(KeepTest, CountGroupReadsTheSortedGroupCountsAsOneNumber) {
    struct {
        Faces dice;
        short g1, g2, g3, code;
    } cases[] = {
        {{1, 6, 2, 3, 4}, 2, 1, 2, 122}, {{2, 2, 5, 5, 5}, 0, 5, 0, 5},
        {{3, 4, 4, 3, 6}, 1, 0, 4, 14},  {{1, 3, 3, 4, 6}, 2, 0, 3, 23},
        {{1, 2, 3, 3, 3}, 1, 1, 3, 113}, {{6, 6, 6, 6, 6}, 5, 0, 0, 5},
    };
    for (const auto& c : cases) {
        for (short i = 1; i <= 5; i++) cw.dice[i] = c.dice[i - 1];
        const short code = count_group(&cw);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(cw.group_code, c.code);
        EXPECT_EQ(cw.group[1], c.g1);
        EXPECT_EQ(cw.group[2], c.g2);
        EXPECT_EQ(cw.group[3], c.g3);
    }
}

TEST_F(KeepTest, Choice14ThrowsAgainOnlyTheLoneDie) {
    check({"3 4 4 3 6: only the 6", {3, 4, 4, 3, 6}, {}, {}, {5}}, choice14);
    check({"1 2 2 5 2: only the 1", {1, 2, 2, 5, 2}, {}, {}, {1}}, choice14);
    check({"4 5 3 3 4 with faces filled: still the 5", {4, 5, 3, 3, 4}, {3, 4, 9}, {}, {2}},
          choice14);
}

// 1 3 3 4 6: the pair group holds faces 1 and 6 (dice 1 and 5), the trio 3 3 4.
TEST_F(KeepTest, Choice23KeepsTheTrioThePairOrTurnsTowardsAFul) {
    const Faces hand = {1, 3, 3, 4, 6};
    const KeepCase cases[] = {
        {"all open: keep the trio", hand, {}, {50}, {1, 5}},
        {"trio faces filled, Poca open: keep the trio", hand, {3, 4}, {50}, {1, 5}},
        {"face 4 still open: keep the trio", hand, {3, 9}, {50}, {1, 5}},
        {"trio faces and Poca filled, face 1 open: keep the pair",
         hand,
         {3, 4, 9},
         {50},
         {2, 3, 4}},
        {"... face 6 open: keep the pair", hand, {3, 4, 9, 1}, {50}, {2, 3, 4}},
        {"all four faces, Poca and Ful filled: keep the trio",
         hand,
         {1, 3, 4, 6, 8, 9},
         {1},
         {1, 5}},
        {"Ful open, d 51: the dice showing 7 - b (the 4)", hand, {1, 3, 4, 6, 9}, {51}, {4}},
        {"Ful open, d 50: the dice showing b (the 3s)", hand, {1, 3, 4, 6, 9}, {50}, {2, 3}},
        {"Ful open, d 51, trio 3 3 3: no die shows 4, none marked",
         {3, 1, 3, 6, 3},
         {1, 3, 4, 6, 9},
         {51},
         {}},
    };
    for (const KeepCase& c : cases) check(c, choice23);
}

// 1 2 3 3 3: lone groups 1 and 2 (dice 1 and 2), trio 3 3 3.
TEST_F(KeepTest, Choice113KeepsTheTrioAndTriesALoneDieByTheRound) {
    const Faces hand = {1, 2, 3, 3, 3};
    // choice113_2 here (faces 2 and 6 open) marks the first die showing 2, given d1 <= 50.
    const KeepCase cases[] = {
        {"all open: keep the trio", hand, {}, {99}, {1, 2}},
        {"face 4 open: keep the trio", hand, {3, 9}, {99}, {1, 2}},
        {"Poca open: keep the trio", hand, {3, 4}, {99}, {1, 2}},
        {"round 7, d 50: keep the trio", hand, {3, 4, 9}, {50}, {1, 2}, 7},
        {"round 7, d 51: choice113_2", hand, {3, 4, 9}, {51, 10, 10}, {2}, 7},
        {"round 8, d 95: keep the trio", hand, {3, 4, 9}, {95}, {1, 2}, 8},
        {"round 8, d 96: choice113_2", hand, {3, 4, 9}, {96, 10, 10}, {2}, 8},
        {"round 11, d 100: choice113_2", hand, {3, 4, 9}, {100, 10, 10}, {2}, 11},
    };
    for (const KeepCase& c : cases) check(c, choice113);
}

// Trio faces and Poca are filled before choice113_2 applies. With 1 5 3 3 3 the second
// lone group (2) shows its high face: F2 is 5 and no die shows 2.
TEST_F(KeepTest, Choice113_2EachStepInOrder) {
    const Faces low = {1, 2, 3, 3, 3};   // F2 = s2 = 2, H1 = 6
    const Faces high = {1, 5, 3, 3, 3};  // F2 = 5, s2 = 2, H1 = 6
    const KeepCase cases[] = {
        {"1: F2 and H1 open, d1 50: first die showing F2", high, {3, 4, 9}, {50, 1}, {2}},
        {"1: F2 and H1 open, d1 51: face s2 is on no die, none marked",
         high,
         {3, 4, 9},
         {51, 1},
         {}},
        {"1: lone die shows s2, d1 51: that die", low, {3, 4, 9}, {51, 1}, {2}},
        {"2: F2 open, H1 filled", high, {3, 4, 9, 6}, {1, 1}, {2}},
        {"3: F2 filled, s2 open: no die shows s2", high, {3, 4, 9, 5}, {1, 1}, {}},
        {"4: F2, s2 filled, Ful open, d1 41: keep the trio",
         high,
         {2, 3, 4, 5, 9},
         {41, 1},
         {1, 2}},
        {"4: ... d1 40, d2 50: first die showing F2", high, {2, 3, 4, 5, 9}, {40, 50}, {2}},
        {"4: ... d1 40, d2 51: face s2, none", high, {2, 3, 4, 5, 9}, {40, 51}, {}},
        {"5: Ful filled, Escalera filled: keep the trio",
         low,
         {2, 3, 4, 5, 7, 8, 9},
         {1, 1},
         {1, 2}},
        {"5: Escalera open, trio 3 3 3: first 3", low, {2, 3, 4, 5, 8, 9}, {1, 1}, {3}},
        {"5: Escalera open, trio 3 4 4: first 4", {1, 2, 3, 4, 4}, {2, 3, 4, 5, 8, 9}, {1, 1}, {4}},
        {"5: Escalera open, trio in faces 1 and 6: keep the trio",
         {1, 6, 2, 3, 1},
         {1, 6, 9, 3, 4, 8},
         {1, 1},
         {3, 4}},
    };
    for (const KeepCase& c : cases) check(c, choice113_2);
}

TEST_F(KeepTest, Choice122KeepsThePairOfTheFirstOpenFaceInItsTable) {
    const Faces pairs12 = {1, 6, 2, 5, 3};  // pairs in groups 1 and 2, lone 3
    const Faces pairs13 = {1, 1, 3, 4, 2};  // pairs in groups 1 and 3, lone 2
    const Faces pairs23 = {2, 2, 3, 3, 6};  // pairs in groups 2 and 3, lone 6
    const Dice keep12group1 = {3, 4, 5}, keep12group2 = {1, 2, 5};
    const Dice keep13group1 = {3, 4, 5}, keep13group3 = {1, 2, 5};
    const Dice keep23group2 = {3, 4, 5}, keep23group3 = {1, 2, 5};
    const KeepCase cases[] = {
        {"groups 1, 2: face 2 first", pairs12, {}, {1}, keep12group2},
        {"groups 1, 2: then face 1", pairs12, {2}, {1}, keep12group1},
        {"groups 1, 2: then face 5", pairs12, {2, 1}, {1}, keep12group2},
        {"groups 1, 2: then face 6", pairs12, {2, 1, 5}, {1}, keep12group1},
        {"groups 1, 3: face 3 first", pairs13, {}, {1}, keep13group3},
        {"groups 1, 3: face 3 filled, face 1 open", pairs13, {3}, {1}, keep13group1},
        {"groups 1, 3: then face 4", pairs13, {3, 1}, {1}, keep13group3},
        {"groups 1, 3: then face 6", pairs13, {3, 1, 4}, {1}, keep13group1},
        {"groups 2, 3: face 2 first", pairs23, {}, {1}, keep23group2},
        {"groups 2, 3: then face 3", pairs23, {2}, {1}, keep23group3},
        {"groups 2, 3: then face 5", pairs23, {2, 3}, {1}, keep23group2},
        {"groups 2, 3: then face 4", pairs23, {2, 3, 5}, {1}, keep23group3},
        {"pair faces filled, Ful open: the lone die", pairs12, {1, 2, 5, 6}, {1}, {5}},
        {"... lone die on its high face", {1, 6, 2, 5, 4}, {1, 2, 5, 6}, {1}, {5}},
        {"pair faces and Ful filled, d 51: keep the first pair",
         pairs12,
         {1, 2, 5, 6, 8},
         {51},
         keep12group1},
        {"pair faces and Ful filled, d 50: keep the second pair",
         pairs12,
         {1, 2, 5, 6, 8},
         {50},
         keep12group2},
    };
    for (const KeepCase& c : cases) check(c, choice122);
}
