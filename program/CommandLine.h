// The two questions the program answers from its command line, before any window:
// --version and --help. Every other argument is GLUT's.
#pragma once

#include <cstdio>

// Who answers: the program's name (the first word of --version's line) and its --help text.
struct ProgramAnswers {
    const char* name;
    const char* usage;
};
// dadex, the game in its window.
extern const ProgramAnswers WINDOW_PROGRAM;

// Prints the answer to the first --version or --help among the arguments to `out` and
// returns true; returns false, printing nothing, when there is neither.
bool answer_command_line(int argc, char** argv, std::FILE* out = stdout,
                         const ProgramAnswers& program = WINDOW_PROGRAM);
