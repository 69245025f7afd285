#include "CanvasPixels.h"

#include <cstring>

namespace vorda {

namespace {

// Eight colour words, or eight 16-bit halves of RGBA pixels, in one vector. The compilers
// carry these over to the machine's vector instructions (SSE natively, wasm SIMD in the
// browser with -msimd128), so the same code is tested natively and runs in the page.
typedef uint16_t EightWords __attribute__((vector_size(16)));

constexpr int PIXELS_AT_ONCE = 8;

// A channel's shown level from the channel widened to 8 bits by appending zero bits:
// v x 255 / 32 truncated is 8v - 1 for every v from 1 to 31 (4v - 1 for a 6-bit channel),
// and 0 for 0. A true comparison is a lane of all ones, that is -1.
inline EightWords shownLevels(EightWords widened) {
    return widened + static_cast<EightWords>(widened != 0);
}

// Eight colour words to 32 bytes of RGBA.
inline void convertEight(const uint16_t* words, uint8_t* rgba) {
    EightWords w;
    std::memcpy(&w, words, sizeof w);
    const EightWords red = shownLevels((w >> 8) & 0xF8);
    const EightWords green = shownLevels((w >> 3) & 0xFC);
    const EightWords blue = shownLevels((w << 3) & 0xF8);
    // Red and green, then blue and an opaque alpha, as the two halves of each pixel.
    const EightWords redGreen = red | (green << 8);
    const EightWords blueAlpha = blue | 0xFF00;
    const EightWords first = __builtin_shufflevector(redGreen, blueAlpha, 0, 8, 1, 9, 2, 10, 3, 11);
    const EightWords last =
        __builtin_shufflevector(redGreen, blueAlpha, 4, 12, 5, 13, 6, 14, 7, 15);
    std::memcpy(rgba, &first, sizeof first);
    std::memcpy(rgba + sizeof first, &last, sizeof last);
}

}  // namespace

void rgb565ToCanvasRgba(const uint16_t* frame, int count, uint8_t* rgba) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
                  "the halves of a pixel are stored low byte first");
    int i = 0;
    for (; i + PIXELS_AT_ONCE <= count; i += PIXELS_AT_ONCE) convertEight(frame + i, rgba + 4 * i);
    for (; i < count; ++i) {
        const CanvasColour c = canvasColour(frame[i]);
        uint8_t* pixel = rgba + 4 * i;
        pixel[0] = c.red;
        pixel[1] = c.green;
        pixel[2] = c.blue;
        pixel[3] = c.alpha;
    }
}

}  // namespace vorda
