// The terminal device's cell encoding: two display pixels to a character cell, the changed
// cells only, 24-bit colour or the 256-colour cube, the board centred, the line of a terminal
// too small for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "TerminalCells.h"
#include "TerminalModel.h"

namespace {

using vorda::TerminalCells;
using vorda::TerminalColours;

constexpr uint16_t BLACK = 0x0000, WHITE = 0xFFFF, RED = 0xF800, GREEN = 0x07E0, BLUE = 0x001F,
                   CYAN = 0x07FF, YELLOW = 0xFFE0;
const std::string CLEAR = "\x1b[0m\x1b[2J";
const std::string HALF = "\xE2\x96\x80";

std::string painted(TerminalCells& cells, const std::vector<uint16_t>& frame) {
    std::string out;
    cells.paint(frame.data(), out);
    return out;
}

TEST(TerminalColour, TrueColourWidensEachChannelToItsFullRange) {
    const TerminalColours c = TerminalColours::TRUE_COLOUR;
    EXPECT_EQ(vorda::terminalColour(BLACK, c), 0x000000u);
    EXPECT_EQ(vorda::terminalColour(WHITE, c), 0xFFFFFFu);
    EXPECT_EQ(vorda::terminalColour(RED, c), 0xFF0000u);
    EXPECT_EQ(vorda::terminalColour(GREEN, c), 0x00FF00u);
    EXPECT_EQ(vorda::terminalColour(BLUE, c), 0x0000FFu);
    // Red 16, green 32, blue 1: 16 << 3 | 16 >> 2, 32 << 2 | 32 >> 4, 1 << 3 | 1 >> 2.
    EXPECT_EQ(vorda::terminalColour(0x8401, c), 0x848208u);
    // Every word comes back from its 24-bit colour by keeping each channel's top bits.
    for (uint32_t word = 0; word <= 0xFFFF; ++word) {
        const uint32_t rgb = vorda::terminalColour(static_cast<uint16_t>(word), c);
        const uint32_t back =
            ((rgb >> 19) << 11) | (((rgb >> 10) & 0x3F) << 5) | ((rgb >> 3) & 0x1F);
        ASSERT_EQ(back, word);
    }
}

TEST(TerminalColour, TheFallBackIsTheNearestColourOfTheCube) {
    const TerminalColours c = TerminalColours::CUBE_256;
    const struct {
        uint16_t word;
        uint32_t index;
    } cases[] = {
        {BLACK, 16},
        {WHITE, 231},
        {RED, 196},
        {GREEN, 46},
        {BLUE, 21},
        {CYAN, 51},
        {YELLOW, 226},
        // Grey 16, 32, 16 is 132, 130, 132 in 24 bits: level 135 on each channel.
        {0x8410, 102},
        // Red 6 (49) is nearer 95 than 0 only from 48 on: level 1; green 11 (44) level 0.
        {static_cast<uint16_t>(6 << 11 | 11 << 5), 16 + 36},
        {static_cast<uint16_t>(5 << 11), 16},
    };
    for (const auto& k : cases) EXPECT_EQ(vorda::terminalColour(k.word, c), k.index) << k.word;
}

TEST(TerminalColour, TwentyFourBitsOnlyWhereColortermSaysSo) {
    EXPECT_EQ(vorda::terminalColoursFor("truecolor"), TerminalColours::TRUE_COLOUR);
    EXPECT_EQ(vorda::terminalColoursFor("24bit"), TerminalColours::TRUE_COLOUR);
    for (const char* other : {"", "yes", "256color", "TRUECOLOR "})
        EXPECT_EQ(vorda::terminalColoursFor(other), TerminalColours::CUBE_256) << other;
    EXPECT_EQ(vorda::terminalColoursFor(nullptr), TerminalColours::CUBE_256);
}

TEST(TerminalCells, ACellIsItsUpperPixelOnItsLowerOneAndTheFirstPaintClearsTheScreen) {
    // Four columns, two rows: one row of four cells in a terminal of exactly that size.
    TerminalCells cells(4, 2, TerminalColours::TRUE_COLOUR);
    cells.setTerminalSize(4, 1);
    const std::vector<uint16_t> frame = {RED,  RED,  WHITE, BLACK,  //
                                         BLUE, BLUE, WHITE, GREEN};
    EXPECT_EQ(painted(cells, frame), CLEAR + "\x1b[1;1H" + "\x1b[38;2;255;0;0;48;2;0;0;255m" +
                                         HALF + HALF + "\x1b[48;2;255;255;255m " +
                                         "\x1b[38;2;0;0;0;48;2;0;255;0m" + HALF);
    EXPECT_EQ(painted(cells, frame), "") << "nothing changed, nothing written";
}

TEST(TerminalCells, ARepaintWritesOnlyTheChangedCellsWithOnlyTheColoursThatChange) {
    TerminalCells cells(8, 4, TerminalColours::TRUE_COLOUR);
    cells.setTerminalSize(8, 2);
    std::vector<uint16_t> frame(8 * 4, GREEN);
    painted(cells, frame);

    frame[2] = WHITE;  // cell 2 of the first row, its upper pixel
    EXPECT_EQ(painted(cells, frame), "\x1b[1;3H\x1b[38;2;255;255;255m" + HALF);
    // Two cells of one row: the cursor steps over the gap; a second row is moved to.
    frame[2] = GREEN;
    frame[8 + 5] = WHITE;      // cell 5 of the first row, lower pixel
    frame[2 * 8 + 7] = WHITE;  // cell 7 of the second row, upper pixel
    EXPECT_EQ(painted(cells, frame),
              "\x1b[1;3H " + std::string("\x1b[2C\x1b[38;2;0;255;0;48;2;255;255;255m") + HALF +
                  "\x1b[2;8H\x1b[38;2;255;255;255;48;2;0;255;0m" + HALF);
}

TEST(TerminalCells, TheCubesColoursAndAChangeTheCubeCannotShowWritesNothing) {
    TerminalCells cells(2, 2, TerminalColours::CUBE_256);
    cells.setTerminalSize(2, 1);
    std::vector<uint16_t> frame = {CYAN, 0x8410, RED, 0x8410};
    EXPECT_EQ(painted(cells, frame),
              CLEAR + "\x1b[1;1H\x1b[38;5;51;48;5;196m" + HALF + "\x1b[48;5;102m ");
    frame[1] = 0x8411;  // blue 17 instead of 16: still level 135
    EXPECT_EQ(painted(cells, frame), "");
}

TEST(TerminalCells, TheBoardIsCentredAndACellStandsForItsUpperPixel) {
    TerminalCells cells(128, 128, TerminalColours::TRUE_COLOUR);
    cells.setTerminalSize(141, 71);
    EXPECT_TRUE(cells.fits());
    EXPECT_EQ(cells.originColumn(), 6);
    EXPECT_EQ(cells.originRow(), 3);
    const struct {
        int column, row;
        bool onBoard;
        int x, y;
    } cases[] = {
        {6, 3, true, 0, 0},        {133, 3, true, 127, 0}, {6, 66, true, 0, 126},
        {133, 66, true, 127, 126}, {70, 30, true, 64, 54}, {5, 3, false, 0, 0},
        {134, 10, false, 0, 0},    {10, 2, false, 0, 0},   {10, 67, false, 0, 0},
    };
    for (const auto& k : cases) {
        int x = -1, y = -1;
        EXPECT_EQ(cells.boardPoint(k.column, k.row, x, y), k.onBoard) << k.column << "," << k.row;
        if (k.onBoard) {
            EXPECT_EQ(x, k.x) << k.column << "," << k.row;
            EXPECT_EQ(y, k.y) << k.column << "," << k.row;
        }
    }
    std::vector<uint16_t> frame(128 * 128, BLUE);
    const std::string out = painted(cells, frame);
    EXPECT_EQ(out.substr(CLEAR.size(), 6), "\x1b[4;7H") << "the top left cell first";
}

TEST(TerminalCells, TooSmallATerminalShowsOneCentredLineUntilTheBoardFitsAgain) {
    TerminalCells cells(128, 128, TerminalColours::TRUE_COLOUR);
    std::vector<uint16_t> frame(128 * 128, GREEN);
    cells.setTerminalSize(100, 40);
    EXPECT_FALSE(cells.fits());
    int x, y;
    EXPECT_FALSE(cells.boardPoint(50, 20, x, y));
    const std::string line = "enlarge the terminal to 128 x 64; it is 100 x 40";
    EXPECT_EQ(painted(cells, frame),
              CLEAR + "\x1b[21;" + std::to_string((100 - 48) / 2 + 1) + "H" + line);
    frame[0] = WHITE;  // the game goes on underneath
    EXPECT_EQ(painted(cells, frame), "");

    // Narrower than the line: it is cut at the terminal's width.
    cells.setTerminalSize(20, 3);
    EXPECT_EQ(painted(cells, frame), CLEAR + "\x1b[2;1H" + line.substr(0, 20));
    cells.setTerminalSize(0, 0);
    EXPECT_EQ(painted(cells, frame), CLEAR);

    // Large enough again: the whole board, as it is now.
    cells.setTerminalSize(128, 64);
    TerminalModel screen(128, 64);
    screen.write(painted(cells, frame));
    EXPECT_EQ(screen.upper(0, 0), 0xFFFFFFu);
    EXPECT_EQ(screen.lower(0, 0), 0x00FF00u);
    EXPECT_EQ(screen.upper(127, 63), 0x00FF00u);
}

// The picture the bytes leave on a terminal, cell by cell, against the frame.
void expectScreenShows(const TerminalModel& screen, const TerminalCells& cells,
                       const std::vector<uint16_t>& frame, int width, int height,
                       TerminalColours colours, int paint) {
    for (int row = 0; row < height / 2; ++row) {
        for (int column = 0; column < width; ++column) {
            const int c = cells.originColumn() + column, r = cells.originRow() + row;
            const uint32_t up = vorda::terminalColour(frame[(2 * row) * width + column], colours);
            const uint32_t low =
                vorda::terminalColour(frame[(2 * row + 1) * width + column], colours);
            ASSERT_EQ(screen.upper(c, r), up)
                << "paint " << paint << ", cell " << column << "," << row;
            ASSERT_EQ(screen.lower(c, r), low)
                << "paint " << paint << ", cell " << column << "," << row;
        }
    }
}

TEST(TerminalCells, PaintAfterPaintTheTerminalShowsTheFrame) {
    // Random changes, from single pixels to whole rows, in a terminal as wide as the board (the
    // cursor waits to wrap after the last column) and in a larger one; both colour modes.
    std::mt19937 random(20);
    const uint16_t palette[] = {BLACK, WHITE, RED, GREEN, BLUE, CYAN, YELLOW, 0x8410, 0x1234};
    for (TerminalColours colours : {TerminalColours::TRUE_COLOUR, TerminalColours::CUBE_256}) {
        for (int columns : {16, 23}) {
            const int width = 16, height = 12;
            TerminalCells cells(width, height, colours);
            cells.setTerminalSize(columns, 9);
            TerminalModel screen(columns, 9);
            std::vector<uint16_t> frame(width * height, BLACK);
            for (int paint = 0; paint < 300; ++paint) {
                const int changes = static_cast<int>(random() % 40);
                for (int i = 0; i < changes; ++i)
                    frame[random() % frame.size()] = palette[random() % 9];
                std::string out;
                cells.paint(frame.data(), out);
                screen.write(out);
                expectScreenShows(screen, cells, frame, width, height, colours, paint);
                if (HasFatalFailure()) return;
            }
            for (int column = 0; column < columns; ++column) {
                if (column >= cells.originColumn() && column < cells.originColumn() + width)
                    continue;
                EXPECT_EQ(screen.at(column, 0).background, TerminalModel::DEFAULT)
                    << "outside the board the terminal keeps its own colour";
            }
        }
    }
}

}  // namespace
