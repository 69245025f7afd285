// The board reader used by the later tests: what it reads from frames it did not draw.
#include <gtest/gtest.h>

#include "BoardRig.h"
#include "GoldenFrame.h"

namespace {

constexpr uint16_t K = 0x0000, G = 0x07E0, R = 0xF800, W = 0xFFFF;

// Tests that read a frame without a rig use standardLayout, so its numbers have to stay the same
// as those Dadex_Init writes.
TEST(ScreenReader, StandardLayoutIsTheProgramsGeometry) {
    BoardRig rig;  // Dadex_Init's record
    const DadexWork layout = ScreenReader::standardLayout();
    EXPECT_EQ(layout.sheet_x, cw.sheet_x);
    EXPECT_EQ(layout.sheet_y, cw.sheet_y);
    EXPECT_EQ(layout.cell_w, cw.cell_w);
    EXPECT_EQ(layout.cell_h, cw.cell_h);
    EXPECT_EQ(layout.sheet_gap, cw.sheet_gap);
    EXPECT_EQ(layout.name_x[0], cw.name_x[0]);
    EXPECT_EQ(layout.name_x[1], cw.name_x[1]);
}

TEST(ScreenReader, ReadsTextInAnyColoursAndMarksWhatIsNoGlyph) {
    GoldenFrame f;
    f.fill(0, 0, 128, 128, G);
    f.text(0, 0, "Az09-", W, R);
    f.text(0, 10, "ab", K, G);
    f.fill(6, 10, 1, 1, R);   // a third colour in the second cell
    f.fill(12, 10, 2, 2, K);  // not a glyph of the font
    const DadexWork layout = ScreenReader::standardLayout();
    ScreenReader s(f.pixels.data(), layout);
    EXPECT_EQ(s.text(0, 0, 5), "Az09-");
    EXPECT_EQ(s.text(0, 0, 5, W, R), "Az09-");
    // Without colours the reader takes each cell's own; with colours given, the wrong ink makes
    // all five cells unreadable.
    EXPECT_EQ(s.text(0, 0, 5, K, R), "?????");
    EXPECT_EQ(s.inkAt(0, 0), W);
    EXPECT_EQ(s.paperAt(0, 0), R);
    // Cells are 6 pixels wide: the first is intact, the two spoiled ones give '?', and the fourth,
    // plain green, reads as a blank.
    EXPECT_EQ(s.text(0, 10, 4), "a?? ");
}

TEST(ScreenReader, NumbersOfTheTotalsAndTheCounter) {
    BoardRig rig;
    rig.drawNewBoard();
    Disp_Total(&cw, 215, 2);
    DispCount(&cw, 11);
    ScreenReader s = rig.reader();
    EXPECT_EQ(s.total(1), 0);
    EXPECT_EQ(s.total(2), 215);
    EXPECT_EQ(s.round(), 11);
    DispMsg(&cw, MSG_TURN);
    // Spoils the word but not the number after it; the reader then gives -1 rather than 11.
    DispText(&cw, 3, 94, "Gxme", K, G);
    DispText(&cw, 18, 86, "1x", K, G);
    EXPECT_EQ(rig.reader().round(), -1);
    EXPECT_EQ(rig.reader().total(1), -1);
    EXPECT_EQ(rig.reader().message(), "        Turn         ");
}

TEST(ScreenReader, NoCursorOrTwoCursorsIsNoCursorDie) {
    BoardRig rig;
    rig.drawNewBoard();
    DispBar2(&cw, 2, 0);
    EXPECT_EQ(rig.reader().cursorDie(), 0);
    DispBar2(&cw, 1, 1);
    // Die 2 had the remaining cursor, so after this there is none.
    DispBar2(&cw, 2, 1);
    EXPECT_EQ(rig.reader().cursorDie(), 0);
    // Covers the corner of die 3, which makes its face unreadable (-1) while the mark below it
    // still reads as absent.
    rig.facade.fillRectangle(54, 102, 3, 3, 0x1234);
    EXPECT_EQ(rig.reader().dieFace(3), -1);
    EXPECT_EQ(rig.reader().markUnder(3), 0);
}

}  // namespace
