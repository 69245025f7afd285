// The program in a text terminal: the display library's objects wired once to the game, on
// the terminal it is started in. Needs no window system: over ssh, on a console.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "CommandLine.h"
#include "DisplayWiring.h"
#include "GraphicInfo.h"
#include "Screen.h"
#include "Startup.h"
#include "TerminalSession.h"
#include "vglTerminalDevice.h"

namespace {

constexpr int USAGE_ERROR = 2;
constexpr int NO_TERMINAL = 1;

const char* const USAGE =
    "Usage: dadex-term\n"
    "       dadex-term --help | --version\n"
    "\n"
    "Dadex, the dice game with five dice: you against the computer, on a display of\n"
    "128 x 128 pixels drawn in the terminal it is started in, two pixels to a character\n"
    "cell. Needs no window system, so it plays over ssh too; the terminal must show\n"
    "UTF-8 and be at least 128 columns by 64 rows. 24-bit colour where COLORTERM says\n"
    "truecolor or 24bit, the 256-colour cube otherwise.\n"
    "\n"
    "Keys:\n"
    "  Enter                 throw: first all five dice, then the marked ones\n"
    "  Space                 mark the die under the cursor, or turn it over after the\n"
    "                        second throw\n"
    "  J, L, Left, Right     move the cursor one die left or right\n"
    "  1 to 6                enter the throw as ones ... sixes\n"
    "  E, F, P, G            enter it as Escalera, Ful, Poca, Grande\n"
    "  0                     abandon the game and start a new one\n"
    "  Escape, Ctrl+C        quit\n"
    "A click on the board with the mouse stands for the keys it means.\n"
    "\n"
    "The rules are in the manual page: man 6 dadex\n";

const ProgramDescription TERMINAL_PROGRAM = {"dadex-term", USAGE, {}};

vorda::TerminalEventManager& events() {
    return vorda::vglTerminalDevice::theTerminalEventManager;
}

void stop_title_animation() {
    events().setIdleFunction(nullptr);
}

void drop_typed_input() {
    events().discardPendingInput();
}

// The program takes no argument but the two questions, which are answered first.
bool arguments_understood(int argc, char** argv) {
    if (argc <= 1) return true;
    std::fprintf(stderr,
                 "dadex-term: unknown argument \"%s\"; dadex-term --help and man 6 dadex-term "
                 "describe the options\n",
                 argv[1]);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered = answer_command_line(TERMINAL_PROGRAM, argc, argv))
        return *answered;
    if (!arguments_understood(argc, argv)) return USAGE_ERROR;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr,
                     "dadex-term: the game is played in a terminal, and its input and output "
                     "are not one; for the window, run dadex\n");
        return NO_TERMINAL;
    }

    srand(static_cast<unsigned int>(time(nullptr)));

    auto* device =
        new vorda::vglTerminalDevice("terminal", SCREEN_WIDTH, SCREEN_HEIGHT, STDOUT_FILENO,
                                     vorda::terminalColoursFor(std::getenv("COLORTERM")));
    ginfo = wire_display(device, "terminal", &events());

    if (!vorda::beginTerminalSession(STDIN_FILENO, STDOUT_FILENO)) {
        std::fprintf(stderr, "dadex-term: cannot set the terminal up for the game\n");
        return NO_TERMINAL;
    }
    events().open(STDIN_FILENO, device);
    set_title_animation_remover(stop_title_animation);
    set_typed_keys_discarder(drop_typed_input);
    events().setIdleFunction(idle);
    Dadex(ginfo);
    return 0;
}
