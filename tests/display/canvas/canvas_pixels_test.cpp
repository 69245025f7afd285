// The browser device's frame conversion: RGB565 words to the canvas's RGBA bytes at the
// window's colour levels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "CanvasPixels.h"

namespace {

struct Rgba {
    int red, green, blue, alpha;
};

Rgba converted(uint16_t word) {
    uint8_t bytes[4] = {};
    vorda::rgb565ToCanvasRgba(&word, 1, bytes);
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}

// How the window tests read a screen back: each 8-bit channel to its nearest level.
unsigned int nearestLevel(unsigned int eightBits, unsigned int levels) {
    return (eightBits * levels + 127) / 255;
}

TEST(CanvasPixels, ColoursOfTheBoardAtTheWindowsLevels) {
    // A 5-bit channel v shows as v x 255 / 32 truncated, a 6-bit one as v x 255 / 64:
    // the window's white is 247, 251, 247, not full white.
    const struct {
        uint16_t word;
        Rgba want;
    } cases[] = {
        {0x0000, {0, 0, 0, 255}},     {0xFFFF, {247, 251, 247, 255}},
        {0xF800, {247, 0, 0, 255}},   {0x07E0, {0, 251, 0, 255}},
        {0x001F, {0, 0, 247, 255}},   {0x07FF, {0, 251, 247, 255}},
        {0xFFE0, {247, 251, 0, 255}}, {0x0801, {7, 0, 7, 255}},
        {0x0020, {0, 3, 0, 255}},     {0x8410, {127, 127, 127, 255}},
    };
    for (const auto& c : cases) {
        const Rgba got = converted(c.word);
        EXPECT_EQ(got.red, c.want.red) << std::hex << c.word;
        EXPECT_EQ(got.green, c.want.green) << std::hex << c.word;
        EXPECT_EQ(got.blue, c.want.blue) << std::hex << c.word;
        EXPECT_EQ(got.alpha, 255) << std::hex << c.word;
    }
}

TEST(CanvasPixels, EveryWordReadsBackAsItself) {
    // So the board reader of the window tests reads the canvas as it reads the window, and
    // no two colours of the display look alike on the page.
    for (uint32_t word = 0; word <= 0xFFFF; ++word) {
        const Rgba got = converted(static_cast<uint16_t>(word));
        const uint32_t back = (nearestLevel(got.red, 32) << 11) |
                              (nearestLevel(got.green, 64) << 5) | nearestLevel(got.blue, 32);
        ASSERT_EQ(back, word) << "read back from " << got.red << ", " << got.green << ", "
                              << got.blue;
        ASSERT_EQ(got.alpha, 255);
        const vorda::CanvasColour one = vorda::canvasColour(static_cast<uint16_t>(word));
        ASSERT_EQ(one.red, got.red);
        ASSERT_EQ(one.green, got.green);
        ASSERT_EQ(one.blue, got.blue);
    }
}

// Eight words at a time go through the vector instructions: every word, in one call.
TEST(CanvasPixels, EveryWordInOneCallGetsItsOwnColour) {
    std::vector<uint16_t> words(0x10000);
    for (uint32_t word = 0; word <= 0xFFFF; ++word) words[word] = static_cast<uint16_t>(word);
    std::vector<uint8_t> rgba(4 * words.size());
    vorda::rgb565ToCanvasRgba(words.data(), static_cast<int>(words.size()), rgba.data());
    for (uint32_t word = 0; word <= 0xFFFF; ++word) {
        const vorda::CanvasColour want = vorda::canvasColour(static_cast<uint16_t>(word));
        const uint8_t* got = &rgba[4 * word];
        ASSERT_EQ(want.red, got[0]) << std::hex << word;
        ASSERT_EQ(want.green, got[1]) << std::hex << word;
        ASSERT_EQ(want.blue, got[2]) << std::hex << word;
        ASSERT_EQ(255, got[3]) << std::hex << word;
    }
}

// A run of rows starts anywhere in a frame and is as long as it is: counts below, at and
// past the eight words done at once, from places that are not eight words apart.
TEST(CanvasPixels, AnyCountFromAnyPlaceConvertsItsWordsAndNothingBeyond) {
    std::vector<uint16_t> words(40);
    for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint16_t>(0x9E37u * (i + 1));
    for (int start = 0; start < 4; ++start) {
        for (int count = 0; count <= 20; ++count) {
            std::vector<uint8_t> rgba(4 * (start + count) + 8, 0xAB);
            vorda::rgb565ToCanvasRgba(words.data() + start, count, rgba.data() + 4 * start);
            for (size_t b = 0; b < rgba.size(); ++b) {
                const int pixel = static_cast<int>(b / 4) - start;
                uint8_t want = 0xAB;
                if (pixel >= 0 && pixel < count) {
                    const vorda::CanvasColour c = vorda::canvasColour(words[start + pixel]);
                    const uint8_t channels[4] = {c.red, c.green, c.blue, c.alpha};
                    want = channels[b % 4];
                }
                ASSERT_EQ(want, rgba[b])
                    << "start " << start << ", count " << count << ", byte " << b;
            }
        }
    }
}

TEST(CanvasPixels, AFrameKeepsItsPixelOrderAndTouchesNothingBeyond) {
    const std::vector<uint16_t> frame = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000};
    std::vector<uint8_t> rgba(4 * frame.size() + 4, 0xAB);
    vorda::rgb565ToCanvasRgba(frame.data(), static_cast<int>(frame.size()), rgba.data());
    const std::vector<uint8_t> want = {247, 0,   0,   255, 0, 251, 0, 255, 0,    0,    247,  255,
                                       247, 251, 247, 255, 0, 0,   0, 255, 0xAB, 0xAB, 0xAB, 0xAB};
    EXPECT_EQ(rgba, want);
}

}  // namespace
