// The colour blend and the blended drawing operations of the frame-buffer device.
#include "Blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "FrameBufferFixture.h"

using vorda::blend_r5g6b5;

namespace {

unsigned red(unsigned c) {
    return c >> 11;
}
unsigned green(unsigned c) {
    return (c >> 5) & 0x3F;
}
unsigned blue(unsigned c) {
    return c & 0x1F;
}
constexpr unsigned rgb(unsigned r, unsigned g, unsigned b) {
    return (r << 11) | (g << 5) | b;
}

std::string channels(unsigned c) {
    char text[48];
    std::snprintf(text, sizeof text, "red %u green %u blue %u", red(c), green(c), blue(c));
    return text;
}

struct BlendCase {
    const char* why;
    unsigned colourA;
    double weightA;
    unsigned colourB;
    double weightB;
    unsigned expected;
};

TEST(Blend, Cases) {
    const unsigned dim = rgb(1, 2, 1);
    const BlendCase cases[] = {
        {"halves are truncated", 0x0000, 0.5, 0xFFFF, 0.5, rgb(15, 31, 15)},
        {"30 % over itself drops by one: 1 - 0.3 is below 0.7", 0xFFFF, 1.0 - 0.3, 0xFFFF, 0.3,
         rgb(30, 62, 30)},
        {"1 % needs the extended sum; a double sum keeps the colour", dim, 1.0 - 0.01, dim, 0.01,
         rgb(0, 1, 0)},
        {"green over black at 0.2", 0x0000, 1.0 - 0.2, 0x07E0, 0.2, rgb(0, 12, 0)},
        {"black over white at 0.2", 0xFFFF, 1.0 - 0.2, 0x0000, 0.2, rgb(24, 50, 24)},
        {"weight 1 and 0", 0x1234, 1.0, 0xFFFF, 0.0, 0x1234},
        {"weight 0 and 1", 0x1234, 0.0, 0xABCD, 1.0, 0xABCD},
        {"channel results are not masked to 5, 6, 5 bits", 0xFFFF, 1.0, 0xFFFF, 1.0,
         (62u << 11) | (126u << 5) | 62u},
    };
    for (const BlendCase& c : cases)
        EXPECT_EQ(channels(c.expected),
                  channels(blend_r5g6b5(c.colourA, c.weightA, c.colourB, c.weightB)))
            << c.why;
}

// The channel truncation never rounds: sums a hair below a whole number stay below it,
// also where narrowing them to a double would reach the whole number.
TEST(Blend, ChannelSumsAreTruncatedTowardZero) {
    struct Case {
        long double sum;
        unsigned int channel;
    };
    const Case cases[] = {
        {0.0L, 0},
        {std::nextafter(1.0L, 0.0L), 0},
        {1.0L, 1},
        {std::nextafter(3.0L, 0.0L), 2},
        {std::nextafter(3.0L, 4.0L), 3},
        {31.0L - 1e-17L, 30},
        {63.0L, 63},
        {255.9999L, 255},
        {256.0L, 0},  // only the low 8 bits are kept
        {-std::nextafter(3.0L, 0.0L), static_cast<unsigned int>(-2) & 0xFFu},
        {-3.0L, static_cast<unsigned int>(-3) & 0xFFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.channel, vorda::truncatedChannel(c.sum)) << static_cast<double>(c.sum);
}

// Against a direct conversion of the extended sum, for every pair of 6-bit channel
// values and many opacities, including weights outside 0 to 1.
TEST(Blend, AgreesWithADirectConversionOfTheExtendedSum) {
    long disagreements = 0;
    for (int step = -20; step <= 420; ++step) {
        const double o = step / 400.0;
        const double keep = 1.0 - o;
        for (unsigned int x = 0; x < 64; ++x)
            for (unsigned int y = 0; y < 64; ++y) {
                const long double sum =
                    static_cast<long double>(keep) * x + static_cast<long double>(o) * y;
                const unsigned int direct =
                    static_cast<unsigned int>(static_cast<long long>(sum)) & 0xFFu;
                if (vorda::truncatedChannel(sum) != direct && ++disagreements <= 5)
                    ADD_FAILURE() << x << " at " << keep << " with " << y << " at " << o;
            }
    }
    EXPECT_EQ(0, disagreements);
}

class BlendedDrawing : public FrameBufferFixture {
  protected:
    void paint(unsigned colour) { screen.fillRectangle(0, 0, kWidth, kHeight, colour); }
    unsigned at(int x, int y) const { return screen.pixel(x, y); }
};

// The pixel already there, the colour drawn over it with fillRectangle at an opacity,
// and what the pixel becomes.
struct OverCase {
    const char* why;
    unsigned below;
    unsigned drawn;
    double opacity;
    unsigned result;
};

TEST_F(BlendedDrawing, FillRectangleOverAColour) {
    const unsigned dim = rgb(1, 2, 1);
    const unsigned mixed = rgb(17, 33, 9);
    std::vector<OverCase> cases = {
        {"green over black at 0.2", 0x0000, 0x07E0, 0.2, rgb(0, 12, 0)},
        {"black over white at 0.2", 0xFFFF, 0x0000, 0.2, rgb(24, 50, 24)},
        {"black over white at 0.5", 0xFFFF, 0x0000, 0.5, rgb(15, 31, 15)},
        {"opacity 1 gives exactly the drawn colour", 0xFFFF, 0x1234, 1.0, 0x1234},
        {"opacity 1, black", 0xABCD, 0x0000, 1.0, 0x0000},
        {"opacity 1, white over black", 0x0000, 0xFFFF, 1.0, 0xFFFF},
        {"opacity 0 leaves the pixel", 0xABCD, 0xFFFF, 0.0, 0xABCD},
        {"opacity 0 over black", 0x0000, 0xFFFF, 0.0, 0x0000},
        {"white over itself at 0.3 drops by one", 0xFFFF, 0xFFFF, 0.3, rgb(30, 62, 30)},
        {"red over itself at 0.3: zero channels stay zero", 0xF800, 0xF800, 0.3, rgb(30, 0, 0)},
        {"black over itself at 0.3", 0x0000, 0x0000, 0.3, 0x0000},
        {"red 1 green 2 blue 1 over itself at 0.01", dim, dim, 0.01, rgb(0, 1, 0)},
        {"black over white at 0.3", 0xFFFF, 0x0000, 0.3, rgb(21, 44, 21)},
    };
    for (unsigned colour : {0xFFFFu, 0x1234u, 0x07E0u, dim, mixed})
        for (double opacity : {0.1, 0.2, 0.25, 0.5})
            cases.push_back({"a colour over itself keeps it", colour, colour, opacity, colour});

    for (const OverCase& c : cases) {
        paint(c.below);
        screen.fillRectangle(2, 3, 4, 5, c.drawn, c.opacity);
        EXPECT_EQ(channels(c.result), channels(at(2, 3)))
            << c.why << " (0x" << std::hex << c.drawn << " over 0x" << c.below << " at "
            << c.opacity << ")";
        EXPECT_EQ(at(2, 3), at(5, 7)) << c.why << ": every pixel alike";
        EXPECT_EQ(c.below, at(6, 3)) << c.why << ": right of the rectangle";
        EXPECT_EQ(c.below, at(2, 8)) << c.why << ": below the rectangle";
    }
}

// Drawing one colour again and again at 0.2 stops changing a channel once it lies less
// than 5 below the drawn value; from a brighter pixel it reaches the value exactly.
TEST_F(BlendedDrawing, RepeatedFadeSettles) {
    struct FadeCase {
        const char* why;
        unsigned start;
        unsigned drawn;
        unsigned settled;
    };
    const FadeCase cases[] = {
        {"white over black", 0x0000, 0xFFFF, rgb(27, 59, 27)},
        {"each channel 4 short, small values to 0", 0x0000, rgb(4, 3, 20), rgb(0, 0, 16)},
        {"from white down to a dim colour", 0xFFFF, rgb(10, 20, 10), rgb(10, 20, 10)},
        {"from white to black", 0xFFFF, 0x0000, 0x0000},
    };
    for (const FadeCase& c : cases) {
        paint(c.start);
        unsigned previous = at(0, 0);
        int steps = 0;
        for (; steps < 500; ++steps) {
            screen.fillRectangle(0, 0, 1, 1, c.drawn, 0.2);
            if (at(0, 0) == previous) break;
            previous = at(0, 0);
        }
        EXPECT_LT(steps, 500) << c.why << ": never settles";
        EXPECT_EQ(channels(c.settled), channels(at(0, 0))) << c.why;
    }
}

TEST_F(BlendedDrawing, PatternAtOneOpacityIsReadStraightThrough) {
    paint(0x0000);
    uint16_t pattern[6] = {0xFFFF, 0xF800, 0x001F, 0x07E0, 0x0000, 0xFFFF};
    screen.putPattern(10, 20, 3, 2, pattern, 0.5);
    const unsigned expected[2][3] = {{rgb(15, 31, 15), rgb(15, 0, 0), rgb(0, 0, 15)},
                                     {rgb(0, 31, 0), 0x0000, rgb(15, 31, 15)}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(channels(expected[r][c]), channels(at(10 + c, 20 + r))) << c << "," << r;
    EXPECT_EQ(0u, at(13, 20));
    EXPECT_EQ(0u, at(10, 22));
}

TEST_F(BlendedDrawing, PatternWithAnOpacityPerPixel) {
    paint(0xFFFF);
    uint16_t black[6] = {0, 0, 0, 0, 0, 0};
    double opacities[6] = {0.0, 1.0, 0.5, 0.2, 0.3, 0.0};
    screen.putPattern(10, 20, 3, 2, black, opacities);
    const unsigned expected[2][3] = {{0xFFFF, 0x0000, rgb(15, 31, 15)},
                                     {rgb(24, 50, 24), rgb(21, 44, 21), 0xFFFF}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(channels(expected[r][c]), channels(at(10 + c, 20 + r))) << c << "," << r;
}

TEST_F(BlendedDrawing, BitPatternWithoutPaperDrawsOnlyTheInk) {
    paint(0x1234);
    const unsigned char bits[4] = {0xA0, 0x40, 0x01, 0xC0};  // width 10: two bytes a row
    screen.putBitPattern(3, 4, 10, 2, bits, 0xFFFF, 1.0, 0x0000, 0.0);
    const char* rows[2] = {"#.#......#", ".......###"};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(rows[r][c] == '#' ? 0xFFFFu : 0x1234u, at(3 + c, 4 + r)) << c << "," << r;
}

TEST_F(BlendedDrawing, BitPatternBlendsInkAndPaperEachAtItsOpacity) {
    paint(0xFFFF);
    const unsigned char bits[2] = {0x90, 0x60};  // width 4: "#..#", ".##."
    screen.putBitPattern(0, 0, 4, 2, bits, 0x0000, 0.5, 0x0000, 0.2);
    const unsigned ink = rgb(15, 31, 15);
    const unsigned paper = rgb(24, 50, 24);
    const unsigned expected[2][4] = {{ink, paper, paper, ink}, {paper, ink, ink, paper}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(channels(expected[r][c]), channels(at(c, r))) << c << "," << r;
    EXPECT_EQ(0xFFFFu, at(4, 0));
}

// At opacity 1 every blended operation leaves exactly the drawn colours, which shows
// that each writes its own rectangle and nothing else.
TEST_F(BlendedDrawing, EachBlendedOperationWritesOnlyItsRectangle) {
    uint16_t pattern[12];
    double ones[12];
    for (int i = 0; i < 12; ++i) {
        pattern[i] = static_cast<uint16_t>(0x0101 * (i + 1));
        ones[i] = 1.0;
    }
    const unsigned char bits[3] = {0xA0, 0x50, 0xF0};  // width 4, three rows

    fillBackground();
    screen.fillRectangle(120, 124, 8, 4, 0x07E0, 1.0);
    expectRectangle(120, 124, 8, 4, [](int, int) { return uint16_t{0x07E0}; });

    fillBackground();
    screen.putPattern(5, 6, 4, 3, pattern, 1.0);
    expectRectangle(5, 6, 4, 3, [&](int c, int r) { return pattern[r * 4 + c]; });

    fillBackground();
    screen.putPattern(124, 0, 4, 3, pattern, ones);
    expectRectangle(124, 0, 4, 3, [&](int c, int r) { return pattern[r * 4 + c]; });

    fillBackground();
    screen.putBitPattern(0, 125, 4, 3, bits, 0xF800, 1.0, 0x001F, 1.0);
    expectRectangle(0, 125, 4, 3, [&](int c, int r) {
        return (bits[r] & (0x80 >> c)) ? uint16_t{0xF800} : uint16_t{0x001F};
    });
}

}  // namespace
