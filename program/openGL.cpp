// The program: the display library's objects wired once to the game, in the window.
#include <GL/glut.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "CommandLine.h"
#include "FontManager.h"
#include "GraphicDeviceManager.h"
#include "GraphicInfo.h"
#include "Mirelo.h"
#include "Startup.h"
#include "vglOpenGLDevice.h"

namespace {

// The X display the window will open on: GLUT's own -display option, else DISPLAY.
const char* chosen_display(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-display") return argv[i + 1];
    }
    const char* name = std::getenv("DISPLAY");
    return name && *name ? name : nullptr;
}

// GLUT gives up with a terse message when no X display can be opened; say plainly what
// is missing before it tries.
bool x_display_reachable(const char* name) {
    Display* display = XOpenDisplay(name);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

void stop_title_animation() {
    glutIdleFunc(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (answer_command_line(argc, argv)) return 0;
    const char* display = chosen_display(argc, argv);
    if (!display) {
        std::fprintf(stderr,
                     "dadex: no X display to open the window on (DISPLAY is not set); "
                     "to play without a screen, run it under a virtual one: xvfb-run dadex\n");
        return 1;
    }
    if (!x_display_reachable(display)) {
        std::fprintf(stderr,
                     "dadex: cannot open the X display \"%s\"; to play without a screen, "
                     "run it under a virtual one: xvfb-run dadex\n",
                     display);
        return 1;
    }

    srand(static_cast<unsigned int>(time(nullptr)));

    auto* deviceManager = new vorda::DefaultGraphicDeviceManager();
    auto* device = new vorda::vglOpenGLDevice("openGL", 128, 128, argc, argv);
    deviceManager->setDevice(device);
    vorda::GraphicInfo::setGraphicDeviceManager(deviceManager);
    auto* fontManager = new vorda::DefaultFontManager();
    fontManager->setFontTable(&vorda::MireloFontTable);
    vorda::GraphicInfo::setFontManager(fontManager);
    vorda::GraphicInfo::setEventManager(&vorda::vglOpenGLDevice::theOpenGLEventManager);
    ginfo = new vorda::GraphicInfo("openGL", 128, 128, 0, 0);

    set_title_animation_remover(stop_title_animation);
    glutIdleFunc(idle);
    Dadex(ginfo);
    return 0;
}
