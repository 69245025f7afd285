#pragma once

#include "DadexWork.h"

// Judges the hand of the side to move: 1 when the game ended, 0 otherwise,
// 2 without judging for a side other than 1 or 2.
short judge_dadex(DadexWork* w);
short judge_player(DadexWork* w);
short judge1(DadexWork* w);
void judge2(DadexWork* w);
void count1(DadexWork* w);
void count2(DadexWork* w);
void judge_16_1(DadexWork* w);
void judge_16_2(DadexWork* w);
void judge_escalera2(DadexWork* w);
void judge_ful2(DadexWork* w);
void judge_poca2(DadexWork* w);
void judge_grande(DadexWork* w);
// Offers the open categories for crossing out.
void XXX(DadexWork* w);
// Offers one category for crossing out: 1 when offered, 0 when already filled.
short set_X(DadexWork* w, short category);
// Copies n values from src to dst and sorts dst ascending.
void bsort(short* src, short* dst, long n);
// Compares five values byte by byte in memory order: 0 when equal.
short cmp5(short* a, short* b);
