// The opaque primitives of the frame-buffer device: construction, dots, rectangles with
// the reused line buffer, pattern copies in and out, and two-colour bit patterns.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "FrameBufferFixture.h"

namespace {

TEST(FrameBufferConstruction, StartsBlackWithALineBufferOfOneBlackRow) {
    HeadlessDevice device(128, 128);
    EXPECT_EQ(128u * 128u * 2u, device.bufferSize);
    EXPECT_EQ(256u, device.lineBufferSize);
    EXPECT_EQ(128u, device.lineBufferLength);
    std::vector<uint16_t> frame(128 * 128, 0xBEEF);
    device.getPattern(0, 0, 128, 128, frame.data());
    EXPECT_EQ(std::vector<uint16_t>(128 * 128, 0), frame);
    EXPECT_EQ(std::vector<uint16_t>(128, 0),
              std::vector<uint16_t>(device.lineBuffer, device.lineBuffer + 128));
}

TEST(FrameBufferConstruction, OtherSizes) {
    HeadlessDevice device(20, 3);
    EXPECT_EQ(120u, device.bufferSize);
    EXPECT_EQ(40u, device.lineBufferSize);
    EXPECT_EQ(20u, device.lineBufferLength);
    device.dot(19, 2, 0x1234);
    EXPECT_EQ(0x1234, device.buffer[2 * 20 + 19]);
}

TEST(FrameBufferConstruction, ACallersBufferIsDrawnIntoAndKept) {
    std::vector<uint16_t> own(8 * 4, 0x5555);
    struct OnBuffer : vorda::vglFrameBufferDevice {
        explicit OnBuffer(void* memory)
            : vglFrameBufferDevice("on buffer", 0, 0, 19, 0, 8, 4, 0, 0, 4, 4,
                                   vorda::GraphicFunction::RGB565, memory) {}
        void repaint() override {}
        void backlight(bool) override {}
    };
    {
        OnBuffer device(own.data());
        EXPECT_EQ(own.data(), device.buffer);
        EXPECT_EQ(0x5555, own[0]);  // not cleared: it is the caller's picture
        device.dot(3, 2, 0xF800);
    }
    EXPECT_EQ(0xF800, own[2 * 8 + 3]);  // still there after the device is gone
}

class OpaqueDrawing : public FrameBufferFixture {
  protected:
    void SetUp() override { fillBackground(); }
};

TEST_F(OpaqueDrawing, DotStoresTheLowSixteenBitsAtItsPixel) {
    screen.dot(5, 3, 0xABCD1234);
    expectRectangle(5, 3, 1, 1, [](int, int) { return uint16_t{0x1234}; });
    screen.dot(127, 127, 0xFFFF);
    EXPECT_EQ(0xFFFF, screen.pixel(127, 127));
}

TEST_F(OpaqueDrawing, FillRectangleFillsExactlyItsRectangle) {
    screen.fillRectangle(3, 5, 7, 4, 0xF800);
    expectRectangle(3, 5, 7, 4, [](int, int) { return uint16_t{0xF800}; });
}

TEST_F(OpaqueDrawing, FillRectangleAlongTheEdgesOfTheDisplay) {
    screen.fillRectangle(120, 125, 8, 3, 0x07E0);
    expectRectangle(120, 125, 8, 3, [](int, int) { return uint16_t{0x07E0}; });
    fillBackground();
    screen.fillRectangle(0, 0, 128, 1, 0x001F);
    expectRectangle(0, 0, 128, 1, [](int, int) { return uint16_t{0x001F}; });
}

// The line buffer is prepared only for a new colour or a run wider than the one
// prepared; its length then becomes the new width, also when that is shorter.
TEST_F(OpaqueDrawing, LineBufferIsPreparedOnlyWhenNeeded) {
    struct Step {
        unsigned int colour;
        unsigned int width;
        uint32_t lengthAfter;
        const char* why;
    };
    const Step steps[] = {
        {0x0000, 10, 128, "black right after construction: already a black run of 128"},
        {0x1234, 10, 10, "new colour"},
        {0x1234, 4, 10, "same colour, narrower: row copies only"},
        {0x1234, 10, 10, "same colour, as wide as prepared"},
        {0x1234, 12, 12, "same colour, wider than prepared"},
        {0xFFFF, 3, 3, "new colour with equal bytes, narrower"},
        {0x1FFFF, 2, 3, "the same low sixteen bits"},
        {0xABAB, 128, 128, "equal bytes over a whole row"},
        {0xAB00, 1, 1, "unequal bytes"},
    };
    int row = 0;
    for (const Step& step : steps) {
        const uint16_t word = static_cast<uint16_t>(step.colour);
        screen.fillRectangle(0, row, step.width, 2, step.colour);
        EXPECT_EQ(step.lengthAfter, screen.lineBufferLength) << step.why;
        for (uint32_t i = 0; i < screen.lineBufferLength; ++i)
            ASSERT_EQ(word, screen.lineBuffer[i]) << step.why << ", line buffer word " << i;
        for (unsigned int c = 0; c < step.width; ++c)
            ASSERT_EQ(word, screen.pixel(static_cast<int>(c), row)) << step.why;
        if (step.width < 128) {
            EXPECT_EQ(backgroundAt(static_cast<int>(step.width), row),
                      screen.pixel(static_cast<int>(step.width), row))
                << step.why << ": the pixel right of the rectangle";
        }
        row += 3;
    }
}

// A narrower fill after a wider one in a new colour leaves the older colour in the
// words past the new run; a later fill must never copy them.
TEST_F(OpaqueDrawing, StaleWordsPastThePreparedRunAreNeverDrawn) {
    screen.fillRectangle(0, 0, 10, 1, 0x1234);
    screen.fillRectangle(0, 1, 4, 1, 0x5678);
    EXPECT_EQ(4u, screen.lineBufferLength);
    EXPECT_EQ(0x1234, screen.lineBuffer[4]);
    screen.fillRectangle(0, 2, 6, 1, 0x5678);
    EXPECT_EQ(6u, screen.lineBufferLength);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(0x5678, screen.pixel(c, 2)) << c;
}

TEST_F(OpaqueDrawing, PatternRoundTrip) {
    // Rows are the pattern's own width long, not the display's.
    const std::vector<uint16_t> pattern = {0x0001, 0x0002, 0x0003, 0x0004, 0x0005,
                                           0x0006, 0x0007, 0x0008, 0x0009, 0x000A,
                                           0x000B, 0x000C, 0x000D, 0x000E, 0x000F};
    std::vector<uint16_t> copy = pattern;
    screen.putPattern(7, 9, 5, 3, copy.data());
    expectRectangle(7, 9, 5, 3, [&](int c, int r) { return pattern[r * 5 + c]; });

    std::vector<uint16_t> back(15, 0);
    screen.getPattern(7, 9, 5, 3, back.data());
    EXPECT_EQ(pattern, back);
    EXPECT_EQ(pattern, copy);  // putPattern only reads
}

TEST_F(OpaqueDrawing, GetPatternCopiesTheRectangleOutRowByRow) {
    std::vector<uint16_t> out(4 * 2 + 1, 0xDEAD);
    screen.getPattern(124, 126, 4, 2, out.data());
    const std::vector<uint16_t> expected = {
        backgroundAt(124, 126), backgroundAt(125, 126), backgroundAt(126, 126),
        backgroundAt(127, 126), backgroundAt(124, 127), backgroundAt(125, 127),
        backgroundAt(126, 127), backgroundAt(127, 127), 0xDEAD};
    EXPECT_EQ(expected, out);
    expectRectangle(0, 0, 0, 0, [](int, int) { return uint16_t{0}; });  // nothing written
}

TEST_F(OpaqueDrawing, WholeDisplayPatternCopy) {
    std::vector<uint16_t> frame(128 * 128);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint16_t>(i * 7);
    screen.putPattern(0, 0, 128, 128, frame.data());
    std::vector<uint16_t> back(128 * 128);
    screen.getPattern(0, 0, 128, 128, back.data());
    EXPECT_EQ(frame, back);
}

// Bit patterns: rows of (width + 7) / 8 bytes, bit 7 the leftmost pixel; '#' is the
// ink (1 bits), '.' the paper (0 bits). Bits past the width are ignored.
struct BitCase {
    const char* name;
    unsigned int width;
    std::vector<unsigned char> bits;
    std::vector<std::string> rows;
};

void PrintTo(const BitCase& c, std::ostream* out) {
    *out << c.name;
}

class BitPatterns : public OpaqueDrawing, public ::testing::WithParamInterface<BitCase> {};

TEST_P(BitPatterns, DrawsInkAndPaperInEveryPixelOfTheRectangle) {
    const BitCase& c = GetParam();
    const unsigned int height = static_cast<unsigned int>(c.rows.size());
    screen.putBitPattern(4, 6, c.width, height, c.bits.data(), 0x1F800, 0x207E0);
    expectRectangle(4, 6, static_cast<int>(c.width), static_cast<int>(height),
                    [&](int col, int row) {
                        return c.rows[row][col] == '#' ? uint16_t{0xF800} : uint16_t{0x07E0};
                    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitPatterns,
    ::testing::Values(
        BitCase{"bit order", 8, {0xA5}, {"#.#..#.#"}},
        BitCase{
            "width 6 ignores 0x02 and 0x01", 6, {0xFF, 0x03, 0x84}, {"######", "......", "#....#"}},
        BitCase{"width 20 reads three bytes and four bits of the third",
                20,
                {0x80, 0x01, 0xF0, 0x00, 0x00, 0x0F, 0x01, 0x80, 0x90},
                {"#..............#####", "....................", ".......##.......#..#"}},
        BitCase{
            "width 9: two bytes a row", 9, {0x00, 0x80, 0x80, 0x7F}, {"........#", "#........"}},
        BitCase{"all zero bits are paper", 12, {0, 0, 0, 0}, {"............", "............"}},
        BitCase{"a glyph cell",
                6,
                {0x70, 0x88, 0x88, 0x88, 0x88, 0x88, 0x70, 0x00},
                {".###..", "#...#.", "#...#.", "#...#.", "#...#.", "#...#.", ".###..", "......"}}),
    [](const ::testing::TestParamInfo<BitCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
