// The lines for a change of the board: what the board showed before against what it shows
// now, one short line for each thing that changed, in the order a player would follow them.
#include "BoardWords.h"

#include "Screen.h"

namespace {

using Throw = BoardView::Throw;

struct Change {
    const BoardView& before;
    const BoardView& after;
    Moment moment;
    SpokenLines lines;
    bool turnSaid = false;   // the line of a new turn (or a new game)
    bool throwSaid = false;  // the line of a throw that has just come to rest
    bool answerSaid = false;

    void say(const std::string& text) { lines.push_back({text, false}); }
    void sayAtOnce(const std::string& text) { lines.push_back({text, true}); }
    bool sameTurn() const {
        return before.side == after.side && before.round == after.round && !turnSaid;
    }
    bool human() const { return after.side == PLAYER; }
};

// Round 1, both sheets empty, the human to move.
bool fresh(const BoardView& v) {
    if (v.round != 1 || v.side != PLAYER) return false;
    for (short s = PLAYER; s <= COMPUTER; s++)
        for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++)
            if (v.cells[sheet_index(k, s)] != CELL_EMPTY) return false;
    return true;
}

bool unthrown_new_game(const BoardView& v) {
    return v.mode != MODE_WAIT_FOR_START && fresh(v) && v.thrown == Throw::NONE;
}

void say_entry(Change& c, short k, short side) {
    const short shown = c.after.cells[sheet_index(k, side)];
    const std::string who = side == PLAYER ? "You" : "The computer";
    if (shown == CELL_CROSSED_OUT) {
        c.say(who + " crossed out " + category_name(k) + ".");
        return;
    }
    const std::string whose = side == PLAYER ? "Your" : "Its";
    c.say(who + " entered " + category_name(k) + ": " + std::to_string(shown) + ". " + whose +
          " total " + std::to_string(c.after.total[side]) + ".");
}

// The side that has just played first: its entry ends the turn that the other's follows.
void say_entries(Change& c) {
    for (short side : {c.before.side, other_side_of(c.before.side)})
        for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++)
            if (!entered(c.before, k, side) && entered(c.after, k, side)) say_entry(c, k, side);
}

void say_new_game_and_turn(Change& c) {
    const BoardView& a = c.after;
    if (a.mode == MODE_WAIT_FOR_START || shows_result(a)) return;
    const bool newGame = c.before.mode == MODE_WAIT_FOR_START ||
                         (unthrown_new_game(a) && !unthrown_new_game(c.before));
    if (newGame) c.say("New game.");
    if (!newGame && c.before.side == a.side && c.before.round == a.round) return;
    // The human is told to throw once the key's work is done, not while the start key's
    // own throw is rolling.
    const bool waitsForEnter =
        c.human() && a.thrown == Throw::NONE && c.moment == Moment::AFTER_KEY;
    c.say(turn_line(a) + (waitsForEnter ? " Press Enter to throw." : ""));
    c.turnSaid = true;
}

bool first_throw_landed(const Change& c) {
    const BoardView& a = c.after;
    const BoardView& b = c.before;
    if (a.thrown != Throw::FIRST || a.canThrow || any_marked(a)) return false;
    if (!c.sameTurn() || b.thrown == Throw::NONE) return true;
    // Thrown again as a first throw, after the answer to "    Throw again?     ".
    return b.thrown == Throw::FIRST && b.canThrow && !any_marked(b);
}

void say_throw(Change& c) {
    const BoardView& a = c.after;
    const std::string dice = dice_text(a);
    if (first_throw_landed(c)) {
        c.say(c.human() ? "You threw " + dice + "." : "The computer threw " + dice + ".");
        c.throwSaid = true;
    } else if (a.thrown == Throw::SECOND && (!c.sameTurn() || c.before.thrown != Throw::SECOND)) {
        c.say(c.human() ? "Second throw: " + dice + "."
                        : "The computer's second throw: " + dice + ".");
        c.throwSaid = true;
    } else if (a.thrown == Throw::NONE && c.before.thrown != Throw::NONE && c.sameTurn() &&
               !c.human() && a.mode == MODE_PLAY && !shows_result(a)) {
        c.say("The computer throws all five dice again.");
    }
}

void say_marks_of_first_throw(Change& c) {
    std::vector<short> marked, unmarked;
    for (short i = 1; i <= DICE; i++) {
        if (c.after.marked[i] && !c.before.marked[i]) marked.push_back(i);
        if (!c.after.marked[i] && c.before.marked[i]) unmarked.push_back(i);
    }
    if (!marked.empty()) {
        const std::string dice = dice_named(marked);
        c.say(c.human() ? capitalised(dice) + " marked to throw again."
                        : "The computer marks " + dice + " to throw again.");
    }
    if (!unmarked.empty()) {
        const std::string marks = unmarked.size() == 1 ? "mark on " : "marks on ";
        c.say(c.human() ? capitalised(marks) + dice_named(unmarked) + " taken back."
                        : "The computer takes back the " + marks + dice_named(unmarked) + ".");
    }
}

void say_turned_dice(Change& c) {
    for (short i = 1; i <= DICE; i++) {
        if (c.after.marked[i] == c.before.marked[i]) continue;
        const std::string how = c.after.marked[i] ? " turned over: " : " turned back: ";
        c.say("Die " + std::to_string(i) + how + std::to_string(c.before.dice[i]) + " becomes " +
              std::to_string(c.after.dice[i]) + ".");
    }
}

void say_marks(Change& c) {
    if (c.throwSaid || !c.sameTurn() || c.after.thrown != c.before.thrown) return;
    if (c.after.thrown == Throw::FIRST) say_marks_of_first_throw(c);
    if (c.after.thrown == Throw::SECOND) say_turned_dice(c);
}

void say_cursor(Change& c) {
    if (c.after.cursor != c.before.cursor) c.say(cursor_line(c.after));
}

// The message line, whole, when no other line already says what it says.
void say_message(Change& c) {
    const BoardView& a = c.after;
    if (a.message.empty() || a.message == c.before.message) return;
    for (short m : {MSG_PLAYER, MSG_COMPUTER, MSG_CHANGE, MSG_YOU_WIN, MSG_YOU_LOST, MSG_DRAW,
                    MSG_DORMIDA, MSG_THROW_AGAIN})
        if (shows(a, m)) return;
    if (shows(a, MSG_TURN) && c.throwSaid) return;
    c.say(a.message);
}

void say_answer(Change& c) {
    if (!asks_question(c.before) || asks_question(c.after)) return;
    if (c.after.canThrow && !c.before.canThrow)
        c.say("Enter throws all five dice again.");
    else
        c.say("You play on without " + category_name(asked_category(c.before.mode)) + ".");
    c.answerSaid = true;
}

void say_offers(Change& c) {
    const BoardView& a = c.after;
    const BoardView& b = c.before;
    if (!a.choosing) return;
    const bool changed = !b.choosing || a.offers != b.offers || a.crossingOut != b.crossingOut ||
                         c.throwSaid || c.answerSaid;
    if (changed) c.say(offers_line(a));
}

bool shows_offer_to_cross_out(const BoardView& v, short side) {
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++)
        if (v.cells[sheet_index(k, side)] == CELL_OFFERED_X) return true;
    return false;
}

void say_computer_crossing_out(Change& c) {
    if (shows_offer_to_cross_out(c.after, COMPUTER) &&
        !shows_offer_to_cross_out(c.before, COMPUTER))
        c.say("Nothing fits the computer's throw: it crosses one out.");
}

void say_question(Change& c) {
    if (asks_question(c.after) && !asks_question(c.before)) c.sayAtOnce(question_line(c.after));
}

void say_result(Change& c) {
    if (shows_result(c.after) && c.after.message != c.before.message)
        c.sayAtOnce(result_line(c.after));
}

void say_game_over(Change& c) {
    if (c.after.mode == MODE_WAIT_FOR_START && c.before.mode != MODE_WAIT_FOR_START)
        c.say("Press any key to start a new game.");
}

}  // namespace

SpokenLines words_for_change(const BoardView& before, const BoardView& after, Moment moment) {
    Change c{before, after, moment, {}};
    say_entries(c);
    say_new_game_and_turn(c);
    say_throw(c);
    say_marks(c);
    say_cursor(c);
    say_message(c);
    say_answer(c);
    say_offers(c);
    say_computer_crossing_out(c);
    say_question(c);
    say_result(c);
    say_game_over(c);
    return c.lines;
}
