#include "FontTable.h"

namespace vorda {

FontTable::FontTable(const char* name, unsigned int width, unsigned int height,
                     const void* patterns)
    : name(name),
      width(width),
      height(height),
      patterns(patterns),
      patternSize(height * ((width + 7) / 8)) {}

unsigned int FontTable::getCodeWidth(unsigned int) const {
    return width;
}

unsigned int FontTable::codeToNo(unsigned int code) const {
    return code;
}

}  // namespace vorda
