// The dice, bar and title pictures, and the functions that put them on the display.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "BoardRig.h"
#include "DicePtr.h"

namespace {

constexpr uint16_t K = 0x0000, B = 0x001F, G = 0x07E0, R = 0xF800, W = 0xFFFF;

// The table holds seven pictures of 20 x 20 pixels one after another, row by row: face 1 at x 10,
// y 7 is entry 400 + 140 + 10 = 550.
uint16_t diePixel(int f, int x, int y) {
    return cdptrxx[f * 400 + y * 20 + x];
}

// A die face drawn from the table of pips: every pip a square of side `size` at a corner.
std::vector<uint16_t> faceFromPips(std::initializer_list<std::pair<int, int>> pips, int size) {
    std::vector<uint16_t> p(400, W);
    for (int i = 0; i < 20; i++) {
        p[i] = p[19 * 20 + i] = p[i * 20] = p[i * 20 + 19] = K;
    }
    // The inner square, with its lines on rows and columns 3 and 15; the pips go inside it, on 4
    // to 14.
    for (int i = 3; i <= 15; i++) {
        p[3 * 20 + i] = p[15 * 20 + i] = p[i * 20 + 3] = p[i * 20 + 15] = K;
    }
    for (auto [x, y] : pips)
        for (int r = 0; r < size; r++)
            for (int c = 0; c < size; c++) p[(y + r) * 20 + x + c] = K;
    return p;
}

std::vector<uint16_t> picture(int f) {
    return std::vector<uint16_t>(cdptrxx.begin() + f * 400, cdptrxx.begin() + (f + 1) * 400);
}

TEST(DicePictures, FacesTwoToSixHaveTheirPipsWhereTheTableSays) {
    EXPECT_EQ(picture(0), faceFromPips({}, 2));
    // Only face 2 has pips of 3 x 3: the one at 6, 6 covers columns and rows 6 to 8. Face 1 is
    // left out because its pip is red and has a test of its own.
    EXPECT_EQ(picture(2), faceFromPips({{6, 6}, {10, 11}}, 3));
    EXPECT_EQ(picture(3), faceFromPips({{5, 5}, {8, 8}, {11, 11}}, 2));
    EXPECT_EQ(picture(4), faceFromPips({{6, 6}, {11, 6}, {6, 11}, {11, 11}}, 2));
    EXPECT_EQ(picture(5), faceFromPips({{5, 5}, {11, 5}, {8, 8}, {5, 11}, {11, 11}}, 2));
    EXPECT_EQ(picture(6), faceFromPips({{6, 5}, {11, 5}, {6, 8}, {11, 8}, {6, 11}, {11, 11}}, 2));
}

// Inside the square outline (columns and rows 4 to 14) only pips differ from white.
TEST(DicePictures, PipPixelCounts) {
    // Pips times their area: face 2 has 2 x 9 = 18, face 3 has 3 x 4 = 12, face 6 has 6 x 4 = 24.
    // Face 1 has none in black.
    const int blackPips[7] = {0, 0, 18, 12, 16, 20, 24};
    for (int f = 0; f <= 6; f++) {
        int black = 0, red = 0, other = 0;
        for (int y = 4; y <= 14; y++)
            for (int x = 4; x <= 14; x++) {
                const uint16_t p = diePixel(f, x, y);
                black += p == K;
                red += p == R;
                other += p != K && p != R && p != W;
            }
        EXPECT_EQ(black, blackPips[f]) << "face " << f;
        EXPECT_EQ(red, f == 1 ? 21 : 0) << "face " << f;
        EXPECT_EQ(other, 0) << "face " << f;
    }
}

TEST(DicePictures, TheOneIsARedDisc) {
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++) {
            const bool disc = ((y == 7 || y == 11) && x >= 8 && x <= 10) ||
                              (y >= 8 && y <= 10 && x >= 7 && x <= 11);
            // Comparing the two truth values catches red outside the disc as well as a gap inside
            // it.
            EXPECT_EQ(diePixel(1, x, y) == R, disc) << x << "," << y;
        }
}

TEST(BarPictures, MarksAndCursorAndTheBoardColour) {
    // Each bar is 20 x 2 = 40 pixels, so picture 1 starts at entry 40.
    for (int i = 0; i < 40; i++) {
        EXPECT_EQ(Bar[i], B);
        EXPECT_EQ(Bar2[i], K);
        EXPECT_EQ(Bar[40 + i], G);
        EXPECT_EQ(Bar2[40 + i], G);
    }
    // Picture 1 is exactly the board's green, so a cleared mark leaves no trace.
    BoardRig rig;
    DispInit_dadex(&cw);
    // Pixel 0, 16 is the first one below the black top band, so it shows the board's ground
    // colour.
    EXPECT_EQ(Bar[40], rig.device.pixel(0, 16));
    EXPECT_EQ(Bar2[40], rig.device.pixel(0, 16));
}

TEST(PutPictures, DrawAtTheCornerGiven) {
    BoardRig rig;
    putDice(&rig.facade, 6, 3, 5);
    putBar(&rig.facade, 0, 40, 7);
    putBar2(&rig.facade, 0, 40, 100);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++) ASSERT_EQ(rig.device.pixel(3 + x, 5 + y), diePixel(6, x, y));
    EXPECT_EQ(rig.device.pixel(2, 5), K);  // untouched black around it
    EXPECT_EQ(rig.device.pixel(3, 25), K);
    ScreenReader s = rig.reader();
    EXPECT_TRUE(s.isFilled(40, 7, 20, 2, B));
    EXPECT_EQ(s.pixel(40, 9), K);
    EXPECT_TRUE(s.isFilled(40, 100, 20, 2, K));
}

TEST(DiceRow, DiceMarksAndCursorUnderEachDie) {
    BoardRig rig;
    rig.drawNewBoard();
    for (short i = 1; i <= 5; i++) DispDice(&cw, i, static_cast<short>(i + 1));
    DispBar(&cw, 2, 0);
    DispBar(&cw, 4, 0);
    // A new board has its cursor under die 1; it has to go before the one under die 5 can be read,
    // because cursorDie gives 0 for two cursors.
    DispBar2(&cw, 1, 1);
    DispBar2(&cw, 5, 0);
    ScreenReader s = rig.reader();
    for (short i = 1; i <= 5; i++) {
        EXPECT_EQ(s.dieFace(i), i + 1);
        EXPECT_EQ(s.markUnder(i), i == 2 || i == 4 ? 1 : 0);
        EXPECT_EQ(s.cursorUnder(i), i == 5 ? 1 : 0);
    }
    EXPECT_EQ(s.cursorDie(), 5);
    DispBar(&cw, 2, 1);
    EXPECT_EQ(rig.reader().markUnder(2), 0);
    // Face 0 is a picture too, a die without pips, so the reader gives 0 for it and keeps -1 for a
    // die it cannot read.
    DispDice(&cw, 3, 0);
    EXPECT_EQ(rig.reader().dieFace(3), 0);
}

TEST(DiceRow, NegativeFaceDrawsNothing) {
    BoardRig rig;
    rig.drawNewBoard();
    const std::vector<uint16_t> before(rig.frame(), rig.frame() + 128 * 128);
    // With f * 400 as the start of a picture, -1 would point before the table; the call has to
    // leave all 128 x 128 pixels as they were.
    DispDice(&cw, 3, -1);
    EXPECT_EQ(std::vector<uint16_t>(rig.frame(), rig.frame() + 128 * 128), before);
}

// The title: a white ground with the die at the left and the name to its right, smoothed.
TEST(TitlePicture, WhiteGroundDieAndNameInTheirPlaces) {
    int white = 0;
    std::set<uint16_t> colours;
    bool green = false, red = false;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 96; x++) {
            const uint16_t p = ttl_dadex[y * 96 + x];
            colours.insert(p);
            if (p == W) {
                white++;
                continue;
            }
            // The two boxes share columns 30 and 31, so a pixel there may pass as part of either.
            const bool inDie = x >= 6 && x <= 31 && y >= 5 && y <= 30;
            const bool inName = x >= 30 && x <= 87 && y >= 4 && y <= 27;
            EXPECT_TRUE(inDie || inName) << "stray pixel at " << x << "," << y;
            if (p == 0x0320) {
                green = true;
                EXPECT_TRUE(inName) << x << "," << y;
            }
            if (p == 0xF806) {
                red = true;
                EXPECT_TRUE(x >= 53 && x <= 63 && y >= 15 && y <= 27) << x << "," << y;
            }
        }
    EXPECT_TRUE(green);
    EXPECT_TRUE(red);
    // Of 3072 pixels, more than 1536 and fewer than 2457 must be white.
    EXPECT_GT(white, 96 * 32 / 2);
    EXPECT_LT(white, 96 * 32 * 4 / 5);
    EXPECT_GT(colours.size(), 100u);  // smoothed edges and shading
}

}  // namespace
