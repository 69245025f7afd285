// A program's own questions on its command line, --help and --version, read among the
// options it passes on to others (the window program's go to GLUT). Any program of the game
// can share it, with its own name, usage text and options passed on.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProgramDescription {
    // The version line and every complaint begin with it ("dadex").
    const char* name;
    // What --help prints.
    std::string usage;
    // The options passed on that take the next word as their value (GLUT's -display and
    // -geometry): that word is the option's, never read as an option itself.
    std::vector<std::string_view> optionsWithValue;
};

// A word of the command line as a complaint names it: in double quotes, and when it is longer
// than LONGEST_WORD_NAMED bytes, cut there (never through a character of several bytes)
// with "... (cut)" after the quotes, so that the complaint stays a line however long the word.
constexpr size_t LONGEST_WORD_NAMED = 40;
std::string named_word(std::string_view word);

// Reads the command line word by word. --help or --version standing as an option is
// answered on `out`: status 0. Any other word beginning with "--", or an option of
// optionsWithValue without its value, is refused with one line on `err` that says where the
// options are described: status 2. Returns that status once the program has answered or
// refused; nothing when it is to run.
std::optional<int> answer_command_line(const ProgramDescription& program, int argc, char** argv,
                                       std::FILE* out = stdout, std::FILE* err = stderr);
