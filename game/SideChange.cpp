// The turn passes from side to side; after round 11 the totals decide.
#include "SideChange.h"

#include "Dice.h"
#include "GameStart.h"
#include "Screen.h"
#include "SheetCell.h"

short change_player(DadexWork* w) {
    clear_dice(w);
    init_sheet(w);
    if (w->side == 1) {
        w->side = 2;
        // The computer's last turn is not played when it already leads.
        if (w->round == 11 && w->total[2] > w->total[1]) {
            winner(w);
            return 0;
        }
    } else if (w->side == 2) {
        w->side = 1;
        if (w->round == 11) {
            winner(w);
            return 0;
        }
        w->round++;
        DispCount(w, w->round);
    }
    Turn(w, w->side);
    DispMsg(w, w->side == 1 ? 0 : 1);  // "Player" or "Computer"
    w->throw_no = 1;
    w->n_changed = 0;
    w->n_toggle = 0;
    w->n_turned = 0;
    w->demano_flag = 0;
    w->grande = 0;
    w->can_change = 0;
    w->can_turn = 0;
    w->can_select = 0;
    DispKai(w, 0);
    active_throw(w);
    if (w->side != 2) return 0;
    // The computer's whole turn runs inside its first throw.
    pause_ms(w, w->com_wait);
    return throw0(w) == 1 ? 1 : 0;
}

void winner(DadexWork* w) {
    if (w->total[1] == w->total[2]) {
        DispMsg(w, 8);  // "Draw!"
        game_end(w);
        return;
    }
    short side = w->total[1] > w->total[2] ? 1 : 2;
    DispMsg(w, side == 1 ? 6 : 7);  // "You win!" or "You lost..."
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
    w->mode = 1;
    return 1;
}

// A Dormida of the side to move: the other sheet's empty cells white, its own red; painting
// its own sheet last leaves it marked as the side to play.
void fever(DadexWork* w, short, short) {
    short other = static_cast<short>(3 - w->side);
    paint_sheet(w, other, 31, 63, 31);
    paint_sheet(w, w->side, 31, 0, 0);
}
