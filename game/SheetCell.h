#pragma once

#include "DadexWork.h"
#include "RecordNumbers.h"

// Index of category k of the side to move in the sheet arrays.
inline int own_cell(const DadexWork* w, short k) {
    return sheet_index(k, w->side);
}

// Category k of the side to move has been used (scored or crossed out).
inline bool own_filled(const DadexWork* w, short k) {
    return w->filled[own_cell(w, k)] == 1;
}

// The pause of the game: shows what has been drawn, then waits.
inline void pause_ms(DadexWork* w, short milliseconds) {
    w->info->msleep(static_cast<unsigned int>(milliseconds));
}
