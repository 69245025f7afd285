#pragma once

#include "DadexWork.h"

// The served hands: non-zero when the turn goes on to the second throw.
short edemano(DadexWork* w);
short fdemano(DadexWork* w);
short pdemano(DadexWork* w);
// Throws a served hand again; returns the new first throw's result.
short demano2_com(DadexWork* w, short category);
