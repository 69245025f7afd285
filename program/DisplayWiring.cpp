#include "DisplayWiring.h"

#include "FontManager.h"
#include "GraphicDeviceManager.h"
#include "Mirelo.h"
#include "Screen.h"

vorda::GraphicInfo* wire_display(vorda::GraphicDevice* device, const char* deviceName,
                                 vorda::EventManager* events) {
    auto* deviceManager = new vorda::DefaultGraphicDeviceManager();
    deviceManager->setDevice(device);
    vorda::GraphicInfo::setGraphicDeviceManager(deviceManager);
    auto* fontManager = new vorda::DefaultFontManager();
    fontManager->setFontTable(&vorda::MireloFontTable);
    vorda::GraphicInfo::setFontManager(fontManager);
    vorda::GraphicInfo::setEventManager(events);
    return new vorda::GraphicInfo(deviceName, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
}
