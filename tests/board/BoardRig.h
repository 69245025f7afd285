#pragma once

#include <string>

#include "GameHarness.h"
#include "Screen.h"
#include "ScreenReader.h"

// The board wired headless on the game harness: a real frame buffer, the real font, pauses
// recorded, and the record cleared and configured as the program does at start-up (timing
// 10, 5, 100). Nothing is drawn until a test draws.
class BoardRig : public GameHarness {
  public:
    // The board of an unstarted game, as the program draws it at start-up.
    void drawNewBoard();

    const uint16_t* frame() const { return device.buffer; }
    ScreenReader reader() const { return ScreenReader(device.buffer, cw); }
    // Writes the frame as <name>.png (enlarged) into the working directory; returns the path.
    std::string savePng(const std::string& name, int scale = 4) const;
};
