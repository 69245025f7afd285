#pragma once

#include "GoldenFrame.h"

// The board of an unstarted game in the configuration in effect (sheets at x 18 and 70,
// y 46, cells 12 x 8), drawn from the layout's own numbers.
GoldenFrame newBoardGolden();
