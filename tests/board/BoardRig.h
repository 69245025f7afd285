#pragma once

#include <string>

#include "FakeEventManager.h"
#include "GameStart.h"
#include "GraphicInfo.h"
#include "HeadlessDevice.h"
#include "Screen.h"
#include "ScreenReader.h"

// The board wired headless: a real frame buffer, the real font, pauses recorded, and the
// record cleared and configured as the program does at start-up (timing 10, 5, 100).
// Nothing is drawn until a test draws.
class BoardRig {
  public:
    BoardRig();
    ~BoardRig();
    BoardRig(const BoardRig&) = delete;
    BoardRig& operator=(const BoardRig&) = delete;

    // The board of an unstarted game, as the program draws it at start-up.
    void drawNewBoard();

    const uint16_t* frame() const { return device.buffer; }
    ScreenReader reader() const { return ScreenReader(device.buffer, cw); }
    // Writes the frame as <name>.png (enlarged) into the working directory; returns the path.
    std::string savePng(const std::string& name, int scale = 4) const;

    HeadlessDevice device;
    vorda::DefaultGraphicDeviceManager deviceManager;
    vorda::DefaultFontManager fontManager;
    FakeEventManager events;

  private:
    struct Registration {
        explicit Registration(BoardRig& rig);
    } registration;

  public:
    vorda::GraphicInfo facade;
};
