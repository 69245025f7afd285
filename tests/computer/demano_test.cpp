// The served hands de mano: taken, pursued with a second throw, or thrown again.
#include "ComputerFixture.h"
#include "Screen.h"

namespace {

// What a served-hand decision did.
enum class Outcome { Taken, Pursued, ThrownAgain };

const char* name(Outcome o) {
    switch (o) {
        case Outcome::Taken:
            return "taken";
        case Outcome::Pursued:
            return "pursued";
        default:
            return "thrown again";
    }
}

struct ServedCase {
    const char* what;
    Faces dice;
    std::vector<short> filledCategories;  // crossed out earlier
    short servedBefore;                   // the computer's demano count of the hand
    short round;
    std::vector<int> draws;  // the percentiles drawn: the decision's, then its rule's
    Outcome outcome;
    Dice marked;  // when pursued
};

}  // namespace

class DemanoTest : public ComputerTest {
  protected:
    // Lays the served hand as the computer's judged first throw and runs the decision.
    // A hand served before has its category filled with its de mano value, as taking it
    // would have left it.
    void check(const ServedCase& c, short category, short (*decide)(DadexWork*)) {
        SCOPED_TRACE(c.what);
        freshGame();
        for (short k : c.filledCategories) fill(k, COMPUTER, -2);
        static const short demanoValue[3] = {25, 35, 45};
        if (c.servedBefore > 0) fill(category, COMPUTER, demanoValue[category - 7]);
        demano(category, COMPUTER) = c.servedBefore;
        cw.round = c.round;
        judgeComputerFirstThrow(c.dice);
        ASSERT_EQ(avail(category, COMPUTER), 1) << "the hand is served";
        for (int d : c.draws) scripted_rand::pushPercentile(d);
        // A new throw after throwing again: a plain hand the computer then plays out.
        if (c.outcome == Outcome::ThrownAgain) pushFirstThrow({1, 2, 2, 4, 6});
        const std::size_t callsBefore = scripted_rand::calls();
        const short scoreBefore = score(category, COMPUTER);
        sleeps().clear();

        const short result = decide(&cw);

        // Taking pauses once after the message; throwing again pauses twice before the
        // new throw rolls.
        const bool twoPauses =
            sleeps().size() >= 2 && sleeps()[0] == COM_WAIT && sleeps()[1] == COM_WAIT;
        const Outcome got = result != 0 ? Outcome::Pursued
                            : twoPauses ? Outcome::ThrownAgain
                                        : Outcome::Taken;
        EXPECT_STREQ(name(got), name(c.outcome));
        if (c.outcome == Outcome::Pursued) {
            EXPECT_EQ(markedDice(), c.marked);
            EXPECT_EQ(cw.side, COMPUTER) << "the turn goes on to the second throw";
            EXPECT_EQ(demano(category, COMPUTER), c.servedBefore);
        }
        if (c.outcome == Outcome::Taken) {
            static const short points[3] = {25, 35, 45};
            EXPECT_EQ(score(category, COMPUTER), points[category - 7]);
            EXPECT_EQ(filled(category, COMPUTER), 1);
            EXPECT_EQ(demano(category, COMPUTER), c.servedBefore + 1);
            EXPECT_EQ(cw.side, PLAYER) << "the turn ends on the first throw";
        }
        if (c.outcome == Outcome::ThrownAgain) {
            EXPECT_EQ(demano(category, COMPUTER), c.servedBefore + 1);
            EXPECT_EQ(score(category, COMPUTER), scoreBefore) << "the category keeps its points";
            EXPECT_EQ(cw.side, PLAYER) << "the new first throw was played out";
        }
        const std::size_t draws = c.draws.size();
        if (c.outcome != Outcome::ThrownAgain)
            EXPECT_EQ(scripted_rand::calls() - callsBefore, draws) << "percentiles drawn";
        else
            EXPECT_GT(scripted_rand::calls() - callsBefore, draws);
    }
};

TEST_F(DemanoTest, EscaleraIsTakenTheFirstTimeAndThrownAgainAfter) {
    check({"first Escalera: taken", {2, 4, 3, 6, 5}, {}, 0, 3, {}, Outcome::Taken, {}}, ESCALERA,
          edemano);
    check({"Escalera served before: thrown again",
           {5, 1, 3, 4, 6},
           {},
           1,
           3,
           {},
           Outcome::ThrownAgain,
           {}},
          ESCALERA, edemano);
}

TEST_F(DemanoTest, EscaleraTakenShowsItsMessageDuringThePauseAndNoSecondThrow) {
    judgeComputerFirstThrow({1, 2, 3, 4, 5});
    std::vector<uint16_t> shown;
    events.onPause = [&](unsigned int) { shown = messageLine(); };
    sleeps().clear();

    EXPECT_EQ(edemano(&cw), 0);

    EXPECT_EQ(sleeps(), (std::vector<unsigned int>{COM_WAIT})) << "one pause, no dice rolled";
    EXPECT_EQ(score(ESCALERA, COMPUTER), 25);
    EXPECT_EQ(cw.total[COMPUTER], 25);
    EXPECT_EQ(shown, messageLineShowing("  Escalera de-mano!  "));
}

// P the pair's face, T the trio's. 3 3 3 5 5: P + T is not 7. 3 3 3 4 4: opposite faces.
TEST_F(DemanoTest, FulFirstTimeDecisions) {
    const Faces plain = {3, 3, 3, 5, 5};
    const Faces opposite = {3, 3, 3, 4, 4};
    const ServedCase cases[] = {
        {"Ful open, P + T not 7: taken without a draw", plain, {}, 0, 3, {}, Outcome::Taken, {}},
        {"... also late and with T filled", plain, {3}, 0, 10, {}, Outcome::Taken, {}},
        {"opposite faces, T open, d 30: the first 4 only",
         opposite,
         {},
         0,
         3,
         {30},
         Outcome::Pursued,
         {4}},
        {"opposite faces, T open, d 31: taken", opposite, {}, 0, 3, {31}, Outcome::Taken, {}},
        {"T filled, round 7, d 70: taken", opposite, {3}, 0, 7, {70}, Outcome::Taken, {}},
        {"T filled, round 7, d 71: pair thrown again",
         opposite,
         {3},
         0,
         7,
         {71},
         Outcome::Pursued,
         {4}},
        {"T filled, round 8, d 95: taken", opposite, {3}, 0, 8, {95}, Outcome::Taken, {}},
        {"T filled, round 8, d 96: pair thrown again",
         opposite,
         {3},
         0,
         8,
         {96},
         Outcome::Pursued,
         {4}},
    };
    for (const ServedCase& c : cases) check(c, FUL, fdemano);
}

TEST_F(DemanoTest, FulFirstTimeFarBehindThrowsThePairAgain) {
    // 4 3 4 3 3 with face 3 open and d 31: taken unless the human leads by more than 35.
    for (short lead : {35, 36}) {
        SCOPED_TRACE(testing::Message() << "human leads by " << lead);
        freshGame();
        fill(6, PLAYER, lead);
        fill(1, COMPUTER, 3);
        cw.total[PLAYER] = static_cast<short>(lead + 3);
        judgeComputerFirstThrow({4, 3, 4, 3, 3});
        scripted_rand::pushPercentile(31);

        const short result = fdemano(&cw);

        if (lead > 35) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(markedDice(), Dice{1});
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(score(FUL, COMPUTER), 35);
        }
    }
}

// A Ful served again: the Ful holds its 35. 2 2 6 6 6: P 2, T 6.
TEST_F(DemanoTest, FulServedAgainDecisions) {
    const Faces hand = {2, 6, 2, 6, 6};
    const Faces opposite = {4, 3, 4, 3, 3};
    const ServedCase cases[] = {
        {"Poca open, d 99: pair thrown again", hand, {6}, 1, 3, {99}, Outcome::Pursued, {1, 3}},
        {"Poca open, d 100: thrown again", hand, {6}, 1, 3, {100}, Outcome::ThrownAgain, {}},
        {"T open, d 99: pair thrown again", hand, {9}, 1, 3, {99}, Outcome::Pursued, {1, 3}},
        {"T open, opposite faces, d 1: the first pair die",
         opposite,
         {9},
         1,
         3,
         {1},
         Outcome::Pursued,
         {1}},
        {"P open, d 50: both pair dice", hand, {6, 9}, 1, 3, {50}, Outcome::Pursued, {1, 3}},
        {"P open, opposite faces, d 50: both pair dice",
         opposite,
         {3, 9},
         1,
         3,
         {50},
         Outcome::Pursued,
         {1, 3}},
        {"P open, d 51: thrown again", hand, {6, 9}, 1, 3, {51}, Outcome::ThrownAgain, {}},
        {"level in Grandes, d 51: the 2-3 rule (face 1 open: keep the trio)",
         hand,
         {2, 6, 9},
         1,
         3,
         {51, 1},
         Outcome::Pursued,
         {1, 3}},
        {"level in Grandes, d 51: the 2-3 rule (trio faces filled, pair face 5 open)",
         hand,
         {1, 2, 6, 9},
         1,
         3,
         {51, 1},
         Outcome::Pursued,
         {2, 4, 5}},
        {"level in Grandes, d 50: thrown again",
         hand,
         {2, 6, 9},
         1,
         3,
         {50},
         Outcome::ThrownAgain,
         {}},
    };
    for (const ServedCase& c : cases) check(c, FUL, fdemano);
}

// Decided: with fewer Grandes than the other side the computer throws the pair again.
TEST_F(DemanoTest, FulServedAgainBehindInGrandesThrowsThePairAgain) {
    for (int d : {1, 50, 51, 100}) {
        for (bool opposite : {false, true}) {
            SCOPED_TRACE(testing::Message() << "d " << d << (opposite ? ", opposite faces" : ""));
            freshGame();
            fillAll({2, 6, 3, 4, 9}, COMPUTER);
            fill(FUL, COMPUTER, 35);
            demano(FUL, COMPUTER) = 1;
            fill(GRANDE, PLAYER, 50);
            cw.grandes[PLAYER] = 1;
            judgeComputerFirstThrow(opposite ? Faces{3, 4, 3, 4, 3} : Faces{2, 6, 2, 6, 6});
            scripted_rand::pushPercentile(d);

            EXPECT_EQ(fdemano(&cw), 1);
            EXPECT_EQ(markedDice(), (opposite ? Dice{2} : Dice{1, 3}));
            EXPECT_EQ(demano(FUL, COMPUTER), 1);
        }
    }
}

// Decided: where the 2-3 rule meets opposite faces (all five dice in one group) the two
// dice of the pair are thrown again.
TEST_F(DemanoTest, TwoThreeRuleOnOppositeFacesThrowsBothPairDiceAgain) {
    freshGame();
    fillAll({3, 4, 9}, COMPUTER);
    fill(FUL, COMPUTER, 35);
    demano(FUL, COMPUTER) = 1;
    judgeComputerFirstThrow({4, 3, 3, 4, 3});
    ASSERT_EQ(cw.group_code, 5);
    scripted_rand::pushPercentile(51);

    EXPECT_EQ(fdemano(&cw), 1);
    EXPECT_EQ(markedDice(), (Dice{1, 4}));
}

// Q the face of the four, S the fifth die. 2 2 2 2 3; 2 2 2 2 5 has opposite faces.
TEST_F(DemanoTest, PocaDecisions) {
    const Faces plain = {2, 2, 2, 2, 3};
    const Faces opposite = {2, 2, 2, 2, 5};
    const ServedCase cases[] = {
        {"served before, Q open: the lone die", plain, {}, 1, 3, {1}, Outcome::Pursued, {5}},
        {"served before, Q open, opposite: one of four",
         opposite,
         {},
         1,
         3,
         {1},
         Outcome::Pursued,
         {1}},
        {"served before, Q filled, Ful open: one of four",
         plain,
         {2},
         1,
         3,
         {100},
         Outcome::Pursued,
         {1}},
        {"served before, Q and Ful filled: one of four",
         plain,
         {2, 8},
         1,
         3,
         {100},
         Outcome::Pursued,
         {1}},
        {"first, round 8: taken", plain, {}, 0, 8, {100}, Outcome::Taken, {}},
        {"first, round 11 and Q filled: taken", opposite, {2}, 0, 11, {100}, Outcome::Taken, {}},
        {"Q filled, opposite, d 20: taken", opposite, {2}, 0, 7, {20}, Outcome::Taken, {}},
        {"Q filled, opposite, d 21: one of four", opposite, {2}, 0, 7, {21}, Outcome::Pursued, {1}},
        {"Q filled, d 50: taken", plain, {2}, 0, 7, {50}, Outcome::Taken, {}},
        {"Q filled, d 51: the lone die", plain, {2}, 0, 7, {51}, Outcome::Pursued, {5}},
        {"Q open, d 10: taken", opposite, {}, 0, 1, {10}, Outcome::Taken, {}},
        {"Q open, opposite, d 11: first die showing 2",
         opposite,
         {},
         0,
         1,
         {11},
         Outcome::Pursued,
         {1}},
        {"Q open, d 11: the lone die", plain, {}, 0, 1, {11}, Outcome::Pursued, {5}},
    };
    for (const ServedCase& c : cases) check(c, POCA, pdemano);
}

// Decided: the second-Grande cell is never tested for the crossing-out mark during a
// first throw; an " X" left there (it cannot be, at a first throw) changes no decision.
TEST_F(DemanoTest, SecondGrandeCellChangesNoServedDecision) {
    struct {
        const char* what;
        Faces dice;
        short category;
        std::vector<short> filledCategories;
        short servedBefore;
        int d;
        Dice marked;
    } cases[] = {
        {"Ful first time, T open, d 20: pair thrown again", {3, 3, 3, 4, 4}, FUL, {}, 0, 20, {4}},
        {"Poca served before, Q and Ful filled, d 30: one of four",
         {2, 2, 2, 2, 3},
         POCA,
         {2, 8},
         1,
         30,
         {1}},
        {"... d 60: one of four", {2, 2, 2, 2, 3}, POCA, {2, 8}, 1, 60, {1}},
        {"Poca first time, Q filled, d 80: the lone die", {2, 2, 2, 2, 3}, POCA, {2}, 0, 80, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame();
        for (short k : c.filledCategories) fill(k, COMPUTER, -2);
        if (c.servedBefore > 0) fill(c.category, COMPUTER, c.category == FUL ? 35 : 45);
        demano(c.category, COMPUTER) = c.servedBefore;
        judgeComputerFirstThrow(c.dice);
        score(SECOND_GRANDE, COMPUTER) = -1;
        scripted_rand::pushPercentile(c.d);

        EXPECT_EQ(c.category == FUL ? fdemano(&cw) : pdemano(&cw), 1);
        EXPECT_EQ(markedDice(), c.marked);
        EXPECT_EQ(demano(c.category, COMPUTER), c.servedBefore);
    }
}

// Whatever the sheet, the round, the Grandes and the draw: a served hand that goes on to
// the second throw has at least one die marked.
TEST_F(DemanoTest, EveryPursuedServedHandMarksADie) {
    const Faces hands[] = {{3, 3, 3, 5, 5}, {3, 3, 3, 4, 4}, {6, 1, 6, 1, 1}, {2, 5, 5, 2, 2},
                           {2, 2, 2, 2, 3}, {2, 2, 2, 2, 5}, {6, 6, 1, 6, 6}, {4, 3, 4, 4, 4}};
    int pursued = 0;
    for (int trial = 0; trial < 400; trial++) {
        const Faces& hand = hands[trial % 8];
        const bool ful = trial % 8 < 4;
        const short category = ful ? FUL : POCA;
        freshGame();
        scripted_rand::reset(static_cast<unsigned int>(1000 + trial));
        auto bit = [&](int n) { return (rand() >> n) & 1; };
        for (short k = 1; k <= 6; k++)
            if (bit(3)) fill(k, COMPUTER, -2);
        if (bit(4)) fill(ful ? POCA : FUL, COMPUTER, -2);
        const short served = static_cast<short>(rand() % 3);
        if (served > 0) fill(category, COMPUTER, ful ? 35 : 45);
        demano(category, COMPUTER) = served;
        cw.round = static_cast<short>(rand() % 10 + 1);
        cw.grandes[PLAYER] = static_cast<short>(rand() % 2);
        cw.grandes[COMPUTER] = static_cast<short>(rand() % 2);
        cw.total[PLAYER] = static_cast<short>(rand() % 100);
        judgeComputerFirstThrow(hand);
        ASSERT_EQ(avail(category, COMPUTER), 1);

        const short result = ful ? fdemano(&cw) : pdemano(&cw);
        if (result == 0) continue;
        pursued++;
        EXPECT_GE(cw.n_changed, 1) << "trial " << trial;
    }
    EXPECT_GT(pursued, 100);
}

TEST_F(DemanoTest, ThrowingAgainRestartsTheTurnWithAFreshFirstThrow) {
    fill(ESCALERA, COMPUTER, 25);
    demano(ESCALERA, COMPUTER) = 1;
    judgeComputerFirstThrow({1, 2, 3, 4, 5});
    // The new throw: 4 4 4 1 6, then the 1 and the 6 are thrown again.
    pushFirstThrow({4, 4, 4, 1, 6});
    scripted_rand::pushPercentile(50);
    pushSecondThrow({4, 2});
    bool dicePicturesWereOnes = false;
    int pauseNumber = 0;
    events.onPause = [&](unsigned int) {
        // Dice 2 to 5 still show the one drawn before the new throw rolls them.
        if (++pauseNumber != 3) return;
        dicePicturesWereOnes = true;
        for (short i = 2; i <= 5; i++)
            if (h.device.pixel(die_x(i) + 9, dice_y(&cw) + 9) != RED) dicePicturesWereOnes = false;
    };
    sleeps().clear();

    EXPECT_EQ(demano2_com(&cw, ESCALERA), 0);

    ASSERT_GE(sleeps().size(), 28u);
    EXPECT_EQ(sleeps()[0], COM_WAIT);
    EXPECT_EQ(sleeps()[1], COM_WAIT);
    for (int i = 2; i < 27; i++) EXPECT_EQ(sleeps()[i], ROLL_WAIT) << "all five dice roll";
    EXPECT_EQ(sleeps()[27], COM_WAIT) << "the new throw is judged by the computer";
    EXPECT_TRUE(dicePicturesWereOnes);
    EXPECT_EQ(demano(ESCALERA, COMPUTER), 2);
    EXPECT_EQ(score(ESCALERA, COMPUTER), 25);
    EXPECT_EQ(cw.total[COMPUTER], 25 + 16) << "the new throw scored four 4s";
    EXPECT_EQ(score(4, COMPUTER), 16);
    EXPECT_EQ(cw.side, PLAYER);
}
