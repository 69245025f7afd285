#pragma once

#include "DadexWork.h"

// Configuration at start-up.
void Dadex_Init(DadexWork* w);
// A new game: resets and redraws everything that belongs to one game.
void newgame(DadexWork* w);
// Clears side s's sheet flags, total, Grandes and de mano counts.
void init_var(DadexWork* w, short s);
// Withdraws every offer of the side to move and redraws its open cells empty.
void init_sheet(DadexWork* w);
// Clears both face-count arrays.
void cancel_count(DadexWork* w);
// Shows every die as a one and clears the per-die marks.
void init_dice(DadexWork* w);
// The turn state of the first throw of round 1.
void init_stat(DadexWork* w);
// The flags and counts of a turn as before its first throw: nothing thrown, marked, turned
// or offered; whether "Throw" may be pressed is left to the caller.
void reset_turn(DadexWork* w);
