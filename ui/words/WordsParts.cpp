// The parts the board's lines are made of.
#include <string>

#include "BoardWords.h"
#include "Screen.h"

namespace {

const char* const CATEGORY_NAMES[LAST_CATEGORY + 1] = {"",      "ones",  "twos",   "threes",
                                                       "fours", "fives", "sixes",  "Escalera",
                                                       "Ful",   "Poca",  "Grande", "second Grande"};

std::string number(int n) {
    return std::to_string(n);
}

std::string offer_text(const BoardView::Offer& o, bool crossingOut) {
    if (crossingOut) return category_name(o.category);
    return category_name(o.category) + " " + number(o.points);
}

std::string joined(const std::vector<std::string>& items, const char* comma, const char* last) {
    std::string text;
    for (size_t i = 0; i < items.size(); i++) {
        if (i > 0) text += i + 1 == items.size() ? last : comma;
        text += items[i];
    }
    return text;
}

}  // namespace

std::string category_name(short k) {
    return k >= FIRST_CATEGORY && k <= LAST_CATEGORY ? CATEGORY_NAMES[k] : "";
}

std::string dice_text(const BoardView& v) {
    std::string text;
    for (short i = 1; i <= DICE; i++) text += (i > 1 ? " " : "") + number(v.dice[i]);
    return text;
}

std::string listed(const std::vector<std::string>& items) {
    return joined(items, ", ", " and ");
}

std::string comma_separated(const std::vector<std::string>& items) {
    return joined(items, ", ", ", ");
}

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
    return text;
}

std::string dice_named(const std::vector<short>& dice) {
    std::vector<std::string> numbers;
    for (short d : dice) numbers.push_back(number(d));
    return (dice.size() == 1 ? "die " : "dice ") + listed(numbers);
}

std::string turn_line(const BoardView& v) {
    const std::string round = "Round " + number(v.round) + ". ";
    return round + (v.side == PLAYER ? "Your turn." : "The computer's turn.");
}

std::string cursor_line(const BoardView& v) {
    std::string text = "Cursor on die " + number(v.cursor);
    if (v.thrown != BoardView::Throw::NONE) {
        text += ", a " + number(v.dice[v.cursor]);
        if (v.marked[v.cursor])
            text += v.thrown == BoardView::Throw::FIRST ? ", marked" : ", turned over";
    }
    return text + ".";
}

std::string offers_line(const BoardView& v) {
    if (v.offers.empty()) return "Nothing can be entered: mark dice to throw again.";
    std::vector<std::string> offers;
    for (const BoardView::Offer& o : v.offers) offers.push_back(offer_text(o, v.crossingOut));
    if (!v.crossingOut) return "Offered: " + comma_separated(offers) + ".";
    return (offers.size() == 1 ? "Nothing fits: cross out " : "Nothing fits: cross out one of ") +
           comma_separated(offers) + ".";
}

std::string question_line(const BoardView& v) {
    const std::string hand = category_name(asked_category(v.mode));
    return "Throw again? " + hand + " de mano counts once a game: Enter throws all five dice " +
           "again, any other key plays on without it.";
}

std::string result_line(const BoardView& v) {
    const std::string mine = number(v.total[PLAYER]);
    const std::string its = number(v.total[COMPUTER]);
    if (shows(v, MSG_YOU_WIN)) return "You win, " + mine + " to " + its + ".";
    if (shows(v, MSG_YOU_LOST)) return "You lost, " + mine + " to " + its + ".";
    if (shows(v, MSG_DRAW)) return "Draw, " + mine + " each.";
    if (shows(v, MSG_DORMIDA))
        return v.side == PLAYER ? "Dormida! You win the game at once."
                                : "Dormida! The computer wins the game at once.";
    return "";
}
