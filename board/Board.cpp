#include "Screen.h"

// The green board with both sheet frames and their empty cells, and the cursor mark.
// The blue shows as one-pixel lines between and around the cyan cells; the lower frame
// sits right under the grid frame's bottom line.
void DispInit_dadex(DadexWork* w) {
    vorda::GraphicInfo* g = w->info;
    const int cellW = w->cell_w;
    const int ch = w->cell_h;
    g->fillRectangle(0, TOP_BAND_HEIGHT, SCREEN_WIDTH, SCREEN_HEIGHT - TOP_BAND_HEIGHT, GREEN);
    for (short s = 1; s <= 2; s++) {
        const int x0 = sheet_left(w, s);
        g->fillRectangle(x0, w->sheet_y, 3 * cellW + 4, 3 * ch + 4, BLUE);
        g->fillRectangle(x0 + cellW / 2, w->sheet_y + 3 * ch + 4, 2 * cellW + 3, ch + 1, BLUE);
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++)
                g->fillRectangle(x0 + 1 + c * (cellW + 1), w->sheet_y + 1 + r * (ch + 1), cellW, ch,
                                 CYAN);
        for (int j = 0; j < 2; j++)
            g->fillRectangle(x0 + 1 + j * (cellW + 1) + cellW / 2, w->sheet_y + 3 * ch + 4, cellW,
                             ch, CYAN);
    }
    DispBar2(w, w->cursor, 0);
    // The green covers the message line.
    forget_message_shown();
}
