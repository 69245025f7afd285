// The turn passes from side to side; after round 11 the totals decide.
#include "SideChange.h"

#include "Dice.h"
#include "GameStart.h"
#include "Screen.h"
#include "SheetCell.h"

short change_player(DadexWork* w) {
    clear_dice(w);
    init_sheet(w);
    if (w->side == PLAYER) {
        w->side = COMPUTER;
        // The computer's last turn is not played when it already leads.
        if (w->round == ROUNDS && w->total[COMPUTER] > w->total[PLAYER]) {
            winner(w);
            return 0;
        }
    } else if (w->side == COMPUTER) {
        w->side = PLAYER;
        if (w->round == ROUNDS) {
            winner(w);
            return 0;
        }
        w->round++;
        DispCount(w, w->round);
    }
    Turn(w, w->side);
    DispMsg(w, side_message(w->side));
    reset_turn(w);
    DispKai(w, 0);
    active_throw(w);
    if (w->side != COMPUTER) return 0;
    // The computer's whole turn runs inside its first throw.
    pause_ms(w, w->com_wait);
    return throw0(w) == 1 ? 1 : 0;
}

void winner(DadexWork* w) {
    if (w->total[PLAYER] == w->total[COMPUTER]) {
        DispMsg(w, MSG_DRAW);
        game_end(w);
        return;
    }
    short side = w->total[PLAYER] > w->total[COMPUTER] ? PLAYER : COMPUTER;
    DispMsg(w, side == PLAYER ? MSG_YOU_WIN : MSG_YOU_LOST);
    Winp(w, side);
    game_end(w);
}

// Ten seconds of blinking.
void Winp(DadexWork* w, short side) {
    for (int i = 0; i < 15; i++) {
        Turn_sub(w, side, RED, BLACK);
        pause_ms(w, 400);
        Turn_sub(w, side, WHITE, RED);
        pause_ms(w, 200);
    }
    Turn(w, side);
    pause_ms(w, 1000);
}

// The sheets, totals and messages stay; nothing can be thrown, marked, turned or chosen.
short game_end(DadexWork* w) {
    w->can_change = 0;
    w->can_turn = 0;
    w->can_select = 0;
    nonactive_throw(w);
    cancel_count(w);
    init_sheet(w);
    w->mode = MODE_WAIT_FOR_START;
    return 1;
}

// A Dormida of the side to move: the other sheet's empty cells white, its own red; painting
// its own sheet last leaves it marked as the side to play.
void fever(DadexWork* w, short, short) {
    short other = other_side_of(w->side);
    paint_sheet(w, other, 31, 63, 31);
    paint_sheet(w, w->side, 31, 0, 0);
}
