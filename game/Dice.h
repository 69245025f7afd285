#pragma once

#include "DadexWork.h"

// The throw command: 2 when throwing is not allowed, 1 when the judgement ended the game
// (a Dormida), else 0.
short throw0(DadexWork* w);
// Rolls all five dice.
void throw1(DadexWork* w);
// Rolls the marked dice one after the other.
void throw2(DadexWork* w);
// Makes the thrown faces the judged faces and clears every mark.
void set_dice(DadexWork* w);
// The Space action: marks, or turns over, the die by the phase of the turn.
void push_dice(DadexWork* w, short die);
// Marks the die for the second throw, or takes the mark back.
void change(DadexWork* w, short die);
// Turns the die over, or back.
void turn(DadexWork* w, short die);
// Ends the turn's dice: nothing is counted until the next throw.
void clear_dice(DadexWork* w);
// Toggles the marks of dice showing face, at most limit of them (0: all).
void change2(DadexWork* w, short face, short limit);
