#include "BoardRig.h"

#include <cstring>

#include "Mirelo.h"
#include "PngWriter.h"

BoardRig::Registration::Registration(BoardRig& rig) {
    rig.deviceManager.setDevice(&rig.device);
    rig.fontManager.setFontTable(&vorda::MireloFontTable);
    vorda::GraphicInfo::setGraphicDeviceManager(&rig.deviceManager);
    vorda::GraphicInfo::setFontManager(&rig.fontManager);
    vorda::GraphicInfo::setEventManager(&rig.events);
}

BoardRig::BoardRig() : registration(*this), facade("openGL", 128, 128, 0, 0) {
    std::memset(&cw, 0, sizeof cw);
    Dadex_Init(&cw);
    cw.info = &facade;
    cw.roll_wait = 10;
    cw.roll_frames = 5;
    cw.com_wait = 100;
}

BoardRig::~BoardRig() {
    std::memset(&cw, 0, sizeof cw);
    vorda::GraphicInfo::setGraphicDeviceManager(nullptr);
    vorda::GraphicInfo::setFontManager(nullptr);
    vorda::GraphicInfo::setEventManager(nullptr);
}

void BoardRig::drawNewBoard() {
    DispInit_dadex(&cw);
    newgame(&cw);
}

std::string BoardRig::savePng(const std::string& name, int scale) const {
    const std::string path = name + ".png";
    png::writeRgb565(path, device.buffer, 128, 128, scale);
    return path;
}
