#include <cstdio>

#include "Screen.h"

// Category:      1  2  3  4  5  6  7  8  9 10  11
const short pv[12] = {0, 0, 1, 2, 6, 7, 8, 3, 4, 5, 9, 10};

void SetScore(DadexWork* w, short k, short s, short v, short style) {
    SetScore0(w, k, s, v, style, 0, 63, 31);
}

// An empty cell (0) is a plain rectangle of the colour made of r, g, b; any other value
// is written black on cyan and covers the cell: " X" offered for crossing out, " 0"
// crossed out, or the points. The style changes nothing that is drawn.
void SetScore0(DadexWork* w, short k, short s, short v, short /*style*/, short r, short g,
               short b) {
    int x, y;
    cell_origin(w, k, s, &x, &y);
    if (v == CELL_EMPTY) {
        unsigned int colour = static_cast<unsigned int>(r * 2048 + g * 32 + b);
        w->info->fillRectangle(x, y, w->cell_w, w->cell_h, colour);
        return;
    }
    char text[8];
    if (v == CELL_OFFERED_X)
        std::snprintf(text, sizeof text, " X");
    else if (v == CELL_CROSSED_OUT)
        std::snprintf(text, sizeof text, " 0");
    else
        std::snprintf(text, sizeof text, "%2d", v);
    DispText(w, x, y, text, BLACK, CYAN);
}
