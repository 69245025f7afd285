#pragma once

#include "DadexWork.h"

// Enters one of the categories the hand can fill: 0 when entered, 1 when none was offered.
short select_com(DadexWork* w);
// Chooses the category to cross out and enters it.
short select_X(DadexWork* w);
// The second half of the crossing-out order: 0 when entered, 1 when none was offered.
short select_X2(DadexWork* w);
