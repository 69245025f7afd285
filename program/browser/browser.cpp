// The program in the browser: the display library's objects wired once to the game, on
// the page's canvas. Built with Emscripten; the page is index.html beside this file.
#include <cstdlib>
#include <ctime>

#include "FontManager.h"
#include "GraphicDeviceManager.h"
#include "GraphicInfo.h"
#include "Mirelo.h"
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

}  // namespace

int main() {
    srand(static_cast<unsigned int>(time(nullptr)));

    auto* deviceManager = new vorda::DefaultGraphicDeviceManager();
    auto* device = new vorda::vglCanvasDevice("openGL", 128, 128, CANVAS_ID);
    deviceManager->setDevice(device);
    vorda::GraphicInfo::setGraphicDeviceManager(deviceManager);
    auto* fontManager = new vorda::DefaultFontManager();
    fontManager->setFontTable(&vorda::MireloFontTable);
    vorda::GraphicInfo::setFontManager(fontManager);
    vorda::GraphicInfo::setEventManager(&events());
    ginfo = new vorda::GraphicInfo("openGL", 128, 128, 0, 0);

    set_title_animation_remover(stop_title_animation);
    set_typed_keys_discarder(drop_queued_input);
    events().setIdleFunction(idle);
    Dadex(ginfo);
    return 0;
}
