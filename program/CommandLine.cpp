#include "CommandLine.h"

#include <string_view>

// The version comes from the build (CMake's project version).
#ifndef DADEX_VERSION
#error "DADEX_VERSION must be defined by the build"
#endif

namespace {

constexpr std::string_view VERSION_OPTION = "--version";
constexpr std::string_view HELP_OPTION = "--help";

const char* const USAGE =
    "Usage: dadex [GLUT options]\n"
    "       dadex --help | --version\n"
    "\n"
    "Dadex, the dice game with five dice: you against the computer, on a display of\n"
    "128 x 128 pixels shown in its window, played with the mouse or the keyboard.\n"
    "\n"
    "Keys:\n"
    "  Enter                 throw: first all five dice, then the marked ones\n"
    "  Space                 mark the die under the cursor, or turn it over after the\n"
    "                        second throw\n"
    "  J, L, Left, Right     move the cursor one die left or right\n"
    "  1 to 6                enter the throw as ones ... sixes\n"
    "  E, F, P, G            enter it as Escalera, Ful, Poca, Grande\n"
    "  0                     abandon the game and start a new one\n"
    "  Escape                quit\n"
    "\n"
    "Options other than these two go to GLUT unchanged, for instance:\n"
    "  -display NAME         open the window on the X display NAME\n"
    "  -geometry WxH         make the window W by H pixels\n"
    "\n"
    "The rules are in the manual page: man 6 dadex\n";

}  // namespace

const ProgramAnswers WINDOW_PROGRAM = {"dadex", USAGE};

bool answer_command_line(int argc, char** argv, std::FILE* out, const ProgramAnswers& program) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == VERSION_OPTION) {
            std::fprintf(out, "%s %s\n", program.name, DADEX_VERSION);
            return true;
        }
        if (argument == HELP_OPTION) {
            std::fputs(program.usage, out);
            return true;
        }
    }
    return false;
}
