// Throwing, marking and turning dice over: the human's turn through its states.
#include <algorithm>

#include "RulesFixture.h"
#include "Screen.h"

namespace {

// Cases fill this by position, so the order of the fields matters: {2, 1, 1, 0, 0} is throw_no 2
// with throwing and changing allowed, turning and selecting not.
struct TurnFlags {
    short throw_no, can_throw, can_change, can_turn, can_select;
};

void expectFlags(const TurnFlags& f, const char* state) {
    SCOPED_TRACE(state);
    EXPECT_EQ(cw.throw_no, f.throw_no);
    EXPECT_EQ(cw.can_throw, f.can_throw);
    EXPECT_EQ(cw.can_change, f.can_change);
    EXPECT_EQ(cw.can_turn, f.can_turn);
    EXPECT_EQ(cw.can_select, f.can_select);
}

std::size_t count_sleeps(const std::vector<unsigned int>& sleeps, unsigned int ms) {
    return static_cast<std::size_t>(std::count(sleeps.begin(), sleeps.end(), ms));
}

class DiceTest : public RulesTest {
  protected:
    void SetUp() override { startGame(); }

    // The mark under die i: 1 blue (marked or turned), 0 green.
    int markUnder(short i) const { return screen().markUnder(i); }
};

TEST_F(DiceTest, AHumanTurnPassesThroughItsFourStates) {
    expectFlags({1, 1, 0, 0, 0}, "before the first throw");
    EXPECT_EQ(throwButton(), "yellow");

    EXPECT_EQ(throwFirst({1, 2, 4, 4, 6}), 0);
    expectFlags({1, 0, 1, 0, 1}, "after the first throw");
    EXPECT_EQ(message(), shown("       Change?       "));
    EXPECT_EQ(throwButton(), "white");

    push_dice(&cw, 2);
    // The first mark already moves throw_no to 2 and opens the throw, while can_change stays 1 so
    // that more dice can be marked or this one taken back.
    expectFlags({2, 1, 1, 0, 0}, "dice marked");
    EXPECT_EQ(cw.n_changed, 1);
    EXPECT_EQ(markUnder(2), 1);
    EXPECT_EQ(markUnder(1), 0);
    EXPECT_EQ(throwButton(), "yellow");
    EXPECT_TRUE(offered(cw.side).empty()) << "nothing can be chosen while dice are marked";

    pushSecondThrow({5});
    EXPECT_EQ(throw0(&cw), 0);
    expectFlags({2, 0, 0, 1, 1}, "after the second throw");
    EXPECT_EQ(message(), shown("        Turn?        "));
    EXPECT_EQ(screen().throwLabel(), shown("2nd:"));
    EXPECT_EQ(throwButton(), "white");
    EXPECT_EQ(markUnder(2), 0) << "the throw hides the marks";
    EXPECT_FALSE(offered(cw.side).empty());
}

TEST_F(DiceTest, AFirstThrowRollsAllFiveTogetherAndTheLastPassDecides) {
    scripted_rand::reset();
    clearSleeps();
    pushFirstThrow({6, 4, 5, 3, 1});
    throw0(&cw);
    // Five dice draw once in every pass, and the 25 waits are one per draw over five passes.
    EXPECT_EQ(scripted_rand::calls(), 5u * static_cast<unsigned>(cw.roll_frames));
    EXPECT_EQ(count_sleeps(sleeps(), static_cast<unsigned>(cw.roll_wait)), 25u);
    for (short i = 1; i <= 5; i++) {
        static const short expected[6] = {0, 6, 4, 5, 3, 1};
        EXPECT_EQ(cw.dice[i], expected[i]);
        EXPECT_EQ(cw.thrown[i], expected[i]);
    }
}

TEST_F(DiceTest, EachPassGivesEveryDieOneFace) {
    // Two passes make the order of the draws visible: die 1 to 5, then die 1 to 5 again.
    cw.roll_frames = 2;
    // The last pass decides, so die 1 ends on the 2 that opens the second five. Rolled die by die,
    // it would take 1 and 1 and end on 1. Die 5 ends on 6 either way, so it is die 1 that tells
    // the two orders apart.
    scripted_rand::pushFaces({1, 1, 1, 1, 1, 2, 3, 4, 5, 6});
    throw0(&cw);
    EXPECT_EQ(cw.thrown[1], 2);
    EXPECT_EQ(cw.thrown[5], 6);
    EXPECT_EQ(scripted_rand::pending(), 0u);
}

TEST_F(DiceTest, ASecondThrowRollsOnlyTheMarkedDiceOneAfterTheOther) {
    throwFirst({1, 2, 3, 4, 6});
    push_dice(&cw, 2);
    push_dice(&cw, 4);
    scripted_rand::reset();
    clearSleeps();
    // Die 2 takes its five faces first, then die 4.
    scripted_rand::pushFaces({1, 2, 3, 4, 6, 5, 5, 5, 5, 1});
    throw0(&cw);
    EXPECT_EQ(scripted_rand::calls(), 10u);
    EXPECT_EQ(count_sleeps(sleeps(), static_cast<unsigned>(cw.roll_wait)), 10u);
    // Die 2 keeps the last of its five faces, 6, and die 4 the last of the next five, 1; the
    // unmarked dice stay at 1, 3 and 6.
    EXPECT_EQ(std::vector<short>(cw.dice + 1, cw.dice + 6), (std::vector<short>{1, 6, 3, 1, 6}));
    for (short i = 1; i <= 5; i++) EXPECT_EQ(cw.changed[i], 0) << "set_dice clears die " << i;
    EXPECT_EQ(cw.n_changed, 2) << "the count of marked dice is kept";
}

TEST_F(DiceTest, NoRollingFramesThrowsNothing) {
    lay({2, 2, 3, 5, 6});
    // With no passes nothing is drawn and the laid faces stay, yet throw0 still goes on to the
    // state after a first throw, with can_change at 1.
    cw.roll_frames = 0;
    scripted_rand::reset();
    throw0(&cw);
    EXPECT_EQ(scripted_rand::calls(), 0u);
    EXPECT_EQ(cw.dice[1], 2);
    EXPECT_EQ(cw.can_change, 1);
}

TEST_F(DiceTest, RefusedCommandsChangeNothing) {
    push_dice(&cw, 1);  // before the first throw
    EXPECT_EQ(cw.n_toggle, 0);
    EXPECT_EQ(cw.changed[1], 0);

    throwFirst({1, 2, 4, 4, 6});
    scripted_rand::reset();
    // throw0 answers 2 for a refusal, against 0 for a throw that was made; the call count shows
    // that no die rolled.
    EXPECT_EQ(throw0(&cw), 2) << "Enter while Throw is white";
    EXPECT_EQ(scripted_rand::calls(), 0u);

    push_dice(&cw, 1);
    pushSecondThrow({3});
    throw0(&cw);
    scripted_rand::reset();
    EXPECT_EQ(throw0(&cw), 2) << "no third throw";
    EXPECT_EQ(scripted_rand::calls(), 0u);
    // change is called directly here. It must neither mark nor turn the die, although push_dice in
    // this same state turns one over.
    change(&cw, 2);  // marking after the second throw
    EXPECT_EQ(cw.changed[2], 0);
    EXPECT_EQ(cw.turned[2], 0);
}

TEST_F(DiceTest, TakingBackTheLastMarkJudgesTheFirstThrowAgain) {
    throwFirst({4, 4, 1, 2, 3});
    const std::vector<short> before = offered(cw.side);
    push_dice(&cw, 2);
    EXPECT_TRUE(offered(cw.side).empty());
    push_dice(&cw, 2);
    // n_toggle counts both pushes, so it reads 2 while n_changed is back at 0.
    EXPECT_EQ(cw.n_toggle, 2);
    EXPECT_EQ(cw.n_changed, 0);
    EXPECT_EQ(markUnder(2), 0);
    expectFlags({1, 0, 1, 0, 1}, "first throw judged again");
    EXPECT_EQ(throwButton(), "white");
    EXPECT_EQ(offered(cw.side), before);
}

TEST_F(DiceTest, UnmarkingOneOfTwoMarksKeepsTheSecondThrowAhead) {
    throwFirst({4, 4, 1, 2, 3});
    push_dice(&cw, 1);
    push_dice(&cw, 3);
    // The second push on die 1 takes its mark back. Die 3 still holds one, so throw_no stays at 2
    // and the first throw is not judged again.
    push_dice(&cw, 1);
    EXPECT_EQ(cw.n_changed, 1);
    expectFlags({2, 1, 1, 0, 0}, "one die still marked");
}

TEST_F(DiceTest, AtMostTwoDiceAreTurnedOverAndEachCanBeTurnedBack) {
    throwFirst({3, 2, 3, 5, 6});
    push_dice(&cw, 5);
    pushSecondThrow({6});
    throw0(&cw);

    struct Step {
        short die;
        short face_after;
        short n_turned;
        const char* message;
    };
    // The steps share one set of dice, 3 2 3 5 6, and depend on their order. A turned die shows 7
    // minus its face, so die 4 goes from 5 to 2 and back to 5 in the last step.
    const Step steps[] = {
        {1, 4, 1, "You can choose 2 dice"},  // a 3 turned over shows 4
        {4, 2, 2, "  Which do you want? "},
        {3, 3, 2, "  Which do you want? "},  // a third die is refused
        {1, 3, 1, "You can choose 2 dice"},  // turned back, which frees a turn
        {4, 5, 0, "        Turn?        "},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "die " << s.die);
        push_dice(&cw, s.die);
        EXPECT_EQ(cw.thrown[s.die], s.face_after);
        EXPECT_EQ(cw.dice[s.die], s.face_after);
        EXPECT_EQ(cw.n_turned, s.n_turned);
        EXPECT_EQ(message(), shown(s.message));
        EXPECT_EQ(cw.can_select, 1);
    }
    EXPECT_EQ(markUnder(1), 0);
    EXPECT_EQ(markUnder(3), 0);
}

TEST_F(DiceTest, ATurnedDieShowsBlueUnderneathAndIsJudgedAsItLies) {
    throwFirst({3, 2, 3, 5, 6});
    push_dice(&cw, 5);
    pushSecondThrow({6});
    throw0(&cw);
    push_dice(&cw, 1);
    EXPECT_EQ(markUnder(1), 1);
    EXPECT_EQ(cw.turned[1], 1);
    // Die 1 went from 3 to 4, so the hand is now 4 2 3 5 6: one 4, and one 3 where there were two.
    EXPECT_EQ(cw.count[4], 1) << "the judgement counts the turned face";
    EXPECT_EQ(cw.count[3], 1);
}

TEST_F(DiceTest, Change2MarksDiceOfAFaceUpToALimit) {
    throwFirst({2, 5, 5, 1, 5});
    // With a limit of 1 the first 5, die 2, is marked and dice 3 and 5 are passed over.
    change2(&cw, 5, 1);
    EXPECT_EQ(std::vector<short>(cw.changed + 1, cw.changed + 6),
              (std::vector<short>{0, 1, 0, 0, 0}));
    change2(&cw, 5, 1);  // toggles: the marked die is taken back and counts to the limit
    EXPECT_EQ(std::vector<short>(cw.changed + 1, cw.changed + 6),
              (std::vector<short>{0, 0, 0, 0, 0}));
    // A limit of 0 means no limit: all three 5s are marked.
    change2(&cw, 5, 0);
    EXPECT_EQ(std::vector<short>(cw.changed + 1, cw.changed + 6),
              (std::vector<short>{0, 1, 1, 0, 1}));
    EXPECT_EQ(cw.n_changed, 3);
    change2(&cw, 4, 0);  // no die shows 4
    EXPECT_EQ(cw.n_changed, 3);
}

TEST_F(DiceTest, ClearingTheDiceLeavesNothingToCountButKeepsTheThrownFaces) {
    throwFirst({6, 4, 5, 3, 1});
    // Marks a die so that the check of changed below has something to see cleared.
    push_dice(&cw, 3);
    clear_dice(&cw);
    for (short i = 1; i <= 5; i++) {
        EXPECT_EQ(cw.dice[i], 0);
        EXPECT_EQ(cw.changed[i], 0);
    }
    EXPECT_EQ(cw.thrown[1], 6);
    // Starts at entry 0, because the cleared dice hold 0 and must not be counted there either.
    for (short f = 0; f <= 6; f++) {
        EXPECT_EQ(cw.count[f], 0);
        EXPECT_EQ(cw.count_turn[f], 0);
    }
}

}  // namespace
