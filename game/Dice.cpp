#include "Dice.h"

#include <cstdlib>

#include "GameStart.h"
#include "Judge.h"
#include "Screen.h"
#include "SheetCell.h"

namespace {

// One rolling face of a die: stored as thrown and as judged, drawn, then a short pause.
void roll_face(DadexWork* w, short die) {
    short face = static_cast<short>(rand() % 6 + 1);
    w->thrown[die] = face;
    w->dice[die] = face;
    DispDice(w, die, face);
    pause_ms(w, w->roll_wait);
}

}  // namespace

short throw0(DadexWork* w) {
    if (w->can_throw != 1) return 2;
    for (short i = 1; i <= 5; i++) DispBar(w, i, 1);
    short message;
    if (w->throw_no == 1) {
        throw1(w);
        w->can_turn = 0;
        w->can_change = 1;
        message = MSG_CHANGE;
    } else {
        DispKai(w, 1);
        throw2(w);
        w->can_change = 0;
        w->can_turn = 1;
        message = MSG_TURN;
    }
    DispMsg(w, message);
    set_dice(w);
    nonactive_throw(w);
    if (judge_dadex(w) == 1) return 1;
    w->can_select = 1;
    return 0;
}

// All five dice roll together: each pass gives every die a new face.
void throw1(DadexWork* w) {
    for (short pass = 0; pass < w->roll_frames; pass++) {
        for (short i = 1; i <= 5; i++) roll_face(w, i);
    }
}

// The marked dice roll one after the other; the others keep their faces.
void throw2(DadexWork* w) {
    for (short i = 1; i <= 5; i++) {
        if (w->changed[i] != 1) continue;
        for (short n = 0; n < w->roll_frames; n++) roll_face(w, i);
    }
}

// n_changed keeps its value: the second throw stays a second throw.
void set_dice(DadexWork* w) {
    for (short i = 1; i <= 5; i++) {
        w->dice[i] = w->thrown[i];
        DispDice(w, i, w->dice[i]);
        w->changed[i] = 0;
        w->turned[i] = 0;
    }
}

void push_dice(DadexWork* w, short die) {
    if (w->can_change == 1 && w->can_turn == 0) {
        change(w, die);
    } else if (w->can_change == 0 && w->can_turn == 1) {
        turn(w, die);
    }
}

void change(DadexWork* w, short die) {
    if (w->can_change != 1) return;
    w->n_toggle++;
    init_sheet(w);
    if (w->changed[die] != 0) {
        DispBar(w, die, 1);
        w->changed[die] = 0;
        w->n_changed--;
        if (w->n_changed > 0) return;
        // The last mark is taken back: the dice as they lie are a first throw again.
        nonactive_throw(w);
        w->can_select = 1;
        w->throw_no = 1;
        judge_dadex(w);
    } else {
        // While any die is marked the side must throw; nothing can be chosen.
        DispBar(w, die, 0);
        w->throw_no = 2;
        w->changed[die] = 1;
        w->n_changed++;
        active_throw(w);
        w->can_select = 0;
    }
}

// At most two dice are turned over; a turned die can always be turned back.
void turn(DadexWork* w, short die) {
    if (w->can_turn != 1) return;
    w->n_turned = 0;
    for (short i = 1; i <= 5; i++) {
        if (w->turned[i] == 1) w->n_turned++;
    }
    if (w->n_turned > 1 && w->turned[die] == 0) return;
    w->thrown[die] = static_cast<short>(7 - w->thrown[die]);
    w->dice[die] = w->thrown[die];
    DispDice(w, die, w->dice[die]);
    if (w->turned[die] == 0) {
        DispBar(w, die, 0);
        w->turned[die] = 1;
        w->n_turned++;
    } else {
        DispBar(w, die, 1);
        w->turned[die] = 0;
        w->n_turned--;
    }
    static const short turn_message[3] = {MSG_TURN, MSG_YOU_CAN_CHOOSE_2_DICE,
                                          MSG_WHICH_DO_YOU_WANT};
    DispMsg(w, turn_message[w->n_turned]);
    judge_dadex(w);
    w->can_select = 1;
}

// `thrown` keeps the last faces; `dice` is cleared so nothing is counted between turns.
void clear_dice(DadexWork* w) {
    for (short i = 1; i <= 5; i++) {
        w->changed[i] = 0;
        w->dice[i] = 0;
    }
    cancel_count(w);
}

// change toggles, so a die of the face that is already marked is unmarked and still counts.
void change2(DadexWork* w, short face, short limit) {
    short n = 0;
    for (short i = 1; i <= 5; i++) {
        if (w->dice[i] != face) continue;
        change(w, i);
        n++;
        if (limit > 0 && n >= limit) break;
    }
}
