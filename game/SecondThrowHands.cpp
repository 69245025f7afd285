// Escalera, Ful, Poca and Grande on the second throw: a hand counts when turning over at most
// two dice can reach it.
#include "Judge.h"
#include "Screen.h"
#include "SheetCell.h"

namespace {

// Hands that pass the counts of an Escalera but need three dice turned over.
short e1[5] = {1, 1, 2, 4, 4};
short e2[5] = {1, 1, 2, 3, 3};
short e3[5] = {2, 4, 4, 6, 6};
short e4[5] = {2, 3, 3, 6, 6};
short sorted[5];

bool some_count_turn(const DadexWork* w, bool (*test)(short)) {
    for (short f = FIRST_FACE; f <= LAST_FACE; f++) {
        if (test(w->count_turn[f])) return true;
    }
    return false;
}

}  // namespace

void judge_escalera2(DadexWork* w) {
    if (own_filled(w, ESCALERA)) return;
    if (w->count_turn[3] != 2) {
        nono(w, ESCALERA);
        return;
    }
    if (some_count_turn(w, [](short n) { return n > 2; })) {
        nono(w, ESCALERA);
        return;
    }
    bsort(&w->thrown[1], sorted, 5);
    if (cmp5(sorted, e1) == 0 || cmp5(sorted, e2) == 0 || cmp5(sorted, e3) == 0 ||
        cmp5(sorted, e4) == 0) {
        nono(w, ESCALERA);
    } else {
        yesyes(w, ESCALERA);
    }
}

// Five alike thrown while no die is turned count as four, so they make no Ful.
void judge_ful2(DadexWork* w) {
    if (own_filled(w, FUL)) return;
    if (some_count_turn(w, [](short n) { return n == 5; })) {
        yesyes(w, FUL);
    } else if (some_count_turn(w, [](short n) { return n == 1 || n == 4; })) {
        nono(w, FUL);
    } else {
        yesyes(w, FUL);
    }
}

void judge_poca2(DadexWork* w) {
    if (own_filled(w, POCA)) return;
    if (some_count_turn(w, [](short n) { return n > 3; })) {
        yesyes(w, POCA);
    } else {
        nono(w, POCA);
    }
}

// A Grande goes into the first open of the two Grande cells. After two Grandes a further one is
// a joker: every open category becomes possible at its highest value.
void judge_grande(DadexWork* w) {
    w->grande = 0;
    for (short f = FIRST_FACE; f <= LAST_FACE; f++) {
        if (w->count_turn[f] == 5) {
            w->grande = 1;
            break;
        }
    }
    if (w->grande == 0) {
        for (short k = GRANDE; k <= SECOND_GRANDE; k++) {
            if (!own_filled(w, k)) nono(w, k);
        }
        return;
    }
    if (w->grandes[w->side] < 2) {
        for (short k = GRANDE; k <= SECOND_GRANDE; k++) {
            if (!own_filled(w, k)) {
                yesyes(w, k);
                return;
            }
        }
        return;
    }
    if (w->score[own_cell(w, SECOND_GRANDE)] != GRANDE_POINTS) return;
    for (short f = FIRST_FACE; f <= LAST_FACE; f++) {
        if (own_filled(w, f)) continue;
        yesyes(w, f);
        w->score[own_cell(w, f)] = static_cast<short>(5 * f);
    }
    for (short k = ESCALERA; k <= POCA; k++) {
        if (own_filled(w, k)) continue;
        yesyes(w, k);
        w->score[own_cell(w, k)] = demano_points(k);
    }
    w->avail[own_cell(w, GRANDE)] = 0;
    w->avail[own_cell(w, SECOND_GRANDE)] = 0;
}
