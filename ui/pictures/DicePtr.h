#pragma once

#include "GraphicInfo.h"

// The pictures, RGB565 words row by row; picture n of an array starts n * w * h words in.
extern const unsigned short cdptrxx[7 * 20 * 20];  // 20 x 20 dice: 0 blank, 1 to 6 the faces
extern const unsigned short Bar[2 * 20 * 2];       // 20 x 2: 0 blue mark, 1 board green
extern const unsigned short Bar2[2 * 20 * 2];      // 20 x 2: 0 black cursor, 1 board green
extern const unsigned short ttl_dadex[96 * 32];    // the title picture

void putDice(vorda::GraphicInfo* g, short f, short x, short y);
void putBar(vorda::GraphicInfo* g, short k, short x, short y);
void putBar2(vorda::GraphicInfo* g, short k, short x, short y);
