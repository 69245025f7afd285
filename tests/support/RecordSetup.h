#pragma once

#include <array>

#include "DadexWork.h"
#include "RecordNumbers.h"

// Setting the record by hand, as earlier play would have left it.

// The five faces of dice 1 to 5.
using Faces = std::array<short, 5>;

// Category k of side s used earlier in the game with this score (-2 crossed out); the total
// grows by a score above 0. Nothing is drawn.
inline void useCategory(DadexWork& w, short k, short s, short score) {
    w.filled[sheet_index(k, s)] = 1;
    w.score[sheet_index(k, s)] = score;
    if (score > 0) w.total[s] = static_cast<short>(w.total[s] + score);
}

// The dice lying with these faces, as thrown and as judged. Nothing is drawn.
inline void layDice(DadexWork& w, const Faces& faces) {
    for (short i = 1; i <= 5; i++) w.thrown[i] = w.dice[i] = faces[i - 1];
}
