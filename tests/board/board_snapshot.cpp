// Draws the board of a new game and the title headless and writes them as PNG pictures,
// enlarged four times: board.png, title.png and title_over_board.png (the title faded in
// over the board as the program shows it before the first key).
//
//     board_snapshot [folder]     (default: the working directory)
#include <cstdio>
#include <string>

#include "BoardRig.h"
#include "DicePtr.h"
#include "PngWriter.h"

namespace {

constexpr int SCALE = 4;
// The title fades in one step every half second; after about fifteen it has settled.
constexpr int TITLE_STEPS = 15;

bool write(const std::string& path, const uint16_t* pixels, int w, int h) {
    if (png::writeRgb565(path, pixels, w, h, SCALE)) {
        std::printf("board_snapshot: wrote %s\n", path.c_str());
        return true;
    }
    std::fprintf(stderr, "board_snapshot: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? std::string(argv[1]) + "/" : "";
    BoardRig rig;
    rig.drawNewBoard();
    bool ok = write(folder + "board.png", rig.frame(), 128, 128);
    ok = write(folder + "title.png", ttl_dadex, TITLE_WIDTH, TITLE_HEIGHT) && ok;
    for (int step = 0; step < TITLE_STEPS; step++)
        rig.facade.putPattern(16, 30, TITLE_WIDTH, TITLE_HEIGHT,
                              const_cast<unsigned short*>(ttl_dadex), 0.2);
    ok = write(folder + "title_over_board.png", rig.frame(), 128, 128) && ok;
    return ok ? 0 : 1;
}
