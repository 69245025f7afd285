// The program: the display library's objects wired once to the game, in the window.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "DesktopWindow.h"
#include "DisplayCheck.h"
#include "DisplayWiring.h"
#include "GraphicInfo.h"
#include "LargestWindow.h"
#include "Screen.h"
#include "Startup.h"
#include "WindowOptions.h"
#include "vglOpenGLDevice.h"

namespace {

void stop_title_animation() {
    glutIdleFunc(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = answer_command_line(WINDOW_PROGRAM, argc, argv))
        return *status;
    if (!settle_window_geometry(argc, argv, SCREEN_WIDTH, SCREEN_HEIGHT,
                                vorda::LARGEST_WINDOW_SIDE))
        return 1;
    const char* display = chosen_display(argc, argv);
    if (!display) {
        std::fprintf(stderr,
                     "dadex: no X display to open the window on (DISPLAY is not set); "
                     "to play without a screen, run it under a virtual one: xvfb-run dadex\n");
        return 1;
    }
    Display* check = open_display_check(display);
    if (!check) {
        std::fprintf(stderr,
                     "dadex: cannot open the X display \"%s\"; to play without a screen, "
                     "run it under a virtual one: xvfb-run dadex\n",
                     display);
        return 1;
    }

    srand(static_cast<unsigned int>(time(nullptr)));

    end_plainly_when_the_window_cannot_be_made();
    auto* device = new vorda::vglOpenGLDevice("openGL", SCREEN_WIDTH, SCREEN_HEIGHT, argc, argv);
    close_display_check(check);
    end_plainly_when_the_window_is_lost();
    introduce_window_to_desktop();
    ginfo = wire_display(device, "openGL", &vorda::vglOpenGLDevice::theOpenGLEventManager);

    set_title_animation_remover(stop_title_animation);
    set_typed_keys_discarder(drop_typed_keys);
    glutIdleFunc(idle);
    Dadex(ginfo);
    return 0;
}
