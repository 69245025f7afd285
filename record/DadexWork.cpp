#include "DadexWork.h"

// The one game record, in zero-filled static storage until start-up configures it.
DadexWork cw;
