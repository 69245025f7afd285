#include "Screen.h"

const char THROW_BUTTON_TEXT[] = "Throw";

int throw_button_width(const DadexWork* w) {
    return text_width(w, THROW_BUTTON_TEXT);
}

// "Throw" on yellow while Enter throws, on white while it does not.
void active_throw(DadexWork* w) {
    w->can_throw = 1;
    DispText(w, THROW_BUTTON_X, status_y(w), THROW_BUTTON_TEXT, BLACK, YELLOW);
}

void nonactive_throw(DadexWork* w) {
    w->can_throw = 0;
    DispText(w, THROW_BUTTON_X, status_y(w), THROW_BUTTON_TEXT, BLACK, WHITE);
}
