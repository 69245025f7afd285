#pragma once

#include <cstdint>

#include "vglFrameBufferDevice.h"

// A real frame-buffer device that shows nothing: repaint only counts.
class HeadlessDevice : public vorda::vglFrameBufferDevice {
  public:
    explicit HeadlessDevice(int width = 128, int height = 128)
        : vglFrameBufferDevice("headless", 0, 0, 19, 0, width, height, 0, 0, height, height,
                               vorda::GraphicFunction::RGB565, nullptr) {}

    void repaint() override { ++repaints; }
    void backlight(bool) override {}

    uint16_t pixel(int x, int y) const { return buffer[y * width + x]; }

    int repaints = 0;
};
