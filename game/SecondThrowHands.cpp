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
    for (short f = 1; f <= 6; f++) {
        if (test(w->count_turn[f])) return true;
    }
    return false;
}

}  // namespace

void judge_escalera2(DadexWork* w) {
    if (own_filled(w, 7)) return;
    if (w->count_turn[3] != 2) {
        nono(w, 7);
        return;
    }
    if (some_count_turn(w, [](short n) { return n > 2; })) {
        nono(w, 7);
        return;
    }
    bsort(&w->thrown[1], sorted, 5);
    if (cmp5(sorted, e1) == 0 || cmp5(sorted, e2) == 0 || cmp5(sorted, e3) == 0 ||
        cmp5(sorted, e4) == 0) {
        nono(w, 7);
    } else {
        yesyes(w, 7);
    }
}

// Five alike thrown while no die is turned count as four, so they make no Ful.
void judge_ful2(DadexWork* w) {
    if (own_filled(w, 8)) return;
    if (some_count_turn(w, [](short n) { return n == 5; })) {
        yesyes(w, 8);
    } else if (some_count_turn(w, [](short n) { return n == 1 || n == 4; })) {
        nono(w, 8);
    } else {
        yesyes(w, 8);
    }
}

void judge_poca2(DadexWork* w) {
    if (own_filled(w, 9)) return;
    if (some_count_turn(w, [](short n) { return n > 3; })) {
        yesyes(w, 9);
    } else {
        nono(w, 9);
    }
}

// A Grande goes into the first open of the two Grande cells. After two Grandes a further one is
// a joker: every open category becomes possible at its highest value.
void judge_grande(DadexWork* w) {
    w->grande = 0;
    for (short f = 1; f <= 6; f++) {
        if (w->count_turn[f] == 5) {
            w->grande = 1;
            break;
        }
    }
    if (w->grande == 0) {
        for (short k = 10; k <= 11; k++) {
            if (!own_filled(w, k)) nono(w, k);
        }
        return;
    }
    if (w->grandes[w->side] < 2) {
        for (short k = 10; k <= 11; k++) {
            if (!own_filled(w, k)) {
                yesyes(w, k);
                return;
            }
        }
        return;
    }
    if (w->score[own_cell(w, 11)] != 50) return;
    for (short f = 1; f <= 6; f++) {
        if (own_filled(w, f)) continue;
        yesyes(w, f);
        w->score[own_cell(w, f)] = static_cast<short>(5 * f);
    }
    static const short joker_value[3] = {25, 35, 45};  // Escalera, Ful, Poca
    for (short k = 7; k <= 9; k++) {
        if (own_filled(w, k)) continue;
        yesyes(w, k);
        w->score[own_cell(w, k)] = joker_value[k - 7];
    }
    w->avail[own_cell(w, 10)] = 0;
    w->avail[own_cell(w, 11)] = 0;
}
