#include "RarePaths.h"

#include <cstdio>
#include <cstring>

#include "PlayChecks.h"
#include "Screen.h"

namespace {

// A first throw that counts five alike: only a Dormida's display pauses with it.
bool fiveAlikeOnFirstThrow(const DadexWork& w) {
    if (w.throw_no != 1) return false;
    for (int f = 1; f <= 6; f++)
        if (w.count[f] == 5) return true;
    return false;
}

const short DEMANO_VALUE[3] = {25, 35, 45};

}  // namespace

bool isCategoryKey(char key) {
    return (key >= '1' && key <= '6') || std::strchr("EeFfPpGg", key) != nullptr;
}

PathCounts& PathCounts::operator+=(const PathCounts& o) {
    games += o.games;
    keys += o.keys;
    humanWins += o.humanWins;
    computerWins += o.computerWins;
    draws += o.draws;
    abandoned += o.abandoned;
    dormidaOnStartKey += o.dormidaOnStartKey;
    dormidaAfterRethrow += o.dormidaAfterRethrow;
    answerThrowAgain += o.answerThrowAgain;
    answerPlayOn += o.answerPlayOn;
    computerTakes += o.computerTakes;
    computerRethrows += o.computerRethrows;
    for (int s = 0; s < 3; s++) {
        dormida[s] += o.dormida[s];
        joker[s] += o.joker[s];
        crossedOut[s] += o.crossedOut[s];
        autoFill[s] += o.autoFill[s];
    }
    for (int k = 0; k < 10; k++) question[k] += o.question[k];
    return *this;
}

std::string PathCounts::report() const {
    char text[2048];
    std::snprintf(
        text, sizeof text,
        "  games begun %ld (keys %ld): Player won %ld, Computer won %ld, draws %ld, abandoned by "
        "'0' "
        "%ld\n"
        "  Dormida: Player %ld, Computer %ld (on a start key %ld, after a hand thrown again %ld)\n"
        "  joker: Player %ld, Computer %ld\n"
        "  \"Throw again?\": Escalera %ld, Ful %ld, Poca %ld; answered Enter %ld, other key %ld\n"
        "  Computer's hands de mano: taken %ld, thrown again (demano2_com) %ld\n"
        "  crossed out: Player %ld, Computer %ld\n"
        "  round 11 auto-fill: Player %ld, Computer %ld\n",
        games, keys, humanWins, computerWins, draws, abandoned, dormida[1], dormida[2],
        dormidaOnStartKey, dormidaAfterRethrow, joker[1], joker[2], question[7], question[8],
        question[9], answerThrowAgain, answerPlayOn, computerTakes, computerRethrows, crossedOut[1],
        crossedOut[2], autoFill[1], autoFill[2]);
    return text;
}

std::vector<std::string> PathCounts::unreached() const {
    std::vector<std::string> out;
    auto need = [&out](long n, const char* road) {
        if (n == 0) out.push_back(road);
    };
    need(dormida[1], "the Player's Dormida");
    need(dormida[2], "the Computer's Dormida");
    need(joker[1], "the Player's joker");
    need(joker[2], "the Computer's joker");
    need(question[7] + question[8] + question[9], "the de mano question");
    need(answerThrowAgain, "the answer Enter to the de mano question");
    need(answerPlayOn, "another answer to the de mano question");
    need(computerRethrows, "a hand de mano thrown again by the Computer");
    need(crossedOut[1], "the Player crossing out");
    need(crossedOut[2], "the Computer crossing out");
    need(autoFill[1] + autoFill[2], "the round 11 auto-fill");
    return out;
}

RarePaths::RarePaths() {
    std::memset(&last, 0, sizeof last);
}

void RarePaths::restart(const DadexWork& w) {
    last = w;
    inDormida = false;
    dormidaSide = 0;
    modeBefore = w.mode;
}

void RarePaths::beforeKey(const DadexWork& w, char k) {
    key = k;
    modeBefore = w.mode;
    counts.keys++;
    if (asks_throw_again(w.mode)) {
        if (k == 13)
            counts.answerThrowAgain++;
        else
            counts.answerPlayOn++;
    }
    if (w.mode == MODE_WAIT_FOR_START) counts.games++;
    if (w.mode == MODE_PLAY && k == '0') {
        counts.abandoned++;
        counts.games++;
    }
}

void RarePaths::atPause(const DadexWork& w, const uint16_t* frame) {
    const bool dormida = fiveAlikeOnFirstThrow(w);
    if (dormida && !inDormida) {
        dormidaSide = w.side;
        if (w.side == PLAYER || w.side == COMPUTER) counts.dormida[w.side]++;
        if (!showsMessage(w, frame, MSG_DORMIDA))
            problems.push_back("a Dormida without \"       Dormida!      \" on the message line");
        if ((w.side == PLAYER || w.side == COMPUTER) && !showsInfinity(w, frame, w.side))
            problems.push_back("a Dormida without \"Infinity\" in place of the side's total");
    }
    inDormida = dormida;
    compare(w);
}

void RarePaths::afterKey(const DadexWork& w, const uint16_t* frame) {
    compare(w);
    inDormida = fiveAlikeOnFirstThrow(w);

    if (asks_throw_again(w.mode) && !asks_throw_again(modeBefore)) counts.question[w.mode + 4]++;

    if (w.mode != MODE_WAIT_FOR_START) return;
    if (modeBefore == 1) {
        // The start key's own first throw ended the game it began.
        counts.dormidaOnStartKey++;
        return;
    }
    // The game ended during this key.
    if (showsMessage(w, frame, MSG_YOU_WIN))
        counts.humanWins++;
    else if (showsMessage(w, frame, MSG_YOU_LOST))
        counts.computerWins++;
    else if (showsMessage(w, frame, MSG_DRAW))
        counts.draws++;
    else if (showsMessage(w, frame, MSG_DORMIDA) && dormidaSide == 2)
        // Nothing reset the board: the Dormida came after the computer threw a hand again.
        counts.dormidaAfterRethrow++;
}

void RarePaths::compare(const DadexWork& w) {
    for (short s = PLAYER; s <= COMPUTER; s++) {
        for (short k = 1; k <= 11; k++) {
            const int e = sheet_index(k, s);
            const bool newlyUsed = last.filled[e] == 0 && w.filled[e] == 1;
            const int demanoRise = (k >= 7 && k <= 9) ? w.demano[e] - last.demano[e] : 0;
            if (s == 2 && demanoRise > 0) {
                const bool taken = newlyUsed && w.score[e] == DEMANO_VALUE[k - 7];
                counts.computerTakes += taken ? 1 : 0;
                counts.computerRethrows += demanoRise - (taken ? 1 : 0);
            }
            if (!newlyUsed) continue;
            if (w.score[e] == -2) counts.crossedOut[s]++;
            if (k <= 9 && w.grandes[s] > last.grandes[s]) counts.joker[s]++;
            // The round as it was before: the computer's round-10 choice advances it at once.
            if (last.round == 11 && w.round == 11) {
                const bool byKey = s == 1 && isCategoryKey(key);
                const bool takenDeMano = s == 2 && demanoRise > 0;
                if (!byKey && !takenDeMano) counts.autoFill[s]++;
            }
        }
    }
    last = w;
}
