#pragma once

#include <array>
#include <string>
#include <vector>

#include "DadexWork.h"
#include "RecordNumbers.h"

// What the board shows, in the terms the words tell it in: made from the record and from what
// the board reports of its message line, never from the pixels.
struct BoardView {
    // Which throw the dice in play come from: none before a turn's first throw, between turns
    // and once a game is over; the first throw (also while dice are marked to throw again);
    // the second throw (also while dice are turned over).
    enum class Throw { NONE, FIRST, SECOND };

    // A category the human may choose now, and what choosing it writes (0 when it is
    // crossed out).
    struct Offer {
        short category;
        short points;
        bool operator==(const Offer& o) const {
            return category == o.category && points == o.points;
        }
    };

    short mode = MODE_WAIT_FOR_START;
    short round = 0;
    short side = PLAYER;
    std::string message;  // the message line without the blanks around it
    Throw thrown = Throw::NONE;
    bool canThrow = false;        // "Throw" on yellow: Enter throws
    std::array<short, 6> dice{};  // by die 1 to 5, left to right; 0 while none is in play
    // By die: marked to throw again (first throw) or turned over (second throw).
    std::array<bool, 6> marked{};
    short cursor = 1;
    // By sheet_index: what each cell shows, its points, CELL_EMPTY, CELL_OFFERED_X or
    // CELL_CROSSED_OUT.
    std::array<short, 36> cells{};
    std::array<short, 3> total{};  // by side
    // The human may choose a category now; with no offers, dice must be marked instead.
    bool choosing = false;
    std::vector<Offer> offers;  // the human's choices now, in category order
    bool crossingOut = false;   // the offers are to cross one category out
};

// The board of the record w as it is now. While Enter may throw, the dice show what they
// settled on last (`before`), so that the faces shown while they roll are never taken for a
// throw.
BoardView view_of(const DadexWork* w, const BoardView& before);

// The category has been entered, with points or crossed out.
bool entered(const BoardView& v, short k, short side);
// The message line shows message m of the table.
bool shows(const BoardView& v, short m);
// A result is on the message line: a win, a loss, a draw or a Dormida.
bool shows_result(const BoardView& v);
// The mode asks "    Throw again?     ".
bool asks_question(const BoardView& v);
// Some die is marked to throw again, or turned over.
bool any_marked(const BoardView& v);
