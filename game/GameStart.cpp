#include "GameStart.h"

#include "RecordNumbers.h"
#include "Screen.h"

void Dadex_Init(DadexWork* w) {
    w->roll_wait = 1;
    w->roll_frames = 7;
    w->com_wait = 1000;
    w->sheet_x = 18;
    w->sheet_y = 46;
    w->cell_w = 12;
    w->cell_h = 8;
    w->sheet_gap = 12;
    w->name_x[0] = 18;
    w->name_x[1] = 70;
    w->cursor = 1;
    w->mode = MODE_WAIT_FOR_START;
}

void init_var(DadexWork* w, short s) {
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++) w->filled[sheet_index(k, s)] = 0;
    w->total[s] = 0;
    w->grandes[s] = 0;
    for (short k = ESCALERA; k <= POCA; k++) w->demano[sheet_index(k, s)] = 0;
}

void init_sheet(DadexWork* w) {
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++) nono(w, k);
    w->can_select = 0;
}

void cancel_count(DadexWork* w) {
    for (int f = 0; f <= 6; f++) {
        w->count[f] = 0;
        w->count_turn[f] = 0;
    }
}

// The pictures show five ones; the faces in `dice` and `thrown` stay as they were.
void init_dice(DadexWork* w) {
    for (short i = 1; i <= 5; i++) {
        DispDice(w, i, 1);
        w->turned[i] = 0;
        w->changed[i] = 0;
    }
    w->n_turned = 0;
    w->n_avail = 0;
}

void init_stat(DadexWork* w) {
    w->round = 1;
    DispCount(w, 1);
    reset_turn(w);
    w->n_avail = 0;
    w->can_throw = 0;
}

void reset_turn(DadexWork* w) {
    w->throw_no = 1;
    w->n_changed = 0;
    w->n_toggle = 0;
    w->n_turned = 0;
    w->demano_flag = 0;
    w->grande = 0;
    w->can_change = 0;
    w->can_turn = 0;
    w->can_select = 0;
}

// Leaves the cursor and its mark, `mode`, `thrown` and `dice` alone and does not repaint.
void newgame(DadexWork* w) {
    // init_sheet and nono act on the side to move, so the record's own field is the loop variable.
    for (w->side = PLAYER; w->side <= COMPUTER; w->side++) {
        init_var(w, w->side);
        init_sheet(w);
        paint_sheet(w, w->side, 0, 63, 31);
        Disp_Total(w, 0, w->side);
    }
    cancel_count(w);
    init_dice(w);
    init_stat(w);
    active_throw(w);
    DispText(w, 0, totals_y(w), "                     ", BLACK, GREEN);
    for (short i = 1; i <= 5; i++) DispBar(w, i, 1);
    w->side = PLAYER;
    Turn(w, PLAYER);
    DispMsg(w, MSG_PLAYER);
    DispKai(w, 0);
}
