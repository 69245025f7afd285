#pragma once

#include <vector>

#include "CanvasEventManager.h"
#include "vglRowTrackingDevice.h"

namespace vorda {

// The frame buffer shown on an HTML canvas of the display's size (built with Emscripten).
// A repaint converts the rows drawn since the last repaint to the canvas's RGBA at the
// window's colour levels, into an image that the page keeps over the program's memory, and
// puts those rows of the image on the canvas; with nothing drawn it does nothing.
class vglCanvasDevice : public vglRowTrackingDevice {
  public:
    // canvasId: the id of the page's canvas element, width x height pixels.
    vglCanvasDevice(const char* name, int width, int height, const char* canvasId);

    void repaint() override;
    // The page has no backlight: nothing happens.
    void backlight(bool on) override;

    const char* canvasId;
    std::vector<uint8_t> rgba;  // the frame as the canvas holds it

    static vglCanvasDevice* theDevice;
    static CanvasEventManager theCanvasEventManager;
};

}  // namespace vorda
