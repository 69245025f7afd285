// The board's lines for each kind of change: a table of the board before and after, and the
// lines said for it ("!" marks an urgent line: a result, the question).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "BoardWords.h"
#include "Screen.h"

namespace {

using Throw = BoardView::Throw;
using Lines = std::vector<std::string>;

std::string trimmed(const char* text) {
    std::string s = text;
    return s.substr(s.find_first_not_of(' '),
                    s.find_last_not_of(' ') - s.find_first_not_of(' ') + 1);
}

// A board described the way a test reads it; by default round 4, the human to move before
// the first throw, the cursor on die 1, the Player's ones 3 and the Computer's twos 8 entered.
class Board {
  public:
    Board() {
        v.mode = MODE_PLAY;
        v.round = 4;
        v.canThrow = true;
        entered(1, PLAYER, 3).entered(2, COMPUTER, 8).says(MSG_PLAYER);
    }
    static Board waitingForStart() {
        Board b;
        b.v = BoardView();
        b.v.round = 1;
        b.v.cursor = 1;
        return b.says(MSG_PLAYER);
    }
    static Board freshGame() {
        Board b = waitingForStart();
        b.v.mode = MODE_PLAY;
        b.v.canThrow = true;
        return b;
    }

    Board& round(short r) {
        v.round = r;
        return *this;
    }
    Board& computerToMove() {
        v.side = COMPUTER;
        return *this;
    }
    Board& firstThrow(std::initializer_list<short> faces) { return lying(Throw::FIRST, faces); }
    Board& secondThrow(std::initializer_list<short> faces) { return lying(Throw::SECOND, faces); }
    Board& noDice() {
        v.choosing = false;
        v.offers.clear();
        v.thrown = Throw::NONE;
        v.dice = {};
        v.marked = {};
        v.canThrow = true;
        return *this;
    }
    // Marked to throw again after a first throw ("Throw" yellow, nothing can be entered), or
    // turned over after a second throw.
    Board& marked(std::initializer_list<short> dice) {
        for (short d : dice) v.marked[d] = true;
        if (v.thrown == Throw::FIRST) {
            v.canThrow = true;
            v.choosing = false;
            v.offers.clear();
        }
        return *this;
    }
    Board& canThrow() {
        v.canThrow = true;
        return *this;
    }
    Board& offers(std::initializer_list<BoardView::Offer> offers) {
        v.offers = offers;
        v.crossingOut = false;
        return *this;
    }
    Board& crossingOut(std::initializer_list<short> categories) {
        v.offers.clear();
        for (short k : categories) {
            v.offers.push_back({k, 0});
            v.cells[sheet_index(k, PLAYER)] = CELL_OFFERED_X;
        }
        v.crossingOut = true;
        return *this;
    }
    Board& offeredToCrossOut(short k, short side) {
        v.cells[sheet_index(k, side)] = CELL_OFFERED_X;
        return *this;
    }
    Board& says(short m) { return saysText(msg[m]); }
    Board& saysText(const char* text) {
        v.message = trimmed(text);
        return *this;
    }
    Board& cursorOn(short die) {
        v.cursor = die;
        return *this;
    }
    Board& entered(short k, short side, short points) {
        v.cells[sheet_index(k, side)] = points;
        if (points > 0) v.total[side] = static_cast<short>(v.total[side] + points);
        return *this;
    }
    Board& totals(short player, short computer) {
        v.total[PLAYER] = player;
        v.total[COMPUTER] = computer;
        return *this;
    }
    Board& asks(short mode) {
        v.mode = mode;
        v.choosing = false;
        v.offers.clear();
        return says(MSG_THROW_AGAIN);
    }
    Board& gameOver() {
        v.mode = MODE_WAIT_FOR_START;
        return noDice();
    }
    // Five alike on a first throw: the game is won at once, nothing is chosen.
    Board& dormida() {
        v.choosing = false;
        v.offers.clear();
        return says(MSG_DORMIDA);
    }

    BoardView v;

  private:
    Board& lying(Throw t, std::initializer_list<short> faces) {
        v.thrown = t;
        short i = 1;
        for (short f : faces) v.dice[i++] = f;
        v.marked = {};
        v.canThrow = false;
        v.choosing = v.side == PLAYER;
        return says(t == Throw::FIRST ? MSG_CHANGE : MSG_TURN);
    }
};

struct Case {
    const char* what;
    Board before;
    Board after;
    Lines said;  // "!" before an urgent line
    Moment moment = Moment::AFTER_KEY;
};

Lines spoken(const SpokenLines& lines) {
    Lines texts;
    for (const SpokenLine& l : lines) texts.push_back((l.urgent ? "!" : "") + l.text);
    return texts;
}

const Board afterFirst =
    Board().firstThrow({3, 3, 5, 6, 1}).offers({{1, 1}, {3, 6}, {5, 5}, {6, 6}});
const Board afterSecond = Board().secondThrow({3, 3, 3, 6, 1}).offers({{1, 1}, {3, 9}, {6, 6}});
const Board computerFirst = Board().computerToMove().firstThrow({2, 2, 5, 1, 6});

std::vector<Case> turnsAndThrows() {
    return {
        {"the start key",
         Board::waitingForStart(),
         Board::freshGame().firstThrow({3, 3, 5, 6, 1}).offers({{1, 1}, {3, 6}, {5, 5}, {6, 6}}),
         {"New game.", "Round 1. Your turn.", "You threw 3 3 5 6 1.",
          "Offered: ones 1, threes 6, fives 5, sixes 6."}},
        {"the start key's throw rolling",
         Board::waitingForStart(),
         Board::freshGame(),
         {"New game.", "Round 1. Your turn."},
         Moment::AT_PAUSE},
        {"0: a new game",
         afterSecond,
         Board::freshGame(),
         {"New game.", "Round 1. Your turn. Press Enter to throw."}},
        {"a first throw",
         Board(),
         afterFirst,
         {"You threw 3 3 5 6 1.", "Offered: ones 1, threes 6, fives 5, sixes 6."}},
        {"a first throw that fits nothing",
         Board(),
         Board().firstThrow({2, 2, 1, 4, 6}).offers({}),
         {"You threw 2 2 1 4 6.", "Nothing can be entered: mark dice to throw again."}},
        {"a second throw",
         Board().firstThrow({3, 3, 5, 6, 1}).marked({3, 4}),
         afterSecond,
         {"Second throw: 3 3 3 6 1.", "Offered: ones 1, threes 9, sixes 6."}},
        {"a second throw that fits nothing",
         Board().firstThrow({1, 3, 4, 1, 2}).marked({5}),
         Board().secondThrow({1, 3, 4, 1, 6}).crossingOut({2, 9, 10}),
         {"Second throw: 1 3 4 1 6.", "Nothing fits: cross out one of twos, Poca, Grande."}},
        {"one to cross out",
         Board().firstThrow({1, 3, 4, 1, 2}).marked({5}),
         Board().secondThrow({1, 3, 4, 1, 6}).crossingOut({11}),
         {"Second throw: 1 3 4 1 6.", "Nothing fits: cross out second Grande."}},
        {"the human enters, the computer's turn begins",
         afterSecond,
         Board().entered(3, PLAYER, 9).computerToMove().noDice().says(MSG_COMPUTER),
         {"You entered threes: 9. Your total 12.", "Round 4. The computer's turn."},
         Moment::AT_PAUSE},
        {"the human crosses out",
         Board().secondThrow({1, 3, 4, 1, 6}).crossingOut({2, 9}),
         Board().entered(9, PLAYER, CELL_CROSSED_OUT).computerToMove().noDice().says(MSG_COMPUTER),
         {"You crossed out Poca.", "Round 4. The computer's turn."},
         Moment::AT_PAUSE},
        {"the computer's first throw",
         Board().computerToMove().noDice().says(MSG_COMPUTER),
         computerFirst,
         {"The computer threw 2 2 5 1 6."},
         Moment::AT_PAUSE},
        {"the computer marks",
         computerFirst,
         Board().computerToMove().firstThrow({2, 2, 5, 1, 6}).marked({3, 4, 5}),
         {"The computer marks dice 3, 4 and 5 to throw again."},
         Moment::AT_PAUSE},
        {"the computer's second throw",
         Board().computerToMove().firstThrow({2, 2, 5, 1, 6}).marked({3}),
         Board().computerToMove().secondThrow({2, 2, 2, 1, 6}),
         {"The computer's second throw: 2 2 2 1 6."},
         Moment::AT_PAUSE},
        {"the computer must cross out",
         Board().computerToMove().firstThrow({1, 2, 4, 4, 5}),
         Board().computerToMove().secondThrow({1, 2, 4, 4, 5}).offeredToCrossOut(9, COMPUTER),
         {"The computer's second throw: 1 2 4 4 5.",
          "Nothing fits the computer's throw: it crosses one out."},
         Moment::AT_PAUSE},
        {"the computer enters, the human's turn begins",
         Board().computerToMove().secondThrow({1, 2, 4, 4, 5}).offeredToCrossOut(9, COMPUTER),
         Board().round(5).entered(9, COMPUTER, CELL_CROSSED_OUT).noDice(),
         {"The computer crossed out Poca.", "Round 5. Your turn. Press Enter to throw."}},
        {"the computer enters and the human's turn begins at a pause",
         Board().computerToMove().secondThrow({4, 4, 4, 1, 6}),
         Board().round(5).entered(4, COMPUTER, 12).noDice(),
         {"The computer entered fours: 12. Its total 20.", "Round 5. Your turn."},
         Moment::AT_PAUSE},
        {"the computer takes a hand de mano",
         Board().computerToMove().firstThrow({1, 2, 3, 4, 5}),
         Board().computerToMove().firstThrow({1, 2, 3, 4, 5}).says(MSG_ESCALERA_DE_MANO),
         {"Escalera de-mano!"},
         Moment::AT_PAUSE},
        {"the computer throws a hand de mano again",
         Board().computerToMove().firstThrow({2, 2, 5, 5, 5}),
         Board().computerToMove().noDice().says(MSG_CHANGE),
         {"The computer throws all five dice again."},
         Moment::AT_PAUSE},
        {"the computer's joker",
         Board().computerToMove().secondThrow({6, 6, 6, 6, 1}),
         Board().computerToMove().secondThrow({6, 6, 6, 6, 1}).saysText("3rd Grande!          "),
         {"3rd Grande!"},
         Moment::AT_PAUSE},
        {"nothing changed", afterFirst, afterFirst, {}},
    };
}

std::vector<Case> marksTurnsAndCursor() {
    const Board turnedOne =
        Board().secondThrow({3, 3, 3, 1, 1}).marked({4}).says(MSG_YOU_CAN_CHOOSE_2_DICE);
    return {
        {"a die marked",
         afterFirst,
         Board().firstThrow({3, 3, 5, 6, 1}).marked({2}),
         {"Die 2 marked to throw again."}},
        {"another die marked",
         Board().firstThrow({3, 3, 5, 6, 1}).marked({2}),
         Board().firstThrow({3, 3, 5, 6, 1}).marked({2, 5}),
         {"Die 5 marked to throw again."}},
        {"a mark taken back",
         Board().firstThrow({3, 3, 5, 6, 1}).marked({2, 5}),
         Board().firstThrow({3, 3, 5, 6, 1}).marked({5}),
         {"Mark on die 2 taken back."}},
        {"the last mark taken back: the first throw is judged again",
         Board().firstThrow({3, 3, 5, 6, 1}).marked({5}),
         afterFirst,
         {"Mark on die 5 taken back.", "Offered: ones 1, threes 6, fives 5, sixes 6."}},
        {"a die turned over",
         afterSecond,
         Board()
             .secondThrow({3, 3, 3, 1, 1})
             .marked({4})
             .says(MSG_YOU_CAN_CHOOSE_2_DICE)
             .offers({{1, 2}, {3, 9}, {6, 12}, {8, 30}}),
         {"Die 4 turned over: 6 becomes 1.", "You can choose 2 dice",
          "Offered: ones 2, threes 9, sixes 12, Ful 30."}},
        {"a second die turned over, the offers alike",
         turnedOne,
         Board().secondThrow({4, 3, 3, 1, 1}).marked({1, 4}).says(MSG_WHICH_DO_YOU_WANT),
         {"Die 1 turned over: 3 becomes 4.", "Which do you want?"}},
        {"a die turned back",
         turnedOne,
         Board().secondThrow({3, 3, 3, 6, 1}).says(MSG_TURN),
         {"Die 4 turned back: 1 becomes 6.", "Turn?"}},
        {"the cursor moves", afterFirst, Board(afterFirst).cursorOn(3), {"Cursor on die 3, a 5."}},
        {"the cursor moves onto a marked die",
         Board().firstThrow({3, 3, 5, 6, 1}).marked({2}),
         Board().firstThrow({3, 3, 5, 6, 1}).marked({2}).cursorOn(2),
         {"Cursor on die 2, a 3, marked."}},
        {"the cursor moves onto a turned die",
         turnedOne,
         Board(turnedOne).cursorOn(4),
         {"Cursor on die 4, a 1, turned over."}},
        {"the cursor moves before the throw", Board(), Board().cursorOn(5), {"Cursor on die 5."}},
    };
}

std::vector<Case> questionsAndResults() {
    const Board asked = Board().firstThrow({1, 2, 3, 4, 5}).asks(MODE_ASK_ESCALERA);
    const Board lastEntry = Board().round(11).secondThrow({4, 4, 4, 1, 6}).totals(200, 175);
    return {
        {"the question",
         Board(),
         asked,
         {"You threw 1 2 3 4 5.",
          "!Throw again? Escalera de mano counts once a game: Enter throws all five dice "
          "again, any other key plays on without it."}},
        {"yes, throw again",
         asked,
         Board()
             .firstThrow({1, 2, 3, 4, 5})
             .canThrow()
             .says(MSG_PLAYER)
             .offers({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}),
         {"Enter throws all five dice again.",
          "Offered: ones 1, twos 2, threes 3, fours 4, fives 5."}},
        {"no, play on",
         Board().firstThrow({2, 2, 5, 5, 5}).asks(MODE_ASK_FUL),
         Board().firstThrow({2, 2, 5, 5, 5}).says(MSG_PLAYER).offers({{2, 4}, {5, 15}}),
         {"You play on without Ful.", "Offered: twos 4, fives 15."}},
        {"thrown again after yes",
         Board().firstThrow({1, 2, 3, 4, 5}).canThrow().says(MSG_PLAYER).offers({{1, 1}}),
         Board().firstThrow({6, 6, 4, 1, 2}).offers({{1, 1}, {6, 12}}),
         {"You threw 6 6 4 1 2.", "Offered: ones 1, sixes 12."}},
        {"the human wins",
         lastEntry,
         Board().round(11).entered(4, COMPUTER, 12).totals(200, 187).noDice().says(MSG_YOU_WIN),
         {"The computer entered fours: 12. Its total 187.", "!You win, 200 to 187."},
         Moment::AT_PAUSE},
        {"the human loses",
         Board().round(11).secondThrow({4, 4, 4, 1, 6}).totals(125, 208),
         Board()
             .round(11)
             .entered(4, PLAYER, 12)
             .totals(137, 208)
             .computerToMove()
             .noDice()
             .says(MSG_YOU_LOST),
         {"You entered fours: 12. Your total 137.", "!You lost, 137 to 208."},
         Moment::AT_PAUSE},
        {"a draw",
         lastEntry,
         Board().round(11).entered(4, COMPUTER, 25).totals(200, 200).noDice().says(MSG_DRAW),
         {"The computer entered fours: 25. Its total 200.", "!Draw, 200 each."},
         Moment::AT_PAUSE},
        {"the human's Dormida",
         Board(),
         Board().firstThrow({4, 4, 4, 4, 4}).dormida(),
         {"You threw 4 4 4 4 4.", "!Dormida! You win the game at once."},
         Moment::AT_PAUSE},
        {"the computer's Dormida",
         Board().computerToMove().noDice().says(MSG_COMPUTER),
         Board().computerToMove().firstThrow({6, 6, 6, 6, 6}).dormida(),
         {"The computer threw 6 6 6 6 6.", "!Dormida! The computer wins the game at once."},
         Moment::AT_PAUSE},
        {"the game is over",
         Board().noDice().says(MSG_YOU_WIN),
         Board().gameOver().says(MSG_YOU_WIN),
         {"Press any key to start a new game."}},
        {"the board set out after a Dormida",
         Board().firstThrow({4, 4, 4, 4, 4}).dormida(),
         Board::waitingForStart(),
         {"Press any key to start a new game."}},
    };
}

class BoardWordsTest : public ::testing::TestWithParam<Case> {};

TEST_P(BoardWordsTest, SaysEachChangeOnce) {
    const Case& c = GetParam();
    EXPECT_EQ(spoken(words_for_change(c.before.v, c.after.v, c.moment)), c.said) << c.what;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* p = info.param.what; *p; p++)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(TurnsAndThrows, BoardWordsTest, ::testing::ValuesIn(turnsAndThrows()),
                         caseName);
INSTANTIATE_TEST_SUITE_P(MarksTurnsAndCursor, BoardWordsTest,
                         ::testing::ValuesIn(marksTurnsAndCursor()), caseName);
INSTANTIATE_TEST_SUITE_P(QuestionsAndResults, BoardWordsTest,
                         ::testing::ValuesIn(questionsAndResults()), caseName);

// Each message of the table appearing on its own: said whole unless another line already says
// what it says (the turn, the throw, the result, the question).
TEST(BoardWords, EveryMessageOfTheTableIsSaidOnceInItsOwnWordsOrInTheLineThatSaysIt) {
    const struct {
        Message m;
        Lines said;
    } table[] = {
        {MSG_PLAYER, {}},
        {MSG_COMPUTER, {}},
        {MSG_CHANGE, {}},
        {MSG_TURN, {"Turn?"}},
        {MSG_YOU_CAN_CHOOSE_2_DICE, {"You can choose 2 dice"}},
        {MSG_WHICH_DO_YOU_WANT, {"Which do you want?"}},
        {MSG_YOU_WIN, {"!You win, 30 to 30."}},
        {MSG_YOU_LOST, {"!You lost, 30 to 30."}},
        {MSG_DRAW, {"!Draw, 30 each."}},
        {MSG_ESCALERA_DE_MANO, {"Escalera de-mano!"}},
        {MSG_FUL_DE_MANO, {"Ful de-mano!"}},
        {MSG_POCA_DE_MANO, {"Poca de-mano!"}},
        {MSG_DORMIDA, {"!Dormida! You win the game at once."}},
        {MSG_THROW_AGAIN, {}},
    };
    ASSERT_EQ(std::size(table), static_cast<size_t>(MESSAGE_COUNT));
    const Board before = Board().secondThrow({1, 2, 4, 4, 5}).totals(30, 30).saysText("x");
    for (const auto& row : table) {
        Board after = before;
        after.says(row.m);
        EXPECT_EQ(spoken(words_for_change(before.v, after.v, Moment::AT_PAUSE)), row.said)
            << msg[row.m];
    }
}

}  // namespace
