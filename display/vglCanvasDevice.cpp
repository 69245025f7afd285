#include "vglCanvasDevice.h"

#include <emscripten.h>

#include "CanvasPixels.h"

extern "C" {
// The page side, in vorda_canvas.js: puts width x height RGBA pixels on the canvas.
void vorda_canvas_put_frame(const char* canvasId, const uint8_t* rgba, int width, int height);

// Called by the page's key handler for each key typed. Only queues: it runs while the
// game's work may be suspended in a pause.
EMSCRIPTEN_KEEPALIVE void vorda_canvas_key(int key, int modifiers) {
    vorda::vglCanvasDevice::theCanvasEventManager.keyTyped(static_cast<char>(key), modifiers);
}

// Called by the page's pointer handler for each press on the canvas, at the display pixel under
// it. Only queues, as keys do.
EMSCRIPTEN_KEEPALIVE void vorda_canvas_press(int x, int y) {
    vorda::vglCanvasDevice::theCanvasEventManager.canvasPressed(x, y);
}

// Shows the frame buffer again, for the page (a benchmark measures one repaint with it).
EMSCRIPTEN_KEEPALIVE void vorda_canvas_repaint() {
    if (vorda::vglCanvasDevice::theDevice) vorda::vglCanvasDevice::theDevice->repaint();
}
}

namespace vorda {

vglCanvasDevice* vglCanvasDevice::theDevice = nullptr;
CanvasEventManager vglCanvasDevice::theCanvasEventManager;

// The same geometry words as the window device's frame buffer.
vglCanvasDevice::vglCanvasDevice(const char* name, int width, int height, const char* canvasId)
    : vglFrameBufferDevice(name, 0, 0, 19, 0, width, height, 0, 0, height, height,
                           GraphicFunction::RGB565, nullptr),
      canvasId(canvasId),
      rgba(static_cast<size_t>(width) * height * 4) {
    theDevice = this;
}

void vglCanvasDevice::repaint() {
    rgb565ToCanvasRgba(buffer, width * height, rgba.data());
    vorda_canvas_put_frame(canvasId, rgba.data(), width, height);
}

void vglCanvasDevice::backlight(bool) {}

}  // namespace vorda
