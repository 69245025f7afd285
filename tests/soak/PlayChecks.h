#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DadexWork.h"

// What must hold between two keys of a game, in the record and on the board as the window
// would show it: the record's own invariants (RecordInvariants), and a board that tells the
// player the truth about it:
//
// - every used cell shows its points, or " 0" when crossed out; an open cell shows " X"
//   while it is offered for crossing out and is plain otherwise (the joker's values are
//   not drawn before the choice);
// - each side's total shows the record's total (blank for 0), unless "Infinity" stands in
//   its place after a Dormida;
// - the round counter shows the round ("Game%3d");
// - the message line shows one of the game's messages;
// - "Throw" is on yellow exactly when a throw is allowed;
// - the cursor mark is under the cursor's die, and only there;
// - while the human's dice are on the table, each die shows its face and carries a mark
//   exactly when it is marked for throwing again or turned over.
//
// Returns one line per violation; an empty list means all is well.
std::vector<std::string> playViolations(const DadexWork& w, const uint16_t* frame);

// True when the message line of the frame reads message k of the game's table.
bool showsMessage(const DadexWork& w, const uint16_t* frame, short k);

// True when "Infinity" stands where side s's total is shown.
bool showsInfinity(const DadexWork& w, const uint16_t* frame, short s);
