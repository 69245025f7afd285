// The text routines of the board: totals, round counter, sheet cells, messages, names,
// the throw button and label, and the common text routine under them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "BoardRig.h"
#include "GoldenFrame.h"

namespace {

constexpr uint16_t K = 0x0000, G = 0x07E0, C = 0x07FF, R = 0xF800, Y = 0xFFE0, W = 0xFFFF;

class TextOutput : public ::testing::Test {
  protected:
    void SetUp() override { rig.drawNewBoard(); }
    ScreenReader screen() const { return rig.reader(); }
    BoardRig rig;
};

TEST_F(TextOutput, TotalIsRightAlignedInFourCellsAndBlankForZero) {
    struct Case {
        short v;
        const char* shown;
    } cases[] = {{0, "    "}, {7, "   7"}, {310, " 310"}, {-3, "    "}, {9999, "9999"}};
    for (short side = PLAYER; side <= COMPUTER; side++)
        for (const Case& c : cases) {
            Disp_Total(&cw, 8888, side);  // a wider value first: the new one must cover it
            Disp_Total(&cw, c.v, side);
            const int x = side == 1 ? 18 : 70;
            EXPECT_EQ(screen().text(x, 86, 4, K, G), c.shown) << "total " << c.v;
            EXPECT_TRUE(screen().isFilled(x + 24, 86, 6, 8, G)) << "total " << c.v;
        }
}

TEST_F(TextOutput, RoundCounterShowsTheRoundModuloAThousand) {
    struct Case {
        short n;
        const char* shown;
    } cases[] = {
        {1, "Game  1"}, {11, "Game 11"}, {999, "Game999"}, {1000, "Game  0"}, {1011, "Game 11"}};
    for (const Case& c : cases) {
        DispCount(&cw, c.n);
        EXPECT_EQ(screen().text(3, 94, 7, K, G), c.shown) << "round " << c.n;
        EXPECT_EQ(screen().round(), c.n % 1000);
    }
}

TEST_F(TextOutput, CellShowsItsValueOrIsAPlainRectangle) {
    struct Case {
        short v;
        const char* shown;  // nullptr: a plain cyan cell
    } cases[] = {{0, nullptr}, {-1, " X"}, {-2, " 0"}, {5, " 5"}, {50, "50"}, {30, "30"}};
    const short places[][2] = {{10, 1}, {11, 2}, {7, 1}, {6, 2}};
    for (const auto& p : places)
        for (const Case& c : cases) {
            SetScore(&cw, p[0], p[1], 44, 0);
            SetScore(&cw, p[0], p[1], c.v, 0);
            const ScreenReader::Cell cell = screen().cell(p[0], p[1]);
            if (c.shown == nullptr) {
                EXPECT_TRUE(cell.plain) << "category " << p[0] << " value " << c.v;
                EXPECT_EQ(cell.colour, C);
            } else {
                EXPECT_FALSE(cell.plain);
                EXPECT_EQ(cell.text, c.shown) << "category " << p[0] << " value " << c.v;
                EXPECT_EQ(cell.ink, K);
                EXPECT_EQ(cell.colour, C);
            }
        }
}

// Text is always black on cyan; only an empty cell takes the colour asked for.
TEST_F(TextOutput, CellColourPartsMakeAnRgb565Word) {
    struct Case {
        short r, g, b;
        uint16_t colour;
    } cases[] = {{0, 63, 31, 0x07FF}, {31, 63, 31, 0xFFFF}, {31, 0, 0, 0xF800}, {1, 2, 3, 0x0843}};
    for (const Case& c : cases) {
        SetScore0(&cw, 4, 2, 0, 1, c.r, c.g, c.b);
        EXPECT_TRUE(screen().isFilled(97, 47, 12, 8, c.colour)) << std::hex << c.colour;
        SetScore0(&cw, 4, 2, 12, 1, c.r, c.g, c.b);
        EXPECT_EQ(screen().text(97, 47, 2, K, C), "12");
    }
}

TEST_F(TextOutput, StyleChangesNothingThatIsDrawn) {
    std::vector<uint16_t> first;
    for (short style : {0, 1, 3}) {
        SetScore0(&cw, 8, 1, 35, style, 0, 63, 31);
        SetScore(&cw, 9, 2, -1, style);
        std::vector<uint16_t> now(rig.frame(), rig.frame() + 128 * 128);
        if (first.empty()) first = now;
        EXPECT_EQ(now, first) << "style " << style;
    }
}

// Characters outside the font, space and the messages' punctuation among them, show blank.
std::string asShown(const char* text) {
    std::string s;
    for (const char* p = text; *p; p++) {
        const bool inFont = (*p >= '0' && *p <= '9') || (*p >= 'A' && *p <= 'Z') ||
                            (*p >= 'a' && *p <= 'z') || *p == '-';
        s += inFont ? *p : ' ';
    }
    return s;
}

TEST_F(TextOutput, EveryMessageFillsTheWholeMessageLine) {
    for (short k = 0; k < MESSAGE_COUNT; k++) {
        ASSERT_EQ(std::strlen(msg[k]), 21u) << "message " << k;
        DispMsg(&cw, MSG_DORMIDA);  // first, to be covered
        DispMsg(&cw, k);
        EXPECT_EQ(screen().text(0, 30, 21, K, G), asShown(msg[k])) << "message " << k;
    }
    EXPECT_STREQ(msg[MSG_PLAYER], "        Player       ");
    EXPECT_STREQ(msg[MSG_YOU_CAN_CHOOSE_2_DICE], "You can choose 2 dice");
    EXPECT_STREQ(msg[MSG_THROW_AGAIN], "    Throw again?     ");
}

// The fourteen messages by name, each exactly as the player reads it, spaces included.
TEST(MessageTable, HoldsTheFourteenTextsUnderTheirNames) {
    const struct {
        Message name;
        const char* text;
    } table[] = {
        {MSG_PLAYER, "        Player       "},
        {MSG_COMPUTER, "       Computer      "},
        {MSG_CHANGE, "       Change?       "},
        {MSG_TURN, "        Turn?        "},
        {MSG_YOU_CAN_CHOOSE_2_DICE, "You can choose 2 dice"},
        {MSG_WHICH_DO_YOU_WANT, "  Which do you want? "},
        {MSG_YOU_WIN, "       You win!      "},
        {MSG_YOU_LOST, "     You lost...     "},
        {MSG_DRAW, "        Draw!        "},
        {MSG_ESCALERA_DE_MANO, "  Escalera de-mano!  "},
        {MSG_FUL_DE_MANO, "     Ful de-mano!    "},
        {MSG_POCA_DE_MANO, "    Poca de-mano!    "},
        {MSG_DORMIDA, "       Dormida!      "},
        {MSG_THROW_AGAIN, "    Throw again?     "},
    };
    ASSERT_EQ(static_cast<int>(MESSAGE_COUNT), 14);
    for (short k = 0; k < MESSAGE_COUNT; k++)
        EXPECT_EQ(table[k].name, k) << "the table is in message order";
    for (const auto& m : table) EXPECT_STREQ(msg[m.name], m.text) << "message " << m.name;
    EXPECT_EQ(side_message(PLAYER), MSG_PLAYER);
    EXPECT_EQ(side_message(COMPUTER), MSG_COMPUTER);
    EXPECT_EQ(demano_message(ESCALERA), MSG_ESCALERA_DE_MANO);
    EXPECT_EQ(demano_message(FUL), MSG_FUL_DE_MANO);
    EXPECT_EQ(demano_message(POCA), MSG_POCA_DE_MANO);
}

TEST_F(TextOutput, ShorterTextLeavesTheRestOfTheLastMessage) {
    DispMsg(&cw, MSG_YOU_CAN_CHOOSE_2_DICE);
    DispMsgp(&cw, "abc");
    EXPECT_EQ(screen().message(), "abc can choose 2 dice");
    DispMsgp(&cw, "");
    EXPECT_EQ(screen().message(), "abc can choose 2 dice");
}

// The board reports the message line as it draws it, punctuation included, so that the
// words beside the board never have to read the pixels back.
TEST_F(TextOutput, TheMessageShownIsReportedAsDrawn) {
    EXPECT_STREQ(message_shown(), msg[MSG_PLAYER]) << "a new game shows the Player";
    for (short k = 0; k < MESSAGE_COUNT; k++) {
        DispMsg(&cw, k);
        EXPECT_STREQ(message_shown(), msg[k]);
        EXPECT_EQ(screen().message(), asShown(message_shown()));
    }
    DispMsg(&cw, MSG_YOU_CAN_CHOOSE_2_DICE);
    DispMsgp(&cw, "3rd!");
    EXPECT_STREQ(message_shown(), "3rd!can choose 2 dice");
    EXPECT_EQ(screen().message(), asShown(message_shown()));

    DispInit_dadex(&cw);
    EXPECT_STREQ(message_shown(), "") << "the green board covers the message line";
    EXPECT_TRUE(screen().isFilled(0, 30, 126, 8, G));
}

TEST_F(TextOutput, TurnMarksTheSideToMoveOnRed) {
    Turn(&cw, 2);
    EXPECT_EQ(screen().text(70, 38, 8, K, R), "Computer");
    EXPECT_EQ(screen().text(18, 38, 6, K, W), "Player");
    EXPECT_EQ(screen().markedSide(), 2);
    EXPECT_EQ(screen().nameInk(1), K);
    EXPECT_EQ(screen().nameInk(2), K);
    Turn(&cw, 1);
    EXPECT_EQ(screen().text(18, 38, 6, K, R), "Player");
    EXPECT_EQ(screen().text(70, 38, 8, K, W), "Computer");
}

TEST_F(TextOutput, TurnSubDrawsOneNameInTheColoursGiven) {
    Turn_sub(&cw, 2, W, K);
    EXPECT_EQ(screen().text(70, 38, 8, W, K), "Computer");
    EXPECT_EQ(screen().nameInk(2), W);
    EXPECT_EQ(screen().text(18, 38, 6, K, R), "Player");
}

TEST_F(TextOutput, ThrowButtonColourFollowsCanThrow) {
    active_throw(&cw);
    EXPECT_EQ(cw.can_throw, 1);
    EXPECT_EQ(screen().text(50, 94, 5, K, Y), "Throw");
    nonactive_throw(&cw);
    EXPECT_EQ(cw.can_throw, 0);
    EXPECT_EQ(screen().text(50, 94, 5, K, W), "Throw");
    EXPECT_EQ(screen().throwButtonPaper(), W);
    active_throw(&cw);
    EXPECT_EQ(screen().throwButtonPaper(), Y);
}

TEST_F(TextOutput, ThrowLabelNamesTheThrow) {
    DispKai(&cw, 1);
    EXPECT_EQ(screen().text(80, 94, 4, K, G), "2nd ");
    DispKai(&cw, 0);
    EXPECT_EQ(screen().text(80, 94, 4, K, G), "1st ");
}

// The common routine: one whole cell per character, the pen moved by the font's width.
TEST_F(TextOutput, TextRoutineDrawsWholeCellsSideBySide) {
    const char text[] = {'O', 'k', '-', '1', ' ', static_cast<char>(0xE9), ':', '\0'};
    DispText(&cw, 10, 20, text, K, W);
    GoldenFrame expected;
    expected.text(10, 20, "Ok-1   ", K, W);
    for (int y = 20; y < 28; y++)
        for (int x = 10; x < 52; x++)
            ASSERT_EQ(screen().pixel(x, y), expected.at(x, y)) << x << "," << y;
    EXPECT_EQ(screen().pixel(52, 20), G);  // nothing beyond the seventh cell
}

TEST_F(TextOutput, EmptyTextDrawsNothing) {
    std::vector<uint16_t> before(rig.frame(), rig.frame() + 128 * 128);
    DispText(&cw, 0, 30, "", W, R);
    EXPECT_EQ(std::vector<uint16_t>(rig.frame(), rig.frame() + 128 * 128), before);
}

}  // namespace
