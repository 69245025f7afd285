#pragma once

// The numbers the game record is read with: sides, categories, sheet cells and modes.

// The sides: arrays by side are indexed by these.
constexpr short PLAYER = 1;    // the human
constexpr short COMPUTER = 2;  // the computer

inline constexpr short other_side_of(short side) {
    return side == COMPUTER ? PLAYER : COMPUTER;
}

// The categories of a sheet: 1 to 6 the faces, then the named hands.
constexpr short FIRST_FACE = 1;
constexpr short LAST_FACE = 6;
constexpr short ESCALERA = 7;
constexpr short FUL = 8;
constexpr short POCA = 9;
constexpr short GRANDE = 10;
constexpr short SECOND_GRANDE = 11;
constexpr short FIRST_CATEGORY = FIRST_FACE;
constexpr short LAST_CATEGORY = SECOND_GRANDE;
constexpr short ROUNDS = 11;  // one category a turn fills a sheet in the last round

// The dice, 1 to 5 in the arrays by die.
constexpr short DICE = 5;

// Where category k of side s stands in the sheet arrays (filled, demano, score, avail).
inline constexpr int sheet_index(short k, short s) {
    return 3 * k + s;
}

// A sheet cell's score besides its points: empty, offered for crossing out (" X"), crossed
// out (" 0").
constexpr short CELL_EMPTY = 0;
constexpr short CELL_OFFERED_X = -1;
constexpr short CELL_CROSSED_OUT = -2;

// What the keys mean (the record's mode).
constexpr short MODE_PLAY = 0;
constexpr short MODE_WAIT_FOR_START = 1;
constexpr short MODE_ASK_ESCALERA = 3;  // "    Throw again?     " about an Escalera de mano
constexpr short MODE_ASK_FUL = 4;
constexpr short MODE_ASK_POCA = 5;

// True while the keys answer "    Throw again?     ".
inline constexpr bool asks_throw_again(short mode) {
    return mode >= MODE_ASK_ESCALERA && mode <= MODE_ASK_POCA;
}

// The question about a hand de mano of category k (Escalera, Ful or Poca), and back.
inline constexpr short ask_mode_for(short k) {
    return static_cast<short>(k - ESCALERA + MODE_ASK_ESCALERA);
}
inline constexpr short asked_category(short mode) {
    return static_cast<short>(mode - MODE_ASK_ESCALERA + ESCALERA);
}

// Points of the named hands: de mano (on the first throw), on a second throw, a Grande.
inline constexpr short demano_points(short k) {
    return k == ESCALERA ? 25 : k == FUL ? 35 : 45;
}
inline constexpr short second_throw_points(short k) {
    return k == ESCALERA ? 20 : k == FUL ? 30 : 40;
}
constexpr short GRANDE_POINTS = 50;
