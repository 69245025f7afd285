#include "EventLoop.h"

#include <cstdlib>

#include "Dadex.h"
#include "Keys.h"
#include "RecordNumbers.h"
#include "Screen.h"
#include "Startup.h"

DadexKeyboardListener::DadexKeyboardListener(DadexWork* w) : w(w) {}

void DadexKeyboardListener::keyPressed(char key, int /*modifiers*/) {
    if (key == KEY_ESCAPE) exit(0);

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
    switch (key) {
        case KEY_ENTER:
            result = throw0(w);
            break;
        case KEY_SPACE:
            push_dice(w, w->cursor);
            break;
        case '0':
            newgame(w);
            break;
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
            result = select_(w, static_cast<short>(key - '0'));
            break;
        case 'E':
        case 'e':
            result = select_(w, ESCALERA);
            break;
        case 'F':
        case 'f':
            result = select_(w, FUL);
            break;
        case 'P':
        case 'p':
            result = select_(w, POCA);
            break;
        case 'G':
        case 'g':
            result = select_(w, NEXT_GRANDE);
            break;
        case 'J':
        case 'j':
            moveCursor(-1);
            break;
        case 'L':
        case 'l':
            moveCursor(+1);
            break;
        default:
            break;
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
