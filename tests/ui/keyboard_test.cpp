// The keyboard listener in every mode, driving the real rules engine headless.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Dadex.h"
#include "KeyboardRig.h"
#include "Screen.h"
#include "ScriptedRand.h"
#include "Startup.h"

namespace {

// Presses keys on a headless board and checks what they do to the game, from the key that starts
// it, through the commands of play, to Escape. The tests share the global record cw, which the
// real rules change and which the tests also read and alter directly, while the fixture's rig
// supplies the listener, the recorded pauses and the screen. A throw happens inside the key press
// that causes it, so its faces must be scripted before that press.
constexpr char ENTER = 13;
constexpr char ESCAPE = 27;

// Copies entries 1 to 5 of cw.thrown; entry 0 is not a die, and the end pointer at 6 is exclusive.
std::vector<short> thrownDice() {
    return {cw.thrown + 1, cw.thrown + 6};
}

class KeyboardTest : public ::testing::Test {
  protected:
    // The first key of the program: the title goes and the first throw lands on faces.
    void startWith(std::initializer_list<int> faces) {
        // The script comes first because the start key itself throws. The faces must not be five
        // of a kind: that ends the game at once, the mode goes back to waiting and the assertion
        // below fails.
        KeyboardRig::scriptFirstThrow(faces);
        rig.press('x');
        ASSERT_EQ(cw.mode, MODE_PLAY);
        // Drops the pauses of the first throw, so that a test sees only those of its own keys. A
        // failed assertion above returns from this helper but does not stop the calling test.
        rig.harness.events.sleeps.clear();
    }

    KeyboardRig rig;
};

// ---- mode 1: the start sequence ----------------------------------------------------------

class StartKeyTest : public KeyboardTest, public ::testing::WithParamInterface<char> {};

TEST_P(StartKeyTest, RemovesTheTitleStartsAFreshGameAndThrowsAtOnce) {
    // The end of a game: points on the board, round 11, waiting for a key. The title
    // has been fading in.
    cw.total[1] = 42;
    // Fours are entered on purpose: with 4 4 1 2 6 thrown, a start key '4' that was also obeyed as
    // a command would fill this entry again after the reset.
    cw.filled[sheet_index(4, PLAYER)] = 1;
    cw.score[sheet_index(4, PLAYER)] = 12;
    cw.round = 11;
    game_end(&cw);
    for (int step = 0; step < 3; ++step) idle();
    // Makes sure the title really shows; otherwise the check for its removal would pass without
    // testing anything.
    ASSERT_FALSE(rig.titleRectangleHasOnlyBoardColours());
    // The title's steps have paused too, and would be counted with the throw's pauses below.
    rig.harness.events.sleeps.clear();

    KeyboardRig::scriptFirstThrow({4, 4, 1, 2, 6});
    rig.press(GetParam());

    EXPECT_EQ(KeyboardRig::titleRemovals, 1);
    EXPECT_TRUE(rig.titleRectangleHasOnlyBoardColours()) << "the title is still on the board";
    EXPECT_EQ(cw.mode, MODE_PLAY);
    EXPECT_EQ(cw.round, 1);
    EXPECT_EQ(cw.total[1], 0);
    EXPECT_EQ(cw.filled[sheet_index(4, PLAYER)], 0) << "the key was also taken as a command";
    EXPECT_EQ(thrownDice(), (std::vector<short>{4, 4, 1, 2, 6}));
    EXPECT_EQ(cw.can_throw, 0);
    EXPECT_EQ(cw.can_change, 1);
    EXPECT_EQ(cw.can_select, 1);
    // Exactly 25 pauses of 10 ms, all from the throw: one more title step, which pauses for 500,
    // would break the equality.
    EXPECT_EQ(rig.harness.events.sleeps, std::vector<unsigned int>(25, 10));
    // What the throw drew last is on the screen at once, not after the next key.
    EXPECT_TRUE(rig.showsMessage(2));
    EXPECT_TRUE(rig.showsThrowButton(WHITE));
    EXPECT_TRUE(rig.screen.showsFrameBuffer());
}

// '4', 'E', '0', Enter, space and 'J' are commands in play, while 'x' and tab mean nothing there.
// Both kinds must do no more than start the game.
INSTANTIATE_TEST_SUITE_P(AnyKey, StartKeyTest,
                         ::testing::Values('x', '4', 'E', '0', ENTER, ' ', 'J', '\t'));

TEST_F(KeyboardTest, KeysInPlayNeverTouchTheTitleAgain) {
    startWith({1, 2, 2, 4, 6});
    // Cursor right and back, a mark on die 1, then two keys that play does not know.
    rig.pressAll("LJ 9\t");
    EXPECT_EQ(KeyboardRig::titleRemovals, 1);
}

TEST_F(KeyboardTest, AFirstThrowDormidaOfTheStartKeyStaysOnTheBoardUntilTheNextKey) {
    KeyboardRig::scriptFirstThrow({3, 3, 3, 3, 3});
    // Five equal faces end the game within this same press, so the mode is waiting again although
    // the key did start a game. Message 12 stays up here, whereas a Dormida during play is
    // followed by a board already reset to message 0.
    rig.press('x');
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
    EXPECT_TRUE(rig.showsMessage(12));
    EXPECT_TRUE(rig.screen.showsFrameBuffer());

    startWith({1, 2, 2, 4, 6});
    EXPECT_EQ(thrownDice(), (std::vector<short>{1, 2, 2, 4, 6}));
    EXPECT_TRUE(rig.showsMessage(2));
}

// ---- mode 0: the command table -----------------------------------------------------------

struct CategoryKeyCase {
    const char* name;
    char key;
    // The lists only refer to arrays kept alive by the table they are written in. The copies that
    // ValuesIn makes share those arrays, so the cases must come from an object that outlives the
    // tests, such as the namespace-level table below.
    std::initializer_list<int> firstThrow;
    const char* keysBefore;                  // keys between the throw and the category key
    std::initializer_list<int> secondThrow;  // faces of the marked dice, if thrown again
    bool grandeMade;                         // the side's first Grande is already entered
    short category;
    short points;
};

class CategoryKeyTest : public KeyboardTest,
                        public ::testing::WithParamInterface<CategoryKeyCase> {};

TEST_P(CategoryKeyTest, ScoresTheCategoryAndTheComputerPlaysItsTurn) {
    const CategoryKeyCase& c = GetParam();
    startWith(c.firstThrow);
    // Points held before the key, 50 or 0, since the total has to grow by just the points of the
    // case.
    short before = 0;
    if (c.grandeMade) {
        // The first Grande is put in by hand, with flag, score, count and total kept in step as if
        // it had been played. The same key then has to fill category 11 instead of 10.
        cw.filled[sheet_index(GRANDE, PLAYER)] = 1;
        cw.score[sheet_index(GRANDE, PLAYER)] = 50;
        cw.grandes[1] = 1;
        cw.total[1] = before = 50;
    }
    // Scripted before the keys because the Enter among them throws.
    KeyboardRig::scriptSecondThrow(c.secondThrow);
    rig.pressAll(c.keysBefore);
    rig.press(c.key);

    EXPECT_EQ(cw.filled[sheet_index(c.category, PLAYER)], 1);
    EXPECT_EQ(cw.score[sheet_index(c.category, PLAYER)], c.points);
    EXPECT_EQ(cw.total[1], before + c.points);
    // The computer moves inside the same key press: round 2 with the Player to move means both
    // sides have had their turn.
    EXPECT_EQ(cw.round, 2) << "the computer's turn did not run to its end";
    EXPECT_EQ(cw.side, PLAYER);
    EXPECT_TRUE(rig.screen.showsFrameBuffer());
}

// A face category pays the sum of its matching dice, so 3 3 3 1 6 gives 9 for threes. The order of
// the dice does not matter, and 6 4 5 3 1 counts as an Escalera although the 2 is missing. For the
// Grandes, four L take the cursor from die 1 to die 5, space marks it and Enter throws it again: 6
// 6 6 1 2 becomes 6 6 6 1 1.
const CategoryKeyCase categoryKeys[] = {
    {"Ones", '1', {1, 1, 2, 3, 6}, "", {}, false, 1, 2},
    {"Twos", '2', {2, 2, 1, 3, 6}, "", {}, false, 2, 4},
    {"Threes", '3', {3, 3, 3, 1, 6}, "", {}, false, 3, 9},
    {"Fours", '4', {4, 4, 1, 2, 3}, "", {}, false, 4, 8},
    {"Fives", '5', {5, 1, 2, 3, 6}, "", {}, false, 5, 5},
    {"Sixes", '6', {6, 6, 1, 2, 3}, "", {}, false, 6, 12},
    {"EscaleraUpper", 'E', {1, 2, 3, 4, 5}, "", {}, false, 7, 25},
    {"EscaleraLower", 'e', {6, 4, 5, 3, 1}, "", {}, false, 7, 25},
    {"FulUpper", 'F', {2, 2, 5, 5, 5}, "", {}, false, 8, 35},
    {"FulLower", 'f', {5, 2, 5, 2, 5}, "", {}, false, 8, 35},
    {"PocaUpper", 'P', {4, 4, 4, 4, 2}, "", {}, false, 9, 45},
    {"PocaLower", 'p', {2, 4, 4, 4, 4}, "", {}, false, 9, 45},
    // 6 6 6 1 1 after the second throw: the two ones turn over to sixes.
    {"GrandeUpper", 'G', {6, 6, 6, 1, 2}, "LLLL \r", {1}, false, 10, 50},
    {"GrandeLowerIsTheSecondOnceTheFirstIsIn", 'g', {6, 6, 6, 1, 2}, "LLLL \r", {1}, true, 11, 50},
};

// These names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(BothCases, CategoryKeyTest, ::testing::ValuesIn(categoryKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, EnterThrowsAndSpaceMarksTheDieUnderTheCursor) {
    startWith({1, 2, 2, 4, 6});
    // The cursor begins at die 1, so two L bring it to die 3. Marking a die is what allows the
    // second throw.
    rig.pressAll("LL ");
    EXPECT_EQ(cw.changed[3], 1);
    EXPECT_EQ(cw.can_throw, 1);
    EXPECT_EQ(rig.pixel(die_x(3), mark_y(&cw)), BLUE);
    EXPECT_TRUE(rig.screen.showsFrameBuffer());

    KeyboardRig::scriptSecondThrow({5});
    // Only the marked third die is thrown: 1 2 2 4 6 becomes 1 2 5 4 6.
    rig.press(ENTER);
    EXPECT_EQ(thrownDice(), (std::vector<short>{1, 2, 5, 4, 6}));
    EXPECT_EQ(cw.can_turn, 1);
    EXPECT_TRUE(rig.showsMessage(3));
    EXPECT_TRUE(rig.screen.showsFrameBuffer());

    // After the second throw Space turns the die over.
    rig.press(' ');
    // Opposite faces add up to 7, so the 5 turns into a 2.
    EXPECT_EQ(cw.thrown[3], 2);
    EXPECT_TRUE(rig.showsMessage(4));
}

// One press: the die the cursor starts at, the key, and the die it should end at, which is the
// same one when the key pushes against an end of the row.
struct CursorCase {
    short from;
    char key;
    short to;
};

class CursorKeyTest : public KeyboardTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorKeyTest, MovesTheCursorWithinTheFiveDice) {
    const CursorCase& c = GetParam();
    startWith({1, 2, 2, 4, 6});
    // Moves the cursor on the board as well as in the record: the old bar is erased, then the new
    // one drawn. Without the erasing, die 1 would keep its black bar and fail the case 5, 'L', 5.
    DispBar2(&cw, cw.cursor, 1);
    cw.cursor = c.from;
    DispBar2(&cw, cw.cursor, 0);

    rig.press(c.key);

    EXPECT_EQ(cw.cursor, c.to);
    for (short i = 1; i <= 5; ++i) {
        // All five dice are looked at, so a bar left behind fails as well as one that is missing.
        EXPECT_EQ(rig.pixel(die_x(i) + 3, cursor_y(&cw)), i == c.to ? BLACK : GREEN) << "die " << i;
    }
    EXPECT_TRUE(rig.screen.showsFrameBuffer());
}

INSTANTIATE_TEST_SUITE_P(JAndL, CursorKeyTest,
                         ::testing::Values(CursorCase{1, 'J', 1}, CursorCase{1, 'j', 1},
                                           CursorCase{5, 'L', 5}, CursorCase{5, 'l', 5},
                                           CursorCase{1, 'L', 2}, CursorCase{4, 'l', 5},
                                           CursorCase{5, 'J', 4}, CursorCase{2, 'j', 1}));

class RepaintOnlyKeyTest : public KeyboardTest, public ::testing::WithParamInterface<char> {};

TEST_P(RepaintOnlyKeyTest, ChangesNothingButRepaints) {
    // 1 2 2 4 6: no three, five, Escalera, Ful, Poca or Grande; no further throw allowed.
    startWith({1, 2, 2, 4, 6});
    DadexWork before;
    // Copies every byte, padding included, so that the later memcmp compares like with like.
    std::memcpy(&before, &cw, sizeof cw);
    const std::vector<uint16_t> frame(rig.screen.buffer, rig.screen.buffer + 128 * 128);
    const int repaints = rig.screen.repaints;

    rig.press(GetParam());

    EXPECT_EQ(std::memcmp(&before, &cw, sizeof cw), 0) << "the record changed";
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), rig.screen.buffer)) << "the board changed";
    EXPECT_EQ(rig.screen.repaints, repaints + 1);
    EXPECT_TRUE(rig.screen.showsFrameBuffer());
}

// '1', '2', '4' and '6' are left out because the throw 1 2 2 4 6 holds those faces and the keys
// would score. Enter is refused because no die is marked, which leaves can_throw at 0.
INSTANTIATE_TEST_SUITE_P(UnknownAndRefused, RepaintOnlyKeyTest,
                         ::testing::Values('\t', '\b', 'a', 'z', 'Q', 'x', 'K', '7', '9', '!',
                                           '\x7f', '\0',
                                           // commands the state does not allow
                                           '3', '5', 'E', 'f', 'P', 'g', ENTER));

TEST_F(KeyboardTest, ZeroAbandonsTheGameWithoutThrowing) {
    startWith({4, 4, 1, 2, 3});
    // Scores 8 points and lets the computer play, so that the reset has a finished round to clear.
    rig.press('4');
    ASSERT_EQ(cw.round, 2);
    ASSERT_GT(cw.total[1], 0);
    rig.harness.events.sleeps.clear();

    rig.press('0');

    // Unlike the start key, '0' leaves the first throw to the player: no pause, can_throw at 1,
    // and the Enter below throws.
    EXPECT_TRUE(rig.harness.events.sleeps.empty()) << "the new game threw or paused";
    EXPECT_EQ(cw.mode, MODE_PLAY);
    EXPECT_EQ(cw.round, 1);
    EXPECT_EQ(cw.side, PLAYER);
    EXPECT_EQ(cw.total[1], 0);
    EXPECT_EQ(cw.total[2], 0);
    for (short k = 1; k <= 11; ++k) {
        EXPECT_EQ(cw.filled[sheet_index(k, PLAYER)], 0);
        EXPECT_EQ(cw.filled[sheet_index(k, COMPUTER)], 0);
    }
    EXPECT_EQ(cw.can_throw, 1);
    EXPECT_TRUE(rig.showsMessage(0));
    EXPECT_TRUE(rig.showsThrowButton(YELLOW));
    EXPECT_TRUE(rig.screen.showsFrameBuffer());
    EXPECT_EQ(KeyboardRig::titleRemovals, 1);

    KeyboardRig::scriptFirstThrow({5, 5, 1, 2, 3});
    rig.press(ENTER);
    EXPECT_EQ(thrownDice(), (std::vector<short>{5, 5, 1, 2, 3}));
}

// ---- a Dormida ends the game during a key: the board is set out for the next ------------

void expectFreshBoardWaitingForAKey(KeyboardRig& rig) {
    // This state differs from a game begun with '0' in its mode: round, side, totals, message and
    // button are the same, but the next key is a start key and not a command.
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
    EXPECT_EQ(cw.round, 1);
    EXPECT_EQ(cw.side, PLAYER);
    EXPECT_EQ(cw.total[1], 0);
    EXPECT_EQ(cw.total[2], 0);
    for (short k = 1; k <= 11; ++k)
        EXPECT_EQ(cw.score[sheet_index(k, PLAYER)], 0) << "category " << k;
    EXPECT_TRUE(rig.showsMessage(0));
    EXPECT_TRUE(rig.showsThrowButton(YELLOW));
    EXPECT_TRUE(rig.screen.showsFrameBuffer());
}

// Looks for a pause of exactly this length anywhere among those recorded since the last clearing,
// so the short pauses of the rolling dice around it do not matter.
bool paused(KeyboardRig& rig, unsigned int ms) {
    const auto& s = rig.harness.events.sleeps;
    return std::find(s.begin(), s.end(), ms) != s.end();
}

TEST_F(KeyboardTest, TheHumansDormidaOnEnterResetsTheBoard) {
    startWith({1, 2, 2, 4, 6});
    // After '0' the first throw is still to come, so Enter makes it. Straight after startWith
    // Enter would be refused, with the first throw made and no die marked.
    rig.press('0');
    KeyboardRig::scriptFirstThrow({3, 3, 3, 3, 3});
    rig.press(ENTER);

    EXPECT_TRUE(paused(rig, 2000)) << "the Dormida was not shown";
    expectFreshBoardWaitingForAKey(rig);

    startWith({1, 2, 2, 4, 6});
    EXPECT_EQ(thrownDice(), (std::vector<short>{1, 2, 2, 4, 6}));
}

TEST_F(KeyboardTest, TheComputersDormidaAfterACategoryKeyResetsTheBoard) {
    startWith({4, 4, 1, 2, 3});
    KeyboardRig::scriptFirstThrow({6, 6, 6, 6, 6});  // the computer's first throw
    // Entering the two fours passes the move to the computer within this press, and its five sixes
    // end the game before the press returns.
    rig.press('4');

    EXPECT_TRUE(paused(rig, 2000)) << "the Dormida was not shown";
    expectFreshBoardWaitingForAKey(rig);
}

// ---- Escape ------------------------------------------------------------------------------

struct EscapeCase {
    short mode;
    int modifiers;
};

class EscapeDeathTest : public KeyboardTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeDeathTest, EndsTheProgramWithStatusZero) {
    // Set directly, so that each mode is reached without playing up to it.
    cw.mode = GetParam().mode;
    // The exit happens in a child process, so the test program itself goes on.
    EXPECT_EXIT(rig.listener.keyPressed(ESCAPE, GetParam().modifiers), ::testing::ExitedWithCode(0),
                "");
}

INSTANTIATE_TEST_SUITE_P(EveryMode, EscapeDeathTest,
                         ::testing::Values(EscapeCase{1, 0}, EscapeCase{0, 0}, EscapeCase{3, 0},
                                           EscapeCase{4, 1}, EscapeCase{5, 2}, EscapeCase{0, 7}));

}  // namespace
