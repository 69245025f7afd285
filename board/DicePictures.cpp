#include "DicePtr.h"

// The die faces are built at compile time from their drawing rule.

namespace {

constexpr unsigned short PAPER = 0xFFFF;
constexpr unsigned short INK = 0x0000;
constexpr unsigned short RED_PIP = 0xF800;

struct Spot {
    int x, y;
};

// Top-left corners of the 2 x 2 pips of the faces three to six; unused slots are {-1, -1}.
constexpr Spot SMALL_PIPS[7][6] = {
    {},
    {},
    {},
    {{5, 5}, {8, 8}, {11, 11}, {-1, -1}, {-1, -1}, {-1, -1}},
    {{6, 6}, {11, 6}, {6, 11}, {11, 11}, {-1, -1}, {-1, -1}},
    {{5, 5}, {11, 5}, {8, 8}, {5, 11}, {11, 11}, {-1, -1}},
    {{6, 5}, {11, 5}, {6, 8}, {11, 8}, {6, 11}, {11, 11}},
};

constexpr bool inSquare(int x, int y, int left, int top, int size) {
    return x >= left && x < left + size && y >= top && y < top + size;
}

// The one's pip is a red disc: three pixels wide on its top and bottom rows, five between.
constexpr bool onRedDisc(int x, int y) {
    if (y == 7 || y == 11) return x >= 8 && x <= 10;
    if (y >= 8 && y <= 10) return x >= 7 && x <= 11;
    return false;
}

constexpr bool onBlackPip(int f, int x, int y) {
    if (f == 2) return inSquare(x, y, 6, 6, 3) || inSquare(x, y, 10, 11, 3);
    if (f < 3) return false;
    for (const Spot& p : SMALL_PIPS[f])
        if (p.x >= 0 && inSquare(x, y, p.x, p.y, 2)) return true;
    return false;
}

constexpr unsigned short diePixel(int f, int x, int y) {
    const bool border = x == 0 || x == 19 || y == 0 || y == 19;
    const bool outline =
        ((y == 3 || y == 15) && x >= 3 && x <= 15) || ((x == 3 || x == 15) && y >= 3 && y <= 15);
    if (border || outline) return INK;
    if (f == 1 && onRedDisc(x, y)) return RED_PIP;
    if (onBlackPip(f, x, y)) return INK;
    return PAPER;
}

constexpr std::array<unsigned short, 7 * DIE_PICTURE_WORDS> makeDice() {
    std::array<unsigned short, 7 * DIE_PICTURE_WORDS> words{};
    for (int f = 0; f <= 6; f++)
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                words[f * DIE_PICTURE_WORDS + y * 20 + x] = diePixel(f, x, y);
    return words;
}

}  // namespace

constexpr std::array<unsigned short, 7 * DIE_PICTURE_WORDS> cdptrxx = makeDice();
