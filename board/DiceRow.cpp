#include "DicePtr.h"
#include "Screen.h"

// A negative face draws nothing.
void DispDice(DadexWork* w, short i, short f) {
    if (f >= 0) putDice(w->info, f, die_x(i), dice_y(w));
}

// Picture 0 marks the die (blue), 1 clears the mark.
void DispBar(DadexWork* w, short i, short k) {
    putBar(w->info, k, die_x(i), mark_y(w));
}

// Picture 0 is the cursor (black), 1 clears it.
void DispBar2(DadexWork* w, short i, short k) {
    putBar2(w->info, k, die_x(i), cursor_y(w));
}
