#include "ComputerTurn.h"

#include "ComputerCommon.h"
#include "ComputerDemano.h"
#include "ComputerKeep.h"
#include "ComputerSelect.h"
#include "Dice.h"
#include "Judge.h"
#include "RecordNumbers.h"
#include "Screen.h"

namespace {

// A hand de mano the first throw serves: taken, pursued or thrown again. Returns
// non-zero when the turn goes on to the second throw.
short play_served_hand(DadexWork* w) {
    if (category_offered(w, ESCALERA)) return edemano(w);
    if (category_offered(w, FUL)) return fdemano(w);
    return pdemano(w);
}

bool serves_hand_de_mano(const DadexWork* w) {
    return category_offered(w, ESCALERA) || category_offered(w, FUL) || category_offered(w, POCA);
}

// Marks the dice to throw again by the pattern of opposite-face groups. Five dice in
// one group (code 5) keep everything: turning over after the second throw does the rest.
void keep_by_group_pattern(DadexWork* w) {
    switch (w->group_code) {
        case 14:
            choice14(w);
            break;
        case 23:
            choice23(w);
            break;
        case 113:
            choice113(w);
            break;
        case 122:
            choice122(w);
            break;
        default:
            break;
    }
}

}  // namespace

short judge_com(DadexWork* w) {
    // A Dormida has already ended the game inside the judgement.
    if (judge1(w) == 1) return 1;
    computer_pause(w);

    if (serves_hand_de_mano(w)) {
        if (play_served_hand(w) != 0) throw_com2(w);
        return 0;
    }
    keep_by_group_pattern(w);
    throw_com2(w);
    return 0;
}

void throw_com2(DadexWork* w) {
    w->throw_no = 2;
    DispKai(w, 1);
    computer_pause(w);

    throw2(w);
    set_dice(w);

    w->can_change = 0;
    w->can_turn = 1;
    DispMsg(w, MSG_TURN);
    nonactive_throw(w);
    w->can_select = 1;

    // Offers the crossing out when nothing fits; in round 11 it enters the last category.
    judge2(w);
    computer_pause(w);

    if (w->can_select != 1) return;
    if (w->n_avail > 0)
        select_com(w);
    else
        select_X(w);
}
