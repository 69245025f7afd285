#pragma once

#include <cstddef>
#include <cstdint>

#include "Blend.h"
#include "GraphicDevice.h"

namespace vorda {

// The display's picture in memory, one RGB565 word per pixel, row 0 at the top.
// It shows nothing by itself: repaint and backlight belong to a derived device.
// No operation clips: callers keep every rectangle inside the display.
class vglFrameBufferDevice : public GraphicDevice {
  public:
    // A null buffer makes the device allocate (and own) a cleared frame buffer.
    vglFrameBufferDevice(const char* name, unsigned int u1, unsigned int u2, unsigned int u3,
                         unsigned int u4, int width, int height, int i3, int i4, int i5, int i6,
                         GraphicFunction::ColorType colorType, void* buffer);
    ~vglFrameBufferDevice();
    vglFrameBufferDevice(const vglFrameBufferDevice&) = delete;
    vglFrameBufferDevice& operator=(const vglFrameBufferDevice&) = delete;

    void dot(int x, int y, unsigned int color) override;
    void fillRectangle(int x, int y, unsigned int width, unsigned int height,
                       unsigned int color) override;
    void putPattern(int x, int y, unsigned int width, unsigned int height, void* pattern) override;
    void getPattern(int x, int y, unsigned int width, unsigned int height, void* pattern) override;
    void putBitPattern(int x, int y, unsigned int width, unsigned int height,
                       const unsigned char* bits, unsigned int color1,
                       unsigned int color0) override;
    void fillRectangle(int x, int y, unsigned int width, unsigned int height, unsigned int color,
                       double opacity) override;
    void putPattern(int x, int y, unsigned int width, unsigned int height, void* pattern,
                    double opacity) override;
    void putPattern(int x, int y, unsigned int width, unsigned int height, void* pattern,
                    double* opacities) override;
    void putBitPattern(int x, int y, unsigned int width, unsigned int height,
                       const unsigned char* bits, unsigned int color1, double opacity1,
                       unsigned int color0, double opacity0) override;

    uint16_t* buffer;
    uint32_t bufferSize;        // bytes
    uint16_t* lineBuffer;       // one display row, reused by the opaque fillRectangle
    uint32_t lineBufferSize;    // bytes
    uint32_t lineBufferLength;  // words at the start of lineBuffer that hold lineBuffer[0]

  private:
    bool ownsBuffer;
    bool spansWholeRows(int x, unsigned int w, unsigned int h) const;
    void fillWholeRows(uint16_t* top, uint16_t word, size_t words);
    void blendPixel(int x, int y, unsigned int color, double opacity);
};

}  // namespace vorda
