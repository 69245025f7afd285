#include <cstdio>

#include "Screen.h"

// A total of 0 or less shows as four blanks.
void Disp_Total(DadexWork* w, short v, short s) {
    char text[8];
    if (v > 0)
        std::snprintf(text, sizeof text, "%4d", v);
    else
        std::snprintf(text, sizeof text, "    ");
    DispText(w, sheet_left(w, s), totals_y(w), text, BLACK, GREEN);
}
