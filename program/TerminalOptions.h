// The terminal program's command line: what --help says; it passes no option on.
#pragma once

#include "CommandLine.h"

// dadex-term: its usage text.
extern const ProgramDescription TERMINAL_PROGRAM;
