#include "PointerKeys.h"

#include "Keys.h"
#include "RecordNumbers.h"
#include "Screen.h"

namespace {

// Any key but Escape starts a game; Enter is the one that throws, as the start does.
constexpr char START_KEY = KEY_ENTER;
// Any key but Enter and Escape answers no to "    Throw again?     "; this one means nothing in
// play either.
constexpr char ANSWER_NO_KEY = 'n';

// A rectangle of board pixels.
struct Area {
    int x;
    int y;
    int width;
    int height;

    bool holds(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// Die i's square and, under it, its mark and the cursor row, down to the cursor's last row.
Area die_area(const DadexWork* w, short i) {
    return Area{die_x(i), dice_y(w), DIE_SIZE, cursor_y(w) + BAR_HEIGHT - dice_y(w)};
}

Area player_cell_area(const DadexWork* w, short k) {
    int x = 0;
    int y = 0;
    cell_origin(w, k, PLAYER, &x, &y);
    return Area{x, y, w->cell_w, w->cell_h};
}

// The word "Throw" on the status row, as drawn.
Area throw_area(const DadexWork* w) {
    return Area{THROW_BUTTON_X, status_y(w), throw_button_width(w), text_height(w)};
}

char category_key(short k) {
    switch (k) {
        case ESCALERA:
            return 'E';
        case FUL:
            return 'F';
        case POCA:
            return 'P';
        case GRANDE:
        case SECOND_GRANDE:
            return 'G';
        default:
            return static_cast<char>('0' + k);
    }
}

// The cursor walks to die i, then Space acts on the die as it would on the keyboard.
std::string die_keys(const DadexWork* w, short i) {
    const int steps = i - w->cursor;
    std::string keys(static_cast<size_t>(steps > 0 ? steps : -steps),
                     steps > 0 ? KEY_CURSOR_RIGHT : KEY_CURSOR_LEFT);
    return keys + KEY_SPACE;
}

std::string play_keys(const DadexWork* w, int x, int y) {
    for (short i = 1; i <= DICE; ++i)
        if (die_area(w, i).holds(x, y)) return die_keys(w, i);
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; ++k)
        if (player_cell_area(w, k).holds(x, y)) return std::string(1, category_key(k));
    if (throw_area(w).holds(x, y)) return std::string(1, KEY_ENTER);
    return "";
}

}  // namespace

std::string keys_for_press(const DadexWork* w, int x, int y) {
    if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return "";
    if (w->mode == MODE_WAIT_FOR_START) return std::string(1, START_KEY);
    if (asks_throw_again(w->mode))
        return std::string(1, throw_area(w).holds(x, y) ? KEY_ENTER : ANSWER_NO_KEY);
    // The computer's turn runs inside the key that handed it the turn, so a press never finds it
    // to move; should one, the press means nothing.
    if (w->side != PLAYER) return "";
    return play_keys(w, x, y);
}

DadexPointerListener::DadexPointerListener(DadexWork* w, vorda::KeyboardListener* keys)
    : w(w), keys(keys) {}

void DadexPointerListener::pointerPressed(int x, int y) {
    for (char key : keys_for_press(w, x, y)) keys->keyPressed(key, 0);
}
