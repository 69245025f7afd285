// Choosing a category ends the turn: it is filled with its points, or crossed out when the
// second throw left nothing possible.
#include "Scoring.h"

#include "Screen.h"
#include "SheetCell.h"
#include "SideChange.h"

// On a first throw the hands score de mano; on a second throw a Grande after two Grandes is a
// joker worth the highest value of any category.
Points points_for(const DadexWork* w, short k) {
    const short grandes = w->grandes[w->side];
    if (k >= GRANDE) return {GRANDE_POINTS, RaisedCount::GRANDES};
    if (w->throw_no == 1) {
        if (k <= LAST_FACE) return {static_cast<short>(k * w->count[k]), RaisedCount::NONE};
        return {demano_points(k), RaisedCount::DEMANO};
    }
    if (w->grande > 0 && grandes >= 2) {
        if (k <= LAST_FACE) return {static_cast<short>(5 * k), RaisedCount::GRANDES};
        return {demano_points(k), RaisedCount::GRANDES};
    }
    if (k <= LAST_FACE) return {static_cast<short>(k * w->count_turn[k]), RaisedCount::NONE};
    return {second_throw_points(k), RaisedCount::NONE};
}

short select_(DadexWork* w, short category) {
    if (w->can_select != 1) return 0;
    if (category == NEXT_GRANDE) category = own_filled(w, GRANDE) ? SECOND_GRANDE : GRANDE;
    if (category < FIRST_CATEGORY || category > LAST_CATEGORY) return 0;
    if (w->avail[own_cell(w, category)] != 1) return 0;
    if (w->n_avail > 0) {
        const Points p = points_for(w, category);
        w->score[own_cell(w, category)] = p.value;
        if (p.raises == RaisedCount::GRANDES) w->grandes[w->side]++;
        if (p.raises == RaisedCount::DEMANO) w->demano[own_cell(w, category)]++;
        w->total[w->side] = static_cast<short>(w->total[w->side] + p.value);
        SetScore(w, category, w->side, p.value, 1);
        Disp_Total(w, w->total[w->side], w->side);
    }
    fill_sheet(w, category);
    return change_player(w);
}

// Every offer to cross out becomes " 0" in value; only the chosen cell is redrawn now, the
// others are emptied when the turn ends.
void fill_sheet(DadexWork* w, short category) {
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++) {
        if (w->score[own_cell(w, k)] == CELL_OFFERED_X) w->score[own_cell(w, k)] = CELL_CROSSED_OUT;
    }
    w->filled[own_cell(w, category)] = 1;
    w->avail[own_cell(w, category)] = 0;
    relief_sheet(w, category, 0, w->side);
}

short select_only1(DadexWork* w) {
    pause_ms(w, w->com_wait);
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++) {
        if (w->avail[own_cell(w, k)] == 1) return select_(w, k);
    }
    return 0;
}
