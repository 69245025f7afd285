#pragma once

#include <vector>

#include "CanvasEventManager.h"
#include "vglFrameBufferDevice.h"

namespace vorda {

// The frame buffer shown on an HTML canvas of the display's size (built with Emscripten).
// A repaint converts the whole frame to the canvas's RGBA at the window's colour levels
// and puts it on the canvas as one image.
class vglCanvasDevice : public vglFrameBufferDevice {
  public:
    // canvasId: the id of the page's canvas element, width x height pixels.
    vglCanvasDevice(const char* name, int width, int height, const char* canvasId);

    void repaint() override;
    // The page has no backlight: nothing happens.
    void backlight(bool on) override;

    const char* canvasId;
    std::vector<uint8_t> rgba;  // the last frame as the canvas holds it

    static vglCanvasDevice* theDevice;
    static CanvasEventManager theCanvasEventManager;
};

}  // namespace vorda
