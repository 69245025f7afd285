#include "EventLoop.h"

#include <cstdlib>

#include "BoardNarrator.h"
#include "CommandKeys.h"
#include "Dadex.h"
#include "Keys.h"
#include "RecordNumbers.h"
#include "Screen.h"
#include "Startup.h"

DadexKeyboardListener::DadexKeyboardListener(DadexWork* w) : w(w) {
    board_narrator().watch(w);
}

void DadexKeyboardListener::keyPressed(char key, int /*modifiers*/) {
    if (key == KEY_ESCAPE) exit(0);
    actOn(key);
    // Whatever delivered the key, what its work changed on the board is said once it is done.
    board_narrator().keyDone(key);
}

void DadexKeyboardListener::actOn(char key) {
    // Modes 3, 4 and 5 ask about a repeated Escalera, Ful or Poca de mano.
    if (asks_throw_again(w->mode)) {
        loopDemano(key, asked_category(w->mode));
        return;
    }
    if (w->mode == MODE_WAIT_FOR_START) {
        startGame();
    } else {
        playKey(key);
        w->info->repaint();
    }
    // The game ended during this key (a Dormida on the start key's throw too), after the
    // winner's blink: what was typed meanwhile must not start the next game at once and
    // hide the result.
    if (w->mode == MODE_WAIT_FOR_START) discard_typed_keys();
}

void DadexKeyboardListener::startGame() {
    remove_title_animation();
    DispInit_dadex(w);
    w->mode = MODE_PLAY;
    newgame(w);
    w->info->repaint();
    throw0(w);
    // What the throw drew after its last pause ("       Change?       " and "Throw" on
    // white) is shown now, not at the next key.
    w->info->repaint();
}

void DadexKeyboardListener::playKey(char key) {
    short result = 0;
    if (const short category = category_of_key(key)) {
        result = select_(w, category);
    } else if (const short step = cursor_step_of_key(key)) {
        moveCursor(step);
    } else if (key == KEY_ENTER) {
        result = throw0(w);
    } else if (key == KEY_SPACE) {
        push_dice(w, w->cursor);
    } else if (key == '0') {
        newgame(w);
    }
    // A Dormida ended the game during this key: the board is set out for the next one.
    if (result == 1) newgame(w);
}

void DadexKeyboardListener::moveCursor(short step) {
    const short target = static_cast<short>(w->cursor + step);
    if (target < 1 || target > 5) return;
    DispBar2(w, w->cursor, 1);
    w->cursor = target;
    DispBar2(w, w->cursor, 0);
}

void DadexKeyboardListener::loopDemano(char key, short k) {
    DispMsg(w, MSG_PLAYER);
    if (key == KEY_ENTER) {
        active_throw(w);
        w->demano_flag = 0;
        nono(w, k);
        w->info->repaint();
        w->mode = MODE_PLAY;
        // A hand thrown again without touching a die counts as one had de mano.
        if (w->n_toggle == 0) ++w->demano[sheet_index(k, w->side)];
        return;
    }
    w->info->repaint();
    w->mode = MODE_PLAY;
}
