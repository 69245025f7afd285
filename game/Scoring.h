#pragma once

#include "DadexWork.h"

// The category key used for "the next open Grande".
constexpr short NEXT_GRANDE = 103;

// What choosing category k would write for the side to move with the present dice, when the
// judgement found something possible: its points, and the count the choice raises besides the
// total (the Grandes, or the hands de mano of its kind).
enum class RaisedCount { NONE, GRANDES, DEMANO };
struct Points {
    short value;
    RaisedCount raises;
};
Points points_for(const DadexWork* w, short k);

// Chooses a category (or NEXT_GRANDE) for the side to move; returns what the change of
// side returns (1 when the game ended at once), 0 when refused.
short select_(DadexWork* w, short category);
// Marks the category used and redraws its cell.
void fill_sheet(DadexWork* w, short category);
// Chooses the first category that may be chosen now, after a pause.
short select_only1(DadexWork* w);
