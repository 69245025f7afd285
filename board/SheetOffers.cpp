#include "Screen.h"

// These act on the side to move; a used category keeps its score and its cell.

void yesyes(DadexWork* w, short k) {
    const int e = sheet_index(k, w->side);
    w->avail[e] = 1;
    if (w->filled[e] == 0) w->score[e] = CELL_EMPTY;
    w->n_avail++;
}

// An open cell that showed " X" shows empty again.
void nono(DadexWork* w, short k) {
    const int e = sheet_index(k, w->side);
    w->avail[e] = 0;
    if (w->filled[e] == 0) {
        w->score[e] = CELL_EMPTY;
        relief_sheet(w, k, 0, w->side);
    }
}

void relief_sheet(DadexWork* w, short k, short style, short s) {
    SetScore(w, k, s, w->score[sheet_index(k, s)], style);
}

// Marks side s as the side to move and redraws its whole sheet, empty cells in the
// colour made of r, g, b.
void paint_sheet(DadexWork* w, short s, short r, short g, short b) {
    Turn(w, s);
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++)
        SetScore0(w, k, s, w->score[sheet_index(k, s)], 0, r, g, b);
}
