// Writes what the page's canvas must show before the first key, as the canvas holds it
// (128 x 128 RGBA bytes at the window's colour levels), for the browser tests:
//     web_golden FOLDER STEPS
// FOLDER/title_step_K.rgba for K = 0 to STEPS: the golden frame of the board of an
// unstarted game with the title faded in K steps over it (K = 0: the bare board).
#include <cstdio>
#include <string>
#include <vector>

#include "CanvasPixels.h"
#include "DicePtr.h"
#include "HeadlessDevice.h"
#include "NewBoardGolden.h"

namespace {

constexpr int TITLE_X = 16;
constexpr int TITLE_Y = 30;
constexpr double TITLE_STEP_OPACITY = 0.2;

bool writeCanvas(const std::string& path, const uint16_t* frame) {
    std::vector<uint8_t> rgba(4 * GoldenFrame::SIZE * GoldenFrame::SIZE);
    vorda::rgb565ToCanvasRgba(frame, GoldenFrame::SIZE * GoldenFrame::SIZE, rgba.data());
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(rgba.data(), 1, rgba.size(), out) == rgba.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_golden FOLDER STEPS\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int steps = std::stoi(argv[2]);
    const GoldenFrame golden = newBoardGolden();
    HeadlessDevice display;
    for (int i = 0; i < GoldenFrame::SIZE * GoldenFrame::SIZE; ++i)
        display.buffer[i] = golden.pixels[i];
    for (int step = 0; step <= steps; ++step) {
        if (step > 0)
            display.putPattern(TITLE_X, TITLE_Y, TITLE_WIDTH, TITLE_HEIGHT,
                               const_cast<unsigned short*>(ttl_dadex), TITLE_STEP_OPACITY);
        const std::string path = folder + "/title_step_" + std::to_string(step) + ".rgba";
        if (!writeCanvas(path, display.buffer)) {
            std::fprintf(stderr, "web_golden: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
