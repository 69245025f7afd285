// Offers on the sheet of the side to move, kept in step with its cells.
#include <gtest/gtest.h>

#include <vector>

#include "BoardRig.h"

namespace {

constexpr uint16_t K = 0x0000, C = 0x07FF, R = 0xF800, W = 0xFFFF;

// A board in the computer's turn: side 2's Ful offered for crossing out (" X"), its
// Escalera filled with 25, its Poca crossed out; the human's sheet holds a 4 in the twos.
class SheetOffers : public ::testing::Test {
  protected:
    // Each cell's score, and where it applies its filled flag, is set before relief_sheet, which
    // draws from the record. FUL is left open, ESCALERA and POCA are filled; on the screen they
    // are categories 8, 7 and 9.
    void SetUp() override {
        rig.drawNewBoard();
        cw.side = COMPUTER;
        // -1 is shown as " X" for an offer to cross out, -2 further down as " 0" for a category
        // already crossed out.
        cw.score[sheet_index(FUL, COMPUTER)] = -1;
        cw.avail[sheet_index(FUL, COMPUTER)] = 1;
        relief_sheet(&cw, FUL, 0, 2);
        cw.filled[sheet_index(ESCALERA, COMPUTER)] = 1;
        cw.score[sheet_index(ESCALERA, COMPUTER)] = 25;
        relief_sheet(&cw, ESCALERA, 0, 2);
        cw.filled[sheet_index(POCA, COMPUTER)] = 1;
        cw.score[sheet_index(POCA, COMPUTER)] = -2;
        relief_sheet(&cw, POCA, 0, 2);
        cw.filled[sheet_index(2, PLAYER)] = 1;
        cw.score[sheet_index(2, PLAYER)] = 4;
        // An offer on the sheet of the side not to move, there to show that the offer functions
        // leave it alone.
        cw.avail[sheet_index(2, PLAYER)] = 1;
        relief_sheet(&cw, 2, 0, 1);
    }
    // A copy, so it keeps the pixels of this moment while later calls draw on.
    std::vector<uint16_t> frame() const {
        return std::vector<uint16_t>(rig.frame(), rig.frame() + 128 * 128);
    }
    ScreenReader screen() const { return rig.reader(); }
    BoardRig rig;
};

TEST_F(SheetOffers, YesyesRecordsAnOpenCategoryWithoutDrawing) {
    const std::vector<uint16_t> before = frame();
    cw.n_avail = 3;
    // For an open category the old -1 gives way to 0, and n_avail goes from 3 to 4.
    yesyes(&cw, FUL);
    EXPECT_EQ(cw.avail[sheet_index(FUL, COMPUTER)], 1);
    EXPECT_EQ(cw.score[sheet_index(FUL, COMPUTER)], 0);
    EXPECT_EQ(cw.n_avail, 4);
    EXPECT_EQ(frame(), before);  // the cell still shows " X"
    EXPECT_EQ(screen().cell(8, 2).text, " X");
    yesyes(&cw, FUL);  // counted again, though it was already possible
    EXPECT_EQ(cw.n_avail, 5);
}

TEST_F(SheetOffers, YesyesKeepsTheScoreOfAFilledCategory) {
    yesyes(&cw, ESCALERA);
    EXPECT_EQ(cw.avail[sheet_index(ESCALERA, COMPUTER)], 1);
    EXPECT_EQ(cw.score[sheet_index(ESCALERA, COMPUTER)], 25);
    // The count goes up for a filled category too, here from the 0 of a new game.
    EXPECT_EQ(cw.n_avail, 1);
}

TEST_F(SheetOffers, NonoClearsAnOfferedOpenCellToPlainCyan) {
    // Unlike yesyes, nono draws: the " X" has to vanish from the screen together with the offer.
    nono(&cw, FUL);
    EXPECT_EQ(cw.avail[sheet_index(FUL, COMPUTER)], 0);
    EXPECT_EQ(cw.score[sheet_index(FUL, COMPUTER)], 0);
    const ScreenReader::Cell cell = screen().cell(8, 2);
    EXPECT_TRUE(cell.plain);
    EXPECT_EQ(cell.colour, C);
}

TEST_F(SheetOffers, NonoLeavesAFilledCategoryAndItsCell) {
    // Set by hand so that clearing it can be seen; the flag goes even though score and cell stay.
    cw.avail[sheet_index(ESCALERA, COMPUTER)] = 1;
    const std::vector<uint16_t> before = frame();
    nono(&cw, ESCALERA);
    nono(&cw, POCA);
    EXPECT_EQ(cw.avail[sheet_index(ESCALERA, COMPUTER)], 0);
    EXPECT_EQ(cw.score[sheet_index(ESCALERA, COMPUTER)], 25);
    EXPECT_EQ(cw.score[sheet_index(POCA, COMPUTER)], -2);
    EXPECT_EQ(frame(), before);
    EXPECT_EQ(screen().cell(7, 2).text, "25");
    EXPECT_EQ(screen().cell(9, 2).text, " 0");
}

TEST_F(SheetOffers, OffersActOnTheSideToMoveOnly) {
    // Category 2 is open on the computer's sheet, so the human's 4 survives only if nono goes by
    // `side`.
    nono(&cw, 2);
    yesyes(&cw, 3);
    EXPECT_EQ(cw.avail[sheet_index(2, PLAYER)], 1);
    EXPECT_EQ(cw.score[sheet_index(2, PLAYER)], 4);
    EXPECT_EQ(cw.avail[sheet_index(3, PLAYER)], 0);
    EXPECT_EQ(cw.avail[sheet_index(3, COMPUTER)], 1);
    EXPECT_EQ(screen().cell(2, 1).text, " 4");
}

TEST_F(SheetOffers, ReliefSheetDrawsTheCellOfTheSideAskedFor) {
    cw.score[sheet_index(SECOND_GRANDE, PLAYER)] = 50;
    // The side comes from the last argument, not from cw.side, which is COMPUTER here; the score
    // alone is enough, since neither filled nor avail is set.
    relief_sheet(&cw, SECOND_GRANDE, 3, 1);
    EXPECT_EQ(screen().cell(11, 1).text, "50");
    EXPECT_TRUE(screen().cell(11, 2).plain);
}

TEST_F(SheetOffers, PaintSheetInRedMarksTheSideAndFillsItsEmptyCells) {
    cw.filled[sheet_index(5, PLAYER)] = 1;
    cw.score[sheet_index(5, PLAYER)] = -2;
    cw.score[sheet_index(POCA, PLAYER)] = -1;
    const std::vector<uint16_t> before = frame();
    // 31 is full red in five bits, which gives 0xF800.
    paint_sheet(&cw, 1, 31, 0, 0);
    ScreenReader s = screen();
    EXPECT_EQ(s.markedSide(), 1);
    EXPECT_EQ(s.text(18, 38, 6, K, R), "Player");
    EXPECT_EQ(s.text(70, 38, 8, K, W), "Computer");
    for (short k = 1; k <= 11; k++) {
        const ScreenReader::Cell cell = s.cell(k, 1);
        // Categories 2, 5 and 9 hold 4, -2 and -1; a score other than 0 keeps the cell cyan, and
        // those with 0 turn red.
        if (k == 2 || k == 5 || k == 9) {
            EXPECT_FALSE(cell.plain) << "category " << k;
            EXPECT_EQ(cell.ink, K);
            EXPECT_EQ(cell.colour, C) << "category " << k;
        } else {
            EXPECT_TRUE(cell.plain) << "category " << k;
            EXPECT_EQ(cell.colour, R) << "category " << k;
        }
    }
    EXPECT_EQ(s.cell(2, 1).text, " 4");
    EXPECT_EQ(s.cell(5, 1).text, " 0");
    EXPECT_EQ(s.cell(9, 1).text, " X");
    // The other sheet is not touched.
    for (short k = 1; k <= 11; k++) {
        int x, y;
        s.cellOrigin(k, 2, &x, &y);
        for (int r = 0; r < 8; r++)
            for (int c = 0; c < 12; c++)
                ASSERT_EQ(s.pixel(x + c, y + r), before[(y + r) * 128 + x + c]);
    }
}

TEST_F(SheetOffers, InitSheetWithdrawsEveryOfferOfTheSideToMove) {
    cw.can_select = 1;
    // A second offer, with points instead of a crossing out, so both kinds have to be withdrawn.
    cw.avail[sheet_index(1, COMPUTER)] = 1;
    cw.score[sheet_index(1, COMPUTER)] = 3;
    relief_sheet(&cw, 1, 0, 2);
    init_sheet(&cw);
    EXPECT_EQ(cw.can_select, 0);
    for (short k = 1; k <= 11; k++)
        EXPECT_EQ(cw.avail[sheet_index(k, COMPUTER)], 0) << "category " << k;
    EXPECT_EQ(cw.score[sheet_index(1, COMPUTER)], 0);
    EXPECT_EQ(cw.score[sheet_index(FUL, COMPUTER)], 0);
    EXPECT_EQ(cw.score[sheet_index(ESCALERA, COMPUTER)], 25);
    EXPECT_TRUE(screen().cell(1, 2).plain);
    EXPECT_TRUE(screen().cell(8, 2).plain);
    EXPECT_EQ(screen().cell(7, 2).text, "25");
    EXPECT_EQ(cw.avail[sheet_index(2, PLAYER)], 1);  // the human's offer stays
}

}  // namespace
