#pragma once

// Small helpers the computer's decision lists are written with. The computer's own
// sheet is meant throughout: `side` is COMPUTER while it plays.

#include <cstdlib>

#include "DadexWork.h"
#include "Dice.h"
#include "GraphicInfo.h"
#include "RecordNumbers.h"
#include "SheetCell.h"

// The computer's pause before each of its actions; it also shows what has been drawn.
inline void computer_pause(DadexWork* w) {
    w->info->msleep(w->com_wait);
}

// A percentile draw, 1 to 100: every random choice of the computer is one.
inline short draw_percentile() {
    return static_cast<short>(std::rand() % 100 + 1);
}

inline short other_side(const DadexWork* w) {
    return other_side_of(w->side);
}

// The face on the other side of the die.
inline short opposite(short face) {
    return static_cast<short>(7 - face);
}

// The category of the side to move has not been used yet.
inline bool category_open(const DadexWork* w, short k) {
    return w->filled[own_cell(w, k)] == 0;
}

// The judgement lets the side to move choose the category now.
inline bool category_offered(const DadexWork* w, short k) {
    return w->avail[own_cell(w, k)] == 1;
}

// The first face (1 to 6) shown by exactly n dice; 0 when there is none.
inline short face_shown_by(const DadexWork* w, short n) {
    for (short f = FIRST_FACE; f <= LAST_FACE; f++)
        if (w->count[f] == n) return f;
    return 0;
}

// Marks the first die (in die order) showing the face; nothing when no die shows it.
inline void mark_first_showing(DadexWork* w, short face) {
    change2(w, face, 1);
}

// Marks every die showing the face.
inline void mark_all_showing(DadexWork* w, short face) {
    change2(w, face, 0);
}
