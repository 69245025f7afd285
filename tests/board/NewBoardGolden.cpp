/*
 * Paints the expected picture of an unstarted board from literal coordinates, back to front: the
 * green ground first, then texts, sheets and dice over it, because a later call covers what an
 * earlier one drew.
 */
#include "NewBoardGolden.h"

#include <string>

namespace {

constexpr uint16_t K = 0x0000, B = 0x001F, G = 0x07E0, C = 0x07FF, R = 0xF800, Y = 0xFFE0,
                   W = 0xFFFF;

}  // namespace

GoldenFrame newBoardGolden() {
    GoldenFrame f;  // the top band stays black
    f.fill(0, 16, 128, 112, G);
    f.text(0, 30, "        Player       ", K, G);
    f.text(18, 38, "Player", K, R);
    f.text(70, 38, "Computer", K, W);
    for (int x0 : {18, 70}) {
        f.fill(x0, 46, 40, 28, B);
        f.fill(x0 + 6, 74, 27, 9, B);
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++) f.fill(x0 + 1 + 13 * c, 47 + 9 * r, 12, 8, C);
        // The two cells leave blue at x0 + 6, x0 + 19 and x0 + 32 as frame lines.
        f.fill(x0 + 7, 74, 12, 8, C);
        f.fill(x0 + 20, 74, 12, 8, C);
    }
    f.text(0, 86, std::string(21, ' '), K, G);
    f.text(3, 94, "Game  1", K, G);
    f.text(50, 94, "Throw", K, Y);
    f.text(80, 94, "1st:", K, G);
    for (int x : {10, 32, 54, 76, 98}) {
        f.dieShowingOne(x, 102);
        f.fill(x, 123, 20, 2, G);
        f.fill(x, 126, 20, 2, x == 10 ? K : G);
    }
    return f;
}
