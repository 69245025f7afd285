#pragma once

#include "DadexWork.h"

// The computer's handling of its first throw: 1 when it was a Dormida, else 0.
short judge_com(DadexWork* w);
// The computer's second throw and its choice of category.
void throw_com2(DadexWork* w);
