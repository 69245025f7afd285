// Configuring the record at start-up and resetting it for a new game.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "BoardRig.h"

namespace {

constexpr uint16_t G = 0x07E0, C = 0x07FF, R = 0xF800, W = 0xFFFF, Y = 0xFFE0;

TEST(DadexInit, WritesTheConfigurationAndNothingElse) {
    DadexWork w;
    // No expected value below is made of 0x5A bytes, so a field that the call skips fails its
    // check.
    std::memset(&w, 0x5A, sizeof w);
    Dadex_Init(&w);
    EXPECT_EQ(w.roll_wait, 1);
    EXPECT_EQ(w.roll_frames, 7);
    EXPECT_EQ(w.com_wait, 1000);
    EXPECT_EQ(w.sheet_x, 18);
    EXPECT_EQ(w.sheet_y, 46);
    EXPECT_EQ(w.cell_w, 12);
    EXPECT_EQ(w.cell_h, 8);
    EXPECT_EQ(w.sheet_gap, 12);
    EXPECT_EQ(w.name_x[0], 18);
    EXPECT_EQ(w.name_x[1], 70);
    EXPECT_EQ(w.cursor, 1);
    EXPECT_EQ(w.mode, MODE_WAIT_FOR_START);
    // Everything else keeps what it held.
    DadexWork untouched;
    std::memset(&untouched, 0x5A, sizeof untouched);
    // Puts the fill pattern back into the fields checked above; one memcmp over the record then
    // reveals any other byte that was written, padding included.
    w.roll_wait = w.roll_frames = w.com_wait = untouched.roll_wait;
    w.sheet_x = w.sheet_y = w.cell_w = w.cell_h = w.sheet_gap = untouched.sheet_x;
    w.name_x[0] = w.name_x[1] = w.cursor = w.mode = untouched.mode;
    EXPECT_EQ(std::memcmp(&w, &untouched, sizeof w), 0);
}

// A game well under way: the computer's turn of round 7 with offers, marks and scores
// on both sheets, the cursor on die 4 and dice on the table.
class NewGameMidway : public ::testing::Test {
  protected:
    // Moves both the record and the screen away from their starting values, so that a reset which
    // forgets one of them is noticed.
    void SetUp() override {
        rig.drawNewBoard();
        cw.mode = MODE_PLAY;
        cw.side = COMPUTER;
        cw.round = 7;
        cw.throw_no = 2;
        cw.n_changed = 2;
        cw.n_toggle = 3;
        cw.n_turned = 1;
        cw.demano_flag = 1;
        cw.grande = 1;
        cw.n_avail = 4;
        cw.can_select = 1;
        cw.can_turn = 1;
        cw.can_throw = 0;
        cw.group_code = 122;
        for (short s = PLAYER; s <= COMPUTER; s++) {
            cw.total[s] = static_cast<short>(100 + s);
            cw.grandes[s] = 2;
            for (short k = 1; k <= 11; k++) {
                cw.filled[sheet_index(k, s)] = k % 2;
                // Cycles through three kinds of score: category 1 gets -1, 2 gets 12, 3 gets -2,
                // and 4 starts again with -1.
                cw.score[sheet_index(k, s)] = k % 3 == 0 ? -2 : (k % 3 == 1 ? -1 : 12);
                cw.avail[sheet_index(k, s)] = 1;
                cw.demano[sheet_index(k, s)] = 2;
                relief_sheet(&cw, k, 0, s);
            }
            Disp_Total(&cw, cw.total[s], s);
        }
        for (short i = 1; i <= 5; i++) {
            cw.turned[i] = i == 2;
            cw.changed[i] = i == 3 || i == 5;
            // Die 1 gets 6 and die 5 gets 2; no die holds a 1, so the ones drawn by a reset cannot
            // be mistaken for these faces.
            cw.thrown[i] = static_cast<short>(7 - i);
            cw.dice[i] = static_cast<short>(7 - i);
            DispDice(&cw, i, cw.thrown[i]);
            // Picture 0 draws the mark and picture 1 clears it, so dice 2, 3 and 5 end up marked.
            DispBar(&cw, i, cw.changed[i] || cw.turned[i] ? 0 : 1);
        }
        for (short f = 0; f <= 6; f++) {
            cw.count[f] = 1;
            cw.count_turn[f] = 2;
        }
        for (short g = 0; g <= 3; g++) cw.group[g] = g;
        // The old cursor mark has to be cleared while the record still names its die; after the
        // change to 4 its position would be lost and two marks would stay.
        DispBar2(&cw, cw.cursor, 1);
        cw.cursor = 4;
        DispBar2(&cw, cw.cursor, 0);
        // 21 characters of 6 pixels cover the 126 pixels of the totals line, including the totals
        // drawn above, so a reset has to repaint all of it.
        DispText(&cw, 0, 86, "xxxxxxxxxxxxxxxxxxxxx", 0, W);
        DispCount(&cw, 7);
        nonactive_throw(&cw);
        DispKai(&cw, 1);
        DispMsg(&cw, MSG_COMPUTER);
        Turn(&cw, 2);
        // Taken last, so that repaints caused by the set-up itself do not count against newgame.
        repaintsBefore = rig.device.repaints;
    }
    BoardRig rig;
    int repaintsBefore = 0;
};

TEST_F(NewGameMidway, ResetsEverythingThatBelongsToOneGame) {
    newgame(&cw);
    EXPECT_EQ(cw.side, PLAYER);
    EXPECT_EQ(cw.round, 1);
    EXPECT_EQ(cw.throw_no, 1);
    EXPECT_EQ(cw.n_changed, 0);
    EXPECT_EQ(cw.n_toggle, 0);
    EXPECT_EQ(cw.n_turned, 0);
    EXPECT_EQ(cw.demano_flag, 0);
    EXPECT_EQ(cw.grande, 0);
    EXPECT_EQ(cw.n_avail, 0);
    EXPECT_EQ(cw.can_select, 0);
    EXPECT_EQ(cw.can_change, 0);
    EXPECT_EQ(cw.can_turn, 0);
    // SetUp left this at 0 and init_stat alone does not raise it, as the last test shows, so
    // newgame has to set it in another step.
    EXPECT_EQ(cw.can_throw, 1);
    for (short s = PLAYER; s <= COMPUTER; s++) {
        EXPECT_EQ(cw.total[s], 0);
        EXPECT_EQ(cw.grandes[s], 0);
        for (short k = 1; k <= 11; k++) {
            EXPECT_EQ(cw.filled[sheet_index(k, s)], 0) << k << "/" << s;
            EXPECT_EQ(cw.score[sheet_index(k, s)], 0) << k << "/" << s;
            EXPECT_EQ(cw.avail[sheet_index(k, s)], 0) << k << "/" << s;
        }
        // Categories 7 to 9 are the ones cleared here; init_var leaves the 2 in the others, as its
        // own test shows.
        for (short k = 7; k <= 9; k++) EXPECT_EQ(cw.demano[sheet_index(k, s)], 0) << k << "/" << s;
    }
    for (short i = 1; i <= 5; i++) {
        EXPECT_EQ(cw.turned[i], 0);
        EXPECT_EQ(cw.changed[i], 0);
    }
    for (short f = 0; f <= 6; f++) {
        EXPECT_EQ(cw.count[f], 0);
        EXPECT_EQ(cw.count_turn[f], 0);
    }
}

// The record keeps the old faces 6 down to 2 although the screen shows five ones, so after newgame
// the picture of the dice does not tell what `dice` and `thrown` hold.
TEST_F(NewGameMidway, LeavesCursorModeDiceAndGroupsAlone) {
    newgame(&cw);
    EXPECT_EQ(cw.cursor, 4);
    EXPECT_EQ(cw.mode, MODE_PLAY);
    for (short i = 1; i <= 5; i++) {
        EXPECT_EQ(cw.thrown[i], 7 - i);
        EXPECT_EQ(cw.dice[i], 7 - i);
    }
    EXPECT_EQ(cw.group_code, 122);
    for (short g = 1; g <= 3; g++) EXPECT_EQ(cw.group[g], g);
    EXPECT_EQ(rig.device.repaints, repaintsBefore);
}

// With the test before, which starts from MODE_PLAY, this shows that both modes survive newgame:
// the caller has to change the mode itself.
TEST_F(NewGameMidway, LeavesModeOneAsTheCallerSetIt) {
    cw.mode = MODE_WAIT_FOR_START;
    newgame(&cw);
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
}

TEST_F(NewGameMidway, RedrawsTheBoardOfRoundOneButNotTheCursor) {
    newgame(&cw);
    ScreenReader s = rig.reader();
    for (short side = PLAYER; side <= COMPUTER; side++) {
        for (short k = 1; k <= 11; k++) {
            EXPECT_TRUE(s.cell(k, side).plain) << k << "/" << side;
            EXPECT_EQ(s.cell(k, side).colour, C) << k << "/" << side;
        }
        // A total of zero is drawn as four blanks, not as a digit.
        EXPECT_EQ(s.totalText(side), "    ");
    }
    EXPECT_TRUE(s.isFilled(0, 86, 126, 8, G));
    for (short i = 1; i <= 5; i++) {
        EXPECT_EQ(s.dieFace(i), 1) << "die " << i;  // five ones, whatever `dice` holds
        EXPECT_EQ(s.markUnder(i), 0) << "die " << i;
    }
    EXPECT_EQ(s.cursorDie(), 4);  // the cursor mark is left where it was
    EXPECT_EQ(s.counterText(), "Game  1");
    EXPECT_EQ(s.throwButtonPaper(), Y);
    EXPECT_EQ(s.throwLabel(), "1st ");
    EXPECT_EQ(s.message(), "        Player       ");
    EXPECT_EQ(s.namePaper(1), R);
    EXPECT_EQ(s.namePaper(2), W);
}

TEST_F(NewGameMidway, InitDiceShowsOnesAndKeepsTheFaces) {
    init_dice(&cw);
    for (short i = 1; i <= 5; i++) {
        EXPECT_EQ(rig.reader().dieFace(i), 1);
        EXPECT_EQ(cw.thrown[i], 7 - i);
        EXPECT_EQ(cw.dice[i], 7 - i);
        EXPECT_EQ(cw.turned[i], 0);
        EXPECT_EQ(cw.changed[i], 0);
    }
    EXPECT_EQ(cw.n_turned, 0);
    EXPECT_EQ(cw.n_avail, 0);
    EXPECT_EQ(cw.n_changed, 2);  // counted again by the next turn, not here
}

TEST_F(NewGameMidway, InitVarClearsOneSide) {
    init_var(&cw, 2);
    EXPECT_EQ(cw.total[2], 0);
    EXPECT_EQ(cw.grandes[2], 0);
    // SetUp gave side 1 a total of 100 + 1; it has to survive the clearing of side 2.
    EXPECT_EQ(cw.total[1], 101);
    for (short k = 1; k <= 11; k++) {
        EXPECT_EQ(cw.filled[sheet_index(k, COMPUTER)], 0);
        EXPECT_EQ(cw.filled[sheet_index(k, PLAYER)], k % 2);
        EXPECT_EQ(cw.demano[sheet_index(k, COMPUTER)], k >= 7 && k <= 9 ? 0 : 2);
    }
}

TEST_F(NewGameMidway, InitStatStartsRoundOne) {
    init_stat(&cw);
    EXPECT_EQ(cw.round, 1);
    EXPECT_EQ(rig.reader().counterText(), "Game  1");
    EXPECT_EQ(cw.throw_no, 1);
    EXPECT_EQ(cw.can_throw, 0);
    EXPECT_EQ(cw.can_select, 0);
    EXPECT_EQ(cw.can_turn, 0);
    EXPECT_EQ(cw.n_toggle, 0);
}

}  // namespace
