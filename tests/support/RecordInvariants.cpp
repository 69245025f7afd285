#include "RecordInvariants.h"

#include <cstdio>

#include "RecordNumbers.h"

namespace {

const char* const sideName[3] = {"side 0", "Player", "Computer"};

std::string format(const char* fmt, int a, int b = 0, int c = 0, int d = 0) {
    char text[160];
    std::snprintf(text, sizeof text, fmt, a, b, c, d);
    return text;
}

int diceWith(const short* flags) {
    int n = 0;
    for (int i = 1; i <= 5; i++)
        if (flags[i] == 1) n++;
    return n;
}

void checkSheet(const DadexWork& w, int s, std::vector<std::string>& out) {
    int sum = 0;
    for (int k = 1; k <= 11; k++) {
        const int cell = sheet_index(k, s);
        if (w.filled[cell] != 1) continue;
        const int score = w.score[cell];
        if (score > 0)
            sum += score;
        else if (score != -2)
            out.push_back(sideName[s] + format(": filled category %d has score %d", k, score));
        if (w.avail[cell] != 0)
            out.push_back(sideName[s] +
                          format(": filled category %d is offered (avail %d)", k, w.avail[cell]));
    }
    if (w.total[s] != sum)
        out.push_back(sideName[s] +
                      format(": total %d but the filled scores add up to %d", w.total[s], sum));
}

}  // namespace

std::vector<std::string> recordViolations(const DadexWork& w) {
    std::vector<std::string> out;

    const int marked = diceWith(w.changed);
    if (w.can_change == 1 && w.n_changed != marked)
        out.push_back(format("n_changed is %d but %d dice are marked", w.n_changed, marked));
    const int turnedOver = diceWith(w.turned);
    if (w.n_turned != turnedOver)
        out.push_back(format("n_turned is %d but %d dice are turned", w.n_turned, turnedOver));

    for (int s = 1; s <= 2; s++) checkSheet(w, s, out);

    if (w.can_change == 1 && w.can_turn == 1) out.push_back("can_change and can_turn are both 1");

    // Before the Player's first throw can_select is already 1 (the computer's first throw
    // sets it once its whole turn has returned): only the cleared offers keep a category key
    // from entering dice that were never thrown.
    const bool beforeFirstThrow =
        w.mode == MODE_PLAY && w.side == PLAYER && w.can_change == 0 && w.can_turn == 0;
    for (int k = 1; beforeFirstThrow && k <= 11; k++)
        if (w.avail[sheet_index(k, PLAYER)] != 0)
            out.push_back(format("before the Player's first throw category %d is offered", k));

    bool diceOnTable = false;
    for (int i = 1; i <= 5; i++)
        if (w.dice[i] != 0) diceOnTable = true;
    const int groups = w.group[1] + w.group[2] + w.group[3];
    if (diceOnTable && groups != 5)
        out.push_back(format("group counts %d %d %d add up to %d, not 5", w.group[1], w.group[2],
                             w.group[3], groups));

    if (w.info != nullptr && (w.cursor < 1 || w.cursor > 5))
        out.push_back(format("cursor %d is outside 1 to 5", w.cursor));

    const bool inGame = w.side != 0 || w.round != 0;
    if (inGame && w.side != PLAYER && w.side != COMPUTER)
        out.push_back(format("side is %d", w.side));
    if (inGame && (w.round < 1 || w.round > 11))
        out.push_back(format("round %d is outside 1 to 11", w.round));

    return out;
}

std::string describeViolations(const std::vector<std::string>& violations) {
    std::string text;
    for (const std::string& v : violations) text += v + "\n";
    return text;
}
