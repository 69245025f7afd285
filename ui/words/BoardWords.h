#pragma once

#include <string>
#include <vector>

#include "BoardView.h"

// The board in words: one short line for each thing that changed between two views of the
// board, the whole board on request, and why a key changed nothing. The lines are made here
// only, from the board's own terms; a front end just says them.
struct SpokenLine {
    std::string text;
    bool urgent;  // a result or the question: to be heard at once
};
using SpokenLines = std::vector<SpokenLine>;

// When the words are made: once a key's work is done, or at a pause while the game runs on
// (the computer's turn, a roll, the blinking winner).
enum class Moment { AFTER_KEY, AT_PAUSE };

SpokenLines words_for_change(const BoardView& before, const BoardView& after, Moment moment);
SpokenLines words_for_whole_board(const BoardView& now);
// Why a key of play changed nothing on the board `now`; empty for a key that means nothing.
std::string words_for_refusal(char key, const BoardView& now);

// The parts of the lines, shared by the words for a change and for the whole board.
std::string category_name(short k);         // "ones" ... "sixes", "Escalera", ..., "second Grande"
std::string dice_text(const BoardView& v);  // "3 3 5 6 1", the dice left to right
std::string turn_line(const BoardView& v);  // "Round 4. Your turn."
std::string cursor_line(const BoardView& v);
std::string offers_line(const BoardView& v);
std::string question_line(const BoardView& v);
std::string result_line(const BoardView& v);
// "die 2", "dice 2 and 4", "dice 1, 3 and 5".
std::string dice_named(const std::vector<short>& dice);
// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items);
// "a, b, c".
std::string comma_separated(const std::vector<std::string>& items);
// The first letter in upper case.
std::string capitalised(std::string text);
