#pragma once

#include "DadexWork.h"

// The category key used for "the next open Grande".
constexpr short NEXT_GRANDE = 103;

// Chooses a category (or NEXT_GRANDE) for the side to move; returns what the change of
// side returns (1 when the game ended at once), 0 when refused.
short select_(DadexWork* w, short category);
// Marks the category used and redraws its cell.
void fill_sheet(DadexWork* w, short category);
// Chooses the first category that may be chosen now, after a pause.
short select_only1(DadexWork* w);
