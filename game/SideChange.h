#pragma once

#include "DadexWork.h"

// Ends the turn and starts the next (the computer's runs inside), or ends the game.
short change_player(DadexWork* w);
// Compares the totals, announces the result and ends the game.
void winner(DadexWork* w);
// Makes the side's name blink.
void Winp(DadexWork* w, short side);
// Puts the game into its ended state; returns 1.
short game_end(DadexWork* w);
// Paints both sheets for a Dormida of the side to move.
void fever(DadexWork* w, short a, short b);
