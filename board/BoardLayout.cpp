#include "Screen.h"

int sheet_left(const DadexWork* w, short s) {
    return w->sheet_x + (s - 1) * (w->sheet_gap + 3 * w->cell_w + 4);
}

int message_y(const DadexWork* w) {
    return w->sheet_y - 16;
}
int name_y(const DadexWork* w) {
    return w->sheet_y - 8;
}
int totals_y(const DadexWork* w) {
    return w->sheet_y + 4 * w->cell_h + 8;
}
int status_y(const DadexWork* w) {
    return w->sheet_y + 4 * w->cell_h + 16;
}
int dice_y(const DadexWork* w) {
    return w->sheet_y + 4 * w->cell_h + 24;
}
int mark_y(const DadexWork* w) {
    return w->sheet_y + 4 * w->cell_h + 45;
}
int cursor_y(const DadexWork* w) {
    return w->sheet_y + 4 * w->cell_h + 48;
}

// The dice row keeps its columns whatever the sheet geometry.
int die_x(short i) {
    return 22 * i - 12;
}

// Cells 0 to 8 fill the grid down its columns; cells 9 and 10 sit in the lower frame,
// half a cell to the right.
void cell_origin(const DadexWork* w, short k, short s, int* x, int* y) {
    int e = pv[k];
    if (e <= 8) {
        *x = sheet_left(w, s) + 1 + (e / 3) * (w->cell_w + 1);
        *y = w->sheet_y + 1 + (e % 3) * (w->cell_h + 1);
    } else {
        *x = sheet_left(w, s) + 1 + w->cell_w / 2 + (e - 9) * (w->cell_w + 1);
        *y = w->sheet_y + 3 * w->cell_h + 4;
    }
}
