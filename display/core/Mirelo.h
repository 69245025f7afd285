#pragma once

#include "FontTable.h"

namespace vorda {

// The game's font, "mirelo_6x8": 64 glyphs of 6 x 8 pixels for the digits, the Latin
// letters in both cases and the hyphen. Every other code is the empty glyph 0.
extern const unsigned char MireloFont[512];

class MireloFontTable : public FontTable {
  public:
    MireloFontTable();
    unsigned int codeToNo(unsigned int code) const override;
};

// The one instance; it shares the class's name, so the class is written
// `class MireloFontTable` where the two meet.
extern class MireloFontTable MireloFontTable;

}  // namespace vorda
