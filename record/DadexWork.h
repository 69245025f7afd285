#pragma once

#include "GraphicInfo.h"

// The whole state of a game. Every number is a 16-bit signed integer.
// Sides: 1 the human ("Player"), 2 the computer ("Computer").
// Sheet arrays are indexed [3 * category + side] (sheet_index, RecordNumbers.h) for the categories
// 1 to 11 (1-6 the faces, 7 Escalera, 8 Ful, 9 Poca, 10 Grande, 11 second Grande); per-side arrays
// by side, per-die arrays by die 1 to 5, per-face arrays by face 1 to 6. Entry 0 of each is not
// used.
struct DadexWork {
    vorda::GraphicInfo* info;  // every drawing of the game goes through it
    short cursor;              // die the Space key acts on, 1 to 5
    short side;                // whose turn it is
    short grandes[3];          // Grandes made this game (scored, or used as a joker)
    short total[3];            // running totals
    short filled[36];          // 1 once the category is used (scored or crossed out)
    short demano[36];          // categories 7 to 9: hands de mano had this game
    short score[36];           // cell value: 0 empty, > 0 points, -1 " X" offered, -2 " 0"
    short can_change;          // Space marks dice (after a first throw)
    short can_turn;            // Space turns dice over (after a second throw)
    short can_select;          // a category may be chosen
    short can_throw;           // Enter throws; "Throw" yellow when 1, white when 0
    short avail[36];           // 1 when the category may be chosen with the present dice
    short round;               // 1 to 11
    short throw_no;            // 1 at the first throw, 2 once a die is marked or thrown again
    short n_changed;           // dice marked for throwing again
    short n_toggle;            // mark and unmark presses this turn
    short n_turned;            // dice turned over this turn, 0 to 2
    short demano_flag;         // the present first throw has offered a hand de mano
    short grande;              // the present dice make a Grande
    short n_avail;             // categories judged possible by the present judgement
    short group_code;          // group counts sorted and read as a decimal number
    short roll_wait;           // ms after each face shown while rolling
    short roll_frames;         // faces shown per die while rolling
    short com_wait;            // ms the computer pauses before each action
    short turned[7];           // by die: turned over this turn
    short changed[7];          // by die: marked for throwing again
    short count[7];            // by face: dice showing the face
    short count_turn[7];       // by face: dice that can show it with up to two turned over
    short thrown[6];           // by die: face as thrown and turned over
    short dice[6];             // by die: face as judged; 0 between turns
    short sheet_x;             // x of the human's sheet frame
    short sheet_y;             // y of both sheet frames; the rows below follow it
    short cell_w;
    short cell_h;
    short sheet_gap;  // gap between the two sheet frames
    short name_x[2];  // by side - 1: x of each name
    short group[4];   // 1 to 3: dice in the groups {1,6}, {2,5}, {3,4}
    short mode;       // keys: 0 play, 1 wait to start, 3/4/5 "Throw again?" for 7/8/9
};

// The one game record.
extern DadexWork cw;
