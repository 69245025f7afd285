#include "FontManager.h"

namespace vorda {

DefaultFontManager::DefaultFontManager() : fontTable(nullptr) {}

void DefaultFontManager::setFontTable(FontTable* table) {
    fontTable = table;
}

// The name is not looked at: there is only one font.
FontTable* DefaultFontManager::lookupFontTable(const char*) {
    return fontTable;
}

}  // namespace vorda
