#include "vglCanvasDevice.h"

#include <emscripten.h>

#include "CanvasPixels.h"

extern "C" {
// The page side, in vorda_canvas.js: puts `rows` rows from `firstRow` of the width x height
// RGBA image at `rgba` on the canvas.
void vorda_canvas_put_rows(const char* canvasId, const uint8_t* rgba, int width, int height,
                           int firstRow, int rows);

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

// Shows `rows` rows of the frame buffer from `firstRow` again, or the whole frame for rows 0
// (a benchmark measures repaints with it).
EMSCRIPTEN_KEEPALIVE void vorda_canvas_repaint(int firstRow, int rows) {
    vorda::vglCanvasDevice* device = vorda::vglCanvasDevice::theDevice;
    if (device == nullptr) return;
    if (rows <= 0) {
        firstRow = 0;
        rows = device->height;
    }
    device->markRowsChanged(firstRow, static_cast<unsigned int>(rows));
    device->repaint();
}
}

namespace vorda {

vglCanvasDevice* vglCanvasDevice::theDevice = nullptr;
CanvasEventManager vglCanvasDevice::theCanvasEventManager;

// The same geometry words as the window device's frame buffer.
vglCanvasDevice::vglCanvasDevice(const char* name, int width, int height, const char* canvasId)
    : vglRowTrackingDevice(name, 0, 0, 19, 0, width, height, 0, 0, height, height,
                           GraphicFunction::RGB565, nullptr),
      canvasId(canvasId),
      rgba(static_cast<size_t>(width) * height * 4) {
    theDevice = this;
}

void vglCanvasDevice::repaint() {
    const RowSpan rows = takeChangedRows();
    if (rows.empty()) return;
    const size_t first = static_cast<size_t>(rows.first) * width;
    rgb565ToCanvasRgba(buffer + first, rows.rows() * width, rgba.data() + 4 * first);
    vorda_canvas_put_rows(canvasId, rgba.data(), width, height, rows.first, rows.rows());
}

void vglCanvasDevice::backlight(bool) {}

}  // namespace vorda
