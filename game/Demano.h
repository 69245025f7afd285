#pragma once

#include "DadexWork.h"

// First-throw judgements of the hands de mano.
void judge_escalera1(DadexWork* w);
void judge_ful1(DadexWork* w);
void judge_poca1(DadexWork* w);
// Five alike on a first throw: ends the game and returns 1; else 0.
short judge_dormida(DadexWork* w);
// Opens the human's question about a repeated hand de mano of category 7, 8 or 9.
void demano2(DadexWork* w, short category);
