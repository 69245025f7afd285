// The keys typed while a game's result is shown are dropped: the listener asks the front
// end to drop them after a key whose work ended the game, and after no other key.
#include <gtest/gtest.h>

#include "Dadex.h"
#include "KeyboardRig.h"
#include "RecordNumbers.h"
#include "Startup.h"

namespace {

constexpr char ENTER = 13;

int discards = 0;
void countDiscard() {
    ++discards;
}

class TypedKeysTest : public ::testing::Test {
  protected:
    TypedKeysTest() {
        discards = 0;
        set_typed_keys_discarder(countDiscard);
    }
    ~TypedKeysTest() override { set_typed_keys_discarder(nullptr); }

    void startWith(std::initializer_list<int> faces) {
        KeyboardRig::scriptFirstThrow(faces);
        rig.press('x');
        ASSERT_EQ(cw.mode, MODE_PLAY);
    }

    KeyboardRig rig;
};

TEST_F(TypedKeysTest, TheLastChoiceOfRound11DropsWhatWasTypedDuringTheResult) {
    startWith({4, 4, 1, 2, 3});
    // Round 11 with only the fours open for the human, the computer far ahead: the
    // choice ends the game at once with the computer's name blinking.
    cw.round = ROUNDS;
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; ++k)
        if (k != 4) cw.filled[sheet_index(k, PLAYER)] = 1;
    cw.total[COMPUTER] = 300;
    rig.press('4');
    ASSERT_EQ(cw.mode, MODE_WAIT_FOR_START) << "the game did not end";
    EXPECT_EQ(discards, 1);

    // The next key starts the next game and drops nothing.
    KeyboardRig::scriptFirstThrow({1, 2, 2, 4, 6});
    rig.press('x');
    EXPECT_EQ(cw.mode, MODE_PLAY);
    EXPECT_EQ(discards, 1);
}

// The last rounds are no end of the game: the choice that sets off the computer's turn of
// round 10, and the first throw of the human's round 11 and the keys after it, keep what was
// typed meanwhile.
TEST_F(TypedKeysTest, KeysTypedDuringTheLastTwoRoundsAreKept) {
    startWith({4, 4, 1, 2, 3});
    cw.round = ROUNDS - 1;
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; ++k) {
        if (k != 4 && k != 5) cw.filled[sheet_index(k, PLAYER)] = 1;
        if (k != GRANDE && k != SECOND_GRANDE) cw.filled[sheet_index(k, COMPUTER)] = 1;
    }
    KeyboardRig::scriptFirstThrow({1, 2, 3, 5, 6});  // the computer's first throw
    rig.press('4');
    ASSERT_EQ(cw.round, ROUNDS) << "the computer's turn of round 10 did not end";
    ASSERT_EQ(cw.side, PLAYER);
    EXPECT_EQ(discards, 0) << "after the computer's turn of round 10";

    KeyboardRig::scriptFirstThrow({5, 5, 1, 2, 3});
    rig.press(ENTER);
    ASSERT_EQ(cw.throw_no, 1) << "the first throw of round 11 was not made";
    rig.pressAll("l ");
    ASSERT_EQ(cw.mode, MODE_PLAY);
    EXPECT_EQ(discards, 0) << "during the human's round 11";
}

TEST_F(TypedKeysTest, ADormidaDuringAKeyDropsWhatWasTypedDuringIt) {
    startWith({1, 2, 2, 4, 6});
    rig.press('0');
    KeyboardRig::scriptFirstThrow({3, 3, 3, 3, 3});
    rig.press(ENTER);
    EXPECT_EQ(discards, 1) << "the human's Dormida";

    startWith({4, 4, 1, 2, 3});
    KeyboardRig::scriptFirstThrow({6, 6, 6, 6, 6});  // the computer's first throw
    rig.press('4');
    EXPECT_EQ(discards, 2) << "the computer's Dormida after the human's choice";

    // The key that starts the next game throws at once; a Dormida there ends it again.
    KeyboardRig::scriptFirstThrow({2, 2, 2, 2, 2});
    rig.press('x');
    ASSERT_EQ(cw.mode, MODE_WAIT_FOR_START) << "the start key's Dormida did not end the game";
    EXPECT_EQ(discards, 3) << "the human's Dormida on the start key";
}

TEST_F(TypedKeysTest, KeysThatLeaveTheGameRunningDropNothing) {
    startWith({4, 4, 1, 2, 3});
    rig.pressAll("lljj L J");
    rig.press(ENTER);
    rig.press('q');
    // A whole turn of the computer runs inside this choice; the game goes on.
    KeyboardRig::scriptFirstThrow({1, 2, 3, 5, 6});
    rig.press('4');
    ASSERT_EQ(cw.mode, MODE_PLAY);
    ASSERT_EQ(cw.round, 2);
    rig.press('0');
    EXPECT_EQ(discards, 0);
}

}  // namespace
