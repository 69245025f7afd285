#pragma once

#include "DadexWork.h"

// Fills group and group_code from the dice; returns group_code.
short count_group(DadexWork* w);
// Keeps the dice of the first group with exactly n dice, marks all others.
void keep3(DadexWork* w, short n);
// Keeps up to n dice of the group of face, marks all others.
void keep_alt(DadexWork* w, short face, short n);
// The pattern rules: each marks the dice to throw again.
void choice14(DadexWork* w);
void choice23(DadexWork* w);
void choice113(DadexWork* w);
void choice113_2(DadexWork* w);
void choice122(DadexWork* w);
