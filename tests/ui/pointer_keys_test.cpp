// A tap or a click on the board: the keys it stands for in each mode, and the pointer listener
// handing them to the keyboard listener, headless on the real board and rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dadex.h"
#include "KeyboardRig.h"
#include "PointerKeys.h"
#include "RecordSetup.h"
#include "Screen.h"
#include "Startup.h"

namespace {

constexpr char ENTER = 13;

// What a board point is, read off the board's layout as drawn (docs/board.md).
enum class Spot { NOTHING, DIE, CELL, THROW };

struct Point {
    int x, y;
    Spot spot;
    int die;   // Spot::DIE: 1 to 5
    char key;  // Spot::CELL: the category's key
    const char* what;
};

constexpr Point nothing(int x, int y, const char* what) {
    return {x, y, Spot::NOTHING, 0, 0, what};
}
constexpr Point die(int x, int y, int i, const char* what) {
    return {x, y, Spot::DIE, i, 0, what};
}
constexpr Point cell(int x, int y, char key, const char* what) {
    return {x, y, Spot::CELL, 0, key, what};
}
constexpr Point throwWord(int x, int y, const char* what) {
    return {x, y, Spot::THROW, 0, 0, what};
}

const Point points[] = {
    // The dice row: each die's 20 x 20 square at x 22 i - 12, y 102, with its mark (123) and the
    // cursor (126-127) under it; the two columns between dice are nobody's.
    die(10, 102, 1, "die 1, top left"),
    die(29, 102, 1, "die 1, top right"),
    die(20, 112, 1, "die 1, middle"),
    die(20, 122, 1, "the row between die 1 and its mark"),
    die(20, 123, 1, "die 1's mark"),
    die(20, 125, 1, "the row between die 1's mark and the cursor"),
    die(10, 127, 1, "die 1's cursor, bottom left, the board's last row"),
    die(29, 127, 1, "die 1's cursor, bottom right"),
    nothing(9, 112, "left of die 1"),
    nothing(30, 112, "between dice 1 and 2"),
    nothing(31, 127, "between the cursor rows of dice 1 and 2"),
    die(32, 112, 2, "die 2, left edge"),
    die(51, 102, 2, "die 2, top right"),
    nothing(52, 112, "between dice 2 and 3"),
    nothing(53, 102, "between dice 2 and 3, top"),
    die(54, 112, 3, "die 3, left edge"),
    die(73, 126, 3, "die 3's cursor, right edge"),
    die(76, 127, 4, "die 4, bottom left"),
    die(95, 102, 4, "die 4, top right"),
    nothing(96, 112, "between dice 4 and 5"),
    die(98, 102, 5, "die 5, top left"),
    die(117, 127, 5, "die 5, bottom right"),
    nothing(118, 112, "right of die 5"),
    nothing(127, 127, "the bottom right corner"),
    nothing(0, 127, "the bottom left corner"),
    // "Throw" on the status row: 30 x 8 from (50, 94).
    throwWord(50, 94, "Throw, top left"),
    throwWord(79, 94, "Throw, top right"),
    throwWord(50, 101, "Throw, bottom left"),
    throwWord(79, 101, "Throw, bottom right"),
    throwWord(65, 98, "Throw, middle"),
    nothing(49, 98, "left of Throw"),
    nothing(80, 98, "the throw label 1st:, right of Throw"),
    nothing(65, 93, "above Throw, on the totals line"),
    die(65, 102, 3, "under Throw: die 3"),
    nothing(10, 97, "the round counter"),
    // The Player's sheet: the grid from (19, 47), cells 12 x 8 a pixel apart, read down the
    // columns 1 2 3 / E F P / 4 5 6; the two Grandes below from (25, 74) and (38, 74).
    cell(19, 47, '1', "ones, top left"),
    cell(30, 54, '1', "ones, bottom right"),
    cell(19, 56, '2', "twos"),
    cell(30, 72, '3', "threes, bottom right"),
    cell(32, 47, 'E', "Escalera, top left"),
    cell(43, 54, 'E', "Escalera, bottom right"),
    cell(37, 60, 'F', "Ful"),
    cell(32, 72, 'P', "Poca, bottom left"),
    cell(45, 47, '4', "fours"),
    cell(56, 63, '5', "fives, bottom right"),
    cell(56, 72, '6', "sixes, bottom right"),
    cell(25, 74, 'G', "Grande, top left"),
    cell(36, 81, 'G', "Grande, bottom right"),
    cell(38, 74, 'G', "second Grande, top left"),
    cell(49, 81, 'G', "second Grande, bottom right"),
    nothing(18, 50, "the frame's left line"),
    nothing(31, 50, "the line between ones and Escalera"),
    nothing(20, 55, "the line between ones and twos"),
    nothing(57, 50, "the frame's right line"),
    nothing(20, 46, "the frame's top line"),
    nothing(25, 73, "the grid frame's bottom line"),
    nothing(24, 78, "the lower frame's left line"),
    nothing(37, 78, "the line between the Grandes"),
    nothing(50, 78, "the lower frame's right line"),
    nothing(20, 78, "the board left of the Grandes"),
    nothing(30, 82, "under the Grandes"),
    // The Computer's sheet, the names, the message line, the totals, the black band.
    nothing(71, 47, "the Computer's ones"),
    nothing(108, 72, "the Computer's sixes"),
    nothing(84, 56, "the Computer's Ful"),
    nothing(90, 74, "the Computer's second Grande"),
    nothing(101, 81, "the Computer's second Grande, bottom right"),
    nothing(20, 40, "the name Player"),
    nothing(80, 40, "the name Computer"),
    nothing(64, 33, "the message line"),
    nothing(20, 88, "the Player's total"),
    nothing(75, 88, "the Computer's total"),
    nothing(0, 0, "the top left corner, the black band"),
    nothing(127, 0, "the top right corner"),
    nothing(64, 15, "the black band's last row"),
    nothing(0, 16, "the board's top left corner"),
    nothing(127, 64, "the board's right edge"),
};

// Off the board: a front end never hands these on; they mean nothing in every mode.
const Point outside[] = {
    nothing(-1, 0, "left of the board"),    nothing(0, -1, "above the board"),
    nothing(128, 64, "right of the board"), nothing(64, 128, "under the board"),
    nothing(-40, 300, "far away"),
};

// The keys of a tap on die (column) with the cursor under die (row): the cursor walks there, then
// Space.
const char* const dieKeys[5][5] = {
    {" ", "l ", "ll ", "lll ", "llll "}, {"j ", " ", "l ", "ll ", "lll "},
    {"jj ", "j ", " ", "l ", "ll "},     {"jjj ", "jj ", "j ", " ", "l "},
    {"jjjj ", "jjj ", "jj ", "j ", " "},
};

std::string inPlay(const Point& p, short cursor) {
    switch (p.spot) {
        case Spot::DIE:
            return dieKeys[cursor - 1][p.die - 1];
        case Spot::CELL:
            return std::string(1, p.key);
        case Spot::THROW:
            return "\r";
        case Spot::NOTHING:
            break;
    }
    return "";
}

class PressTranslation : public ::testing::Test {
  protected:
    std::string keysAt(const Point& p) const { return keys_for_press(&cw, p.x, p.y); }

    KeyboardRig rig;
};

TEST_F(PressTranslation, InPlayADieACellOfThePlayersSheetAndThrowAreTheirKeys) {
    cw.mode = MODE_PLAY;
    cw.side = PLAYER;
    for (short cursor = 1; cursor <= 5; ++cursor) {
        cw.cursor = cursor;
        for (const Point& p : points)
            EXPECT_EQ(keysAt(p), inPlay(p, cursor))
                << p.what << " (" << p.x << ", " << p.y << "), the cursor under die " << cursor;
        for (const Point& p : outside) EXPECT_EQ(keysAt(p), "") << p.what;
    }
}

TEST_F(PressTranslation, WaitingToStartEveryPointOfTheBoardStartsTheGame) {
    for (const char* when : {"the title", "a game's result"}) {
        cw.mode = MODE_WAIT_FOR_START;
        for (short cursor : {1, 3, 5}) {
            cw.cursor = cursor;
            for (const Point& p : points) EXPECT_EQ(keysAt(p), "\r") << p.what << ", " << when;
            for (const Point& p : outside) EXPECT_EQ(keysAt(p), "") << p.what << ", " << when;
        }
        cw.side = COMPUTER;  // a game the computer ended
    }
}

TEST_F(PressTranslation, TheQuestionIsAnsweredYesByThrowAndNoByAnyOtherPoint) {
    for (short mode : {MODE_ASK_ESCALERA, MODE_ASK_FUL, MODE_ASK_POCA}) {
        cw.mode = mode;
        for (short cursor : {1, 4}) {
            cw.cursor = cursor;
            for (const Point& p : points)
                EXPECT_EQ(keysAt(p), p.spot == Spot::THROW ? "\r" : "n")
                    << p.what << ", mode " << mode << ", cursor " << cursor;
            for (const Point& p : outside) EXPECT_EQ(keysAt(p), "") << p.what;
        }
    }
}

TEST_F(PressTranslation, WithTheComputerToMoveNothingMeansAnything) {
    cw.mode = MODE_PLAY;
    cw.side = COMPUTER;
    for (short cursor = 1; cursor <= 5; ++cursor) {
        cw.cursor = cursor;
        for (const Point& p : points) EXPECT_EQ(keysAt(p), "") << p.what;
    }
}

TEST_F(PressTranslation, TheTargetsFollowTheBoardsGeometry) {
    // The sheet moved 10 pixels right and 6 up, its cells 14 x 7: the cells, the status row and
    // the dice row move with it; the dice keep their columns.
    cw.mode = MODE_PLAY;
    cw.side = PLAYER;
    cw.cursor = 1;
    cw.sheet_x = 28;
    cw.sheet_y = 40;
    cw.cell_w = 14;
    cw.cell_h = 7;
    // Ones at (29, 41), fives at (29 + 2 x 15, 41 + 8), the Grande at (28 + 1 + 7, 40 + 21 + 4).
    EXPECT_EQ(keys_for_press(&cw, 29, 41), "1");
    EXPECT_EQ(keys_for_press(&cw, 28, 41), "");
    EXPECT_EQ(keys_for_press(&cw, 59 + 13, 49 + 6), "5");
    EXPECT_EQ(keys_for_press(&cw, 36, 65), "G");
    EXPECT_EQ(keys_for_press(&cw, 35, 65), "");
    // The status row at 40 + 4 x 7 + 16 = 84, the dice from 92 down to the cursor at 116-117.
    EXPECT_EQ(keys_for_press(&cw, 50, 84), "\r");
    EXPECT_EQ(keys_for_press(&cw, 50, 92), "l ");
    EXPECT_EQ(keys_for_press(&cw, 10, 117), " ");
    EXPECT_EQ(keys_for_press(&cw, 10, 118), "");
}

// ---- the listener: each press becomes those keys, through the one keyboard listener ---------

class PointerListenerTest : public ::testing::Test {
  protected:
    PointerListenerTest() : pointer(&cw, &rig.listener) {}

    void tap(int x, int y) { pointer.pointerPressed(x, y); }
    // The centre of die i, of the Player's cell of category k, of "Throw".
    void tapDie(short i) { tap(die_x(i) + DIE_SIZE / 2, dice_y(&cw) + DIE_SIZE / 2); }
    void tapCell(short k) {
        int x = 0, y = 0;
        cell_origin(&cw, k, PLAYER, &x, &y);
        tap(x + cw.cell_w / 2, y + cw.cell_h / 2);
    }
    void tapThrow() { tap(THROW_BUTTON_X + 15, status_y(&cw) + 4); }

    void startWith(std::initializer_list<int> faces) {
        KeyboardRig::scriptFirstThrow(faces);
        tap(64, 8);  // the black band
        ASSERT_EQ(cw.mode, MODE_PLAY);
    }

    std::vector<short> marked() const {
        std::vector<short> dice;
        for (short i = 1; i <= 5; ++i)
            if (cw.changed[i]) dice.push_back(i);
        return dice;
    }

    KeyboardRig rig;
    DadexPointerListener pointer;
};

TEST_F(PointerListenerTest, ATapAnywhereStartsTheGameAndThrowsAtOnce) {
    KeyboardRig::scriptFirstThrow({4, 4, 1, 2, 6});
    tap(127, 0);
    EXPECT_EQ(KeyboardRig::titleRemovals, 1);
    EXPECT_EQ(cw.mode, MODE_PLAY);
    EXPECT_EQ((std::vector<short>{cw.thrown + 1, cw.thrown + 6}),
              (std::vector<short>{4, 4, 1, 2, 6}));
    EXPECT_TRUE(rig.showsMessage(MSG_CHANGE));
    EXPECT_TRUE(rig.screen.showsFrameBuffer());
}

TEST_F(PointerListenerTest, DiceThrowAndACellPlayAWholeTurnAsTheirKeysWould) {
    startWith({6, 6, 6, 1, 2});
    // A die: the cursor goes to it and it is marked; again, and the mark is taken back.
    tapDie(4);
    EXPECT_EQ(cw.cursor, 4);
    EXPECT_EQ(marked(), (std::vector<short>{4}));
    EXPECT_EQ(rig.pixel(die_x(4), cursor_y(&cw)), BLACK);
    EXPECT_EQ(rig.pixel(die_x(1), cursor_y(&cw)), GREEN);
    EXPECT_TRUE(rig.screen.showsFrameBuffer());
    tap(die_x(4), cursor_y(&cw) + 1);  // its cursor row
    EXPECT_TRUE(marked().empty());
    tapDie(5);
    tapDie(4);
    EXPECT_EQ(marked(), (std::vector<short>{4, 5}));
    EXPECT_EQ(cw.cursor, 4);

    // "Throw": the marked dice are thrown again, 6 6 6 1 1.
    KeyboardRig::scriptSecondThrow({1, 1});
    tapThrow();
    EXPECT_EQ(cw.thrown[4], 1);
    EXPECT_EQ(cw.thrown[5], 1);
    EXPECT_TRUE(rig.showsMessage(MSG_TURN));

    // After the second throw a die is turned over, and back, as Space would.
    tapDie(1);
    EXPECT_EQ(cw.thrown[1], 1);
    EXPECT_EQ(cw.n_turned, 1);
    tapDie(1);
    EXPECT_EQ(cw.thrown[1], 6);
    EXPECT_EQ(cw.n_turned, 0);

    // The Computer's sheet means nothing; the Player's Grande cell enters the Grande, and the
    // computer plays its turn inside the tap.
    tap(90, 74);
    EXPECT_EQ(cw.filled[sheet_index(SECOND_GRANDE, COMPUTER)], 0);
    EXPECT_EQ(cw.round, 1);
    tapCell(SECOND_GRANDE);
    EXPECT_EQ(cw.score[sheet_index(GRANDE, PLAYER)], 50);
    EXPECT_EQ(cw.round, 2);
    EXPECT_EQ(cw.side, PLAYER);
    EXPECT_TRUE(rig.screen.showsFrameBuffer());
}

TEST_F(PointerListenerTest, ThrowAnswersTheQuestionYesAndADieAnswersNoAndNothingMore) {
    for (bool yes : {true, false}) {
        rig.harness.resetRecord();
        DispInit_dadex(&cw);
        newgame(&cw);
        // An Escalera de mano entered in round 1, another on round 2's first throw.
        startWith({1, 2, 3, 4, 5});
        tapCell(ESCALERA);
        ASSERT_EQ(cw.round, 2);
        KeyboardRig::scriptFirstThrow({2, 3, 4, 5, 6});
        tapThrow();
        ASSERT_EQ(cw.mode, MODE_ASK_ESCALERA);
        const short cursor = cw.cursor;

        if (yes)
            tapThrow();
        else
            tapDie(cursor == 5 ? 1 : 5);
        EXPECT_EQ(cw.mode, MODE_PLAY);
        EXPECT_EQ(cw.can_throw, yes ? 1 : 0) << (yes ? "yes" : "no");
        EXPECT_EQ(cw.demano[sheet_index(ESCALERA, PLAYER)], yes ? 2 : 1);
        EXPECT_EQ(cw.cursor, cursor) << "the answer moved the cursor";
        EXPECT_TRUE(marked().empty()) << "the answer also marked a die";
        EXPECT_TRUE(rig.showsMessage(MSG_PLAYER));
        EXPECT_TRUE(rig.screen.showsFrameBuffer());
    }
}

int discards = 0;
void countDiscard() {
    ++discards;
}

TEST_F(PointerListenerTest, TheTapThatEndsTheGameDropsWhatWasTypedOrTappedMeanwhile) {
    discards = 0;
    set_typed_keys_discarder(countDiscard);
    startWith({4, 4, 1, 2, 3});
    cw.round = ROUNDS;
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; ++k)
        if (k != 4) useCategory(cw, k, PLAYER, 0);
    cw.total[COMPUTER] = 300;
    tapCell(4);
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START) << "the game did not end";
    EXPECT_EQ(discards, 1);
    set_typed_keys_discarder(nullptr);
}

}  // namespace
