#include "Judge.h"

#include "ComputerKeep.h"
#include "ComputerTurn.h"
#include "Demano.h"
#include "Scoring.h"
#include "Screen.h"
#include "SheetCell.h"

short judge_dadex(DadexWork* w) {
    short result;
    if (w->side == PLAYER) {
        result = judge_player(w);
    } else if (w->side == COMPUTER) {
        result = judge_com(w);  // runs the computer's whole decision for these dice
    } else {
        return 2;
    }
    return result == 1 ? 1 : 0;
}

short judge_player(DadexWork* w) {
    if (w->throw_no == 1) {
        if (judge1(w) == 1) return 1;
        w->can_select = 1;
        return 0;
    }
    if (w->throw_no == 2) {
        judge2(w);
        w->can_select = 1;
    }
    return 0;
}

// The first throw counts only as thrown; its named hands are de mano. The de mano judgements
// after the first one that finds its hand are skipped (demano_flag), so every judgement of
// a first throw starts with the flag clear: the same dice always offer the same hand.
short judge1(DadexWork* w) {
    w->demano_flag = 0;
    count1(w);
    count2(w);
    count_group(w);
    judge_16_1(w);
    judge_escalera1(w);
    judge_ful1(w);
    judge_poca1(w);
    if (judge_dormida(w) == 1) return 1;
    w->can_select = 1;
    return 0;
}

// The second throw counts what turning over up to two dice could reach.
void judge2(DadexWork* w) {
    // The crossing-out offers of an earlier judgement of this throw are withdrawn first, so
    // that a cell no longer offered never keeps showing " X".
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++) {
        if (w->score[own_cell(w, k)] == CELL_OFFERED_X) nono(w, k);
    }
    count1(w);
    count2(w);
    count_group(w);
    w->n_avail = 0;
    judge_16_2(w);
    judge_escalera2(w);
    judge_ful2(w);
    judge_poca2(w);
    judge_grande(w);
    // A used category is never chosen again, whatever an earlier judgement of the turn left.
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++) {
        if (own_filled(w, k)) w->avail[own_cell(w, k)] = 0;
    }
    if (w->n_avail == 0) XXX(w);
    w->can_select = 1;
    // In the last round the one open category is entered without waiting for a choice.
    if (w->round == ROUNDS) select_only1(w);
}

namespace {

// Each open face category is offered when the counts by face hold that face.
void judge_faces(DadexWork* w, const short* counts) {
    for (short f = FIRST_FACE; f <= LAST_FACE; f++) {
        if (own_filled(w, f)) continue;
        if (counts[f] >= 1) {
            yesyes(w, f);
        } else {
            nono(w, f);
        }
    }
}

}  // namespace

void judge_16_1(DadexWork* w) {
    judge_faces(w, w->count);
}

void judge_16_2(DadexWork* w) {
    judge_faces(w, w->count_turn);
}
