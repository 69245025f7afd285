// The two questions the program answers from its command line, before any window:
// --version and --help. Every other argument is GLUT's.
#pragma once

#include <cstdio>

// Prints the answer to the first --version or --help among the arguments to `out` and
// returns true; returns false, printing nothing, when there is neither.
bool answer_command_line(int argc, char** argv, std::FILE* out = stdout);
