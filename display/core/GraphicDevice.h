#pragma once

#include <cstdint>

#include "GraphicFunction.h"

namespace vorda {

// A drawing target with a name and a size. The drawing operations stay abstract.
class GraphicDevice : public GraphicFunction {
  public:
    GraphicDevice(const char* name, unsigned int u1, unsigned int u2, unsigned int u3,
                  unsigned int u4, int width, int height, int i3, int i4, int i5, int i6,
                  ColorType colorType);

    // Accepts any status and changes nothing.
    virtual int setDeviceStatus(unsigned int status);

    const char* name;     // not copied: callers pass string literals
    uint32_t packedWord;  // bits of u1..u4, packed; nothing reads it
    int32_t width;        // also the row stride of a frame buffer
    int32_t height;
    int32_t extra[4];  // the four further integers, in argument order; nothing reads them
    ColorType colorType;

    // Packs u1..u4 as the constructor does.
    static uint32_t packWord(unsigned int u1, unsigned int u2, unsigned int u3, unsigned int u4);
};

}  // namespace vorda
