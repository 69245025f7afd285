#include "KeyStream.h"

#include <cstring>

namespace {

constexpr char ESCAPE = 27;

enum Kind { THROW, SPACE, CURSOR, FACES, HANDS, NEW_GAME, OTHER, KINDS };

// Weights of the kinds in each mood: steady, hasty (chooses at once), fiddly (marks, turns
// and moves the cursor a lot), noisy (types many keys the game does not know).
const double MOOD_WEIGHTS[KeyStream::MOODS][KINDS] = {
    {30, 15, 10, 20, 12, 0.02, 4},
    {25, 5, 3, 35, 25, 0.02, 2},
    {20, 30, 20, 12, 8, 0.02, 8},
    {20, 10, 8, 15, 10, 0.05, 30},
};

std::vector<char> otherKeys() {
    std::vector<char> keys;
    for (int c = 0; c < 256; c++) {
        const char k = static_cast<char>(c);
        if (k == ESCAPE || k == 13 || k == ' ' || (k >= '0' && k <= '6')) continue;
        if (c < 128 && std::strchr("EeFfPpGgJjLl", c) != nullptr && c != 0) continue;
        keys.push_back(k);
    }
    return keys;
}

}  // namespace

KeyStream::KeyStream(uint64_t seed) : rng(seed) {
    kinds.resize(KINDS);
    kinds[THROW] = {13};
    kinds[SPACE] = {' '};
    kinds[CURSOR] = {'J', 'j', 'L', 'l'};
    kinds[FACES] = {'1', '2', '3', '4', '5', '6'};
    kinds[HANDS] = {'E', 'e', 'F', 'f', 'P', 'p', 'G', 'g'};
    kinds[NEW_GAME] = {'0'};
    kinds[OTHER] = otherKeys();
    nextGame();
}

void KeyStream::nextGame() {
    mood_ = static_cast<int>(rng() % MOODS);
    kind = std::discrete_distribution<int>(std::begin(MOOD_WEIGHTS[mood_]),
                                           std::end(MOOD_WEIGHTS[mood_]));
}

char KeyStream::next() {
    const std::vector<char>& keys = kinds[kind(rng)];
    return keys[rng() % keys.size()];
}
