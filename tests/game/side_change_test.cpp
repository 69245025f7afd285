// The change of side, the computer's turn between the human's, and the three ends of a game.
#include <algorithm>

#include "RulesFixture.h"
#include "Screen.h"

namespace {

class SideChangeTest : public RulesTest {
  protected:
    void SetUp() override { startGame(); }

    // Side s's name as drawn in black on that paper; "" when it is drawn otherwise.
    std::string name(short s, unsigned int paper) const {
        ScreenReader r = screen();
        return r.namePaper(s) == paper ? r.name(s) : "";
    }
    // Side s's name as drawn in these colours, read while it blinks.
    std::string nameIn(short s, unsigned int ink, unsigned int paper) const {
        return screen().text(cw.name_x[s - 1], cw.sheet_y - 8, s == 1 ? 6 : 8,
                             static_cast<uint16_t>(ink), static_cast<uint16_t>(paper));
    }
    short filledCount(short s) {
        short n = 0;
        for (short k = 1; k <= 11; k++) n = static_cast<short>(n + filled(k, s));
        return n;
    }
    // Side s has used every category but `open`.
    void fillAllBut(short s, short open) {
        for (short k = 1; k <= 11; k++) {
            if (k != open) {
                cw.filled[sheet_index(k, s)] = 1;
                cw.score[sheet_index(k, s)] = -2;
                SetScore(&cw, k, s, -2, 0);
            }
        }
    }
    // Round 11 with face 5 the last open category of both sides; the computer has 90.
    void resetGameForEnding(short humanTotal) {
        startGame();
        fillAllBut(1, 5);
        fillAllBut(2, 5);
        cw.total[1] = humanTotal;
        cw.total[2] = 90;
        cw.round = 11;
        scripted_rand::reset(3);
        clearSleeps();
    }
    static std::size_t countOf(const std::vector<unsigned int>& v, unsigned int ms) {
        return static_cast<std::size_t>(std::count(v.begin(), v.end(), ms));
    }
};

TEST_F(SideChangeTest, AfterTheComputersChoiceTheNextRoundStartsForTheHuman) {
    cw.side = COMPUTER;
    cw.round = 3;
    lay({4, 4, 3, 2, 1});
    cw.throw_no = 2;
    cw.can_turn = 1;
    cw.n_turned = 1;
    cw.demano_flag = 1;
    judge2(&cw);
    scripted_rand::reset();
    EXPECT_EQ(select_(&cw, 4), 0);

    EXPECT_EQ(scripted_rand::calls(), 0u);
    EXPECT_EQ(cw.side, PLAYER);
    EXPECT_EQ(cw.round, 4);
    EXPECT_EQ(screen().counterText(), "Game  4");
    EXPECT_EQ(name(1, RED), "Player");
    EXPECT_EQ(name(2, WHITE), "Computer");
    EXPECT_EQ(message(), shown("        Player       "));
    EXPECT_EQ(screen().throwLabel(), shown("1st:"));
    EXPECT_EQ(throwButton(), "yellow");
    EXPECT_EQ(cw.throw_no, 1);
    EXPECT_EQ(cw.n_turned, 0);
    EXPECT_EQ(cw.demano_flag, 0);
    EXPECT_EQ(cw.can_change, 0);
    EXPECT_EQ(cw.can_turn, 0);
    EXPECT_EQ(cw.can_select, 0);
    EXPECT_EQ(cw.can_throw, 1);
    EXPECT_TRUE(offered(COMPUTER).empty()) << "the computer's offers are withdrawn";
    for (short i = 1; i <= 5; i++) EXPECT_EQ(cw.dice[i], 0);
    EXPECT_EQ(cw.thrown[1], 4);
}

TEST_F(SideChangeTest, TheHumansChoiceRunsTheComputersWholeTurn) {
    throwFirst({4, 4, 1, 2, 3});
    clearSleeps();
    scripted_rand::reset(7);
    EXPECT_EQ(select_(&cw, 4), 0);
    ASSERT_FALSE(sleeps().empty());
    EXPECT_EQ(sleeps().front(), static_cast<unsigned>(cw.com_wait))
        << "the computer pauses before its first throw";
    EXPECT_GE(scripted_rand::calls(), 25u);
    EXPECT_EQ(filledCount(2), 1);
    EXPECT_EQ(cw.side, PLAYER);
    EXPECT_EQ(cw.round, 2);
    EXPECT_EQ(message(), shown("        Player       "));
    EXPECT_EQ(cw.mode, MODE_PLAY);
    // The computer's first throw returns into the throw command, which then allows a choice:
    // can_select is 1 before the human's throw, but nothing is offered, so no key scores.
    EXPECT_EQ(cw.can_select, 1);
    EXPECT_TRUE(offered(PLAYER).empty());
    EXPECT_EQ(select_(&cw, 1), 0);
    EXPECT_EQ(cw.side, PLAYER);
}

TEST_F(SideChangeTest, ElevenRoundsOfPlayEndTheGame) {
    // The human takes the first possible category, throwing die 1 again when there is none.
    short result = 0;
    int turns = 0;
    while (cw.mode != MODE_WAIT_FOR_START && result == 0 && turns < 11) {
        ASSERT_EQ(cw.side, PLAYER);
        result = throw0(&cw);
        if (result != 0) break;
        cw.mode = MODE_PLAY;  // a question about a repeated hand de mano is answered "no"
        if (offered(cw.side).empty()) {
            push_dice(&cw, 1);
            throw0(&cw);
        }
        if (cw.mode != MODE_WAIT_FOR_START) result = select_only1(&cw);
        turns++;
    }
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
    EXPECT_EQ(cw.can_throw, 0);
    if (result == 0) {
        EXPECT_EQ(turns, 11);
        EXPECT_EQ(filledCount(1), 11);
    }
}

struct EndCase {
    const char* name;
    short human_total, computer_total;  // the computer scores 2 more in its last category
    const char* message;
    short blinking;  // 0: nobody
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class GameEnds : public SideChangeTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameEnds, AfterTheComputersLastCategoryTheTotalsDecide) {
    const EndCase& c = GetParam();
    fillAllBut(2, 1);
    cw.total[1] = c.human_total;
    cw.total[2] = c.computer_total;
    cw.side = COMPUTER;
    cw.round = 11;
    std::vector<std::string> blinks;
    events.onPause = [&](unsigned int ms) {
        if (ms == 400) blinks.push_back(nameIn(c.blinking, RED, BLACK));
    };
    clearSleeps();
    judgeSecond({1, 2, 3, 4, 6});  // the last category is entered without a key

    EXPECT_EQ(score(1, COMPUTER), 2);
    EXPECT_EQ(cw.total[2], c.computer_total + 2);
    EXPECT_EQ(message(), shown(c.message));
    ASSERT_FALSE(sleeps().empty());
    EXPECT_EQ(sleeps().front(), static_cast<unsigned>(cw.com_wait));
    if (c.blinking == 0) {
        EXPECT_EQ(countOf(sleeps(), 400), 0u);
        EXPECT_EQ(countOf(sleeps(), 200), 0u);
    } else {
        EXPECT_EQ(countOf(sleeps(), 400), 15u);
        EXPECT_EQ(countOf(sleeps(), 200), 15u);
        EXPECT_EQ(sleeps().back(), 1000u);
        EXPECT_EQ(blinks.size(), 15u);
        EXPECT_EQ(blinks.front(), c.blinking == 1 ? "Player" : "Computer");
        EXPECT_EQ(name(c.blinking, RED), c.blinking == 1 ? "Player" : "Computer");
    }
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
    EXPECT_EQ(cw.round, 11);
    EXPECT_EQ(throwButton(), "white");
    EXPECT_EQ(cw.can_change + cw.can_turn + cw.can_select, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, GameEnds,
    ::testing::Values(EndCase{"HumanWins", 100, 50, "       You win!      ", 1},
                      EndCase{"ComputerWins", 50, 100, "     You lost...     ", 2},
                      EndCase{"Draw", 52, 50, "        Draw!        ", 0}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(SideChangeTest, TheComputerLeadingAfterTheHumansLastChoiceWinsAtOnce) {
    resetGameForEnding(70);
    judgeSecond({5, 5, 1, 1, 1});

    EXPECT_EQ(cw.total[1], 80);
    EXPECT_EQ(scripted_rand::calls(), 0u) << "the computer does not throw";
    EXPECT_EQ(filled(5, COMPUTER), 0);
    EXPECT_EQ(message(), shown("     You lost...     "));
    EXPECT_EQ(countOf(sleeps(), 400), 15u);
    EXPECT_EQ(name(2, RED), "Computer");
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
}

TEST_F(SideChangeTest, TheComputerPlaysItsLastTurnWhenTheHumanLeadsOrIsLevel) {
    for (short humanTotal : {80, 85}) {
        SCOPED_TRACE(testing::Message() << "the human's total before: " << humanTotal);
        resetGameForEnding(humanTotal);
        judgeSecond({5, 5, 1, 1, 1});  // 10 points: level at 90, or ahead at 95

        EXPECT_EQ(cw.total[1], humanTotal + 10);
        EXPECT_GE(scripted_rand::calls(), 25u) << "the computer throws";
        EXPECT_EQ(filled(5, COMPUTER), 1);
        EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
        const char* expected = cw.total[1] > cw.total[2]   ? "       You win!      "
                               : cw.total[1] < cw.total[2] ? "     You lost...     "
                                                           : "        Draw!        ";
        EXPECT_EQ(message(), shown(expected));
    }
}

TEST_F(SideChangeTest, TheWinnersNameBlinksForTenSeconds) {
    std::vector<std::string> red, white;
    events.onPause = [&](unsigned int ms) {
        if (ms == 400) red.push_back(nameIn(2, RED, BLACK));
        if (ms == 200) white.push_back(nameIn(2, WHITE, RED));
    };
    clearSleeps();
    Winp(&cw, 2);
    std::vector<unsigned int> expected;
    for (int i = 0; i < 15; i++) {
        expected.push_back(400);
        expected.push_back(200);
    }
    expected.push_back(1000);
    EXPECT_EQ(sleeps(), expected);
    EXPECT_EQ(events.totalSleep(), 10000u);
    EXPECT_EQ(red, std::vector<std::string>(15, "Computer"));
    EXPECT_EQ(white, std::vector<std::string>(15, "Computer"));
    EXPECT_EQ(name(2, RED), "Computer");
    EXPECT_EQ(name(1, WHITE), "Player");
}

TEST_F(SideChangeTest, AnEndedGameAllowsNothingUntilTheNextGame) {
    throwFirst({4, 4, 1, 2, 3});
    EXPECT_EQ(game_end(&cw), 1);
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);
    EXPECT_EQ(throwButton(), "white");
    for (short f = 0; f <= 6; f++) EXPECT_EQ(cw.count[f], 0);
    EXPECT_TRUE(offered(PLAYER).empty());
    EXPECT_EQ(throw0(&cw), 2);
    push_dice(&cw, 1);
    EXPECT_EQ(cw.changed[1], 0);
    EXPECT_EQ(select_(&cw, 4), 0);
    EXPECT_EQ(score(4, PLAYER), 0);
}

TEST_F(SideChangeTest, FeverPaintsTheDormidaSideRedAndTheOtherWhite) {
    fillCategory(2, PLAYER, 4);
    cw.side = PLAYER;
    fever(&cw, 123, -5);  // the two numbers change nothing
    EXPECT_EQ(cellColour(1, PLAYER), RED);
    EXPECT_EQ(cellColour(SECOND_GRANDE, PLAYER), RED);
    EXPECT_EQ(cellText(2, PLAYER), " 4");
    EXPECT_EQ(cellColour(1, COMPUTER), WHITE);
    EXPECT_EQ(name(1, RED), "Player");
    EXPECT_EQ(name(2, WHITE), "Computer");
}

}  // namespace
