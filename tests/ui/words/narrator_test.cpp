// The board's words through the listener the program installs, on the real rules: said once
// each key's work is done and at the pauses while the game runs on, never the rolling faces,
// why a refused key changed nothing, and the whole board on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dadex.h"
#include "RecordSetup.h"
#include "Screen.h"
#include "WatchedEvents.h"
#include "WordsRig.h"

namespace {

constexpr char ENTER = 13;
using Lines = std::vector<std::string>;

class NarratorTest : public ::testing::Test {
  protected:
    // The start key with the first throw landing on these faces; what it said is forgotten.
    void startWith(std::initializer_list<int> faces) {
        rig.startGameWith(faces);
        ASSERT_EQ(cw.mode, MODE_PLAY);
        rig.heard();
    }

    WordsRig rig;
};

TEST_F(NarratorTest, TheStartKeySaysTheNewGameAndTheThrowButNeverItsRollingFaces) {
    KeyboardRig::scriptFirstThrow({3, 3, 5, 6, 1});
    rig.press('x');
    EXPECT_EQ(rig.heard(), (Lines{"New game.", "Round 1. Your turn.", "You threw 3 3 5 6 1.",
                                  "Offered: ones 1, threes 6, fives 5, sixes 6."}));
}

TEST_F(NarratorTest, MarksAndTheSecondThrowAreSaidButNotTheFacesWhileTheDiceRoll) {
    startWith({3, 3, 5, 6, 1});
    rig.pressAll("ll l ");
    EXPECT_EQ(rig.heard(), (Lines{"Cursor on die 2, a 3.", "Cursor on die 3, a 5.",
                                  "Die 3 marked to throw again.", "Cursor on die 4, a 6.",
                                  "Die 4 marked to throw again."}));
    KeyboardRig::scriptSecondThrow({3, 3});
    rig.press(ENTER);
    EXPECT_EQ(rig.heard(), (Lines{"Second throw: 3 3 3 3 1.",
                                  "Offered: ones 1, threes 12, fours 8, sixes 6, Poca 40."}));
    rig.press(' ');
    EXPECT_EQ(rig.heard(), (Lines{"Die 4 turned over: 3 becomes 4.", "You can choose 2 dice",
                                  "Offered: ones 1, threes 12, fours 12, sixes 6, Poca 40."}));
}

// A speaker that also notes who was to move when each line was said.
struct Moment {
    std::string line;
    short sideToMove;
    short mode;
};
std::vector<Moment> moments;
void noteMoment(const char* line, bool) {
    moments.push_back({line, cw.side, cw.mode});
}

TEST_F(NarratorTest, TheComputersTurnIsSaidInOrderAtItsPausesWhileItPlays) {
    startWith({4, 4, 1, 2, 3});
    moments.clear();
    set_line_speaker(noteMoment);
    KeyboardRig::scriptFirstThrow({1, 2, 3, 4, 5});  // the computer's first Escalera de mano
    rig.press('4');
    const std::vector<std::pair<std::string, short>> said = {
        {"You entered fours: 8. Your total 8.", COMPUTER},
        {"Round 1. The computer's turn.", COMPUTER},
        {"The computer threw 1 2 3 4 5.", COMPUTER},
        {"Escalera de-mano!", COMPUTER},
        {"The computer entered Escalera: 25. Its total 25.", PLAYER},
        {"Round 2. Your turn. Press Enter to throw.", PLAYER},
    };
    ASSERT_EQ(moments.size(), said.size());
    for (size_t i = 0; i < said.size(); i++) {
        EXPECT_EQ(moments[i].line, said[i].first);
        EXPECT_EQ(moments[i].sideToMove, said[i].second) << said[i].first;
    }
}

// After two Grandes a Grande is a joker: every open category is offered at its highest value.
// The judgement writes those values into the open cells without drawing them, so they are
// offers, never entries.
TEST_F(NarratorTest, AJokerOffersEveryOpenCategoryAtItsHighestValueAndEntersNothing) {
    startWith({6, 6, 6, 1, 2});
    useCategory(cw, GRANDE, PLAYER, GRANDE_POINTS);
    useCategory(cw, SECOND_GRANDE, PLAYER, GRANDE_POINTS);
    cw.grandes[PLAYER] = 2;
    rig.startWordsFromTheBoardAsItIs();
    KeyboardRig::scriptSecondThrow({6, 1});
    rig.pressAll("lll l ");
    rig.heard();
    rig.press(ENTER);
    EXPECT_EQ(rig.heard(), (Lines{"Second throw: 6 6 6 6 1.",
                                  "Offered: ones 5, twos 10, threes 15, fours 20, fives 25, "
                                  "sixes 30, Escalera 25, Ful 35, Poca 45."}));
    rig.press('2');
    EXPECT_EQ(rig.heard().front(), "You entered twos: 10. Your total 110.");
}

TEST_F(NarratorTest, ADormidaIsSaidWhileTheNameBlinksAndThenTheWaitForAKey) {
    startWith({1, 2, 2, 4, 6});
    rig.press('0');
    rig.heard();
    moments.clear();
    set_line_speaker(noteMoment);
    KeyboardRig::scriptFirstThrow({3, 3, 3, 3, 3});
    rig.press(ENTER);
    ASSERT_EQ(cw.mode, MODE_WAIT_FOR_START);
    ASSERT_EQ(moments.size(), 3u);
    EXPECT_EQ(moments[0].line, "You threw 3 3 3 3 3.");
    EXPECT_EQ(moments[1].line, "Dormida! You win the game at once.");
    EXPECT_EQ(moments[1].mode, MODE_PLAY) << "said only after the blink";
    EXPECT_EQ(moments[2].line, "Press any key to start a new game.");
}

TEST_F(NarratorTest, ResultsAndTheQuestionAreUrgentTheRestIsNot) {
    startWith({1, 2, 3, 4, 5});
    rig.press('E');
    KeyboardRig::scriptFirstThrow({2, 3, 4, 5, 6});
    rig.heard();
    rig.press(ENTER);
    EXPECT_EQ(rig.urgencyOfHeard(), "pu");
    EXPECT_EQ(rig.heard().back(),
              "Throw again? Escalera de mano counts once a game: Enter throws all five dice "
              "again, any other key plays on without it.");
    rig.press('q');
    EXPECT_EQ(rig.heard(), (Lines{"You play on without Escalera.",
                                  "Offered: twos 2, threes 3, fours 4, fives 5, sixes 6."}));
}

struct RefusalCase {
    const char* keysBefore;  // after the first throw 3 3 5 6 1 of round 1
    char key;
    const char* said;  // "" when the key means nothing
};

class RefusalTest : public NarratorTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, AKeyThatChangesNothingSaysWhy) {
    const RefusalCase& c = GetParam();
    startWith({3, 3, 5, 6, 1});
    KeyboardRig::scriptSecondThrow({4, 4});
    rig.pressAll(c.keysBefore);
    rig.heard();
    rig.press(c.key);
    const Lines heard = rig.heard();
    if (*c.said == '\0')
        EXPECT_TRUE(heard.empty()) << heard.front();
    else
        EXPECT_EQ(heard, Lines{c.said});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RefusalTest,
    ::testing::Values(RefusalCase{"", ENTER, "Nothing is marked to throw again."},
                      RefusalCase{"", 'e', "Escalera cannot be entered with these dice."},
                      RefusalCase{"", 'G', "Grande cannot be entered with these dice."},
                      RefusalCase{
                          " ", '3',
                          "Dice are marked: throw them, or take the marks back, before entering."},
                      RefusalCase{"", 'J', "The cursor is on die 1 already."},
                      RefusalCase{"llll", 'l', "The cursor is on die 5 already."},
                      RefusalCase{" l \r", ENTER, "There is no third throw: enter the throw."},
                      RefusalCase{" l \r l l ", ' ', "Two dice are turned over already."},
                      RefusalCase{"3", ' ', "Nothing is thrown yet: press Enter to throw."},
                      RefusalCase{"3", '5', "Nothing is thrown yet: press Enter to throw."},
                      RefusalCase{"", 'x', ""}, RefusalCase{"", '\t', ""}));

TEST_F(NarratorTest, AnEnteredCategoryIsRefusedAsEntered) {
    startWith({3, 3, 5, 6, 1});
    KeyboardRig::scriptFirstThrow({6, 5, 4, 4, 4});  // the computer's Poca de mano, round 1
    rig.press('3');
    KeyboardRig::scriptFirstThrow({3, 1, 2, 2, 6});
    rig.press(ENTER);
    ASSERT_EQ(cw.round, 2);
    rig.heard();
    rig.press('3');
    EXPECT_EQ(rig.heard(), Lines{"Threes is entered already."});
}

TEST_F(NarratorTest, TheWholeBoardIsSaidOnRequestAndChangesNothingAfter) {
    startWith({3, 3, 5, 6, 1});
    rig.pressAll("lll ");
    rig.heard();
    rig.sayWholeBoard();
    EXPECT_EQ(rig.heard(),
              (Lines{"Round 1. Your turn.", "First throw: 3 3 5 6 1. Marked to throw again: die 4.",
                     "Cursor on die 4, a 6, marked.", "Message: Change?",
                     "Player sheet: everything open. Total 0.",
                     "Computer sheet: everything open. Total 0."}));
    rig.press(' ');
    EXPECT_EQ(rig.heard(),
              (Lines{"Mark on die 4 taken back.", "Offered: ones 1, threes 6, fives 5, sixes 6."}));
}

// Asked for while the marked dice roll (a front end may ask at any moment of a pause), the
// whole board names the faces the dice lay on, never a face shown for a moment by the roll.
TEST_F(NarratorTest, TheWholeBoardAskedWhileTheDiceRollNamesTheFacesTheyLayOn) {
    startWith({3, 3, 5, 6, 1});
    rig.pressAll("ll ");
    rig.heard();
    WatchedEvents watched;
    vorda::GraphicInfo::setEventManager(&watched);
    Lines duringRoll;
    watched.onPause = [&](unsigned int) {
        if (watched.sleeps.size() != 3) return;
        rig.sayWholeBoard();
        duringRoll = rig.heard();
    };
    KeyboardRig::scriptSecondThrow({2});
    rig.press(ENTER);
    vorda::GraphicInfo::setEventManager(&rig.harness.events);
    ASSERT_GE(duringRoll.size(), 3u);
    EXPECT_EQ(duringRoll[1], "First throw: 3 3 5 6 1. Marked to throw again: die 3.");
    EXPECT_EQ(duringRoll[2], "Cursor on die 3, a 5, marked.");
    EXPECT_EQ(rig.heard().front(), "Second throw: 3 3 2 6 1.");
}

TEST_F(NarratorTest, TheWholeBoardNamesTheOffersTheSheetsAndTheQuestion) {
    startWith({1, 2, 3, 4, 5});
    useCategory(cw, 4, PLAYER, 12);
    useCategory(cw, 9, PLAYER, CELL_CROSSED_OUT);
    useCategory(cw, 6, COMPUTER, 24);
    cw.round = 5;
    cw.demano[sheet_index(ESCALERA, PLAYER)] = 1;
    // The first throw judged afresh, as at a turn of round 5: the Escalera was had before.
    init_sheet(&cw);
    judge_dadex(&cw);
    rig.sayWholeBoard();
    EXPECT_EQ(rig.heard(),
              (Lines{"Round 5. Your turn.", "First throw: 1 2 3 4 5. No die marked.",
                     "Cursor on die 1, a 1.", "Message: Throw again?",
                     "Throw again? Escalera de mano counts once a game: Enter throws all five "
                     "dice again, any other key plays on without it.",
                     "Player sheet: fours 12, Poca crossed out; open: ones, twos, threes, fives, "
                     "sixes, Escalera, Ful, Grande, second Grande. Total 12.",
                     "Computer sheet: sixes 24; open: ones, twos, threes, fours, fives, Escalera, "
                     "Ful, Poca, Grande, second Grande. Total 24."}));
    rig.press('q');
    rig.heard();
    rig.sayWholeBoard();
    const Lines whole = rig.heard();
    ASSERT_EQ(whole.size(), 7u);
    EXPECT_EQ(whole[3], "Message: Player");
    EXPECT_EQ(whole[4], "Offered: ones 1, twos 2, threes 3, fives 5.");
}

TEST_F(NarratorTest, TheWholeBoardOfAnEndedGameSaysTheResult) {
    startWith({4, 4, 1, 2, 3});
    cw.round = ROUNDS;
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; ++k)
        if (k != 4) useCategory(cw, k, PLAYER, CELL_CROSSED_OUT);
    useCategory(cw, 1, COMPUTER, 300);
    rig.startWordsFromTheBoardAsItIs();
    rig.press('4');
    ASSERT_EQ(cw.mode, MODE_WAIT_FOR_START);
    EXPECT_EQ(rig.heard(), (Lines{"You entered fours: 8. Your total 8.", "You lost, 8 to 300.",
                                  "Press any key to start a new game."}));
    rig.sayWholeBoard();
    const Lines whole = rig.heard();
    ASSERT_GE(whole.size(), 2u);
    EXPECT_EQ(whole[0], "The game is over. You lost, 8 to 300.");
    EXPECT_EQ(whole[1], "Press any key to start a new game.");
}

}  // namespace
