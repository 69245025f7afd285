#pragma once

#include <cstdint>

namespace vorda {

// The colour levels the window shows: a 5-bit channel v is drawn at v / 32 of full
// intensity and a 6-bit one at v / 64 (each widened to 8 bits by appending zero bits),
// which an 8-bit screen holds as v x 255 / 32 (or / 64) truncated. White is 247, 251, 247.
// The canvas gets the same bytes, so a picture of the page equals one of the window.
constexpr uint8_t shownLevel(uint32_t value, uint32_t levels) {
    return static_cast<uint8_t>(value * 255u / levels);
}

// One colour word as the canvas's red, green, blue and alpha bytes, alpha opaque.
struct CanvasColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
};

constexpr CanvasColour canvasColour(uint16_t word) {
    return CanvasColour{shownLevel(word >> 11, 32), shownLevel((word >> 5) & 0x3Fu, 64),
                        shownLevel(word & 0x1Fu, 32), 0xFF};
}

// Converts count colour words into 4 x count bytes of RGBA, row order kept, as an HTML
// canvas's ImageData holds them.
void rgb565ToCanvasRgba(const uint16_t* frame, int count, uint8_t* rgba);

}  // namespace vorda
