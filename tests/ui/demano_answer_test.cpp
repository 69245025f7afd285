// The answers to "    Throw again?     " when the human throws a hand de mano again.
#include <gtest/gtest.h>

#include "Dadex.h"
#include "KeyboardRig.h"
#include "Screen.h"

namespace {

constexpr char ENTER = 13;
constexpr short HUMAN_ESCALERAS_DE_MANO = sheet_index(ESCALERA, PLAYER);

// Round 1: an Escalera de mano entered. Round 2: another Escalera on the first throw,
// so the question is open.
class DemanoQuestionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KeyboardRig::scriptFirstThrow({1, 2, 3, 4, 5});
        rig.press('x');
        rig.press('E');
        ASSERT_EQ(cw.demano[HUMAN_ESCALERAS_DE_MANO], 1);
        ASSERT_EQ(cw.round, 2);
        KeyboardRig::scriptFirstThrow({2, 3, 4, 5, 6});
        rig.press(ENTER);
        ASSERT_EQ(cw.mode, MODE_ASK_ESCALERA);
        ASSERT_TRUE(rig.showsMessage(13));
        ASSERT_TRUE(rig.screen.showsFrameBuffer());
        ASSERT_EQ(cw.avail[HUMAN_ESCALERAS_DE_MANO], 0);
    }

    KeyboardRig rig;
};

TEST_F(DemanoQuestionTest, EnterThrowsAgainAndCountsTheHand) {
    rig.press(ENTER);

    EXPECT_EQ(cw.mode, MODE_PLAY);
    EXPECT_EQ(cw.demano[HUMAN_ESCALERAS_DE_MANO], 2);
    EXPECT_EQ(cw.demano_flag, 0);
    EXPECT_EQ(cw.avail[HUMAN_ESCALERAS_DE_MANO], 0);
    EXPECT_EQ(cw.can_throw, 1);
    EXPECT_TRUE(rig.showsMessage(0));
    EXPECT_TRUE(rig.showsThrowButton(YELLOW));
    EXPECT_TRUE(rig.screen.showsFrameBuffer());

    // The next Enter throws all five dice again, as a first throw.
    KeyboardRig::scriptFirstThrow({1, 2, 2, 4, 6});
    rig.press(ENTER);
    EXPECT_EQ(cw.thrown[1], 1);
    EXPECT_EQ(cw.thrown[5], 6);
    EXPECT_EQ(cw.throw_no, 1);
    EXPECT_EQ(cw.can_change, 1);
}

TEST_F(DemanoQuestionTest, EnterAfterAMarkDoesNotCountTheHand) {
    rig.press('x');  // plays on
    rig.press(' ');  // marks die 1
    rig.press(' ');  // and takes the mark back: the throw is judged again
    ASSERT_EQ(cw.mode, MODE_ASK_ESCALERA);
    ASSERT_EQ(cw.n_toggle, 2);

    rig.press(ENTER);

    EXPECT_EQ(cw.mode, MODE_PLAY);
    EXPECT_EQ(cw.demano[HUMAN_ESCALERAS_DE_MANO], 1);
    EXPECT_EQ(cw.can_throw, 1);
    EXPECT_TRUE(rig.showsMessage(0));
}

class PlayOnAnswerTest : public DemanoQuestionTest, public ::testing::WithParamInterface<char> {};

TEST_P(PlayOnAnswerTest, AnyOtherKeyPlaysOnWithoutTheHand) {
    const short cursor = cw.cursor;
    rig.press(GetParam());

    EXPECT_EQ(cw.mode, MODE_PLAY);
    EXPECT_EQ(cw.demano[HUMAN_ESCALERAS_DE_MANO], 1);
    EXPECT_EQ(cw.avail[HUMAN_ESCALERAS_DE_MANO], 0);
    EXPECT_EQ(cw.avail[sheet_index(2, PLAYER)], 1) << "the faces stay possible";
    EXPECT_EQ(cw.can_throw, 0);
    EXPECT_TRUE(rig.showsMessage(0));
    EXPECT_TRUE(rig.screen.showsFrameBuffer());
    // The key is only the answer, never also a command.
    EXPECT_EQ(cw.filled[sheet_index(2, PLAYER)], 0);
    EXPECT_EQ(cw.round, 2);
    EXPECT_EQ(cw.cursor, cursor);
    EXPECT_EQ(cw.n_toggle, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayOnAnswerTest,
                         ::testing::Values('x', 'N', '2', 'E', ' ', '0', 'L', '\t'));

struct ModeCase {
    short mode;
    short category;
};

class QuestionModeTest : public ::testing::TestWithParam<ModeCase> {
  protected:
    KeyboardRig rig;
};

TEST_P(QuestionModeTest, EachQuestionModeAnswersForItsOwnHand) {
    const ModeCase c = GetParam();
    cw.mode = c.mode;
    for (short k = 7; k <= 9; ++k) {
        cw.demano[sheet_index(k, PLAYER)] = 1;
        cw.avail[sheet_index(k, PLAYER)] = 1;
    }

    rig.press(ENTER);

    EXPECT_EQ(cw.mode, MODE_PLAY);
    for (short k = 7; k <= 9; ++k) {
        EXPECT_EQ(cw.demano[sheet_index(k, PLAYER)], k == c.category ? 2 : 1) << "category " << k;
        EXPECT_EQ(cw.avail[sheet_index(k, PLAYER)], k == c.category ? 0 : 1) << "category " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(EscaleraFulPoca, QuestionModeTest,
                         ::testing::Values(ModeCase{3, 7}, ModeCase{4, 8}, ModeCase{5, 9}));

}  // namespace
