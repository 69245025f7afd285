#include <cstring>

#include "Judge.h"
#include "RecordNumbers.h"

void count1(DadexWork* w) {
    for (short f = FIRST_FACE; f <= LAST_FACE; f++) w->count[f] = 0;
    for (short i = 1; i <= 5; i++) {
        short face = w->dice[i];
        if (face >= FIRST_FACE && face <= LAST_FACE) w->count[face]++;
    }
}

// The dice that can show each face when up to two dice are turned over to the opposite face.
// Five alike count as four until a die of the turn has been turned over.
void count2(DadexWork* w) {
    const bool none_turned = w->n_turned == 0;
    for (short f = FIRST_FACE; f <= LAST_FACE; f++) {
        short opposite = w->count[7 - f];
        w->count_turn[f] = static_cast<short>(w->count[f] + (opposite < 2 ? opposite : 2));
        if (none_turned && w->count[f] == 5) w->count_turn[f] = 4;
    }
}

void bsort(short* src, short* dst, long n) {
    for (long k = 0; k < n; k++) dst[k] = src[k];
    for (long p = 0; p < n; p++) {
        for (long k = 0; k <= n - 2 - p; k++) {
            if (dst[k] > dst[k + 1]) {
                short t = dst[k];
                dst[k] = dst[k + 1];
                dst[k + 1] = t;
            }
        }
    }
}

// Byte by byte in memory order, each byte unsigned; only equality matters to the judgement.
short cmp5(short* a, short* b) {
    int r = std::memcmp(a, b, 5 * sizeof(short));
    if (r == 0) return 0;
    return r > 0 ? 1 : -1;
}
