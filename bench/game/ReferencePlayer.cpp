#include "ReferencePlayer.h"

#include "RecordNumbers.h"

namespace {

constexpr char ENTER = 13;
constexpr char SPACE = ' ';
constexpr char PLAY_ON = 'n';

char categoryKey(short k) {
    return "123456EFPGG"[k - 1];
}

bool offered(const DadexWork& w, short k) {
    return w.avail[sheet_index(k, w.side)] == 1;
}

}  // namespace

short pointsIfChosen(const DadexWork& w, short k) {
    static const short demanoValue[3] = {25, 35, 45};
    static const short secondValue[3] = {20, 30, 40};
    if (k >= 10) return 50;
    if (w.throw_no == 1) return k <= 6 ? static_cast<short>(k * w.count[k]) : demanoValue[k - 7];
    if (w.grande > 0 && w.grandes[w.side] >= 2)
        return k <= 6 ? static_cast<short>(5 * k) : demanoValue[k - 7];
    return k <= 6 ? static_cast<short>(k * w.count_turn[k]) : secondValue[k - 7];
}

char ReferencePlayer::nextKey() const {
    if (cw.mode == MODE_WAIT_FOR_START) return 'x';
    if (cw.mode >= 3 && cw.mode <= 5) return PLAY_ON;
    // Before the first throw (the flag to choose may still be up from the computer's turn,
    // with nothing offered).
    if (cw.can_change == 0 && cw.can_turn == 0) return ENTER;
    if (cw.can_select == 1) return chooseOrThrowAgain();
    if (cw.can_change == 1) return markForTheSecondThrow();
    return ENTER;
}

// The best category offered, or the lowest offered for crossing out; after a first throw
// with nothing offered, the dice are thrown again.
char ReferencePlayer::chooseOrThrowAgain() const {
    short best = 0, bestPoints = -1;
    for (short k = 1; k <= 11; k++) {
        if (!offered(cw, k)) continue;
        if (cw.n_avail == 0) return categoryKey(k);  // crossing out: the lowest
        const short points = pointsIfChosen(cw, k);
        if (points > bestPoints) best = k, bestPoints = points;
    }
    if (best != 0) return categoryKey(best);
    return markForTheSecondThrow();
}

// All five dice marked, then Enter.
char ReferencePlayer::markForTheSecondThrow() const {
    if (cw.n_changed == 5) return ENTER;
    if (cw.changed[cw.cursor] == 0) return SPACE;
    // The cursor sits on a marked die: walk to the first unmarked one.
    for (short i = 1; i <= 5; i++)
        if (cw.changed[i] == 0) return i < cw.cursor ? 'j' : 'l';
    return ENTER;
}

long ReferencePlayer::playGame() {
    long keys = 0;
    do {
        listener.keyPressed(nextKey(), 0);
        keys++;
    } while (cw.mode != MODE_WAIT_FOR_START && keys < 100000);
    return keys;
}
