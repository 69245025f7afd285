// Hands de mano: Escalera, Ful and Poca made on the first throw, as the dice lie, and the
// Dormida, five alike on the first throw, which wins the game at once.
#include "Demano.h"

#include "Judge.h"
#include "Screen.h"
#include "SheetCell.h"
#include "SideChange.h"

namespace {

// The three Escaleras, sorted.
short e1[5] = {1, 2, 3, 4, 5};
short e2[5] = {2, 3, 4, 5, 6};
short e3[5] = {1, 3, 4, 5, 6};
short sorted[5];

// A used category is skipped, except one holding its de mano value from an earlier hand de mano
// (the side's count above 0): that hand may come again and is judged like an open category.
// Filled with the value by a joker while the count is 0, it is skipped too, so that no category
// is ever written twice.
bool skip_used_hand(const DadexWork* w, short k, short demano_value) {
    if (!own_filled(w, k)) return false;
    return w->score[own_cell(w, k)] != demano_value || w->demano[own_cell(w, k)] == 0;
}

// The hand de mano of category k is on the dice. The human who has had it before is asked
// whether to throw again; otherwise the category is offered.
void offer_hand(DadexWork* w, short k) {
    if (w->side == PLAYER && w->demano[sheet_index(k, PLAYER)] > 0) {
        demano2(w, k);
        return;
    }
    w->demano_flag = 1;
    yesyes(w, k);
}

}  // namespace

void judge_escalera1(DadexWork* w) {
    if (skip_used_hand(w, ESCALERA, demano_points(ESCALERA))) return;
    bsort(&w->thrown[1], sorted, 5);
    if (cmp5(sorted, e1) == 0 || cmp5(sorted, e2) == 0 || cmp5(sorted, e3) == 0) {
        offer_hand(w, ESCALERA);
    } else {
        w->demano_flag = 0;
        nono(w, ESCALERA);
    }
}

void judge_ful1(DadexWork* w) {
    if (w->demano_flag == 1) return;
    if (skip_used_hand(w, FUL, demano_points(FUL))) return;
    short sum = 0;
    for (short f = FIRST_FACE; f <= LAST_FACE; f++) {
        if (w->count[f] == 2) sum += 2;
        if (w->count[f] == 3) sum += 3;
    }
    if (sum == 5) {
        offer_hand(w, FUL);
    } else {
        w->demano_flag = 0;
        nono(w, FUL);
    }
}

// Exactly four alike: five alike is no Poca but a Dormida.
void judge_poca1(DadexWork* w) {
    if (w->demano_flag == 1) return;
    if (skip_used_hand(w, POCA, demano_points(POCA))) return;
    for (short f = FIRST_FACE; f <= LAST_FACE; f++) {
        if (w->count[f] == 4) {
            offer_hand(w, POCA);
            return;
        }
        w->demano_flag = 0;
        nono(w, POCA);
    }
}

short judge_dormida(DadexWork* w) {
    bool five_alike = false;
    for (short f = FIRST_FACE; f <= LAST_FACE; f++) {
        if (w->count[f] == 5) five_alike = true;
    }
    if (!five_alike) return 0;
    DispMsg(w, MSG_DORMIDA);
    fever(w, 0, 0);
    // "Infinity" takes the place of the side's total.
    DispText(w, w->name_x[w->side - 1], totals_y(w), "Infinity", RED, BLACK);
    Winp(w, w->side);
    pause_ms(w, 2000);
    game_end(w);
    return 1;
}

// The judgement goes on: the category stays not possible and demano_flag is left alone.
void demano2(DadexWork* w, short category) {
    w->mode = ask_mode_for(category);
    DispMsg(w, MSG_THROW_AGAIN);
    w->info->repaint();
}
