#pragma once

#include "Dadex.h"
#include "FakeEventManager.h"
#include "GraphicInfo.h"
#include "HeadlessDevice.h"
#include "Mirelo.h"

// The game wired headless: a real frame buffer, the real font, pauses recorded.
// Construction clears the record and configures it as the program does at start-up
// (timing 10, 5, 100), with `cw.info` the harness's facade. Nothing is drawn yet.
class GameHarness {
  public:
    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Clears the record and configures it again.
    void resetRecord();

    HeadlessDevice device;
    vorda::DefaultGraphicDeviceManager deviceManager;
    vorda::DefaultFontManager fontManager;
    FakeEventManager events;

  private:
    // Registers the managers before the facade looks them up.
    struct Registration {
        explicit Registration(GameHarness& h);
    } registration;

  public:
    vorda::GraphicInfo facade;
    vorda::GraphicInfo* info;
};
