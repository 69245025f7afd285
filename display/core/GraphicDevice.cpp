#include "GraphicDevice.h"

namespace vorda {

uint32_t GraphicDevice::packWord(unsigned int u1, unsigned int u2, unsigned int u3,
                                 unsigned int u4) {
    return (u1 & 0x3u) | ((u2 & 0xCu) << 2) | ((u3 & 0x3F0u) << 4) | ((u4 & 0xFC00u) << 10);
}

GraphicDevice::GraphicDevice(const char* name, unsigned int u1, unsigned int u2, unsigned int u3,
                             unsigned int u4, int width, int height, int i3, int i4, int i5, int i6,
                             ColorType colorType)
    : name(name),
      packedWord(packWord(u1, u2, u3, u4)),
      width(width),
      height(height),
      extra{i3, i4, i5, i6},
      colorType(colorType) {}

int GraphicDevice::setDeviceStatus(unsigned int) {
    return 1;
}

}  // namespace vorda
