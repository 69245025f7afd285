#pragma once

#include <cstdint>

namespace vorda {

// A font whose glyphs all have one size. Glyph n's bit pattern starts at
// patterns + n * patternSize: rows of (width + 7) / 8 bytes, bit 7 the leftmost pixel.
class FontTable {
  public:
    FontTable(const char* name, unsigned int width, unsigned int height, const void* patterns);

    // Pen advance for a code: the font's width for every code.
    virtual unsigned int getCodeWidth(unsigned int code) const;
    // Glyph number for a code; the general table maps every code to itself.
    virtual unsigned int codeToNo(unsigned int code) const;

    const char* name;
    uint32_t width;
    uint32_t height;
    const void* patterns;
    uint32_t patternSize;  // bytes per glyph
};

}  // namespace vorda
