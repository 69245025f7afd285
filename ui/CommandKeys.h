#pragma once

#include "Keys.h"
#include "RecordNumbers.h"
#include "Scoring.h"

// What the command keys mean in play; letters in both cases.

// The category a key enters (1 to 6, Escalera, Ful, Poca, or NEXT_GRANDE for "G"), or 0 for
// a key that enters none.
inline short category_of_key(char key) {
    switch (key) {
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
            return static_cast<short>(key - '0');
        case 'E':
        case 'e':
            return ESCALERA;
        case 'F':
        case 'f':
            return FUL;
        case 'P':
        case 'p':
            return POCA;
        case 'G':
        case 'g':
            return NEXT_GRANDE;
        default:
            return 0;
    }
}

// How far a key moves the cursor: J one die left, L one die right, any other key not at all.
inline short cursor_step_of_key(char key) {
    if (key == 'J' || key == KEY_CURSOR_LEFT) return -1;
    if (key == 'L' || key == KEY_CURSOR_RIGHT) return +1;
    return 0;
}
