// The whole board in words, on request, and why a key of play changed nothing.
#include "BoardWords.h"
#include "CommandKeys.h"
#include "Screen.h"

namespace {

using Throw = BoardView::Throw;

std::vector<short> marked_dice(const BoardView& v) {
    std::vector<short> dice;
    for (short i = 1; i <= DICE; i++)
        if (v.marked[i]) dice.push_back(i);
    return dice;
}

std::string dice_line(const BoardView& v) {
    if (v.thrown == Throw::NONE) return "No dice thrown yet.";
    const bool first = v.thrown == Throw::FIRST;
    const std::vector<short> marked = marked_dice(v);
    std::string text = (first ? "First throw: " : "Second throw: ") + dice_text(v) + ". ";
    if (marked.empty()) return text + (first ? "No die marked." : "No die turned over.");
    return text + (first ? "Marked to throw again: " : "Turned over: ") + dice_named(marked) + ".";
}

// "Player sheet: ones 3, fours crossed out; open: twos, threes. Total 86."
std::string sheet_line(const BoardView& v, short side) {
    std::vector<std::string> done, open;
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++) {
        const short shown = v.cells[sheet_index(k, side)];
        if (!entered(v, k, side))
            open.push_back(category_name(k));
        else if (shown == CELL_CROSSED_OUT)
            done.push_back(category_name(k) + " crossed out");
        else
            done.push_back(category_name(k) + " " + std::to_string(shown));
    }
    std::string text = std::string(who[side - 1]) + " sheet: ";
    if (done.empty())
        text += "everything open";
    else
        text += comma_separated(done) +
                (open.empty() ? "; nothing open" : "; open: " + comma_separated(open));
    return text + ". Total " + std::to_string(v.total[side]) + ".";
}

std::string status_line(const BoardView& v) {
    if (v.mode != MODE_WAIT_FOR_START) return turn_line(v);
    if (shows_result(v)) return "The game is over. " + result_line(v);
    return "No game in play.";
}

// The category a key would enter on this board; NEXT_GRANDE is the first open Grande.
short category_meant(char key, const BoardView& v) {
    const short k = category_of_key(key);
    if (k != NEXT_GRANDE) return k;
    return entered(v, GRANDE, PLAYER) ? SECOND_GRANDE : GRANDE;
}

std::string refused_choice(short k, const BoardView& v) {
    if (v.thrown == Throw::NONE) return "Nothing is thrown yet: press Enter to throw.";
    if (v.thrown == Throw::FIRST && any_marked(v))
        return "Dice are marked: throw them, or take the marks back, before entering.";
    if (entered(v, k, PLAYER)) return capitalised(category_name(k)) + " is entered already.";
    return capitalised(category_name(k)) + " cannot be entered with these dice.";
}

}  // namespace

SpokenLines words_for_whole_board(const BoardView& now) {
    SpokenLines lines;
    auto say = [&lines](const std::string& text) { lines.push_back({text, false}); };
    say(status_line(now));
    if (now.mode == MODE_WAIT_FOR_START) {
        say("Press any key to start a new game.");
        say(cursor_line(now));
    } else {
        say(dice_line(now));
        say(cursor_line(now));
        if (!now.message.empty()) say("Message: " + now.message);
        if (asks_question(now)) say(question_line(now));
        if (now.choosing) say(offers_line(now));
    }
    say(sheet_line(now, PLAYER));
    say(sheet_line(now, COMPUTER));
    return lines;
}

std::string words_for_refusal(char key, const BoardView& now) {
    if (now.mode != MODE_PLAY) return "";
    if (category_of_key(key) != 0) return refused_choice(category_meant(key, now), now);
    if (cursor_step_of_key(key) != 0)
        return "The cursor is on die " + std::to_string(now.cursor) + " already.";
    if (key == KEY_ENTER) {
        if (now.thrown == Throw::SECOND) return "There is no third throw: enter the throw.";
        if (now.thrown == Throw::FIRST) return "Nothing is marked to throw again.";
    }
    if (key == KEY_SPACE) {
        if (now.thrown == Throw::NONE) return "Nothing is thrown yet: press Enter to throw.";
        if (now.thrown == Throw::SECOND) return "Two dice are turned over already.";
    }
    return "";
}
