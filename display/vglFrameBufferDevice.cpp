#include "vglFrameBufferDevice.h"

#include <cstring>

namespace vorda {

vglFrameBufferDevice::vglFrameBufferDevice(const char* name, unsigned int u1, unsigned int u2,
                                           unsigned int u3, unsigned int u4, int width, int height,
                                           int i3, int i4, int i5, int i6,
                                           GraphicFunction::ColorType colorType, void* buf)
    : GraphicDevice(name, u1, u2, u3, u4, width, height, i3, i4, i5, i6, colorType),
      buffer(static_cast<uint16_t*>(buf)),
      bufferSize(static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 2u),
      lineBuffer(nullptr),
      lineBufferSize(0),
      lineBufferLength(0),
      ownsBuffer(false) {
    // A caller's buffer is drawn into as it is, and stays the caller's.
    if (buffer == nullptr) {
        buffer = new uint16_t[static_cast<size_t>(width) * static_cast<size_t>(height)];
        std::memset(buffer, 0, bufferSize);
        ownsBuffer = true;
    }
    lineBufferSize = static_cast<uint32_t>(width) * 2u;
    lineBuffer = new uint16_t[static_cast<size_t>(width)];
    std::memset(lineBuffer, 0, lineBufferSize);
    lineBufferLength = static_cast<uint32_t>(width);
}

vglFrameBufferDevice::~vglFrameBufferDevice() {
    delete[] lineBuffer;
    if (ownsBuffer) delete[] buffer;
}

void vglFrameBufferDevice::dot(int x, int y, unsigned int color) {
    buffer[y * width + x] = static_cast<uint16_t>(color);
}

void vglFrameBufferDevice::fillRectangle(int x, int y, unsigned int w, unsigned int h,
                                         unsigned int color) {
    const uint16_t word = static_cast<uint16_t>(color);
    // The line buffer is prepared only for a new colour or a wider run.
    if (lineBuffer[0] != word || lineBufferLength < w) {
        const unsigned int high = (word >> 8) & 0xFFu;
        if (high == (word & 0xFFu)) {
            std::memset(lineBuffer, static_cast<int>(high), 2u * w);
        } else {
            for (unsigned int i = 0; i < w; ++i) lineBuffer[i] = word;
        }
        lineBufferLength = w;
    }
    for (unsigned int r = 0; r < h; ++r)
        std::memcpy(buffer + (y + r) * width + x, lineBuffer, 2u * w);
}

void vglFrameBufferDevice::putPattern(int x, int y, unsigned int w, unsigned int h, void* pattern) {
    const uint16_t* source = static_cast<const uint16_t*>(pattern);
    for (unsigned int r = 0; r < h; ++r)
        std::memcpy(buffer + (y + r) * width + x, source + r * w, 2u * w);
}

void vglFrameBufferDevice::getPattern(int x, int y, unsigned int w, unsigned int h, void* pattern) {
    uint16_t* target = static_cast<uint16_t*>(pattern);
    for (unsigned int r = 0; r < h; ++r)
        std::memcpy(target + r * w, buffer + (y + r) * width + x, 2u * w);
}

void vglFrameBufferDevice::putBitPattern(int x, int y, unsigned int w, unsigned int h,
                                         const unsigned char* bits, unsigned int color1,
                                         unsigned int color0) {
    const unsigned int bytesPerRow = (w + 7) / 8;
    const uint16_t ink = static_cast<uint16_t>(color1);
    const uint16_t paper = static_cast<uint16_t>(color0);
    for (unsigned int r = 0; r < h; ++r) {
        const unsigned char* row = bits + r * bytesPerRow;
        uint16_t* target = buffer + (y + r) * width + x;
        for (unsigned int c = 0; c < w; ++c)
            target[c] = (row[c / 8] & (0x80u >> (c % 8))) ? ink : paper;
    }
}

// The pixel already there keeps the weight 1 - opacity, rounded to a double first.
void vglFrameBufferDevice::blendPixel(int x, int y, unsigned int color, double opacity) {
    uint16_t& pixel = buffer[y * width + x];
    const double keep = 1.0 - opacity;
    pixel = static_cast<uint16_t>(blend_r5g6b5(pixel, keep, color, opacity));
}

// The blended rectangle and patterns count rows from y up to y + h as unsigned numbers.
void vglFrameBufferDevice::fillRectangle(int x, int y, unsigned int w, unsigned int h,
                                         unsigned int color, double opacity) {
    for (uint32_t row = static_cast<uint32_t>(y); row < static_cast<uint32_t>(y) + h; ++row)
        for (unsigned int c = 0; c < w; ++c)
            blendPixel(x + static_cast<int>(c), static_cast<int>(row), color, opacity);
}

void vglFrameBufferDevice::putPattern(int x, int y, unsigned int w, unsigned int h, void* pattern,
                                      double opacity) {
    const uint16_t* source = static_cast<const uint16_t*>(pattern);
    for (uint32_t row = static_cast<uint32_t>(y); row < static_cast<uint32_t>(y) + h; ++row)
        for (unsigned int c = 0; c < w; ++c)
            blendPixel(x + static_cast<int>(c), static_cast<int>(row), *source++, opacity);
}

void vglFrameBufferDevice::putPattern(int x, int y, unsigned int w, unsigned int h, void* pattern,
                                      double* opacities) {
    const uint16_t* source = static_cast<const uint16_t*>(pattern);
    for (uint32_t row = static_cast<uint32_t>(y); row < static_cast<uint32_t>(y) + h; ++row)
        for (unsigned int c = 0; c < w; ++c)
            blendPixel(x + static_cast<int>(c), static_cast<int>(row), *source++, *opacities++);
}

void vglFrameBufferDevice::putBitPattern(int x, int y, unsigned int w, unsigned int h,
                                         const unsigned char* bits, unsigned int color1,
                                         double opacity1, unsigned int color0, double opacity0) {
    const unsigned int bytesPerRow = (w + 7) / 8;
    for (unsigned int r = 0; r < h; ++r) {
        const unsigned char* row = bits + r * bytesPerRow;
        for (unsigned int c = 0; c < w; ++c) {
            const bool ink = (row[c / 8] & (0x80u >> (c % 8))) != 0;
            blendPixel(x + static_cast<int>(c), y + static_cast<int>(r), ink ? color1 : color0,
                       ink ? opacity1 : opacity0);
        }
    }
}

}  // namespace vorda
