// The window program's command line: what --help says, the options GLUT takes with a value,
// and the -geometry values checked before any window exists.
#pragma once

#include <cstdio>

#include "CommandLine.h"

// dadex: its usage text and GLUT's options.
extern const ProgramDescription WINDOW_PROGRAM;

// Checks the value of every -geometry option and puts in its place the complete geometry
// GLUT is to make the window with: a side left out is the display's (a position alone
// places a window of the display's size), and a side larger than `largestSide` is made that
// large, which one line on `err` says. A value that is not a geometry X can make a window
// with ends in one line on `err` naming it: false.
bool settle_window_geometry(int argc, char** argv, int displayWidth, int displayHeight,
                            int largestSide, std::FILE* err = stderr);
