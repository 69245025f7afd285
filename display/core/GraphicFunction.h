#pragma once

namespace vorda {

// Everything that can be drawn on a display. The operations keep this order:
// it is the order of their slots, and every device and the facade follow it.
// Colours are RGB565 words, opacities the weight of the colour being drawn.
class GraphicFunction {
  public:
    // Colour layout of a device. The RGB565 devices carry RGB565; nothing reads the tag.
    enum ColorType { UnknownColor = 0, RGB565 = 1 };

    virtual void dot(int x, int y, unsigned int color) = 0;
    virtual void fillRectangle(int x, int y, unsigned int width, unsigned int height,
                               unsigned int color) = 0;
    virtual void putPattern(int x, int y, unsigned int width, unsigned int height,
                            void* pattern) = 0;
    virtual void getPattern(int x, int y, unsigned int width, unsigned int height,
                            void* pattern) = 0;
    virtual void putBitPattern(int x, int y, unsigned int width, unsigned int height,
                               const unsigned char* bits, unsigned int color1,
                               unsigned int color0) = 0;
    virtual void repaint() = 0;
    virtual void backlight(bool on) = 0;
    virtual void fillRectangle(int x, int y, unsigned int width, unsigned int height,
                               unsigned int color, double opacity) = 0;
    virtual void putPattern(int x, int y, unsigned int width, unsigned int height, void* pattern,
                            double opacity) = 0;
    virtual void putPattern(int x, int y, unsigned int width, unsigned int height, void* pattern,
                            double* opacities) = 0;
    virtual void putBitPattern(int x, int y, unsigned int width, unsigned int height,
                               const unsigned char* bits, unsigned int color1, double opacity1,
                               unsigned int color0, double opacity0) = 0;
};

}  // namespace vorda
