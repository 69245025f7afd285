#include "GameHarness.h"

#include <cstring>

GameHarness::Registration::Registration(GameHarness& h) {
    h.deviceManager.setDevice(&h.device);
    h.fontManager.setFontTable(&vorda::MireloFontTable);
    vorda::GraphicInfo::setGraphicDeviceManager(&h.deviceManager);
    vorda::GraphicInfo::setFontManager(&h.fontManager);
    vorda::GraphicInfo::setEventManager(&h.events);
}

GameHarness::GameHarness() : registration(*this), facade("openGL", 128, 128, 0, 0), info(&facade) {
    resetRecord();
}

GameHarness::~GameHarness() {
    std::memset(&cw, 0, sizeof cw);
    vorda::GraphicInfo::setGraphicDeviceManager(nullptr);
    vorda::GraphicInfo::setFontManager(nullptr);
    vorda::GraphicInfo::setEventManager(nullptr);
}

void GameHarness::resetRecord() {
    std::memset(&cw, 0, sizeof cw);
    Dadex_Init(&cw);
    cw.info = info;
    cw.roll_wait = 10;
    cw.roll_frames = 5;
    cw.com_wait = 100;
}
