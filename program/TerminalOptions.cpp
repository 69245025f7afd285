#include "TerminalOptions.h"

#include <string>

#include "UsageKeys.h"

namespace {

const std::string USAGE =
    std::string(
        "Usage: dadex-term\n"
        "       dadex-term --help | --version\n"
        "\n"
        "Dadex, the dice game with five dice: you against the computer, on a display of\n"
        "128 x 128 pixels drawn in the terminal it is started in, two pixels to a character\n"
        "cell. Needs no window system, so it plays over ssh too; the terminal must show\n"
        "colours and UTF-8 (TERM set and not dumb, a UTF-8 locale) and be at least 128\n"
        "columns by 64 rows. 24-bit colour where COLORTERM says truecolor or 24bit, the\n"
        "256-colour cube otherwise.\n"
        "\n") +
    keys_paragraph("Escape, Ctrl+C") +
    "A click on the board with the mouse stands for the keys it means.\n"
    "\n"
    "More in the manual page: man 6 dadex-term; the rules are in man 6 dadex\n";

}  // namespace

const ProgramDescription TERMINAL_PROGRAM = {"dadex-term", USAGE, {}};
