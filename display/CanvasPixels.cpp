#include "CanvasPixels.h"

#include <array>

namespace vorda {

namespace {

// Each channel through a table of its own: a frame is converted at every repaint.
template <uint32_t Levels>
constexpr std::array<uint8_t, Levels> levelTable() {
    std::array<uint8_t, Levels> table{};
    for (uint32_t v = 0; v < Levels; ++v) table[v] = shownLevel(v, Levels);
    return table;
}

constexpr std::array<uint8_t, 32> FIVE_BIT_LEVELS = levelTable<32>();
constexpr std::array<uint8_t, 64> SIX_BIT_LEVELS = levelTable<64>();
constexpr uint8_t OPAQUE = 0xFF;

}  // namespace

void rgb565ToCanvasRgba(const uint16_t* frame, int count, uint8_t* rgba) {
    for (int i = 0; i < count; ++i) {
        const uint16_t word = frame[i];
        rgba[0] = FIVE_BIT_LEVELS[word >> 11];
        rgba[1] = SIX_BIT_LEVELS[(word >> 5) & 0x3Fu];
        rgba[2] = FIVE_BIT_LEVELS[word & 0x1Fu];
        rgba[3] = OPAQUE;
        rgba += 4;
    }
}

}  // namespace vorda
