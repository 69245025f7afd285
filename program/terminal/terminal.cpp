// The program in a text terminal: the display library's objects wired once to the game, on
// the terminal it is started in. Needs no window system: over ssh, on a console.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "DisplayWiring.h"
#include "GraphicInfo.h"
#include "Screen.h"
#include "Startup.h"
#include "TerminalDrawing.h"
#include "TerminalOptions.h"
#include "TerminalSession.h"
#include "vglTerminalDevice.h"

namespace {

constexpr int USAGE_ERROR = 2;
constexpr int NO_TERMINAL = 1;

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

// The board needs colours, a cursor that moves and UTF-8; a terminal without them is refused
// with one line saying so, before it is touched.
bool terminal_draws_the_board() {
    const char* term = std::getenv("TERM");
    const std::string codeset = locale_codeset();
    const TerminalDrawing drawing = terminal_drawing(term, codeset);
    switch (drawing) {
        case TerminalDrawing::BOARD:
            return true;
        case TerminalDrawing::LINES:  // where the game's words as plain lines would go
        case TerminalDrawing::NOT_UTF8:
            std::fprintf(stderr, "%s\n", drawing_refusal(drawing, term, codeset).c_str());
            return false;
    }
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
    if (!terminal_draws_the_board()) return NO_TERMINAL;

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
