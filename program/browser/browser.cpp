// The program in the browser: the display library's objects wired once to the game, on
// the page's canvas. Built with Emscripten; the page is index.html beside this file.
#include <emscripten.h>

#include <cstdlib>
#include <ctime>

#include "BoardNarrator.h"
#include "DadexWork.h"
#include "DisplayWiring.h"
#include "GraphicInfo.h"
#include "RecordNumbers.h"
#include "Screen.h"
#include "Startup.h"
#include "vglCanvasDevice.h"

namespace {

// The id of the canvas element in index.html.
constexpr const char* CANVAS_ID = "display";

vorda::CanvasEventManager& events() {
    return vorda::vglCanvasDevice::theCanvasEventManager;
}

void stop_title_animation() {
    events().setIdleFunction(nullptr);
}

void drop_queued_input() {
    events().discardPendingInput();
}

// The board's words go to the page, which shows them in its log and has a screen reader read
// them (index.html, Module.sayBoardLine); urgent ones are read at once.
// clang-format off
EM_JS(void, say_on_the_page, (const char* line, int urgent), {
    if (Module['sayBoardLine']) Module['sayBoardLine'](UTF8ToString(line), urgent !== 0);
});
// clang-format on

void say_board_line(const char* line, bool urgent) {
    say_on_the_page(line, urgent ? 1 : 0);
}

}  // namespace

// The page's button and key for the whole board, said through the page. It never pauses, so
// the page may call it at any moment, also while the game's work is paused.
extern "C" EMSCRIPTEN_KEEPALIVE void dadex_say_whole_board() {
    tell_whole_board();
}

// Whether the game asks "Throw again?": the page's New game button then answers it first.
extern "C" EMSCRIPTEN_KEEPALIVE int dadex_asks_throw_again() {
    return asks_throw_again(cw.mode) ? 1 : 0;
}

// The version of the program the page runs, which its service worker's cache is named after.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dadex_page_version() {
    return DADEX_PAGE_VERSION;
}

int main() {
    srand(static_cast<unsigned int>(time(nullptr)));

    auto* device = new vorda::vglCanvasDevice("openGL", SCREEN_WIDTH, SCREEN_HEIGHT, CANVAS_ID);
    ginfo = wire_display(device, "openGL", &events());

    set_title_animation_remover(stop_title_animation);
    set_typed_keys_discarder(drop_queued_input);
    set_line_speaker(say_board_line);
    events().setIdleFunction(idle);
    Dadex(ginfo);
    return 0;
}
