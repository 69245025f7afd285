#include "DicePtr.h"

// The 20 x 2 bars under the dice; picture 1 of each is the board colour, so drawing it
// erases a mark or the cursor without a trace.

namespace {

constexpr unsigned short BOARD_GREEN = 0x07E0;

// Picture 0 in the first colour, picture 1 in the second.
constexpr std::array<unsigned short, 2 * BAR_PICTURE_WORDS> makeBars(unsigned short first,
                                                                     unsigned short second) {
    std::array<unsigned short, 2 * BAR_PICTURE_WORDS> words{};
    for (int i = 0; i < BAR_PICTURE_WORDS; i++) {
        words[i] = first;
        words[BAR_PICTURE_WORDS + i] = second;
    }
    return words;
}

}  // namespace

constexpr std::array<unsigned short, 2 * BAR_PICTURE_WORDS> Bar = makeBars(0x001F, BOARD_GREEN);
constexpr std::array<unsigned short, 2 * BAR_PICTURE_WORDS> Bar2 = makeBars(0x0000, BOARD_GREEN);
