#pragma once

#include <string>
#include <vector>

#include "DadexWork.h"

// Checks the invariants the rules rely on, in the game record as it stands between two
// actions (after a key's action, or after the computer's whole turn), and returns one
// human-readable line per violation; an empty list means the record is sound:
//
// - while dice may be marked (can_change 1), n_changed equals the number of dice with
//   changed 1; the second throw clears the marks but leaves n_changed counting the dice
//   that were thrown again, until the turn ends;
// - n_turned equals the number of dice with turned 1;
// - a filled category (filled 1) has a score above 0 or -2 (" 0"), and avail 0;
// - total[s] is the sum of the positive scores of side s's filled categories;
// - can_change and can_turn are never both 1;
// - the group counts add up to 5 once they have been counted, that is while any die shows
//   a face (dice are 0 between turns);
// - cursor is 1 to 5 once the record is configured (info set);
// - during a game (side or round set by newgame), side is 1 or 2 and round 1 to 11.
//
// It reads only the record, so the soak test and the fuzzer can call it after every step.
std::vector<std::string> recordViolations(const DadexWork& w);

// The violations on one line each, for a test's failure message; "" when there are none.
std::string describeViolations(const std::vector<std::string>& violations);
