// When a second throw can fill nothing, the open categories are offered for crossing out.
#include "Judge.h"
#include "Screen.h"
#include "SheetCell.h"

// Every open category of 1 to 9 and only the first open one of the two Grandes.
void XXX(DadexWork* w) {
    for (short k = FIRST_CATEGORY; k <= POCA; k++) set_X(w, k);
    if (set_X(w, GRANDE) == 0) set_X(w, SECOND_GRANDE);
}

// The cell shows " X"; n_avail stays 0, so choosing it writes no points.
short set_X(DadexWork* w, short category) {
    if (own_filled(w, category)) return 0;
    w->score[own_cell(w, category)] = CELL_OFFERED_X;
    w->avail[own_cell(w, category)] = 1;
    relief_sheet(w, category, 0, w->side);
    return 1;
}
