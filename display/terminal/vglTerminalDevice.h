#pragma once

#include <string>

#include "TerminalCells.h"
#include "TerminalEventManager.h"
#include "vglFrameBufferDevice.h"

namespace vorda {

// The frame buffer shown in a text terminal, two display rows to a character cell, centred
// (TerminalCells). A repaint writes the cells that changed since the last one, in one write; a
// terminal too small for the display shows one line asking for a larger one, and the display
// comes back once it is large enough. Needs no window system: a terminal over ssh will do.
class vglTerminalDevice : public vglFrameBufferDevice, public TerminalScreen {
  public:
    // output: the terminal's descriptor; its size is asked of the terminal at the first
    // repaint and after each resize.
    vglTerminalDevice(const char* name, int width, int height, int output, TerminalColours colours);

    void repaint() override;
    // The terminal has no backlight: nothing happens.
    void backlight(bool on) override;

    // Asks the terminal its size again and shows the whole frame at it.
    void terminalResized() override;
    bool boardPoint(int column, int row, int& x, int& y) const override;

    int output;
    TerminalCells cells;
    std::string bytes;  // what the last repaint wrote

    static vglTerminalDevice* theDevice;
    static TerminalEventManager theTerminalEventManager;

  private:
    void askTerminalSize();
    bool sizeKnown;
};

}  // namespace vorda
