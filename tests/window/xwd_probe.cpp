// Reads a window dump of the demo program for the window tests.
//   xwd_probe size FILE                 prints "width height"
//   xwd_probe pixel FILE X Y            prints "red green blue" (0-255) of window pixel X, Y
//   xwd_probe compare FILE FACTOR LEFT TOP EXPECTED.ppm
//       compares every window pixel with the demo frame scaled by FACTOR, its top-left
//       corner at LEFT, TOP, on black; writes the expected picture to EXPECTED.ppm and
//       prints "match" or the mismatches (exit status 1).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoFrame.h"
#include "HeadlessDevice.h"
#include "XwdImage.h"

namespace {

// What the window shows for a colour word: each channel is widened by appending zero
// bits, so a 5-bit value v is drawn at v / 32 of full intensity and a 6-bit value at
// v / 64. Reading it back as 8 bits gives v x 255 / 32 (or / 64) truncated or rounded,
// as the renderer converts (Mesa's llvmpipe truncates); white is 247, 251, 247.
struct ShownChannel {
    uint32_t lowest;
    uint32_t highest;
};

ShownChannel shownChannel(uint32_t value, uint32_t levels) {
    const uint32_t scaled = value * 255u;
    return ShownChannel{scaled / levels, (scaled + levels - 1) / levels};
}

bool channelMatches(uint32_t got, uint32_t value, uint32_t levels) {
    const ShownChannel shown = shownChannel(value, levels);
    return got >= shown.lowest && got <= shown.highest;
}

bool colourMatches(uint32_t gotRgb, uint16_t word) {
    return channelMatches(gotRgb >> 16, word >> 11, 32) &&
           channelMatches((gotRgb >> 8) & 0xFFu, (word >> 5) & 0x3Fu, 64) &&
           channelMatches(gotRgb & 0xFFu, word & 0x1Fu, 32);
}

uint32_t truncatedRgb(uint16_t word) {
    return (shownChannel(word >> 11, 32).lowest << 16) |
           (shownChannel((word >> 5) & 0x3Fu, 64).lowest << 8) |
           shownChannel(word & 0x1Fu, 32).lowest;
}

bool writePpm(const std::string& path, int width, int height, const uint32_t* pixels) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (int i = 0; i < width * height; ++i) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixels[i] >> 16),
                                      static_cast<unsigned char>(pixels[i] >> 8),
                                      static_cast<unsigned char>(pixels[i])};
        std::fwrite(rgb, 1, 3, out);
    }
    return std::fclose(out) == 0;
}

int compare(const XwdImage& image, int factor, int left, int top, const std::string& ppm) {
    HeadlessDevice display(demo_frame::kSize, demo_frame::kSize);
    demo_frame::draw(display);
    const int extent = demo_frame::kSize * factor;
    // The display pixel a window pixel shows, or black outside the picture.
    const auto wordAt = [&](int x, int y) -> uint16_t {
        if (x < left || y < top || x >= left + extent || y >= top + extent) return 0;
        return display.pixel((x - left) / factor, (y - top) / factor);
    };

    std::vector<uint32_t> expected(static_cast<size_t>(image.width) * image.height, 0);
    long mismatches = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint16_t word = wordAt(x, y);
            const uint32_t want = truncatedRgb(word);
            expected[static_cast<size_t>(y) * image.width + x] = want;
            const uint32_t got = image.at(x, y);
            if (colourMatches(got, word)) continue;
            if (++mismatches <= 10)
                std::printf("window pixel %d,%d: got %u %u %u, expected about %u %u %u\n", x, y,
                            got >> 16, (got >> 8) & 0xFF, got & 0xFF, want >> 16,
                            (want >> 8) & 0xFF, want & 0xFF);
        }
    }
    writePpm(ppm, image.width, image.height, expected.data());
    if (mismatches == 0) {
        std::printf("match\n");
        return 0;
    }
    std::printf("%ld of %d window pixels differ\n", mismatches, image.width * image.height);
    return 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: xwd_probe size FILE | pixel FILE X Y | "
                 "compare FILE FACTOR LEFT TOP EXPECTED.ppm\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string mode = argv[1];
    XwdImage image;
    const std::string error = image.load(argv[2]);
    if (!error.empty()) {
        std::fprintf(stderr, "xwd_probe: %s: %s\n", argv[2], error.c_str());
        return 2;
    }
    if (mode == "size" && argc == 3) {
        std::printf("%d %d\n", image.width, image.height);
        return 0;
    }
    if (mode == "pixel" && argc == 5) {
        const int x = std::atoi(argv[3]);
        const int y = std::atoi(argv[4]);
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return usage();
        const uint32_t rgb = image.at(x, y);
        std::printf("%u %u %u\n", rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
        return 0;
    }
    if (mode == "compare" && argc == 7)
        return compare(image, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), argv[6]);
    return usage();
}
