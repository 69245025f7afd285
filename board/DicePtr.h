#pragma once

#include <array>

#include "GraphicInfo.h"

// The pictures, RGB565 words row by row; picture n of an array starts n * w * h words in.
constexpr int DIE_PICTURE_SIZE = 20;  // dice are 20 x 20
constexpr int DIE_PICTURE_WORDS = 20 * 20;
constexpr int BAR_PICTURE_WORDS = 20 * 2;  // bars are 20 x 2
constexpr int TITLE_WIDTH = 96;
constexpr int TITLE_HEIGHT = 32;

// 20 x 20 dice: 0 a die without pips, 1 to 6 the faces.
extern const std::array<unsigned short, 7 * DIE_PICTURE_WORDS> cdptrxx;
// 20 x 2 marks under a die: 0 blue (marked), 1 board green (no mark).
extern const std::array<unsigned short, 2 * BAR_PICTURE_WORDS> Bar;
// 20 x 2 cursor under a die: 0 black (the cursor), 1 board green (no cursor).
extern const std::array<unsigned short, 2 * BAR_PICTURE_WORDS> Bar2;
// The title picture, 96 x 32, blended in over the board at start-up.
extern const unsigned short ttl_dadex[TITLE_WIDTH * TITLE_HEIGHT];

// Picture numbers are not checked: callers stay within the arrays.
void putDice(vorda::GraphicInfo* g, short f, short x, short y);
void putBar(vorda::GraphicInfo* g, short k, short x, short y);
void putBar2(vorda::GraphicInfo* g, short k, short x, short y);
