// The board of an unstarted game, drawn as the program draws it (DispInit_dadex, then
// newgame), against a picture drawn from the layout's own numbers.
#include <gtest/gtest.h>

#include "BoardRig.h"
#include "GoldenFrame.h"
#include "NewBoardGolden.h"

namespace {

constexpr uint16_t K = 0x0000, B = 0x001F, G = 0x07E0, C = 0x07FF, R = 0xF800, Y = 0xFFE0,
                   W = 0xFFFF;

TEST(NewBoard, MatchesTheLayoutPixelForPixel) {
    BoardRig rig;
    rig.drawNewBoard();
    const std::string failure = compareWithGolden(rig.frame(), newBoardGolden(), "new_board");
    if (!failure.empty()) ADD_FAILURE() << failure;
}

TEST(NewBoard, ReadsBackAsAnUnstartedGame) {
    BoardRig rig;
    rig.drawNewBoard();
    ScreenReader s = rig.reader();
    EXPECT_EQ(s.message(), "        Player       ");
    EXPECT_EQ(s.name(1), "Player");
    EXPECT_EQ(s.name(2), "Computer");
    EXPECT_EQ(s.namePaper(1), R);
    EXPECT_EQ(s.namePaper(2), W);
    EXPECT_EQ(s.markedSide(), 1);
    EXPECT_EQ(s.totalsLine(), std::string(21, ' '));
    EXPECT_EQ(s.total(1), 0);
    EXPECT_EQ(s.total(2), 0);
    EXPECT_EQ(s.counterText(), "Game  1");
    EXPECT_EQ(s.round(), 1);
    EXPECT_EQ(s.throwButtonText(), "Throw");
    EXPECT_EQ(s.throwButtonPaper(), Y);
    EXPECT_EQ(s.throwLabel(), "1st ");
    for (short side = PLAYER; side <= COMPUTER; side++)
        for (short k = 1; k <= 11; k++) {
            const ScreenReader::Cell c = s.cell(k, side);
            EXPECT_TRUE(c.plain) << "category " << k << " side " << side;
            EXPECT_EQ(c.colour, C) << "category " << k << " side " << side;
        }
    for (short i = 1; i <= 5; i++) {
        EXPECT_EQ(s.dieFace(i), 1) << "die " << i;
        EXPECT_EQ(s.markUnder(i), 0) << "die " << i;
    }
    EXPECT_EQ(s.cursorDie(), 1);
}

TEST(NewBoard, DrawingIsNotRepainted) {
    BoardRig rig;
    rig.drawNewBoard();
    EXPECT_EQ(rig.device.repaints, 0);
}

TEST(NewBoard, CursorMarkFollowsTheRecordsCursor) {
    for (short cursor = 1; cursor <= 5; cursor++) {
        BoardRig rig;
        cw.cursor = cursor;
        DispInit_dadex(&cw);
        EXPECT_EQ(rig.reader().cursorDie(), cursor);
    }
}

// Cells of each category on both sheets, at the stated corners.
TEST(NewBoard, CellsSitWhereTheLayoutPutsThem) {
    struct Place {
        short k, side;
        int x, y;
    };
    const Place places[] = {
        {1, 1, 19, 47},  {2, 1, 19, 56}, {3, 1, 19, 65}, {7, 1, 32, 47}, {8, 1, 32, 56},
        {9, 1, 32, 65},  {4, 1, 45, 47}, {5, 1, 45, 56}, {6, 1, 45, 65}, {10, 1, 25, 74},
        {11, 1, 38, 74}, {1, 2, 71, 47}, {7, 2, 84, 47}, {6, 2, 97, 65}, {10, 2, 77, 74},
        {11, 2, 90, 74}, {3, 2, 71, 65}, {5, 2, 97, 56},
    };
    for (const Place& p : places) {
        BoardRig rig;
        rig.drawNewBoard();
        SetScore0(&cw, p.k, p.side, 0, 0, 31, 0, 0);
        ScreenReader s = rig.reader();
        EXPECT_TRUE(s.isFilled(p.x, p.y, 12, 8, R)) << "category " << p.k << " side " << p.side;
        // The blue frame line is just outside on the left and above.
        EXPECT_EQ(s.pixel(p.x - 1, p.y), B) << "category " << p.k << " side " << p.side;
        EXPECT_EQ(s.pixel(p.x, p.y - 1), B) << "category " << p.k << " side " << p.side;
        EXPECT_EQ(s.pixel(p.x + 12, p.y + 7), B) << "category " << p.k << " side " << p.side;
    }
}

// Every row follows the geometry fields: a different geometry moves the whole layout.
TEST(NewBoard, LayoutFollowsTheGeometryFields) {
    BoardRig rig;
    cw.sheet_x = 10;
    cw.sheet_y = 44;
    cw.sheet_gap = 16;
    cw.name_x[0] = 12;
    cw.name_x[1] = 66;
    rig.drawNewBoard();
    ScreenReader s = rig.reader();
    // Frames at x 10 and 10 + 16 + 40 = 66, y 44.
    EXPECT_TRUE(s.isFilled(10, 44, 40, 1, B));
    EXPECT_TRUE(s.isFilled(66, 44, 40, 1, B));
    EXPECT_EQ(s.pixel(65, 44), G);
    EXPECT_EQ(s.pixel(106, 44), G);
    // Lower frame and cells: 66 + 6 on row 44 + 28.
    EXPECT_EQ(s.pixel(72, 72), B);
    EXPECT_TRUE(s.isFilled(73, 72, 12, 8, C));
    EXPECT_TRUE(s.isFilled(67, 45, 12, 8, C));
    EXPECT_EQ(s.text(0, 28, 21, K, G), "        Player       ");
    EXPECT_EQ(s.text(12, 36, 6, K, R), "Player");
    EXPECT_EQ(s.text(66, 36, 8, K, W), "Computer");
    EXPECT_EQ(s.text(3, 92, 7, K, G), "Game  1");
    EXPECT_EQ(s.text(50, 92, 5, K, Y), "Throw");
    EXPECT_EQ(s.text(80, 92, 4, K, G), "1st ");
    // Dice at y 100; marks at 121, the cursor at 124; the dice columns stay put.
    for (int x : {10, 32, 54, 76, 98}) {
        EXPECT_EQ(s.pixel(x, 100), K);
        EXPECT_EQ(s.pixel(x + 9, 109), R);
        EXPECT_TRUE(s.isFilled(x, 121, 20, 2, G));
        EXPECT_TRUE(s.isFilled(x, 124, 20, 2, x == 10 ? K : G));
    }
}

}  // namespace
