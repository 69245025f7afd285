// The program: the display library's objects wired once to the game, in the window.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "CommandLine.h"
#include "DesktopWindow.h"
#include "DisplayCheck.h"
#include "FontManager.h"
#include "GraphicDeviceManager.h"
#include "GraphicInfo.h"
#include "Mirelo.h"
#include "Startup.h"
#include "vglOpenGLDevice.h"

namespace {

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
    Display* check = open_display_check(display);
    if (!check) {
        std::fprintf(stderr,
                     "dadex: cannot open the X display \"%s\"; to play without a screen, "
                     "run it under a virtual one: xvfb-run dadex\n",
                     display);
        return 1;
    }

    srand(static_cast<unsigned int>(time(nullptr)));

    auto* deviceManager = new vorda::DefaultGraphicDeviceManager();
    auto* device = new vorda::vglOpenGLDevice("openGL", 128, 128, argc, argv);
    close_display_check(check);
    end_plainly_when_the_window_is_lost();
    introduce_window_to_desktop();
    deviceManager->setDevice(device);
    vorda::GraphicInfo::setGraphicDeviceManager(deviceManager);
    auto* fontManager = new vorda::DefaultFontManager();
    fontManager->setFontTable(&vorda::MireloFontTable);
    vorda::GraphicInfo::setFontManager(fontManager);
    vorda::GraphicInfo::setEventManager(&vorda::vglOpenGLDevice::theOpenGLEventManager);
    ginfo = new vorda::GraphicInfo("openGL", 128, 128, 0, 0);

    set_title_animation_remover(stop_title_animation);
    set_typed_keys_discarder(drop_typed_keys);
    glutIdleFunc(idle);
    Dadex(ginfo);
    return 0;
}
