#include "BoardView.h"

#include <algorithm>

#include "Scoring.h"
#include "Screen.h"

namespace {

std::string without_blanks_around(const char* text) {
    std::string s = text;
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// No dice are in play before the first throw of a turn (nothing may be marked or turned),
// once the turn's dice are cleared, and when the game is over.
BoardView::Throw throw_in_play(const DadexWork* w) {
    if (w->mode == MODE_WAIT_FOR_START) return BoardView::Throw::NONE;
    if (w->can_change != 1 && w->can_turn != 1) return BoardView::Throw::NONE;
    for (short i = 1; i <= DICE; i++)
        if (w->dice[i] == 0) return BoardView::Throw::NONE;
    return w->can_turn == 1 ? BoardView::Throw::SECOND : BoardView::Throw::FIRST;
}

// An open cell shows " X" or nothing; what the judgement writes into an open cell's score is
// not drawn.
short cell_shown(const DadexWork* w, int e) {
    if (w->filled[e] == 1) return w->score[e];
    return w->score[e] == CELL_OFFERED_X ? CELL_OFFERED_X : CELL_EMPTY;
}

// The human chooses after a throw that has come to rest with no die marked, once it is judged.
bool human_chooses(const DadexWork* w, const BoardView& v) {
    if (v.side != PLAYER || v.mode != MODE_PLAY || w->can_select != 1) return false;
    return v.thrown == BoardView::Throw::SECOND ||
           (v.thrown == BoardView::Throw::FIRST && !any_marked(v));
}

void add_offers(const DadexWork* w, BoardView& v) {
    v.choosing = human_chooses(w, v);
    if (!v.choosing) return;
    v.crossingOut = w->n_avail == 0;
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++) {
        if (w->avail[sheet_index(k, PLAYER)] != 1) continue;
        v.offers.push_back({k, v.crossingOut ? short(0) : points_for(w, k).value});
    }
}

}  // namespace

BoardView view_of(const DadexWork* w, const BoardView& before) {
    BoardView v;
    v.mode = w->mode;
    v.round = w->round;
    v.side = w->side;
    v.message = without_blanks_around(message_shown());
    v.thrown = throw_in_play(w);
    v.canThrow = w->can_throw == 1;
    v.cursor = w->cursor;
    if (v.thrown != BoardView::Throw::NONE) {
        const bool settled = !v.canThrow || before.thrown == BoardView::Throw::NONE;
        for (short i = 1; i <= DICE; i++) {
            v.dice[i] = settled ? w->dice[i] : before.dice[i];
            v.marked[i] = (v.thrown == BoardView::Throw::FIRST ? w->changed[i] : w->turned[i]) == 1;
        }
    }
    for (short s = PLAYER; s <= COMPUTER; s++) {
        v.total[s] = w->total[s];
        for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++)
            v.cells[sheet_index(k, s)] = cell_shown(w, sheet_index(k, s));
    }
    add_offers(w, v);
    return v;
}

bool entered(const BoardView& v, short k, short side) {
    const short shown = v.cells[sheet_index(k, side)];
    return shown > 0 || shown == CELL_CROSSED_OUT;
}

bool shows(const BoardView& v, short m) {
    return v.message == without_blanks_around(msg[m]);
}

bool shows_result(const BoardView& v) {
    return shows(v, MSG_YOU_WIN) || shows(v, MSG_YOU_LOST) || shows(v, MSG_DRAW) ||
           shows(v, MSG_DORMIDA);
}

bool asks_question(const BoardView& v) {
    return asks_throw_again(v.mode);
}

bool any_marked(const BoardView& v) {
    return std::any_of(v.marked.begin() + 1, v.marked.end(), [](bool m) { return m; });
}
