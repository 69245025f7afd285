#include "vglRowTrackingDevice.h"

#include <algorithm>
#include <cstdint>

namespace vorda {

vglRowTrackingDevice::vglRowTrackingDevice(const char* name, unsigned int u1, unsigned int u2,
                                           unsigned int u3, unsigned int u4, int width, int height,
                                           int i3, int i4, int i5, int i6,
                                           GraphicFunction::ColorType colorType, void* buffer)
    : vglFrameBufferDevice(name, u1, u2, u3, u4, width, height, i3, i4, i5, i6, colorType, buffer),
      changed{0, height} {}

void vglRowTrackingDevice::markRowsChanged(int y, unsigned int h) {
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + h, height);
    if (top >= bottom) return;
    if (changed.empty()) {
        changed = RowSpan{static_cast<int>(top), static_cast<int>(bottom)};
        return;
    }
    changed.first = std::min(changed.first, static_cast<int>(top));
    changed.end = std::max(changed.end, static_cast<int>(bottom));
}

RowSpan vglRowTrackingDevice::takeChangedRows() {
    const RowSpan taken = changed;
    changed = RowSpan{0, 0};
    return taken;
}

void vglRowTrackingDevice::dot(int x, int y, unsigned int color) {
    markRowsChanged(y, 1);
    vglFrameBufferDevice::dot(x, y, color);
}

void vglRowTrackingDevice::fillRectangle(int x, int y, unsigned int w, unsigned int h,
                                         unsigned int color) {
    markRowsChanged(y, h);
    vglFrameBufferDevice::fillRectangle(x, y, w, h, color);
}

void vglRowTrackingDevice::putPattern(int x, int y, unsigned int w, unsigned int h, void* pattern) {
    markRowsChanged(y, h);
    vglFrameBufferDevice::putPattern(x, y, w, h, pattern);
}

void vglRowTrackingDevice::putBitPattern(int x, int y, unsigned int w, unsigned int h,
                                         const unsigned char* bits, unsigned int color1,
                                         unsigned int color0) {
    markRowsChanged(y, h);
    vglFrameBufferDevice::putBitPattern(x, y, w, h, bits, color1, color0);
}

void vglRowTrackingDevice::fillRectangle(int x, int y, unsigned int w, unsigned int h,
                                         unsigned int color, double opacity) {
    markRowsChanged(y, h);
    vglFrameBufferDevice::fillRectangle(x, y, w, h, color, opacity);
}

void vglRowTrackingDevice::putPattern(int x, int y, unsigned int w, unsigned int h, void* pattern,
                                      double opacity) {
    markRowsChanged(y, h);
    vglFrameBufferDevice::putPattern(x, y, w, h, pattern, opacity);
}

void vglRowTrackingDevice::putPattern(int x, int y, unsigned int w, unsigned int h, void* pattern,
                                      double* opacities) {
    markRowsChanged(y, h);
    vglFrameBufferDevice::putPattern(x, y, w, h, pattern, opacities);
}

void vglRowTrackingDevice::putBitPattern(int x, int y, unsigned int w, unsigned int h,
                                         const unsigned char* bits, unsigned int color1,
                                         double opacity1, unsigned int color0, double opacity0) {
    markRowsChanged(y, h);
    vglFrameBufferDevice::putBitPattern(x, y, w, h, bits, color1, opacity1, color0, opacity0);
}

}  // namespace vorda
